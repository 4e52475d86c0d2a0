// SPDX-License-Identifier: MIT
// The frame's pieces, its layout on every change of size and its stored values.
#include "frametestsupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class FrameLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitAssets(); }
    // Each test starts at 15 twips a pixel, so a row of piecesMeetAtOtherResolutions that sets
    // another factor does not carry over to the tests after it.
    void init() { Twips::setPerPixel(15, 15); }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }

    void layout_data();
    void layout();
    void piecesMeetAtOtherResolutions_data();
    void piecesMeetAtOtherResolutions();
    void titleContentsNeverMove();
    void stackingOrder();
    void pictureSizes_data();
    void pictureSizes();

    void defaultsOfFreshFrame();
    void readProperties_data();
    void readProperties();
    void readOrder();
    void writeStoresOnlyChangedValuesInOrder();
    void storedValuesRoundTrip();
    void storedIconNeverReachesTitleIcon();
    void settersReportTheirKey_data();
    void settersReportTheirKey();
    void captionSizesLabel();
    void iconShownStretched();
};

void FrameLayoutTest::layout_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::newRow("design size") << 8220 << 5910;
    QTest::newRow("main menu") << 12615 << 6735;
    QTest::newRow("full-hd work area") << 28800 << 15600;
    // At 4785 x 1275 the middle title piece (W - 4785) and the left edge (H - 1275) come out
    // exactly 0; the next row leaves each 15 twips, one pixel at 15 twips a pixel.
    QTest::newRow("middle piece and left edge just zero") << 4785 << 1275;
    QTest::newRow("just above the zero sizes") << 4800 << 1290;
    // At 4500 the right title piece starts at 4500 - 2610 = 1890 twips, left of where the
    // 2175-twip left piece ends, so the two overlap.
    QTest::newRow("right piece over left piece") << 4500 << 1200;
    // At 600 x 900 the right edge (900 - 1110) and bottom edge (600 - 900) clamp to 0, while fixed
    // pieces keep their sizes at negative positions, e.g. Image3 at 600 - 2610 = -2010.
    QTest::newRow("below the unguarded sizes") << 600 << 900;
    QTest::newRow("empty") << 0 << 0;
}

// Every piece where the layout puts it, in twips and in pixels; sizes that would be
// negative are 0.
void FrameLayoutTest::layout()
{
    QFETCH(int, W);
    QFETCH(int, H);
    // Resize lays the pieces out from the widget's current size; the test calls it itself after
    // resize.
    UserControl1 frame;
    frame.resize(Twips::toPixels(W, H));
    frame.Resize();

    const struct {
        FrameImage *piece;
        QRectF twips;
    } expected[] = {
        {frame.Image1, {0, 0, 2175, 825}},
        {frame.Image2, {2175, 0, double(std::max(0, W - 4785)), 825}},
        {frame.Image3, {double(W - 2610), 0, 2610, 825}},
        {frame.Image4, {0, 825, 285, double(std::max(0, H - 1275))}},
        {frame.Image5, {double(W - 300), 825, 300, double(std::max(0, H - 1110))}},
        {frame.Image6, {0, double(H - 450), 390, 450}},
        {frame.Image7, {390, double(H - 225), double(std::max(0, W - 900)), 225}},
        {frame.Image8, {double(W - 510), double(H - 285), 510, 285}},
        {frame.Image19, {double(W - 1420), 100, 435, 480}},
        {frame.Image20, {double(W - 1010), 130, 390, 450}},
        {frame.Image21, {double(W - 610), 100, 510, 510}},
    };
    // Worked example, main menu at 15 twips a pixel: Image3 sits at 12615 - 2610 = 10005 twips, so
    // x 667 px, width 2610 / 15 = 174 px and height 825 / 15 = 55 px, the size of its picture.
    for (const auto &e : expected) {
        QCOMPARE(e.piece->twipsGeometry(), e.twips);
        // Position and size are converted separately, so the pixel width is the converted twips
        // width, not the difference of two converted edges.
        const QRect px(Twips::toPixelsX(e.twips.left()), Twips::toPixelsY(e.twips.top()),
                       Twips::toPixelsX(e.twips.width()), Twips::toPixelsY(e.twips.height()));
        QCOMPARE(e.piece->geometry(), px);
    }
}

