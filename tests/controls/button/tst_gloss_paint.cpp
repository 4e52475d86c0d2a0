// SPDX-License-Identifier: MIT
// The plain faces (gradient and flat), the colour helpers and the caption layout of the
// drawn button, checked pixel by pixel.
#include "controls/button/glosspaint.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include <memory>

namespace {

// Each test builds a GlossPainter through MakePainter, which gives it a host background colour
// through a callback, sets the style, sizes the face and shapes it before any draw. Draw then
// paints one state and returns the published image, which the tests check against fixed RGB values
// at chosen coordinates. The layout rows call LayoutIconWCaption directly, and the colour rows
// call BlendColors and GetRGB. Draws on one painter run in sequence, so several tests draw one
// state first to show that a later face keeps nothing of it.
constexpr OleColor HostColour = OleRgb(237, 246, 255);

QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// QColor built from a QRgb is always opaque, so these comparisons look at the red, green and blue
// channels only.
QColor PixelAt(const QImage &image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// A painter shaped to `size` in `style`, on a host of HostColour (or an unreadable host).
std::unique_ptr<GlossPainter> MakePainter(int style, QSize size, bool hostReadable = true) {
    auto painter = std::make_unique<GlossPainter>();
    // Returning nullopt stands for a host whose colour cannot be read; unreadableHostSkipsFirstBox
    // is the only test that asks for it.
    painter->SetHostBackColorSource([hostReadable]() -> std::optional<OleColor> {
        if (!hostReadable)
            return std::nullopt;
        return HostColour;
    });
    painter->Look().Style = style;
    // The size is set before UpdateShape, so the shape and any corner radius are worked out for
    // this face. Every test here draws only after both calls.
    painter->SetScaleSize(size);
    painter->UpdateShape();
    return painter;
}

// DrawButton may rewrite the state it is handed (checkedOverridesState sees Pressed become
// Checked). The by-value parameter keeps that change away from the caller's loop variables.
QImage Draw(GlossPainter &painter, ButtonDrawState state) {
    painter.DrawButton(state);
    return painter.Published();
}

// A solid fill makes every drawn picture pixel exactly `colour`, so the picture's edges show up as
// the change to or from that mark.
QImage SolidPicture(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

class TestGlossPaint : public QObject {
    Q_OBJECT

private slots:
    void blendColors_data();
    void blendColors();
    void blendColorsSystemColour();

    void gradientColumn_data();
    void gradientColumn();
    void gradientCorners_data();
    void gradientCorners();
    void gradientSideStrips_data();
    void gradientSideStrips();

    void flatPlainStates_data();
    void flatPlainStates();
    void flatChecked();
    void flatPressedAndHover_data();
    void flatPressedAndHover();
    void unreadableHostSkipsFirstBox();

    void layout_data();
    void layout();
    void pictureDrawnWhereLaidOut_data();
    void pictureDrawnWhereLaidOut();
    void captionPrintedAndPublished();
    void checkedOverridesState();
    void degenerateSizesPaintSafely();
};

// The clamped column is checked because BlendColors writes the clamped percentage back through its
// argument. The expected values fit channel = c1 + (c2 - c1) * p / 100 with integer division: 128
// + 127 * 33 / 100 = 169. From white to black, 255 - 12750 / 100 = 128, while from black to white,
// 0 + 12750 / 100 = 127.
void TestGlossPaint::blendColors_data() {
    QTest::addColumn<OleColor>("color1");
    QTest::addColumn<OleColor>("color2");
    QTest::addColumn<int>("percentage");
    QTest::addColumn<OleColor>("expected");
    QTest::addColumn<int>("clamped");

    const OleColor white = OleRgb(255, 255, 255);
    QTest::newRow("white halfway to black") << white << OleColor(0) << 50 << OleRgb(128, 128, 128) << 50;
    QTest::newRow("black halfway to white") << OleColor(0) << white << 50 << OleRgb(127, 127, 127) << 50;
    QTest::newRow("above 100 clamps") << white << OleColor(0) << 150 << OleColor(0) << 100;
    QTest::newRow("below 0 clamps") << white << OleColor(0) << -5 << white << 0;
    QTest::newRow("0 gives color1") << OleRgb(1, 2, 3) << OleRgb(200, 100, 50) << 0 << OleRgb(1, 2, 3) << 0;
    QTest::newRow("100 gives color2")
        << OleRgb(1, 2, 3) << OleRgb(200, 100, 50) << 100 << OleRgb(200, 100, 50) << 100;
    QTest::newRow("channels apart") << OleRgb(128, 0, 0) << OleRgb(255, 0, 0) << 33 << OleRgb(169, 0, 0)
                                    << 33;
    // This value comes back as black even at 0 percent, where colour1 would otherwise be returned
    // unchanged.
    QTest::newRow("untranslatable counts as black")
        << OleColor(0x01123456u) << white << 0 << OleColor(0) << 0;
}

void TestGlossPaint::blendColors() {
    QFETCH(OleColor, color1);
    QFETCH(OleColor, color2);
    QFETCH(int, percentage);
    QFETCH(OleColor, expected);
    QFETCH(int, clamped);

    // A named qint32 lvalue is needed so the clamped value written back by BlendColors can be read
    // afterwards.
    qint32 p = percentage;
    QCOMPARE(BlendColors(color1, color2, p), expected);
    QCOMPARE(p, clamped);
}

void TestGlossPaint::blendColorsSystemColour() {
    // The button face (system colour 15) blends as its current RGB value.
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    // The channels start at -1, so a call that left them unwritten could not match the palette
    // colour.
    qint32 r = -1, g = -1, b = -1;
    GetRGB(r, g, b, 0x8000000Fu);
    QCOMPARE(QColor(r, g, b), face);
    // 0 percent returns the first colour and 100 the second, so the system colour is checked in
    // both slots.
    QCOMPARE(BlendColors(0x8000000Fu, 0, 0), QColorToOle(face));
    QCOMPARE(BlendColors(0, 0x8000000Fu, 100), QColorToOle(face));
}

// Column x = 5 of a 40 x 14 face: rows 0 and 13 are the dark rim, and rows 1 to 12 run the face
// gradient from near white down to (214, 208, 197).
void TestGlossPaint::gradientColumn_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("expected");

    const QColor column[] = {Rgb(0, 60, 116),    Rgb(253, 253, 252), Rgb(251, 251, 250), Rgb(249, 249, 248),
                             Rgb(247, 247, 245), Rgb(246, 245, 242), Rgb(244, 243, 240), Rgb(242, 241, 238),
                             Rgb(240, 239, 235), Rgb(236, 235, 230), Rgb(229, 226, 219), Rgb(221, 217, 208),
                             Rgb(214, 208, 197), Rgb(0, 60, 116)};
    for (int y = 0; y < 14; ++y)
        QTest::addRow("row %d", y) << y << column[y];
}

void TestGlossPaint::gradientColumn() {
    QFETCH(int, row);
    QFETCH(QColor, expected);

    // x = 5 lies clear of the rounded corners and of the side strips that Focused and Hover draw
    // at columns 1, 2, w - 2 and w - 1.
    auto painter = MakePainter(0, QSize(40, 14));
    const QImage face = Draw(*painter, DrawState::Normal);
    QCOMPARE(face.size(), QSize(40, 14));
    QCOMPARE(PixelAt(face, 5, row), expected);
}

// Only Pressed changes the bottom-left corner pixel, to (247, 246, 245); in every other state all
// four corners keep the host colour.
void TestGlossPaint::gradientCorners_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("bottomLeft");

    const QColor host = Rgb(237, 246, 255);
    QTest::newRow("Normal") << int(DrawState::Normal) << host;
    QTest::newRow("Pressed") << int(DrawState::Pressed) << Rgb(247, 246, 245);
    QTest::newRow("Focused") << int(DrawState::Focused) << host;
    QTest::newRow("Hover") << int(DrawState::Hover) << host;
    QTest::newRow("Checked") << int(DrawState::Checked) << host;
}

void TestGlossPaint::gradientCorners() {
    QFETCH(int, state);
    QFETCH(QColor, bottomLeft);

    auto painter = MakePainter(0, QSize(40, 14));
    const QImage face = Draw(*painter, state);
    // w and h are the last column and row indices of the 40 x 14 face.
    const int w = 39, h = 13;
    const QColor host = Rgb(237, 246, 255);
    QCOMPARE(PixelAt(face, 0, 0), host);
    QCOMPARE(PixelAt(face, w, 0), host);
    QCOMPARE(PixelAt(face, w, h), host);
    QCOMPARE(PixelAt(face, 0, h), bottomLeft);
    // The rim beside each corner: light next to it, the dark edge starting further along.
    QCOMPARE(PixelAt(face, 1, 0), Rgb(122, 149, 168));
    QCOMPARE(PixelAt(face, 1, 1), Rgb(37, 87, 131));
    QCOMPARE(PixelAt(face, 2, 0), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, 0, 2), Rgb(37, 87, 131));
    QCOMPARE(PixelAt(face, 0, 3), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, w - 2, 0), Rgb(37, 87, 131));
    QCOMPARE(PixelAt(face, w - 3, 0), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, 2, h), Rgb(37, 87, 131));
    QCOMPARE(PixelAt(face, 3, h), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, w - 1, h), Rgb(122, 149, 168));
    QCOMPARE(PixelAt(face, w, h - 2), Rgb(37, 87, 131));
    QCOMPARE(PixelAt(face, w, h - 3), Rgb(0, 60, 116));
}

