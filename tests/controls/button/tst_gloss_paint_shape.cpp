// SPDX-License-Identifier: MIT
// The glossy and pill faces of the drawn button and its rounded window region, checked
// pixel by pixel.
#include "controls/button/glosspaint.h"

#include <QtTest>

#include <memory>

namespace {

// The red scheme of the main menu's settings button.
constexpr OleColor RedUp = OleRgb(128, 0, 0);
// At Hover the ring is painted in this colour, at Pressed and Checked in RedDown (see
// hoverUsesHoverColour).
constexpr OleColor RedHover = OleRgb(160, 0, 0);
constexpr OleColor RedDown = OleRgb(240, 0, 0);
constexpr OleColor RedBright = OleRgb(255, 0, 0);

QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// QColor built from a QRgb is always opaque, so comparisons made through this ignore the pixel's
// alpha.
QColor PixelAt(const QImage &image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Tests often read Published() straight after this returns without calling DrawButton, so the face
// they check is whatever SetScaleSize and UpdateShape leave on the canvas; its ring is in the up
// colour.
std::unique_ptr<GlossPainter> MakePainter(int style, QSize size, OleColor up, OleColor hover, OleColor down,
                                          OleColor bright, int borderBrightness = 0) {
    auto painter = std::make_unique<GlossPainter>();
    // A fixed host back colour, so every run paints against the same one.
    painter->SetHostBackColorSource([] { return std::optional<OleColor>(OleRgb(237, 246, 255)); });
    GlossLook &look = painter->Look();
    look.Style = style;
    look.ColorButtonUp = up;
    look.ColorButtonHover = hover;
    look.ColorButtonDown = down;
    look.ColorBright = bright;
    look.BorderBrightness = borderBrightness;
    painter->SetScaleSize(size);
    // Called after the size is set: the CornerRadius and Region() that tests read are the ones
    // UpdateShape computes, and styleChangesReshape shows it recomputes both when Style changes.
    painter->UpdateShape();
    return painter;
}

std::unique_ptr<GlossPainter> RedButton(int style, QSize size, int borderBrightness = 0) {
    return MakePainter(style, size, RedUp, RedHover, RedDown, RedBright, borderBrightness);
}

// DrawButton repaints the canvas for one state; Published() then returns that canvas.
QImage Draw(GlossPainter &painter, ButtonDrawState state) {
    painter.DrawButton(state);
    return painter.Published();
}

// The visible pixels as the shape defines them: inside the rounded outline measured from
// the nearer side, never on the last column or row.
bool ShapeShows(int x, int y, int w, int h, int radius) {
    // w and h are the last column and row indices, not the size: for a 65 x 57 button they are 64
    // and 56, and column 64 and row 56 are never shown.
    if (x > w - 1 || y > h - 1)
        return false;
    // Right-half pixels are tested as their left-half mirror, so both corners match: with w = 64,
    // x = 44 becomes 20. A negative x stays negative and goes to IsInRoundedRect unchanged.
    const int mirrored = x <= w / 2 ? x : w - x;
    return IsInRoundedRect(mirrored, y, 0, 0, w, h, radius);
}

} // namespace

class TestGlossPaintShape : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each private slot as a test, and a slot with a matching _data slot once per row
    // that the _data slot adds, fetching the row's columns with QFETCH.
    void settingsButtonPixels_data();
    void settingsButtonPixels();
    void settingsButtonRegion();
    void pillPixels_data();
    void pillPixels();
    void regionMatchesOutline_data();
    void regionMatchesOutline();
    void radiusByStyle_data();
    void radiusByStyle();
    void statesShareLooks_data();
    void statesShareLooks();
    void hoverUsesHoverColour();
    void borderBrightness_data();
    void borderBrightness();
    void glowSpreadY_data();
    void glowSpreadY();
    void highlightLeft_data();
    void highlightLeft();
    void roundedRectRadiusTwo_data();
    void roundedRectRadiusTwo();
    void styleChangesReshape();
    void xorRect();
};