void FrameLayoutTest::piecesMeetAtOtherResolutions_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::addColumn<QSize>("size");
    for (const double perPixel : {15.0, 12.0, 10.0}) {
        QTest::addRow("%g twips a pixel, even size", perPixel) << perPixel << QSize(900, 600);
        QTest::addRow("%g twips a pixel, odd size", perPixel) << perPixel << QSize(1051, 561);
        // Converted at the factor in effect when the rows are built, so all three factors get the
        // same pixel size here.
        QTest::addRow("%g twips a pixel, main menu", perPixel)
            << perPixel << Twips::toPixels(12615, 6735);
    }
}

// Whatever the resolution, the pieces keep their size in twips, so the title pieces are
// one height, the border pieces close up on the frame's edges in pixels and the three
// buttons lie on the title's right piece where the layout puts them.
void FrameLayoutTest::piecesMeetAtOtherResolutions()
{
    QFETCH(double, perPixel);
    QFETCH(QSize, size);
    Twips::setPerPixel(perPixel, perPixel);
    UserControl1 frame;
    frame.resize(size);
    frame.Resize();
    const int w = size.width(), h = size.height();
    // The window width in twips, from which the buttons' x are laid out; e.g. 900 px at 12 twips a
    // pixel is 10800 twips, putting Image21 at 10190.
    const double W = w * perPixel;

    // All three title pieces must share this one pixel height even where 825 twips is not a whole
    // pixel count, as at 10 twips a pixel (82.5).
    const int titleHeight = Twips::toPixelsY(825);
    for (FrameImage *title : {frame.Image1, frame.Image2, frame.Image3}) {
        QCOMPARE(title->Height(), 825.0);
        QCOMPARE(title->y(), 0);
        QCOMPARE(title->height(), titleHeight);
    }
    QCOMPARE(frame.Image1->twipsGeometry().size(), QSizeF(2175, 825));
    QCOMPARE(frame.Image3->twipsGeometry().size(), QSizeF(2610, 825));
    // QRect::right() is left + width - 1, so right() + 1 is where the next piece must begin: no
    // gap and no overlap between neighbours.
    QCOMPARE(frame.Image2->x(), frame.Image1->geometry().right() + 1);
    QCOMPARE(frame.Image2->geometry().right() + 1, frame.Image3->x());
    QCOMPARE(frame.Image3->geometry().right() + 1, w);
    QCOMPARE(frame.Image4->y(), titleHeight);
    QCOMPARE(frame.Image5->y(), titleHeight);
    QCOMPARE(frame.Image4->geometry().bottom() + 1, frame.Image6->y());
    QCOMPARE(frame.Image5->geometry().right() + 1, w);
    QCOMPARE(frame.Image5->geometry().bottom() + 1, frame.Image8->y());
    // Image6 starts at x 0, so the bottom edge begins exactly at the corner's width.
    QCOMPARE(frame.Image7->x(), frame.Image6->width());
    QCOMPARE(frame.Image7->geometry().right() + 1, frame.Image8->x());
    QCOMPARE(frame.Image7->geometry().bottom() + 1, h);
    QCOMPARE(frame.Image8->geometry().bottom() + 1, h);
    QCOMPARE(frame.Image6->geometry().bottom() + 1, h);

    const struct {
        FrameImage *button;
        QRectF twips;
    } buttons[] = {
        {frame.Image19, {W - 1420, 100, 435, 480}},
        {frame.Image20, {W - 1010, 130, 390, 450}},
        {frame.Image21, {W - 610, 100, 510, 510}},
    };
    for (const auto &b : buttons) {
        QCOMPARE(b.button->twipsGeometry(), b.twips);
        // Each button must fit wholly inside the title's right piece at every factor, so it is
        // always drawn over that picture.
        QVERIFY2(frame.Image3->geometry().contains(b.button->geometry()),
                 qPrintable(QStringLiteral("button at %1,%2 %3x%4").arg(b.button->x()).arg(b.button->y())
                                .arg(b.button->width()).arg(b.button->height())));
    }
}

// Icon and caption keep the place they get at construction, through sizes larger and smaller than
// the title itself (300 x 80).
void FrameLayoutTest::titleContentsNeverMove()
{
    UserControl1 frame;
    const QRect icon = frame.Image9->geometry();
    const QPoint caption = frame.Label1->pos();
    for (const QSize s : {QSize(1000, 700), QSize(300, 80), QSize(1900, 1000)}) {
        frame.resize(s);
        frame.Resize();
        QCOMPARE(frame.Image9->geometry(), icon);
        QCOMPARE(frame.Label1->pos(), caption);
    }
    // At 15 twips a pixel the icon's 225 x 240 twips are 15 x 16 pixels, the size
    // iconShownStretched expects.
    QCOMPARE(frame.Image9->twipsGeometry(), QRectF(300, 250, 225, 240));
    QCOMPARE(caption, QPoint(40, 21));
    // Frame1 stays hidden, so it is left out of the stacking order below.
    QVERIFY(frame.Frame1->isHidden());
}

