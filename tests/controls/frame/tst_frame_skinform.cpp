// SPDX-License-Identifier: MIT
// Fitting a window into its frame and cutting it to its rounded shape.
#include "frametestsupport.h"

#include <QLabel>
#include <QTest>

class SkinFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitAssets(); }
    void init() { Twips::setPerPixel(15, 15); }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }

    void captionRule_data();
    void captionRule();
    void windowColourAndIcon();
    void frameAndPanel_data();
    void frameAndPanel();
    void smallWindowGivesNoNegativeSizes();
    void regionSize_data();
    void regionSize();
    void roundedCorners_data();
    void roundedCorners();
    void regionFollowsTheWindow();
    void frameFollowsAWindowManagerSizeStep_data();
    void frameFollowsAWindowManagerSizeStep();
};

void SkinFormTest::captionRule_data()
{
    QTest::addColumn<QString>("windowCaption");
    QTest::addColumn<QString>("frameCaption");
    QTest::newRow("empty keeps the frame's") << QString() << QStringLiteral("Brivon软件");
    QTest::newRow("one blank replaces it") << " " << " ";
    QTest::newRow("a caption replaces it") << "机动车Kestaro（2010.4.1）" << "机动车Kestaro（2010.4.1）";
}

void SkinFormTest::captionRule()
{
    QFETCH(QString, windowCaption);
    QFETCH(QString, frameCaption);
    const FramedWindow f = MakeFramedWindow(9495, 6495, windowCaption);
    QCOMPARE(f.frame->Caption(), frameCaption);
    QCOMPARE(f.frame->Label1->text(), frameCaption);
}

void SkinFormTest::windowColourAndIcon()
{
    HostWindow window;
    QPixmap pic(32, 32);
    pic.fill(Qt::darkCyan);
    window.setWindowIcon(QIcon(pic));
    window.resize(600, 400);
    auto *frame = new UserControl1(&window);
    frame->ReadProperties(HostFrameBag(9000, 6000));
    auto *panel = new QWidget(&window);
    SkinForm(&window, frame, panel);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(207, 207, 207));
    QCOMPARE(frame->Icon().cacheKey(), window.windowIcon().cacheKey());
    QCOMPARE(frame->Image9->Picture().toImage().pixelColor(3, 3), QColor(Qt::darkCyan));
    // The frame keeps its own colour beneath the window's.
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(237, 246, 255));
}

void SkinFormTest::frameAndPanel_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::newRow("main menu") << 12615 << 6735;
    QTest::newRow("settings") << 6255 << 6735;
    QTest::newRow("full-hd work area") << 28800 << 15600;
}

// The frame covers the window and is laid out for it; the panel lies 285, 825 twips from
// the corner, 585 twips narrower and 1050 twips lower than the window.
void SkinFormTest::frameAndPanel()
{
    QFETCH(int, W);
    QFETCH(int, H);
    const FramedWindow f = MakeFramedWindow(W, H, "窗口");
    QCOMPARE(f.frame->geometry(), f.window->rect());
    QCOMPARE(f.frame->Image3->twipsGeometry().left(), W - 2610.0);
    QCOMPARE(f.frame->Image7->twipsGeometry(), QRectF(390, H - 225, W - 900, 225));
    QCOMPARE(TwipsRect(f.panel), QRect(285, 825, W - 585, H - 1050));
}

// A window lower than 1110 or narrower than 900 twips: every piece and the panel get a
// size of 0 rather than a negative one.
void SkinFormTest::smallWindowGivesNoNegativeSizes()
{
    const FramedWindow f = MakeFramedWindow(600, 600);
    for (FrameImage *piece : f.frame->findChildren<FrameImage *>()) {
        QVERIFY(piece->Width() >= 0);
        QVERIFY(piece->Height() >= 0);
    }
    QCOMPARE(f.frame->Image5->Height(), 0.0);
    QCOMPARE(f.frame->Image7->Width(), 0.0);
    QCOMPARE(TwipsRect(f.panel), QRect(285, 825, 15, 0));
}

void SkinFormTest::regionSize_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QSize>("size");
    QTest::newRow("15 twips a pixel") << 15.0 << 12690 << 6735 << QSize(846, 449);
    QTest::newRow("12 twips a pixel, half to even") << 12.0 << 12690 << 6735 << QSize(1058, 561);
    QTest::newRow("12 twips a pixel, half to even down") << 12.0 << 12678 << 6726 << QSize(1056, 560);
}

void SkinFormTest::regionSize()
{
    QFETCH(double, perPixel);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QSize, size);
    Twips::setPerPixel(perPixel, perPixel);
    QCOMPARE(RoundWindowRegion(W, H).boundingRect(), QRect(QPoint(0, 0), size));
}