void TestGlossPaint::gradientSideStrips_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("strip");
    QTest::addColumn<QColor>("row1");
    QTest::addColumn<QColor>("rowHMinus1");

    // Row 6 of a 40 x 14 face: t = 6 / 13 of the strip gradient.
    QTest::newRow("Focused") << int(DrawState::Focused) << Rgb(164, 194, 238) << Rgb(206, 231, 255)
                             << Rgb(105, 130, 238);
    QTest::newRow("Hover") << int(DrawState::Hover) << Rgb(251, 198, 96) << Rgb(255, 240, 202)
                           << Rgb(229, 151, 0);
}

// Only the two columns inside each rim take the strip colour. Column 0 and column w stay on the
// dark rim, and rows 1 and h - 1 at x = 5 take the state's tint.
void TestGlossPaint::gradientSideStrips() {
    QFETCH(int, state);
    QFETCH(QColor, strip);
    QFETCH(QColor, row1);
    QFETCH(QColor, rowHMinus1);

    auto painter = MakePainter(0, QSize(40, 14));
    const QImage face = Draw(*painter, state);
    const int w = 39, h = 13;
    for (int x : {1, 2, w - 2, w - 1})
        QCOMPARE(PixelAt(face, x, 6), strip);
    QCOMPARE(PixelAt(face, 0, 6), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, w, 6), Rgb(0, 60, 116));
    // (244, 243, 240) is the same value gradientColumn expects at row 6.
    QCOMPARE(PixelAt(face, 3, 6), Rgb(244, 243, 240)); // the face gradient, untouched
    QCOMPARE(PixelAt(face, w - 3, 6), Rgb(244, 243, 240));
    QCOMPARE(PixelAt(face, 5, 1), row1);
    QCOMPARE(PixelAt(face, 5, h - 1), rowHMinus1);
}