void FrameLayoutTest::stackingOrder()
{
    UserControl1 frame;
    const QList<QWidget *> bottomToTop = {frame.Image1, frame.Image2, frame.Image3, frame.Image4,
                                          frame.Image5, frame.Image6, frame.Image7, frame.Image8,
                                          frame.Image9, frame.Label1, frame.Image19, frame.Image20,
                                          frame.Image21};
    // For widgets Qt keeps children() in stacking order, bottom first, so this list is the paint
    // order of the shown children.
    QList<QWidget *> shown;
    for (QObject *o : frame.children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            shown << w;
    QCOMPARE(shown, bottomToTop);
}

// Each fixed piece's picture is its layout size at 15 twips a pixel: 2175 / 15 = 145, 825 / 15 =
// 55, 510 / 15 = 34; stretched pieces match only across their stretch, e.g. the left edge's 285 /
// 15 = 19 wide.
void FrameLayoutTest::pictureSizes_data()
{
    using FrameArt::Piece;
    QTest::addColumn<Piece>("piece");
    QTest::addColumn<QSize>("size");
    QTest::newRow("title left") << Piece::TitleLeft << QSize(145, 55);
    QTest::newRow("title middle") << Piece::TitleMiddle << QSize(227, 55);
    QTest::newRow("title right") << Piece::TitleRight << QSize(174, 55);
    QTest::newRow("left edge") << Piece::EdgeLeft << QSize(19, 200);
    QTest::newRow("right edge") << Piece::EdgeRight << QSize(20, 169);
    QTest::newRow("bottom-left corner") << Piece::CornerBottomLeft << QSize(26, 30);
    QTest::newRow("bottom edge") << Piece::EdgeBottom << QSize(260, 15);
    QTest::newRow("bottom-right corner") << Piece::CornerBottomRight << QSize(34, 19);
    QTest::newRow("title icon") << Piece::TitleIcon << QSize(16, 16);
    // The three looks of one button share its size, so switching look never moves or resizes it.
    const Piece looks[][3] = {{Piece::MinimiseNormal, Piece::MaximiseNormal, Piece::CloseNormal},
                              {Piece::MinimiseHover, Piece::MaximiseHover, Piece::CloseHover},
                              {Piece::MinimisePressed, Piece::MaximisePressed, Piece::ClosePressed}};
    const char *lookNames[] = {"normal", "hover", "pressed"};
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("minimise %s", lookNames[i]) << looks[i][0] << QSize(29, 32);
        QTest::addRow("maximise %s", lookNames[i]) << looks[i][1] << QSize(26, 30);
        QTest::addRow("close %s", lookNames[i]) << looks[i][2] << QSize(34, 34);
    }
}

void FrameLayoutTest::pictureSizes()
{
    QFETCH(FrameArt::Piece, piece);
    QFETCH(QSize, size);
    QCOMPARE(FrameArt::picture(piece).size(), size);
    // The design size and the loaded picture must agree, so layout and drawing use one size per
    // piece.
    QCOMPARE(FrameArt::designSize(piece), size);
}

void FrameLayoutTest::defaultsOfFreshFrame()
{
    UserControl1 frame;
    // A frame newly placed takes its margins from its edge pieces.
    QCOMPARE(frame.Toptag(), 825);
    QCOMPARE(frame.Lefttag(), 285);
    QCOMPARE(frame.righttag(), 300);
    QCOMPARE(frame.Bottomtag(), 225);
    QCOMPARE(frame.Caption(), QStringLiteral("Brivon软件"));
    QCOMPARE(frame.ForeColor(), QColor(0, 0, 255));
    QCOMPARE(frame.palette().color(QPalette::Window), QColor(237, 246, 255));
    QVERIFY(frame.Enabled());
    QVERIFY(!frame.Icon().isNull());
}

void FrameLayoutTest::readProperties_data()
{
    QTest::addColumn<PropertyBag>("bag");
    QTest::addColumn<QList<int>>("margins");
    QTest::addColumn<QSizeF>("scale");
    QTest::newRow("host's stored values") << HostFrameBag(15735, 9375) << QList<int>{825, 285, 300, 225}
                                          << QSizeF(15735, 9375);
    // An empty bag does not leave a fresh frame's margins: they read back as 0, and the scale
    // falls back to the 8220 x 5910 design size.
    QTest::newRow("nothing stored") << PropertyBag() << QList<int>{0, 0, 0, 0} << QSizeF(8220, 5910);
}