void SkinFormTest::roundedCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("main menu") << QSize(841, 449);
    QTest::newRow("odd sizes") << QSize(101, 57);
    QTest::newRow("smaller than the ellipse") << QSize(10, 30);
}

// A rounded rectangle: corners cut on a 24 x 24 ellipse, straight sides whole, and the
// same cut at all four corners.
void SkinFormTest::roundedCorners()
{
    QFETCH(QSize, size);
    const int w = size.width(), h = size.height();
    const QRegion r = RoundRectRegion(w, h, 24, 24);
    QCOMPARE(r.boundingRect(), QRect(0, 0, w, h));
    QVERIFY(!r.contains(QPoint(0, 0)));
    QVERIFY(r.contains(QPoint(w / 2, h / 2)));
    QVERIFY(r.contains(QPoint(w / 2, 0)));
    QVERIFY(r.contains(QPoint(0, h / 2)));
    QVERIFY(r.contains(QPoint(w - 1, h / 2)));
    QVERIFY(r.contains(QPoint(w / 2, h - 1)));
    for (int y = 0; y < std::min(12, h); ++y)
        for (int x = 0; x < std::min(12, w); ++x) {
            const bool in = r.contains(QPoint(x, y));
            QCOMPARE(r.contains(QPoint(w - 1 - x, y)), in);
            QCOMPARE(r.contains(QPoint(x, h - 1 - y)), in);
            QCOMPARE(r.contains(QPoint(w - 1 - x, h - 1 - y)), in);
        }
    if (w >= 24 && h >= 24) {
        // On the diagonal of a 12-pixel corner the edge lies about 3.5 pixels in.
        QVERIFY(!r.contains(QPoint(2, 2)));
        QVERIFY(r.contains(QPoint(4, 4)));
        QVERIFY(r.contains(QPoint(12, 0)));
        QVERIFY(r.contains(QPoint(0, 12)));
    }
}

// The shape follows the window at every call: a second SkinForm after a resize replaces
// the region, a window not fitted again keeps its old one.
void SkinFormTest::regionFollowsTheWindow()
{
    FramedWindow f = MakeFramedWindow(12615, 6735);
    QCOMPARE(f.window->mask().boundingRect(), QRect(0, 0, 841, 449));
    f.window->resize(1000, 600);
    QCOMPARE(f.window->mask().boundingRect(), QRect(0, 0, 841, 449));
    SkinForm(f.window.get(), f.frame, f.panel);
    QCOMPARE(f.window->mask().boundingRect(), QRect(0, 0, 1000, 600));
    QCOMPARE(f.frame->size(), QSize(1000, 600));
    QCOMPARE(f.frame->Image21->x(), Twips::toPixelsX(15000 - 610));
}

// A window manager that sizes in steps gives the window a pixel less than it asked for: the
// frame, the panel and the shape follow, so the outline stays on the window's edge. A
// larger change (a maximise is tested with the frame's buttons) leaves them as the host
// fitted them.
void SkinFormTest::frameFollowsAWindowManagerSizeStep_data()
{
    QTest::addColumn<QSize>("change");
    QTest::addColumn<bool>("follows");
    QTest::newRow("a pixel narrower") << QSize(-1, 0) << true;
    QTest::newRow("a pixel lower") << QSize(0, -1) << true;
    QTest::newRow("a pixel smaller both ways") << QSize(-1, -1) << true;
    QTest::newRow("a pixel wider") << QSize(1, 0) << true;
    QTest::newRow("two pixels narrower") << QSize(-2, 0) << false;
    QTest::newRow("much larger") << QSize(159, 151) << false;
}

void SkinFormTest::frameFollowsAWindowManagerSizeStep()
{
    QFETCH(QSize, change);
    QFETCH(bool, follows);
    FramedWindow f = MakeFramedWindow(12690, 6795);
    const QSize asked = f.window->size();
    const QRect panel = f.panel->geometry();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->resize(asked + change);
    QCoreApplication::processEvents();
    const QSize fitted = follows ? asked + change : asked;
    QCOMPARE(f.frame->size(), fitted);
    QCOMPARE(f.window->mask().boundingRect(), QRect(QPoint(0, 0), fitted));
    if (follows)
        QCOMPARE(f.panel->geometry().bottomRight(), panel.bottomRight() + QPoint(change.width(), change.height()));
    else
        QCOMPARE(f.panel->geometry(), panel);
}

QTEST_MAIN(SkinFormTest)
#include "tst_frame_skinform.moc"
