// SPDX-License-Identifier: MIT
// The border is one profile of colours across its thickness, so every piece meets the next.
// Each line of the profile is a whole number of device pixels wide; the gradients between
// them are spread over whatever thickness is left.
#include "frameart.h"

#include "controls/base/windowlook.h"

#include <QCache>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace FrameArt {
namespace {
// Sizes in design pixels at scale 1. designSize reports them for the title and edge pieces; render
// scales the thicknesses for corners that get no border sizes, and titleColour scales TitleBand by
// the ratio of the actual height to TitleHeight.
constexpr int TitleHeight = 55;
constexpr int LeftThickness = 19;
constexpr int RightThickness = 20;
constexpr int BottomThickness = 15;
// The row of the design title bar where the glossy upper band gives way to the lower one.
constexpr int TitleBand = 24;

// The border profile runs from the outside in: Outline, Highlight, a gradient from BorderOuter to
// BorderInner, then InnerShade and InnerLine against the content panel.
const QColor Highlight(236, 244, 255);
const QColor BorderOuter(198, 223, 250);
const QColor BorderInner(164, 198, 240);
const QColor InnerShade(140, 176, 226);
const QColor InnerLine(106, 146, 206);

QImage newCanvas(QSize size)
{
    // Pieces drawn with a painter (the icon and the buttons) leave everything outside their shapes
    // transparent, because the canvas starts fully transparent.
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Clamping keeps a fraction computed outside 0..1 at an end colour instead of extrapolating.
    // The result is always opaque, since no alpha is mixed.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The colour of the border at distance d from the window's outside, for a border of the
// given thickness and line width; the last lines lie against the content panel.
QColor borderColour(int d, int thickness, int line)
{
    if (d < line)
        return Outline;
    if (d < 2 * line)
        return Highlight;
    if (d >= thickness - line)
        return InnerLine;
    if (d >= thickness - 2 * line)
        return InnerShade;
    // std::max(1, ...) keeps the divisor positive when the gradient span is one pixel or less.
    return mix(BorderOuter, BorderInner, double(d - 2 * line) / std::max(1, thickness - 4 * line - 1));
}

// The title bar's colour at row y of a bar `height` rows high: a light glossy band over a
// deeper blue, ending in the same inner lines as the edges so that the content panel sits
// in one frame.
QColor titleColour(int y, int height, int line)
{
    // The rows are tested in the same order as borderColour: outline, then a white line, then the
    // two inner lines at the bottom, with two gradients in between.
    if (y < line)
        return Outline;
    if (y < 2 * line)
        return QColor(255, 255, 255);
    if (y >= height - line)
        return InnerLine;
    if (y >= height - 2 * line)
        return InnerShade;
    // The split row scales with the bar's height and is rounded; for example, a height of 110
    // gives 24 * 110 / 55 = 48.
    const int band = int(std::lround(double(TitleBand) * height / TitleHeight));
    if (y < band)
        return mix(QColor(252, 254, 255), QColor(222, 237, 253), double(y - 2 * line) / (band - 2 * line - 1));
    return mix(QColor(204, 227, 251), BorderInner, double(y - band) / (height - 2 * line - band - 1));
}

void fillColumn(QImage &img, int x, int fromY, const QColor &c)
{
    // The column is filled from fromY down to the bottom of the image, so a side line starts below
    // the top outline rows and runs through the whole height.
    for (int y = fromY; y < img.height(); ++y)
        img.setPixelColor(x, y, c);
}

QImage titlePiece(QSize size, int line, bool leftEnd, bool rightEnd)
{
    QImage img = newCanvas(size);
    const int w = size.width(), h = size.height();
    // Each row is a single colour, so the middle piece, which adds nothing else, is uniform along
    // its length and can be stretched.
    for (int y = 0; y < h; ++y) {
        const QColor c = titleColour(y, h, line);
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, c);
    }
    // The outer side lines continue the edges below.
    for (int i = 0; i < line; ++i) {
        if (leftEnd && i < w) {
            fillColumn(img, i, line, Outline);
            fillColumn(img, std::min(w - 1, line + i), line, Highlight);
        }
        if (rightEnd && w - 1 - i >= 0) {
            fillColumn(img, w - 1 - i, line, Outline);
            fillColumn(img, std::max(0, w - 1 - line - i), line, Highlight);
        }
    }
    // Where the side line meets the white top line, it is white.
    for (int y = line; y < std::min(h, 2 * line); ++y)
        for (int i = 0; i < line; ++i) {
            if (leftEnd && line + i < w)
                img.setPixelColor(line + i, y, titleColour(y, h, line));
            if (rightEnd && w - 1 - line - i >= 0)
                img.setPixelColor(w - 1 - line - i, y, titleColour(y, h, line));
        }
    return img;
}

// Maps the design coordinates of a piece onto the size it is drawn at.
void fitDesign(QPainter &p, QSize size, QSize design)
{
    // Each axis is scaled separately; a 145x55 design drawn at 290x110 is scaled by 2 both ways.
    // At the design size no transform is set, so scale 1 reproduces the design exactly.
    if (size != design)
        p.scale(double(size.width()) / design.width(), double(size.height()) / design.height());
}

QImage titleLeft(QSize size, int line)
{
    QImage img = titlePiece(size, line, true, false);
    // A soft glow behind the title icon.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fitDesign(p, size, {145, TitleHeight});
    // The gradient and the circle share the radius of 16, so the glow fades to full transparency
    // exactly at the circle's edge.
    QRadialGradient glow(QPointF(27, 25), 16);
    glow.setColorAt(0, QColor(255, 255, 255, 200));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(27, 25), 16, 16);
    return img;
}