void FrameLayoutTest::readProperties()
{
    QFETCH(PropertyBag, bag);
    QFETCH(QList<int>, margins);
    QFETCH(QSizeF, scale);
    UserControl1 frame;
    // Not kept: neither bag holds Caption, yet both rows end with the default caption, so reading
    // resets it.
    frame.setCaption("其它");
    frame.ReadProperties(bag);
    QCOMPARE((QList<int>{frame.Toptag(), frame.Lefttag(), frame.righttag(), frame.Bottomtag()}), margins);
    QCOMPARE(QSizeF(frame.ScaleWidth(), frame.ScaleHeight()), scale);
    QCOMPARE(frame.ScaleLeft(), 0.0f);
    QCOMPARE(frame.ScaleTop(), 0.0f);
    QCOMPARE(frame.Caption(), QStringLiteral("Brivon软件"));
    QCOMPARE(frame.ForeColor(), QColor(0, 0, 255));
    QVERIFY(frame.Enabled());
    // Neither bag stores Icon, so no background picture is set.
    QVERIFY(frame.backgroundPicture().isNull());
}

void FrameLayoutTest::readOrder()
{
    UserControl1 frame;
    const PropertyBag bag = HostFrameBag(12615, 6735);
    frame.ReadProperties(bag);
    // readLog records every lookup in order, found or not: Icon is looked up twice, and only six
    // of these thirteen keys are in the bag.
    QCOMPARE(bag.readLog(), (QStringList{"Enabled", "Icon", "Toptag", "Lefttag", "righttag", "Bottomtag",
                                         "Caption", "Icon", "Forecolor", "ScaleTop", "ScaleWidth",
                                         "ScaleHeight", "ScaleLeft"}));
}

void FrameLayoutTest::writeStoresOnlyChangedValuesInOrder()
{
    UserControl1 frame;
    frame.ReadProperties(HostFrameBag(12615, 6735));
    PropertyBag out;
    frame.WriteProperties(out);
    // writeLog lists all twelve keys offered, once each, in this order.
    QCOMPARE(out.writeLog(), (QStringList{"Enabled", "Toptag", "Lefttag", "righttag", "Bottomtag", "Caption",
                                          "Icon", "Forecolor", "ScaleTop", "ScaleWidth", "ScaleHeight",
                                          "ScaleLeft"}));
    // Only six values are kept; Enabled, Caption, Icon, Forecolor and the zero ScaleTop and
    // ScaleLeft are left out, while the margins are kept although they equal a fresh frame's
    // values.
    QCOMPARE(out.keys(), (QStringList{"Toptag", "Lefttag", "righttag", "Bottomtag", "ScaleWidth", "ScaleHeight"}));
}

void FrameLayoutTest::storedValuesRoundTrip()
{
    UserControl1 first;
    first.ReadProperties(HostFrameBag(9495, 6495));
    first.setCaption("考试");
    first.setForeColor(QColor(10, 20, 30));
    first.setEnabled(false);
    first.setScaleLeft(-15);
    first.setScaleTop(30);
    PropertyBag bag;
    first.WriteProperties(bag);

    UserControl1 second;
    second.ReadProperties(bag);
    // Each changed value survives a write and a read into another frame, including a negative
    // ScaleLeft and a disabled state.
    QCOMPARE(second.Caption(), QStringLiteral("考试"));
    QCOMPARE(second.ForeColor(), QColor(10, 20, 30));
    QVERIFY(!second.Enabled());
    QCOMPARE(second.ScaleLeft(), -15.0f);
    QCOMPARE(second.ScaleTop(), 30.0f);
    QCOMPARE(second.ScaleWidth(), 9495.0f);
    QCOMPARE(second.Toptag(), 825);
}