void TestGlossPaintShape::settingsButtonPixels_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    // Row 0 lies outside the region (settingsButtonRegion), so row 1 is the first painted row and
    // shows the up colour as the ring.
    QTest::newRow("border (32,1)") << QPoint(32, 1) << Rgb(128, 0, 0);
    QTest::newRow("highlight (32,2)") << QPoint(32, 2) << Rgb(252, 248, 248);
    QTest::newRow("highlight (20,5)") << QPoint(20, 5) << Rgb(245, 235, 235);
    QTest::newRow("shaded (10,10)") << QPoint(10, 10) << Rgb(79, 0, 0);
    QTest::newRow("glow (32,40)") << QPoint(32, 40) << Rgb(214, 0, 0);
    QTest::newRow("glow (32,54)") << QPoint(32, 54) << Rgb(254, 0, 0);
    // The right half mirrors the left: w - x for x.
    QTest::newRow("mirror of (20,5)") << QPoint(44, 5) << Rgb(245, 235, 235);
    QTest::newRow("mirror of (10,10)") << QPoint(54, 10) << Rgb(79, 0, 0);
}

void TestGlossPaintShape::settingsButtonPixels() {
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);

    // Styles 2, 4 and 5 take half the shorter side, truncated: 57 / 2 = 28.
    auto painter = RedButton(2, QSize(65, 57));
    QCOMPARE(painter->Look().CornerRadius, 28);
    const QImage face = painter->Published();
    QCOMPARE(PixelAt(face, at.x(), at.y()), expected);
    // Each checked colour must also lie inside the region, so it is one that is actually seen.
    QVERIFY(painter->Region()->contains(at));
}

void TestGlossPaintShape::settingsButtonRegion() {
    auto painter = RedButton(2, QSize(65, 57));
    const QRegion region = *painter->Region();
    // The region leaves a one-pixel margin on every side: row 0, row 56, column 0 and column 64
    // are all excluded, while (1,28), (63,28) and (32,55) are kept.
    for (int x = 0; x < 65; ++x)
        QVERIFY2(!region.contains(QPoint(x, 0)), qPrintable(QStringLiteral("row 0, x=%1").arg(x)));
    for (int y = 0; y < 57; ++y) {
        QVERIFY(!region.contains(QPoint(0, y)));
        QVERIFY(!region.contains(QPoint(64, y)));
    }
    QVERIFY(region.contains(QPoint(32, 28)));
    QVERIFY(region.contains(QPoint(1, 28)));
    QVERIFY(region.contains(QPoint(63, 28)));
    QVERIFY(!region.contains(QPoint(32, 56)));
    QVERIFY(region.contains(QPoint(32, 55)));
}

void TestGlossPaintShape::pillPixels_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");

    // Style 6 rings use the up colour halved: 32,103,208 gives 16,51,104.
    QTest::newRow("border (45,1)") << QPoint(45, 1) << Rgb(16, 51, 104);
    QTest::newRow("glow (45,2)") << QPoint(45, 2) << Rgb(160, 222, 249);
    QTest::newRow("shine (45,3)") << QPoint(45, 3) << Rgb(242, 246, 253);
    QTest::newRow("glow (45,19)") << QPoint(45, 19) << Rgb(34, 105, 208);
    // Here w is 89, so the mirror of x = 45 is 89 - 45 = 44.
    QTest::newRow("mirror of (45,3)") << QPoint(44, 3) << Rgb(242, 246, 253);
}

void TestGlossPaintShape::pillPixels() {
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);

    auto painter = MakePainter(6, QSize(90, 40), OleRgb(32, 103, 208), OleRgb(80, 153, 233),
                               OleRgb(16, 103, 160), OleRgb(176, 237, 255));
    QCOMPARE(painter->Look().CornerRadius, 13);
    QCOMPARE(PixelAt(painter->Published(), at.x(), at.y()), expected);
}