// In style 1 these two states paint nothing over the host, so every pixel of the face is the host
// colour.
void TestGlossPaint::flatPlainStates_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("Normal") << int(DrawState::Normal);
    QTest::newRow("Focused") << int(DrawState::Focused);
}

void TestGlossPaint::flatPlainStates() {
    QFETCH(int, state);

    auto painter = MakePainter(1, QSize(40, 14));
    Draw(*painter, DrawState::Checked); // a previous look must not survive
    const QImage face = Draw(*painter, state);
    // Every pixel is checked, corners included, so any remnant of the earlier Checked draw fails.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            QCOMPARE(PixelAt(face, x, y), Rgb(237, 246, 255));
}

// The flat Checked face has a white interior and a (122, 152, 175) rim at the middle of each side.
// Lighter pixels sit beside the corners, and the corners keep the host colour.
void TestGlossPaint::flatChecked() {
    auto painter = MakePainter(1, QSize(40, 14));
    const QImage face = Draw(*painter, DrawState::Checked);
    const int w = 39, h = 13;
    QCOMPARE(PixelAt(face, 20, 7), Rgb(255, 255, 255));
    QCOMPARE(PixelAt(face, 2, 1), Rgb(255, 255, 255));
    QCOMPARE(PixelAt(face, w - 1, h - 2), Rgb(255, 255, 255));
    QCOMPARE(PixelAt(face, 1, 0), Rgb(203, 213, 214));
    QCOMPARE(PixelAt(face, 1, 1), Rgb(152, 175, 190));
    QCOMPARE(PixelAt(face, 20, 0), Rgb(122, 152, 175));
    QCOMPARE(PixelAt(face, 20, h), Rgb(122, 152, 175));
    QCOMPARE(PixelAt(face, 0, 7), Rgb(122, 152, 175));
    QCOMPARE(PixelAt(face, w, 7), Rgb(122, 152, 175));
    for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        QCOMPARE(PixelAt(face, corner.x(), corner.y()), Rgb(237, 246, 255));
}

