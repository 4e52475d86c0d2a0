// SPDX-License-Identifier: MIT
// The window frame's pictures: title bar pieces, edges, corners, the default title icon and
// the normal, hover and pressed looks of the minimise, maximise and close buttons. The
// border is one profile of colours across its thickness, so every piece meets the next.
#include "assetregistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int TitleHeight = 55;
constexpr int LeftThickness = 19;
constexpr int RightThickness = 20;
constexpr int BottomThickness = 15;

const QColor Outline(58, 98, 166);
const QColor Highlight(236, 244, 255);
const QColor BorderOuter(198, 223, 250);
const QColor BorderInner(164, 198, 240);
const QColor InnerShade(140, 176, 226);
const QColor InnerLine(106, 146, 206);
const QColor PanelColour(237, 246, 255);

// Blends each RGB channel linearly from a to b, with t clamped to 0..1 first, so t = 1.5 gives b
// exactly. Alpha is not blended: fromRgbF is given only three channels, so the result is opaque.
QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colour of the border at distance d from the window's outside, for a border of the
// given thickness; the last line lies against the content panel.
QColor borderColour(int d, int thickness)
{
    // Distance 0 is the outermost line, and any negative distance is treated the same way. The
    // checks run in order, so for a very thin border an earlier case wins. With thickness 2, for
    // example, d = 1 returns Highlight and never InnerLine.
    if (d <= 0)
        return Outline;
    if (d == 1)
        return Highlight;
    if (d == thickness - 1)
        return InnerLine;
    if (d == thickness - 2)
        return InnerShade;
    return mix(BorderOuter, BorderInner, double(d - 2) / std::max(1, thickness - 5));
}

// The title bar's colour at row y: a light glossy band over a deeper blue, ending in the
// same inner lines as the edges so that the content panel sits in one frame.
QColor titleColour(int y)
{
    if (y == 0)
        return Outline;
    if (y == 1)
        return QColor(255, 255, 255);
    if (y == TitleHeight - 1)
        return InnerLine;
    if (y == TitleHeight - 2)
        return InnerShade;
    // The glossy band covers rows 2 through 23; (y - 2) / 21 runs from 0 at row 2 to exactly 1 at
    // row 23.
    if (y < 24)
        return mix(QColor(252, 254, 255), QColor(222, 237, 253), (y - 2) / 21.0);
    // Rows 24 through 52 fade into BorderInner; the divisor is 55 - 27 = 28, so row 52 gives t =
    // 1. Rows 53 and 54 never get here because the two checks above return first.
    return mix(QColor(204, 227, 251), BorderInner, (y - 24) / double(TitleHeight - 27));
}

// Every row is one colour, so a piece of any width tiles sideways with its neighbours. The
// optional end columns then repeat borderColour(0) and borderColour(1) of the edges, so the side
// lines run on unbroken. A piece with rightEnd needs a width of at least 2.
QImage titlePiece(int width, bool leftEnd, bool rightEnd)
{
    QImage img = newCanvas(width, TitleHeight);
    for (int y = 0; y < TitleHeight; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixelColor(x, y, titleColour(y));
    // The outer side lines continue the edges below.
    for (int y = 1; y < TitleHeight; ++y) {
        if (leftEnd) {
            img.setPixelColor(0, y, Outline);
            // Row 1 keeps the title's white line instead of Highlight. Row 0 is never touched by
            // this loop and stays Outline, which closes the top corner.
            img.setPixelColor(1, y, y > 1 ? Highlight : titleColour(1));
        }
        if (rightEnd) {
            img.setPixelColor(width - 1, y, Outline);
            img.setPixelColor(width - 2, y, y > 1 ? Highlight : titleColour(1));
        }
    }
    return img;
}

QImage titleLeft()
{
    QImage img = titlePiece(145, true, false);
    // A soft glow behind the title icon.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow has radius 16 and fades to full transparency at its rim. It is painted over the
    // already filled title rows, so only the area around (27, 25) brightens.
    QRadialGradient glow(QPointF(27, 25), 16);
    glow.setColorAt(0, QColor(255, 255, 255, 200));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(27, 25), 16, 16);
    return img;
}

QImage titleRight()
{
    QImage img = titlePiece(174, false, true);
    // A faint tray under the three buttons.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tray;
    // The tray spans x 75.5 to 170.5 of the 174-pixel piece, so it ends before the two right-end
    // columns at x 172 and 173. The half-pixel offsets put the 1-pixel pen on pixel centres.
    tray.addRoundedRect(QRectF(75.5, 4.5, 95, 39), 8, 8);
    p.setPen(QPen(QColor(150, 186, 232, 140), 1));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(tray);
    return img;
}