void TestGlossPaintShape::regionMatchesOutline_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");

    QTest::newRow("settings button") << 2 << QSize(65, 57);
    QTest::newRow("wide, odd w") << 2 << QSize(138, 57);
    QTest::newRow("wide, even w") << 4 << QSize(137, 40);
    QTest::newRow("tall") << 5 << QSize(30, 90);
    QTest::newRow("fixed radius") << 3 << QSize(100, 30);
    QTest::newRow("fixed radius, small") << 3 << QSize(16, 12);
    QTest::newRow("pill") << 6 << QSize(90, 40);
    QTest::newRow("square pill") << 6 << QSize(41, 41);
}

void TestGlossPaintShape::regionMatchesOutline() {
    QFETCH(int, style);
    QFETCH(QSize, size);

    auto painter = RedButton(style, size);
    QVERIFY(painter->Region().has_value());
    const QRegion region = *painter->Region();
    // Last indices, matching what ShapeShows expects.
    const int w = size.width() - 1;
    const int h = size.height() - 1;
    const int r = painter->Look().CornerRadius;
    // The scan starts one pixel before and ends one pixel past the button, so the region must also
    // hold nothing outside it.
    for (int y = -1; y <= h + 1; ++y)
        for (int x = -1; x <= w + 1; ++x)
            QVERIFY2(region.contains(QPoint(x, y)) == ShapeShows(x, y, w, h, r),
                     qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));

    // The painter writes every visible pixel (the canvas's grey never shows through), and
    // the visible pixels outside the inner area are the border colour.
    const QImage face = painter->Published();
    const QColor canvasGrey = OleToQColor(0x8000000Fu);
    // Style 6 again halves the up colour (128 becomes 64); the other rounded styles use it as it
    // is.
    const QColor border = style == 6 ? Rgb(64, 0, 0) : Rgb(128, 0, 0);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            if (!region.contains(QPoint(x, y)))
                continue;
            const QString where = QStringLiteral("(%1,%2)").arg(x).arg(y);
            QVERIFY2(PixelAt(face, x, y) != canvasGrey, qPrintable(where));
            const int mirrored = x <= w / 2 ? x : w - x;
            // Visible pixels that fall outside the outline inset by one pixel form the ring and
            // must be exactly the border colour.
            if (!IsInRoundedRect(mirrored, y, 1, 1, w - 2, h - 2, r))
                QVERIFY2(PixelAt(face, x, y) == border, qPrintable(where));
        }
}

void TestGlossPaintShape::radiusByStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");

    // Styles 2, 4 and 5 use half the shorter side (40 / 2 and 41 / 2 both give 20). Style 3 is
    // always 12, even when that exceeds a 20 x 10 button. Style 6 uses a third of the shorter
    // side: 40 / 3 = 13 and 30 / 3 = 10.
    QTest::newRow("2 wide") << 2 << QSize(200, 40) << 20;
    QTest::newRow("4 wide") << 4 << QSize(200, 41) << 20;
    QTest::newRow("5 wide") << 5 << QSize(200, 40) << 20;
    QTest::newRow("2 tall") << 2 << QSize(40, 200) << 20;
    QTest::newRow("3 wide") << 3 << QSize(200, 40) << 12;
    QTest::newRow("3 small") << 3 << QSize(20, 10) << 12;
    QTest::newRow("6 wide") << 6 << QSize(90, 40) << 13;
    QTest::newRow("6 tall") << 6 << QSize(30, 90) << 10;
}

void TestGlossPaintShape::radiusByStyle() {
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(int, radius);

    auto painter = RedButton(style, size);
    QCOMPARE(painter->Look().CornerRadius, radius);
}

void TestGlossPaintShape::statesShareLooks_data() {
    QTest::addColumn<int>("style");
    // Covers each rounded style from 2 to 6.
    for (int style = 2; style <= 6; ++style)
        QTest::addRow("style %d", style) << style;
}