// The dark column is the bottom row h, which these two states draw in their own colour.
void TestGlossPaint::flatPressedAndHover_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("row1");
    QTest::addColumn<QColor>("rowHMinus1");
    QTest::addColumn<QColor>("dark");

    QTest::newRow("Pressed") << int(DrawState::Pressed) << Rgb(220, 218, 209) << Rgb(235, 234, 229)
                             << Rgb(157, 157, 146);
    QTest::newRow("Hover") << int(DrawState::Hover) << Rgb(254, 254, 253) << Rgb(215, 210, 198)
                           << Rgb(206, 206, 195);
}

void TestGlossPaint::flatPressedAndHover() {
    QFETCH(int, state);
    QFETCH(QColor, row1);
    QFETCH(QColor, rowHMinus1);
    QFETCH(QColor, dark);

    auto painter = MakePainter(1, QSize(40, 14));
    const QImage face = Draw(*painter, state);
    const int w = 39, h = 13;
    QCOMPARE(PixelAt(face, 5, 1), row1);
    QCOMPARE(PixelAt(face, 5, h - 1), rowHMinus1);
    QCOMPARE(PixelAt(face, 5, h), dark);
    // Unlike style 0 the bottom rows stop at h - 1: every corner keeps the host's colour.
    for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        QCOMPARE(PixelAt(face, corner.x(), corner.y()), Rgb(237, 246, 255));
}

void TestGlossPaint::unreadableHostSkipsFirstBox() {
    // Without the host's colour the box is skipped and the rest of the draw goes on.
    auto painter = MakePainter(1, QSize(40, 14), false);
    // With no host colour the Normal draw leaves the Checked draw's white interior in place;
    // flatPlainStates shows the host colour there when the host can be read.
    Draw(*painter, DrawState::Checked);
    QImage face = Draw(*painter, DrawState::Normal);
    QCOMPARE(PixelAt(face, 20, 7), Rgb(255, 255, 255));

    // Changing the style without a new UpdateShape still takes effect at the next draw: the rim
    // and the first gradient row appear.
    painter->Look().Style = 0;
    face = Draw(*painter, DrawState::Normal);
    QCOMPARE(PixelAt(face, 5, 0), Rgb(0, 60, 116));
    QCOMPARE(PixelAt(face, 5, 1), Rgb(253, 253, 252));
}

// textPos (3, 4) is the canvas text position passed to LayoutIconWCaption. For "above", picture
// top = (57 - 32 - 14) / 2 = 5 and caption top = 5 + 32 = 37, and caption x = (137 - 56) / 2 = 40.
// Pressed moves both by (1, 1); Checked does not. Left and right place the picture at 8 from the
// edge with radius 0 (137 - 32 - 8 = 97 on the right) and at the radius with radius 28 (137 - 32 -
// 28 + 1 = 78 when pressed). Alignments outside 0..3 return textPos and (0, 0).
void TestGlossPaint::layout_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("face");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("caption");
    QTest::addColumn<QPoint>("pictureAt");

    const QPoint textPos(3, 4); // where the canvas's text position stands
    QTest::newRow("above") << 0 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                           << int(DrawState::Normal) << QPoint(40, 37) << QPoint(53, 5);
    QTest::newRow("above pressed") << 0 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                                   << int(DrawState::Pressed) << QPoint(41, 38) << QPoint(54, 6);
    QTest::newRow("above checked, no shift") << 0 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                                             << int(DrawState::Checked) << QPoint(40, 37) << QPoint(53, 5);
    QTest::newRow("caption wider than face") << 0 << QSize(50, 20) << QSize(0, 0) << QSize(80, 14) << 0
                                             << int(DrawState::Normal) << QPoint(15, 3) << QPoint(26, 3);
    QTest::newRow("below") << 1 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                           << int(DrawState::Normal) << QPoint(40, 5) << QPoint(52, 19);
    QTest::newRow("left, no radius yet") << 2 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                                         << int(DrawState::Normal) << QPoint(40, 21) << QPoint(8, 12);
    QTest::newRow("left, shaped radius") << 2 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 28
                                         << int(DrawState::Normal) << QPoint(40, 21) << QPoint(28, 12);
    QTest::newRow("right, no radius yet") << 3 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 0
                                          << int(DrawState::Normal) << QPoint(40, 21) << QPoint(97, 12);
    QTest::newRow("right, shaped radius") << 3 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 28
                                          << int(DrawState::Pressed) << QPoint(41, 22) << QPoint(78, 13);
    QTest::newRow("other value") << 7 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 28
                                 << int(DrawState::Normal) << textPos << QPoint(0, 0);
    QTest::newRow("other value pressed") << -1 << QSize(137, 57) << QSize(32, 32) << QSize(56, 14) << 28
                                         << int(DrawState::Pressed) << textPos + QPoint(1, 1) << QPoint(1, 1);
}