// Each pixel takes the border colour for its distance from the window's outside. The left edge
// measures from x = 0, the right edge from the last column, and every other side, through the
// default branch, from the last row. An image wider than the thickness shows BorderInner past the
// profile, because borderColour clamps.
QImage edge(int width, int height, Qt::Edge side)
{
    QImage img = newCanvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QColor c;
            switch (side) {
            case Qt::LeftEdge: c = borderColour(x, LeftThickness); break;
            case Qt::RightEdge: c = borderColour(width - 1 - x, RightThickness); break;
            default: c = borderColour(height - 1 - y, BottomThickness); break;
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

// A bottom corner: the side edge and the bottom edge meet on the nearer border line;
// what lies beyond both borders is under the content panel.
QImage corner(int width, int height, bool left)
{
    QImage img = newCanvas(width, height);
    const int sideThickness = left ? LeftThickness : RightThickness;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // dSide and dBottom are distances from the outer side edge and from the bottom row, in
            // the same sense as in edge().
            const int dSide = left ? x : width - 1 - x;
            const int dBottom = height - 1 - y;
            const bool inSide = dSide < sideThickness;
            const bool inBottom = dBottom < BottomThickness;
            // Pixels outside both bands, such as x ≥ 19 with y < 15 in the 26×30 left corner, take
            // PanelColour.
            QColor c = PanelColour;
            if (inSide && inBottom) {
                // Each line of the profile turns the corner along the nearer border.
                const double sideShare = double(dSide) / sideThickness;
                const double bottomShare = double(dBottom) / BottomThickness;
                // Comparing each distance as a share of its own thickness makes the seam run from
                // the outer corner to the inner corner, rather than at 45 degrees. Example, left
                // corner 26×30 at x = 3, y = 27: dSide = 3 gives 3/19 ≈ 0.16 and dBottom = 2 gives
                // 2/15 ≈ 0.13, so the bottom colour borderColour(2, 15) is used. Ties go to the
                // side.
                c = sideShare <= bottomShare ? borderColour(dSide, sideThickness)
                                             : borderColour(dBottom, BottomThickness);
            } else if (inSide) {
                c = borderColour(dSide, sideThickness);
            } else if (inBottom) {
                c = borderColour(dBottom, BottomThickness);
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

QImage titleIcon()
{
    QImage img = newCanvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor(130, 190, 255));
    g.setColorAt(1, QColor(20, 80, 180));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 45, 120), 0.8));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.4));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
    p.drawLine(QPointF(8, 8), QPointF(8, 12.5));
    return img;
}

enum class Look { Normal, Hover, Pressed };
enum class Glyph { Minimise, Maximise, Close };

struct ButtonColours {
    QColor top, bottom, border, glyph;
};

// The close button has its own red set; minimise and maximise share one set. Pressed looks put the
// darker colour on top, which reverses the gradient.
ButtonColours coloursOf(Glyph glyph, Look look)
{
    if (glyph == Glyph::Close) {
        switch (look) {
        case Look::Normal: return {QColor(244, 160, 150), QColor(206, 72, 60), QColor(150, 40, 34), Qt::white};
        case Look::Hover: return {QColor(255, 190, 170), QColor(236, 96, 70), QColor(170, 50, 30), Qt::white};
        case Look::Pressed: return {QColor(170, 46, 38), QColor(214, 96, 84), QColor(120, 28, 24), Qt::white};
        }
    }
    switch (look) {
    case Look::Normal: return {QColor(250, 252, 255), QColor(184, 212, 246), QColor(96, 136, 196), QColor(30, 66, 130)};
    case Look::Hover: return {QColor(255, 251, 232), QColor(255, 208, 130), QColor(204, 140, 40), QColor(110, 60, 0)};
    case Look::Pressed: return {QColor(160, 194, 238), QColor(222, 236, 252), QColor(58, 98, 166), QColor(20, 46, 100)};
    }
    // Reached only for a Look value outside the three listed. The result is default-constructed
    // colours.
    return {};
}