void TestGlossPaintShape::statesShareLooks() {
    QFETCH(int, style);

    auto painter = RedButton(style, QSize(120, 40));
    const QImage normal = Draw(*painter, DrawState::Normal);
    const QImage focused = Draw(*painter, DrawState::Focused);
    const QImage pressed = Draw(*painter, DrawState::Pressed);
    const QImage checked = Draw(*painter, DrawState::Checked);
    // Focused paints the same face as Normal, and Checked the same as Pressed; only the press
    // changes the look.
    QCOMPARE(focused, normal);
    QCOMPARE(checked, pressed);
    QVERIFY(pressed != normal);
    // A state outside the five paints no face: the canvas keeps the last one.
    QCOMPARE(Draw(*painter, 9), checked);
}

void TestGlossPaintShape::hoverUsesHoverColour() {
    auto painter = RedButton(2, QSize(65, 57));
    // (32,1) lies on the ring, so it shows the state's colour directly.
    QCOMPARE(PixelAt(Draw(*painter, DrawState::Hover), 32, 1), Rgb(160, 0, 0));
    QCOMPARE(PixelAt(Draw(*painter, DrawState::Pressed), 32, 1), Rgb(240, 0, 0));
    QCOMPARE(PixelAt(Draw(*painter, DrawState::Checked), 32, 1), Rgb(240, 0, 0));
}

void TestGlossPaintShape::borderBrightness_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QColor>("border");

    for (int style = 2; style <= 5; ++style) {
        // Positive values move the ring toward white and negative values toward black: +40 turns
        // 128,0,0 into 178,102,102, and -40 turns it into 77,0,0.
        QTest::addRow("style %d, 0", style) << style << 0 << Rgb(128, 0, 0);
        QTest::addRow("style %d, +40", style) << style << 40 << Rgb(178, 102, 102);
        QTest::addRow("style %d, -40", style) << style << -40 << Rgb(77, 0, 0);
    }
    // A value read unclamped from the stored properties blends no further than white.
    QTest::newRow("style 2, +150") << 2 << 150 << Rgb(255, 255, 255);
    // The pill keeps its halved up colour whatever the brightness.
    QTest::newRow("style 6 ignores it") << 6 << 40 << Rgb(64, 0, 0);
}

void TestGlossPaintShape::borderBrightness() {
    QFETCH(int, style);
    QFETCH(int, brightness);
    QFETCH(QColor, border);

    auto painter = RedButton(style, QSize(120, 40), brightness);
    // (w \ 2, 1) lies on the ring of every wide rounded face.
    QCOMPARE(PixelAt(painter->Published(), 59, 1), border);
}

void TestGlossPaintShape::glowSpreadY_data() {
    QTest::addColumn<int>("scaleHeight");
    QTest::addColumn<int>("spread");

    // The spread grows with the scale height up to a cap of 80, which a height of 57 reaches; at 8
    // the halfway result is rounded to the even value.
    QTest::newRow("30") << 30 << 77;
    QTest::newRow("20") << 20 << 65;
    QTest::newRow("8, half to even") << 8 << 12;
    QTest::newRow("57, capped") << 57 << 80;
}

void TestGlossPaintShape::glowSpreadY() {
    QFETCH(int, scaleHeight);
    QFETCH(int, spread);

    // Only the last argument changes between rows; style 3 with radius 12 is held fixed.
    QCOMPARE(GlossParamsFor(3, 12, 100, scaleHeight).GlowSpreadY, spread);
}

void TestGlossPaintShape::highlightLeft_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("left");

    // Style 5 gives style 2's values with the sign flipped: radius 5 gives 2 and -2, radius 7
    // gives 4 and -4.
    QTest::newRow("style 2, radius 5") << 2 << 5 << 2;
    QTest::newRow("style 2, radius 7") << 2 << 7 << 4;
    QTest::newRow("style 5, radius 5") << 5 << 5 << -2;
    QTest::newRow("style 5, radius 7") << 5 << 7 << -4;
    QTest::newRow("style 3, radius 12") << 3 << 12 << 4;
    QTest::newRow("style 4, radius 20") << 4 << 20 << 5;
}

void TestGlossPaintShape::highlightLeft() {
    QFETCH(int, style);
    QFETCH(int, radius);
    QFETCH(int, left);

    QCOMPARE(GlossParamsFor(style, radius, 100, 40).HighlightLeft, left);
}