void TestGlossPaint::layout() {
    QFETCH(int, alignment);
    QFETCH(QSize, face);
    QFETCH(QSize, picture);
    QFETCH(QSize, text);
    QFETCH(int, radius);
    QFETCH(int, state);
    QFETCH(QPoint, caption);
    QFETCH(QPoint, pictureAt);

    // The last argument matches textPos in layout_data, so rows with other alignment values can
    // expect it back unchanged.
    const IconCaptionLayout at =
        LayoutIconWCaption(alignment, face.width(), face.height(), picture.width(), picture.height(),
                           text.width(), text.height(), radius, state, QPoint(3, 4));
    QCOMPARE(at.caption, caption);
    QCOMPARE(at.picture, pictureAt);
}

// With no caption the picture centres vertically at (57 - 32) / 2 = 12.
void TestGlossPaint::pictureDrawnWhereLaidOut_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("shapedFirst");
    QTest::addColumn<QPoint>("topLeft");

    // 137 x 57 face, 32 x 32 picture, no caption.
    QTest::newRow("above") << 0 << int(DrawState::Normal) << false << QPoint(53, 12);
    QTest::newRow("above pressed") << 0 << int(DrawState::Pressed) << false << QPoint(54, 13);
    QTest::newRow("left, radius 0") << 2 << int(DrawState::Normal) << false << QPoint(8, 12);
    // Shaped as style 2 (radius 28), then switched to style 0: the radius stays.
    QTest::newRow("left after rounded style") << 2 << int(DrawState::Normal) << true << QPoint(28, 12);
}

void TestGlossPaint::pictureDrawnWhereLaidOut() {
    QFETCH(int, alignment);
    QFETCH(int, state);
    QFETCH(bool, shapedFirst);
    QFETCH(QPoint, topLeft);

    // Shaping as style 2 at height 57 sets CornerRadius to 57 / 2 = 28.
    auto painter = MakePainter(shapedFirst ? 2 : 0, QSize(137, 57));
    if (shapedFirst) {
        QCOMPARE(painter->Look().CornerRadius, 28);
        painter->Look().Style = 0;
        painter->UpdateShape();
        // Reshaping as style 0 clears the region but keeps CornerRadius at 28, and the left
        // alignment then places the picture at x = 28 instead of 8.
        QVERIFY(!painter->Region().has_value());
        QCOMPARE(painter->Look().CornerRadius, 28);
    }
    const QColor mark = Rgb(200, 10, 30);
    painter->Look().Picture = SolidPicture(QSize(32, 32), mark);
    painter->Look().PictureAlignment = alignment;
    const QImage face = Draw(*painter, state);

    // Checking both corners and one pixel beyond each edge pins both the picture's place and its
    // 32 x 32 size.
    const QPoint bottomRight = topLeft + QPoint(31, 31);
    QCOMPARE(PixelAt(face, topLeft.x(), topLeft.y()), mark);
    QCOMPARE(PixelAt(face, bottomRight.x(), bottomRight.y()), mark);
    QVERIFY(PixelAt(face, topLeft.x() - 1, topLeft.y()) != mark);
    QVERIFY(PixelAt(face, topLeft.x(), topLeft.y() - 1) != mark);
    QVERIFY(PixelAt(face, bottomRight.x() + 1, bottomRight.y()) != mark);
    QVERIFY(PixelAt(face, bottomRight.x(), bottomRight.y() + 1) != mark);
}