QImage titleRight(QSize size, int line)
{
    QImage img = titlePiece(size, line, false, true);
    // A faint tray under the three buttons.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fitDesign(p, size, {174, TitleHeight});
    QPainterPath tray;
    // The rectangle lies on half-pixel coordinates, so the 1-pixel pen covers whole pixels at
    // scale 1.
    tray.addRoundedRect(QRectF(75.5, 4.5, 95, 39), 8, 8);
    p.setPen(QPen(QColor(150, 186, 232, 140), 1));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(tray);
    return img;
}

QImage edge(QSize size, int line, Qt::Edge side)
{
    QImage img = newCanvas(size);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QColor c;
            switch (side) {
            // d is the distance from the window's outside. The left edge counts from x 0, the
            // right edge from its last column and the bottom edge from its last row. Every column
            // or row along the length is the same, so an edge can be stretched. For example, a
            // right edge 20 wide gives x 19 d 0, which is Outline.
            case Qt::LeftEdge: c = borderColour(x, w, line); break;
            case Qt::RightEdge: c = borderColour(w - 1 - x, w, line); break;
            default: c = borderColour(h - 1 - y, h, line); break;
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

// A bottom corner: the side edge and the bottom edge meet on the nearer border line;
// what lies beyond both borders is under the content panel.
QImage corner(QSize size, int line, bool left, int sideThickness, int bottomThickness)
{
    QImage img = newCanvas(size);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dSide = left ? x : w - 1 - x;
            const int dBottom = h - 1 - y;
            const bool inSide = dSide < sideThickness;
            const bool inBottom = dBottom < bottomThickness;
            // Pixels deeper than both borders keep the panel colour.
            QColor c = PanelColour;
            if (inSide && inBottom) {
                // Each line of the profile turns the corner along the nearer border.
                const double sideShare = double(dSide) / sideThickness;
                const double bottomShare = double(dBottom) / bottomThickness;
                c = sideShare <= bottomShare ? borderColour(dSide, sideThickness, line)
                                             : borderColour(dBottom, bottomThickness, line);
            } else if (inSide) {
                c = borderColour(dSide, sideThickness, line);
            } else if (inBottom) {
                c = borderColour(dBottom, bottomThickness, line);
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

QImage titleIcon(QSize size)
{
    QImage img = newCanvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fitDesign(p, size, {16, 16});
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor(130, 190, 255));
    g.setColorAt(1, QColor(20, 80, 180));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 45, 120), 0.8));
    // The half-pixel inset keeps the outline inside the 16x16 design square.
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

ButtonColours coloursOf(Glyph glyph, Look look)
{
    if (glyph == Glyph::Close) {
        switch (look) {
        // Close has its own palette; the other glyphs share one. In each pressed look the top
        // colour is darker than the bottom, unlike the normal and hover looks.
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
    // Any value not listed gets default-constructed colours.
    return {};
}

// A caption button, drawn in its design coordinates and fitted to the size asked for.
QImage button(QSize size, QSize design, Glyph glyph, Look look)
{
    QImage img = newCanvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fitDesign(p, size, design);
    const int width = design.width(), height = design.height();
    const ButtonColours c = coloursOf(glyph, look);
    // The body is inset by 1.5 so its 1-pixel border sits on whole pixels at scale 1.
    const QRectF body(1.5, 1.5, width - 3, height - 3);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, c.top);
    // Close stops at 0.48 and 0.52 make a sharp step in the middle between a 35% and a 70% mix.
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

    // The pressed glyph moves one design pixel right and down.
    const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    // The centre comes from the design size, and fitDesign scales the glyph with the body.
    const QPointF mid = QPointF(width / 2.0, height / 2.0) + shift;
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Minimise:
        p.setPen(QPen(c.glyph, 2.6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(mid + QPointF(-6, 5), mid + QPointF(6, 5));
        break;
    case Glyph::Maximise:
        p.setPen(QPen(c.glyph, 1.4));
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

// The result is rounded half away from zero and never below 1; for example, 19 at scale 1.5 is
// 28.5, which becomes 29.
int scaled(int designPixels, double scale) { return std::max(1, int(std::lround(designPixels * scale))); }

QImage render(Piece piece, QSize size, double scale, QSize borders)
{
    const int line = lineWidth(scale);
    const QSize design = designSize(piece);
    switch (piece) {
    case Piece::TitleLeft: return titleLeft(size, line);
    case Piece::TitleMiddle: return titlePiece(size, line, false, false);
    case Piece::TitleRight: return titleRight(size, line);
    case Piece::EdgeLeft: return edge(size, line, Qt::LeftEdge);
    case Piece::EdgeRight: return edge(size, line, Qt::RightEdge);
    case Piece::EdgeBottom: return edge(size, line, Qt::BottomEdge);
    case Piece::CornerBottomLeft:
    case Piece::CornerBottomRight: {
        const bool left = piece == Piece::CornerBottomLeft;
        // Positive border sizes from the caller are used so that the corner's lines continue the
        // edges' lines. Otherwise the scaled design thickness is used, for example 19 at scale 2
        // gives 38.
        const int side = borders.width() > 0 ? borders.width() : scaled(left ? LeftThickness : RightThickness, scale);
        const int bottom = borders.height() > 0 ? borders.height() : scaled(BottomThickness, scale);
        return corner(size, line, left, side, bottom);
    }
    case Piece::TitleIcon: return titleIcon(size);
    case Piece::MinimiseNormal: return button(size, design, Glyph::Minimise, Look::Normal);
    case Piece::MinimiseHover: return button(size, design, Glyph::Minimise, Look::Hover);
    case Piece::MinimisePressed: return button(size, design, Glyph::Minimise, Look::Pressed);
    case Piece::MaximiseNormal: return button(size, design, Glyph::Maximise, Look::Normal);
    case Piece::MaximiseHover: return button(size, design, Glyph::Maximise, Look::Hover);
    case Piece::MaximisePressed: return button(size, design, Glyph::Maximise, Look::Pressed);
    case Piece::CloseNormal: return button(size, design, Glyph::Close, Look::Normal);
    case Piece::CloseHover: return button(size, design, Glyph::Close, Look::Hover);
    case Piece::ClosePressed: return button(size, design, Glyph::Close, Look::Pressed);
    }
    return {};
}
} // namespace

QSize designSize(Piece piece)
{
    switch (piece) {
    case Piece::TitleLeft: return {145, TitleHeight};
    case Piece::TitleMiddle: return {227, TitleHeight};
    case Piece::TitleRight: return {174, TitleHeight};
    case Piece::EdgeLeft: return {LeftThickness, 200};
    case Piece::EdgeRight: return {RightThickness, 169};
    case Piece::EdgeBottom: return {260, BottomThickness};
    case Piece::CornerBottomLeft: return {26, 30};
    case Piece::CornerBottomRight: return {34, 19};
    case Piece::TitleIcon: return {16, 16};
    case Piece::MinimiseNormal:
    case Piece::MinimiseHover:
    case Piece::MinimisePressed: return {29, 32};
    case Piece::MaximiseNormal:
    case Piece::MaximiseHover:
    case Piece::MaximisePressed: return {26, 30};
    case Piece::CloseNormal:
    case Piece::CloseHover:
    case Piece::ClosePressed: return {34, 34};
    }
    // Any value not listed gives an empty size.
    return {};
}

QPixmap picture(Piece piece)
{
    // This is keyed by the piece's enum value and shared across all calls. The first call draws
    // the piece at its design size and scale 1, and later calls return the stored pixmap.
    static QHash<int, QPixmap> pictures;
    auto it = pictures.find(int(piece));
    if (it == pictures.end())
        it = pictures.insert(int(piece), QPixmap::fromImage(draw(piece, designSize(piece), 1.0)));
    return *it;
}

int lineWidth(double scale) { return std::max(1, int(std::floor(scale + 0.25))); }

QImage draw(Piece piece, QSize size, double scale, QSize borders)
{
    // An empty size returns a null image before any key is built or any drawing is done.
    if (size.isEmpty())
        return {};
    // The cache is shared by all calls and holds up to 64 images, since each is inserted at the
    // default cost of 1; the least recently used image is dropped first.
    static QCache<QString, QImage> cache(64);
    const QString key = QStringLiteral("%1 %2x%3 %4 %5x%6")
                            .arg(int(piece))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale, 0, 'g', 17)
                            .arg(borders.width())
                            .arg(borders.height());
    if (const QImage *hit = cache.object(key))
        return *hit;
    QImage img = render(piece, size, scale, borders);
    // The cache takes ownership of its own heap copy, while the caller gets the rendered image.
    cache.insert(key, new QImage(img));
    return img;
}
} // namespace FrameArt