QImage button(int width, int height, Glyph glyph, Look look)
{
    QImage img = newCanvas(width, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const ButtonColours c = coloursOf(glyph, look);
    // Insetting by 1.5 keeps the 1-pixel border inside the image and on pixel centres.
    const QRectF body(1.5, 1.5, width - 3, height - 3);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, c.top);
    // The stops at 0.48 and 0.52 jump from 35% to 70% of the way to the bottom colour. This gives
    // the sharp mid-height step of the glass look.
    g.setColorAt(0.48, mix(c.top, c.bottom, 0.35));
    g.setColorAt(0.52, mix(c.top, c.bottom, 0.7));
    g.setColorAt(1, c.bottom);
    p.setPen(QPen(c.border, 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 6, 6);
    // The glass highlight, skipped when pressed in.
    if (look != Look::Pressed) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 5, 5);
    }

    // A pressed glyph moves one pixel right and down, together with the missing highlight, so the
    // button reads as pushed in.
    const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    // Example: for the 29×32 minimise button the centre is (14.5, 16). Its bar sits 5 pixels below
    // that, at y = 21 when not pressed.
    const QPointF mid = QPointF(width / 2.0, height / 2.0) + shift;
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Minimise:
        p.setPen(QPen(c.glyph, 2.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(mid + QPointF(-6, 5), mid + QPointF(6, 5));
        break;
    case Glyph::Maximise:
        p.setPen(QPen(c.glyph, 1.4));
        // A thin 12×10 outline with a thicker line along its top row, drawn as a window with a
        // title bar.
        p.drawRect(QRectF(mid.x() - 6, mid.y() - 5, 12, 10));
        p.setPen(QPen(c.glyph, 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(mid.x() - 6, mid.y() - 4), QPointF(mid.x() + 6, mid.y() - 4));
        break;
    case Glyph::Close:
        p.setPen(QPen(c.glyph, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(mid + QPointF(-6, -6), mid + QPointF(6, 6));
        p.drawLine(mid + QPointF(6, -6), mid + QPointF(-6, 6));
        break;
    }
    return img;
}

AssetRegistrar titleLeftArt{"frame/title_left.png", AssetDest::Resource, titleLeft};
// The middle piece has neither end column, so it is plain title rows.
AssetRegistrar titleMiddleArt{"frame/title_middle.png", AssetDest::Resource, [] { return titlePiece(227, false, false); }};
AssetRegistrar titleRightArt{"frame/title_right.png", AssetDest::Resource, titleRight};
// Each edge's thickness dimension passed here (19, 20 and 15) equals LeftThickness, RightThickness
// and BottomThickness. This makes each edge image exactly one full profile.
AssetRegistrar edgeLeftArt{"frame/edge_left.png", AssetDest::Resource, [] { return edge(19, 200, Qt::LeftEdge); }};
AssetRegistrar edgeRightArt{"frame/edge_right.png", AssetDest::Resource, [] { return edge(20, 169, Qt::RightEdge); }};
AssetRegistrar edgeBottomArt{"frame/edge_bottom.png", AssetDest::Resource, [] { return edge(260, 15, Qt::BottomEdge); }};
AssetRegistrar cornerLeftArt{"frame/corner_bottom_left.png", AssetDest::Resource, [] { return corner(26, 30, true); }};
AssetRegistrar cornerRightArt{"frame/corner_bottom_right.png", AssetDest::Resource, [] { return corner(34, 19, false); }};
AssetRegistrar titleIconArt{"frame/title_icon.png", AssetDest::Resource, titleIcon};

AssetRegistrar minNormal{"frame/min_normal.png", AssetDest::Resource, [] { return button(29, 32, Glyph::Minimise, Look::Normal); }};
AssetRegistrar minHover{"frame/min_hover.png", AssetDest::Resource, [] { return button(29, 32, Glyph::Minimise, Look::Hover); }};
AssetRegistrar minPressed{"frame/min_pressed.png", AssetDest::Resource, [] { return button(29, 32, Glyph::Minimise, Look::Pressed); }};
AssetRegistrar maxNormal{"frame/max_normal.png", AssetDest::Resource, [] { return button(26, 30, Glyph::Maximise, Look::Normal); }};
AssetRegistrar maxHover{"frame/max_hover.png", AssetDest::Resource, [] { return button(26, 30, Glyph::Maximise, Look::Hover); }};
AssetRegistrar maxPressed{"frame/max_pressed.png", AssetDest::Resource, [] { return button(26, 30, Glyph::Maximise, Look::Pressed); }};
AssetRegistrar closeNormal{"frame/close_normal.png", AssetDest::Resource, [] { return button(34, 34, Glyph::Close, Look::Normal); }};
AssetRegistrar closeHover{"frame/close_hover.png", AssetDest::Resource, [] { return button(34, 34, Glyph::Close, Look::Hover); }};
AssetRegistrar closePressed{"frame/close_pressed.png", AssetDest::Resource, [] { return button(34, 34, Glyph::Close, Look::Pressed); }};
} // namespace