void TestGlossPaint::captionPrintedAndPublished() {
    // A style outside 0..6 paints no face and no shape, yet caption and picture are drawn
    // and the image is published.
    GlossPainter painter;
    int publishes = 0;
    int regions = 0;
    // lastRegion starts with a value, so only a handler call carrying an empty optional can clear
    // it.
    std::optional<QRegion> lastRegion = QRegion(0, 0, 1, 1);
    painter.SetPublishHandler([&](const QImage &) { ++publishes; });
    painter.SetRegionHandler([&](const std::optional<QRegion> &r) {
        ++regions;
        lastRegion = r;
    });
    painter.SetHostBackColorSource([] { return std::optional<OleColor>(HostColour); });
    painter.Look().Style = 7;
    painter.Look().Caption = QStringLiteral("参数设置");
    painter.Look().ForeColor = OleRgb(0, 0, 255);
    painter.SetScaleSize(QSize(137, 57));
    painter.UpdateShape();
    // UpdateShape alone reports the shape once and publishes once, before any explicit draw.
    QCOMPARE(regions, 1);
    QVERIFY(!lastRegion.has_value());
    QCOMPARE(publishes, 1);

    const QImage face = painter.Published();
    // This painter has no host source, caption or picture, so any pixel that differs from it is
    // counted as drawn ink.
    const QImage blank = [] {
        GlossPainter empty;
        empty.Look().Style = 7;
        empty.SetScaleSize(QSize(137, 57));
        empty.UpdateShape();
        return empty.Published();
    }();
    QCOMPARE(face.size(), QSize(137, 57));
    int inked = 0;
    int blue = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            if (face.pixel(x, y) == blank.pixel(x, y))
                continue;
            ++inked;
            const QColor c = PixelAt(face, x, y);
            // The caption is drawn in pure blue, and antialiased edges mix it with the background.
            // Counting pixels whose blue exceeds red by more than 60 still finds the caption's
            // colour.
            if (c.blue() > c.red() + 60)
                ++blue;
            // The caption is centred: nothing printed on the face's outer margins.
            QVERIFY2(x > 20 && x < 117, qPrintable(QStringLiteral("ink at x=%1").arg(x)));
        }
    QVERIFY(inked > 20);
    QVERIFY(blue > 10);

    // A draw neither reshapes nor forgets to publish.
    ButtonDrawState s = DrawState::Hover;
    painter.DrawButton(s);
    QCOMPARE(regions, 1);
    QCOMPARE(publishes, 2);
}

void TestGlossPaint::checkedOverridesState() {
    auto painter = MakePainter(1, QSize(40, 14));
    // The Checked flag overrides the state handed to DrawButton and writes Checked back into it.
    painter->Look().Checked = true;
    ButtonDrawState state = DrawState::Pressed;
    painter->DrawButton(state);
    QCOMPARE(state, DrawState::Checked);
    QCOMPARE(PixelAt(painter->Published(), 20, 7), Rgb(255, 255, 255));

    // Checked draws no Pressed shift of the caption or picture.
    const QColor mark = Rgb(200, 10, 30);
    painter->Look().Picture = SolidPicture(QSize(8, 8), mark);
    state = DrawState::Pressed;
    const QImage face = Draw(*painter, state);
    // Centred, the 8 x 8 picture starts at x = (40 - 8) / 2 + 1 = 17 and y = (14 - 8) / 2 = 3. A
    // Pressed shift would have started it at (18, 4), leaving (17, 3) unmarked.
    QCOMPARE(PixelAt(face, (40 - 8) / 2 + 1, (14 - 8) / 2), mark);
    QVERIFY(PixelAt(face, (40 - 8) / 2, (14 - 8) / 2) != mark);
}

void TestGlossPaint::degenerateSizesPaintSafely() {
    // Faces too small for the gradients and the glow divide by zero in the plain formulas;
    // every style and state must still paint something sound.
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(3, 3), QSize(4, 4), QSize(40, 4),
                       QSize(40, 1), QSize(1, 40), QSize(2, 40)}) {
        // Styles 0 to 7 include style 7, which paints no face, and states 0 to 5 are each drawn in
        // turn on the same painter.
        for (int style = 0; style <= 7; ++style) {
            auto painter = MakePainter(style, size);
            painter->Look().ColorButtonUp = OleRgb(128, 0, 0);
            painter->Look().Caption = QStringLiteral("X");
            for (int state = 0; state <= 5; ++state) {
                const QImage face = Draw(*painter, state);
                // An empty size must give a null image, and any other size an image of exactly
                // that size.
                QCOMPARE(face.isNull(), size.isEmpty());
                if (!face.isNull())
                    QCOMPARE(face.size(), size);
            }
        }
    }
    // A style-0 face 4 pixels high paints its gradient rows in the end colour.
    auto painter = MakePainter(0, QSize(40, 4));
    const QImage face = Draw(*painter, DrawState::Normal);
    // (214, 208, 197) is the colour of the last gradient row in the 14-pixel-high face that
    // gradientColumn checks.
    QCOMPARE(PixelAt(face, 5, 2), Rgb(214, 208, 197));
}

QTEST_MAIN(TestGlossPaint)
#include "tst_gloss_paint.moc"