void TestGlossPaintShape::roundedRectRadiusTwo_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("inside");

    // Column 0 is outside on every row, so the bounds' first column never counts as inside.
    for (int y = 0; y <= 20; ++y)
        QTest::addRow("(0,%d)", y) << QPoint(0, y) << false;
    QTest::newRow("(1,0)") << QPoint(1, 0) << false;
    // With radius 2 the corner cuts only (1,0); (1,1) is already inside.
    QTest::newRow("(1,1)") << QPoint(1, 1) << true;
    QTest::newRow("(1,2)") << QPoint(1, 2) << true;
    QTest::newRow("(2,1) straight band") << QPoint(2, 1) << true;
    QTest::newRow("(5,0) top row") << QPoint(5, 0) << false;
    // x = 20 and y = 20, the far bounds, are outside, while (19,19) is inside.
    QTest::newRow("(20,5) right edge") << QPoint(20, 5) << false;
    QTest::newRow("(19,19) bottom right") << QPoint(19, 19) << true;
    QTest::newRow("(5,20) bottom edge") << QPoint(5, 20) << false;
}

void TestGlossPaintShape::roundedRectRadiusTwo() {
    QFETCH(QPoint, at);
    QFETCH(bool, inside);

    QCOMPARE(IsInRoundedRect(at.x(), at.y(), 0, 0, 20, 20, 2), inside);
}

void TestGlossPaintShape::styleChangesReshape() {
    auto painter = RedButton(2, QSize(65, 57));
    // Counts each region handed to the handler and keeps the last one; nullopt means no shape.
    int regionCalls = 0;
    std::optional<QRegion> last;
    painter->SetRegionHandler([&](const std::optional<QRegion> &r) {
        ++regionCalls;
        last = r;
    });

    // A draw never touches the region.
    Draw(*painter, DrawState::Hover);
    QCOMPARE(regionCalls, 0);

    painter->Look().Style = 0;
    painter->UpdateShape();
    QCOMPARE(regionCalls, 1);
    // Style 0 reports no shape, and CornerRadius stays at the 28 computed for style 2.
    QVERIFY(!last.has_value());
    QCOMPARE(painter->Look().CornerRadius, 28);
    // The plain face covers the whole rectangle again.
    QCOMPARE(PixelAt(painter->Published(), 5, 0), Rgb(0, 60, 116));

    painter->Look().Style = 7;
    // Style 7 is also reported as shapeless.
    painter->UpdateShape();
    QCOMPARE(regionCalls, 2);
    QVERIFY(!last.has_value());

    painter->Look().Style = 6;
    painter->UpdateShape();
    QCOMPARE(regionCalls, 3);
    QVERIFY(last.has_value());
    // Style 6 uses a third of the shorter side: 57 / 3 = 19.
    QCOMPARE(painter->Look().CornerRadius, 19);
}

void TestGlossPaintShape::xorRect() {
    QRegion region(0, 0, 10, 10);
    // Corners given either way round; the larger x and y are excluded.
    XorRectIntoRegion(region, 4, 6, 0, 0);
    QVERIFY(!region.contains(QPoint(0, 0)));
    QVERIFY(!region.contains(QPoint(3, 5)));
    QVERIFY(region.contains(QPoint(4, 5)));
    QVERIFY(region.contains(QPoint(3, 6)));
    // The same rectangle with its corners swapped toggles the same pixels back, restoring the full
    // square.
    XorRectIntoRegion(region, 0, 0, 4, 6);
    QCOMPARE(region, QRegion(0, 0, 10, 10));
    // The rectangle runs past the region's right edge: columns 8 and 9 of rows 0 and 1 are
    // removed, and columns 10 and 11 are added.
    XorRectIntoRegion(region, 8, 0, 12, 2);
    QVERIFY(!region.contains(QPoint(9, 1)));
    QVERIFY(region.contains(QPoint(11, 1)));
}

QTEST_MAIN(TestGlossPaintShape)
#include "tst_gloss_paint_shape.moc"