void FrameLayoutTest::storedIconNeverReachesTitleIcon()
{
    UserControl1 frame;
    const QImage defaultIcon = frame.Image9->Picture().toImage();
    QPixmap stored(8, 8);
    stored.fill(Qt::red);
    // A stored Icon becomes the background picture and leaves the title icon with its default
    // picture.
    frame.ReadProperties(PropertyBag{{"Icon", stored}});
    QCOMPARE(frame.backgroundPicture().toImage(), stored.toImage());
    QCOMPARE(frame.Image9->Picture().toImage(), defaultIcon);
    QCOMPARE(defaultIcon, FrameArt::picture(FrameArt::Piece::TitleIcon).toImage());

    // It is written back as the stored "Icon".
    PropertyBag out;
    frame.WriteProperties(out);
    // The background picture is stored again under the same key, so it is not lost on the next
    // write.
    QVERIFY(out.contains("Icon"));
}

void FrameLayoutTest::settersReportTheirKey_data()
{
    QTest::addColumn<std::function<void(UserControl1 &)>>("write");
    QTest::addColumn<QString>("key");
    using W = std::function<void(UserControl1 &)>;
    // Keys are case-sensitive and differ from some setter names: righttag is lower case and
    // setForeColor stores Forecolor.
    QTest::newRow("Toptag") << W([](UserControl1 &f) { f.setToptag(1); }) << "Toptag";
    QTest::newRow("Lefttag") << W([](UserControl1 &f) { f.setLefttag(1); }) << "Lefttag";
    QTest::newRow("righttag") << W([](UserControl1 &f) { f.setRighttag(1); }) << "righttag";
    QTest::newRow("Bottomtag") << W([](UserControl1 &f) { f.setBottomtag(1); }) << "Bottomtag";
    QTest::newRow("Caption") << W([](UserControl1 &f) { f.setCaption("x"); }) << "Caption";
    QTest::newRow("Icon") << W([](UserControl1 &f) { f.setIcon(QIcon()); }) << "Icon";
    QTest::newRow("ForeColor") << W([](UserControl1 &f) { f.setForeColor(Qt::red); }) << "Forecolor";
    QTest::newRow("Enabled") << W([](UserControl1 &f) { f.setEnabled(false); }) << "Enabled";
    QTest::newRow("ScaleTop") << W([](UserControl1 &f) { f.setScaleTop(1); }) << "ScaleTop";
    QTest::newRow("ScaleWidth") << W([](UserControl1 &f) { f.setScaleWidth(1); }) << "ScaleWidth";
    QTest::newRow("ScaleHeight") << W([](UserControl1 &f) { f.setScaleHeight(1); }) << "ScaleHeight";
    QTest::newRow("ScaleLeft") << W([](UserControl1 &f) { f.setScaleLeft(1); }) << "ScaleLeft";
}

// A write reports its stored key and lays nothing out again.
void FrameLayoutTest::settersReportTheirKey()
{
    QFETCH(std::function<void(UserControl1 &)>, write);
    QFETCH(QString, key);
    UserControl1 frame;
    frame.resize(1000, 700);
    frame.Resize();
    const QRectF right = frame.Image3->twipsGeometry();
    QSignalSpy spy(&frame, &UserControl1::PropertyChanged);
    write(frame);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), key);
    QCOMPARE(frame.Image3->twipsGeometry(), right);
}

void FrameLayoutTest::captionSizesLabel()
{
    UserControl1 frame;
    frame.setCaption("短");
    const int shortWidth = frame.Label1->width();
    frame.setCaption("机动车Kestaro（2010.4.1）");
    QCOMPARE(frame.Caption(), QStringLiteral("机动车Kestaro（2010.4.1）"));
    QVERIFY(frame.Label1->width() > shortWidth);
    // The label is sized to its text's size hint and fills no background, so the title pieces show
    // through around the text.
    QCOMPARE(frame.Label1->size(), frame.Label1->sizeHint());
    QVERIFY(!frame.Label1->autoFillBackground());
}

void FrameLayoutTest::iconShownStretched()
{
    UserControl1 frame;
    QPixmap big(64, 64);
    big.fill(Qt::green);
    const QIcon icon(big);
    frame.setIcon(icon);
    QCOMPARE(frame.Icon().cacheKey(), icon.cacheKey());
    // The 64 x 64 icon is shown in the 15 x 16 title icon; green in both opposite corners shows it
    // is stretched over the whole area, not centred.
    QCOMPARE(frame.Image9->size(), QSize(15, 16));
    const QImage shown = frame.Image9->grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(14, 15), QColor(Qt::green));

    // An empty icon leaves the title icon with no picture rather than the default one.
    frame.setIcon(QIcon());
    QVERIFY(frame.Image9->Picture().isNull());
}

// QTEST_MAIN runs every private slot in declaration order; the moc include below supplies the
// meta-object for this Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(FrameLayoutTest)
#include "tst_frame_layout.moc"
