// SPDX-License-Identifier: MIT
// The four reference charts of the chart viewer and the settings window's picture.
//
// The three sign charts are tables of signs after GB 5768: a heading that names the group,
// then rows of four signs, each with its name and a short explanation. The road-marking
// chart holds two columns of markings seen from above, each under a caption that names and
// explains it. The charts keep the pixel sizes the viewer's scroll ranges are made for:
// prohibition 711 x 1209, warning 928 x 2203, mandatory 930 x 1486 (JPEG) and road
// markings 546 x 624 (bitmap).
//
// The signs' colours, glyphs and round signs come from the sign kit the question pictures
// draw with too (signkit.h), so a sign looks alike in a question and in its chart. Drawn here
// are the glyphs only the charts carry and the other sign shapes at the chart's sizes.
#include "assetregistry.h"
#include "signkit.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace SignKit;

// ---- glyphs drawn only on the charts (unit square, y down) --------------------------------

void glyphTSide(QPainter &p, const QColor &c, bool left) {
    // The sign s mirrors the side arm. With left set, s is -1 and the arm runs to x = -0.72;
    // otherwise it runs to +0.72. The stem spans y = 0.8 (bottom, since y grows downward) to -0.8,
    // and both strokes meet at the origin.
    const double s = left ? -1 : 1;
    strokeLine(p, {0, 0.8}, {0, -0.8}, c, 0.26);
    strokeLine(p, {0, 0}, {0.72 * s, 0}, c, 0.26);
}

// A single path holds the stem and both arms. moveTo jumps back to the fork at (0, 0.05), so the
// right arm starts where the left one did. The round join smooths only the stem-to-left-arm
// corner, and the flat caps leave the three open ends square.
void glyphYJunction(QPainter &p, const QColor &c) {
    const QPen pen(c, 0.24, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    QPainterPath path({0, 0.8});
    path.lineTo(0, 0.05);
    path.lineTo(-0.55, -0.72);
    path.moveTo(0, 0.05);
    path.lineTo(0.55, -0.72);
    p.strokePath(path, pen);
}

void glyphSlope(QPainter &p, const QColor &c, bool up) {
    const double s = up ? 1 : -1;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{-0.82, 0.66}, {0.82, 0.66}, {0.82 * s, -0.42}});
    fillText(p, QStringLiteral("10%"), QRectF(-0.42 * s - 0.3, -0.5, 0.6, 0.32), c);
}

// Each side starts at an outer bottom corner (±0.62, 0.8), steps in to ±0.3, runs straight up,
// then flares out again to ±0.62 at the top. This leaves a gap that is narrower in the middle than
// at either end.
void glyphNarrowBridge(QPainter &p, const QColor &c) {
    const QPen pen(c, 0.15, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    for (double s : {-1.0, 1.0}) {
        QPainterPath side({0.62 * s, 0.8});
        side.lineTo(0.3 * s, 0.5);
        side.lineTo(0.3 * s, -0.5);
        side.lineTo(0.62 * s, -0.8);
        p.strokePath(side, pen);
    }
}

// The left figure gets scale 0.62 and the right one 0.52, so the two children differ in size.
// save/restore wraps each figure so its translate and scale do not pile onto the next one.
void glyphChildren(QPainter &p, const QColor &c) {
    for (double x : {-0.36, 0.36}) {
        p.save();
        p.translate(x, 0.16);
        p.scale(x < 0 ? 0.62 : 0.52, x < 0 ? 0.62 : 0.52);
        glyphPerson(p, c);
        p.restore();
    }
}

// The polygon on the right forms the cliff. The three discs grow in radius from 0.14 to 0.2 as
// they go down, so the rocks get bigger lower on the slope.
void glyphRocks(QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{0.2, 0.78}, {0.82, 0.78}, {0.82, -0.78}, {0.52, -0.78}, {0.4, -0.2}});
    disc(p, {-0.12, -0.38}, 0.14, c);
    disc(p, {-0.38, 0.05}, 0.18, c);
    disc(p, {-0.1, 0.52}, 0.2, c);
}

// The car sits in the upper part at scale 0.62 and receives face as its second colour; the warning
// board passes kYellow there. Under it, two mirrored S-shaped tracks run from y = 0.1 to 0.78.
void glyphSlippery(QPainter &p, const QColor &c, const QColor &face) {
    p.save();
    p.translate(0, -0.36);
    p.scale(0.62, 0.62);
    glyphCar(p, c, face);
    p.restore();
    const QPen pen(c, 0.1, Qt::SolidLine, Qt::RoundCap);
    for (double s : {-1.0, 1.0}) {
        QPainterPath track({0.24 * s, 0.1});
        track.cubicTo(0.55 * s, 0.3, -0.05 * s, 0.45, 0.3 * s, 0.78);
        p.strokePath(track, pen);
    }
}

// Two houses with pitched roofs. The left one has its roof peak at y = -0.45, so it is taller than
// the right one, whose peak is at -0.22.
void glyphVillage(QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{-0.8, 0.7}, {-0.8, -0.05}, {-0.42, -0.45}, {-0.04, -0.05}, {-0.04, 0.7}});
    p.drawPolygon(QPolygonF{{0.08, 0.7}, {0.08, 0.12}, {0.44, -0.22}, {0.8, 0.12}, {0.8, 0.7}});
}

// As in glyphSlippery, a scaled car sits above the water. Here it uses scale 0.6 at y = -0.32,
// which leaves room for two wave lines.
void glyphFord(QPainter &p, const QColor &c, const QColor &face) {
    p.save();
    p.translate(0, -0.32);
    p.scale(0.6, 0.6);
    glyphCar(p, c, face);
    p.restore();
    const QPen pen(c, 0.09, Qt::SolidLine, Qt::RoundCap);
    for (double y : {0.3, 0.55}) {
        QPainterPath wave({-0.8, y});
        // Each of the four cubics covers 0.4 in x, with one control point 0.12 above the line and
        // one 0.12 below, giving one up-and-down ripple. With k = 3 the last segment ends at -0.8
        // + 4·0.4 = 0.8, so each wave spans -0.8 to 0.8.
        for (int k = 0; k < 4; ++k)
            wave.cubicTo(-0.8 + k * 0.4 + 0.1, y - 0.12, -0.8 + k * 0.4 + 0.3, y + 0.12, -0.8 + (k + 1) * 0.4,
                         y);
        p.strokePath(wave, pen);
    }
}

// There are four posts, each 0.12 wide, running from y = -0.5 to 0.7. Two horizontal bars, each
// 0.14 tall, cross all the posts from x = -0.86 to 0.86.
void glyphGuardedRail(QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (double x : {-0.72, -0.24, 0.24, 0.72})
        p.drawRect(QRectF(x - 0.06, -0.5, 0.12, 1.2));
    p.drawRect(QRectF(-0.86, -0.34, 1.72, 0.14));
    p.drawRect(QRectF(-0.86, 0.2, 1.72, 0.14));
}

// The body is drawn in c, then the cab window and the wheel hubs are punched out in face. The face
// colour has to come after the ink, or the ink would cover it.
void glyphTrain(QPainter &p, const QColor &c, const QColor &face) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(-0.78, -0.2, 1.1, 0.62));  // boiler
    p.drawRect(QRectF(0.26, -0.56, 0.52, 0.98)); // cab
    p.drawRect(QRectF(-0.6, -0.52, 0.18, 0.34)); // chimney
    p.setBrush(face);
    p.drawRect(QRectF(0.4, -0.44, 0.26, 0.24)); // cab window
    // Each wheel is a disc of radius 0.17 in ink with a disc of radius 0.06 in the face colour
    // inside it, which makes a hub.
    for (double x : {-0.52, -0.06, 0.5}) {
        disc(p, {x, 0.56}, 0.17, c);
        disc(p, {x, 0.56}, 0.06, face);
    }
}

// The worker is moved left and scaled to 0.8. The diagonal stroke is the shovel handle, and the
// triangle at the lower right is the heap.
void glyphWorks(QPainter &p, const QColor &c) {
    p.save();
    p.translate(-0.2, -0.05);
    p.scale(0.8, 0.8);
    glyphPerson(p, c);
    p.restore();
    strokeLine(p, {0.05, -0.12}, {0.5, 0.56}, c, 0.09);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{0.3, 0.78}, {0.62, 0.36}, {0.86, 0.78}});
}

// ---- sign boards ------------------------------------------------------------------------

struct ChartSign {
    // board selects the outline drawSign dispatches on. glyph selects what stands on that board.
    // name and note are UTF-8 text that signChart prints under the sign.
    Board board;
    Glyph glyph;
    const char *text; // for Glyph::Text, Width and Height
    const char *name;
    const char *note;
};

// The red octagon gets radius r + 2, and the white inner outline sits at 0.9r. The outline's pen
// is r·0.06 wide but never thinner than 2 px; on the prohibition chart, r ≈ 49.9 gives max(2, 3.0)
// = 3 px. The character fills a 1.2r square centred on c.
void stopSign(QPainter &p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPolygon(octagon(c, r + 2));
    p.setPen(QPen(Qt::white, std::max(2.0, r * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(octagon(c, r * 0.9));
    fillText(p, QStringLiteral("停"), QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), Qt::white,
             true);
}

// The triangle points down, with its tip at c + (0, r) and its top corners at ±1.05r, -0.85r. Its
// text box starts at -0.68r, so the character sits in the wide upper part rather than near the
// tip.
void yieldSign(QPainter &p, QPointF c, double r) {
    const QPolygonF tri{c + QPointF(-r * 1.05, -r * 0.85), c + QPointF(r * 1.05, -r * 0.85),
                        c + QPointF(0, r)};
    p.setPen(QPen(kRed, r * 0.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(tri);
    fillText(p, QStringLiteral("让"), QRectF(c.x() - r * 0.36, c.y() - r * 0.68, r * 0.72, r * 0.72), kInk,
             true);
}

void warningSign(QPainter &p, QPointF c, double r, const ChartSign &sign) {
    const QPolygonF tri{c + QPointF(0, -r), c + QPointF(r * 1.12, r * 0.92),
                        c + QPointF(-r * 1.12, r * 0.92)};
    p.setPen(QPen(kInk, r * 0.12, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(kYellow);
    p.drawPolygon(tri);
    UnitFrame unit(p, c + QPointF(0, r * 0.32), r * 0.6);
    // Only the glyphs drawn in this file get their own case. Every other glyph, including the text
    // sign "慢", goes to the kit's drawGlyph with kYellow as the face colour, so its cut-outs match
    // the board.
    switch (sign.glyph) {
    case Glyph::TLeft:
        glyphTSide(p, kInk, true);
        break;
    case Glyph::TRight:
        glyphTSide(p, kInk, false);
        break;
    case Glyph::YJunction:
        glyphYJunction(p, kInk);
        break;
    case Glyph::SlopeUp:
        glyphSlope(p, kInk, true);
        break;
    case Glyph::SlopeDown:
        glyphSlope(p, kInk, false);
        break;
    case Glyph::NarrowLeft:
        // Flipping x turns the drawing glyphNarrow makes for false into its mirror image. This
        // lets the left-narrowing sign reuse the kit glyph instead of needing a separate one.
        p.scale(-1, 1);
        glyphNarrow(p, kInk, false);
        break;
    case Glyph::NarrowBridge:
        glyphNarrowBridge(p, kInk);
        break;
    case Glyph::Children:
        glyphChildren(p, kInk);
        break;
    case Glyph::Rocks:
        glyphRocks(p, kInk);
        break;
    case Glyph::Slippery:
        glyphSlippery(p, kInk, kYellow);
        break;
    case Glyph::Village:
        glyphVillage(p, kInk);
        break;
    case Glyph::Ford:
        glyphFord(p, kInk, kYellow);
        break;
    case Glyph::GuardedRail:
        glyphGuardedRail(p, kInk);
        break;
    case Glyph::Train:
        glyphTrain(p, kInk, kYellow);
        break;
    case Glyph::Works:
        glyphWorks(p, kInk);
        break;
    default:
        drawGlyph(p, sign.glyph, QString::fromUtf8(sign.text), kInk, kYellow);
        break;
    }
}

// A BlueWide board is 2.4r by 1.1r; any other board here is a 1.8r square. face is the board inset
// by 0.08r, and it is the area the lane, crosswalk and text layouts measure from.
void blueRectSign(QPainter &p, QPointF c, double r, const ChartSign &sign) {
    const bool wide = sign.board == Board::BlueWide;
    const QRectF box = wide ? QRectF(c.x() - r * 1.2, c.y() - r * 0.55, r * 2.4, r * 1.1)
                            : QRectF(c.x() - r * 0.9, c.y() - r * 0.9, r * 1.8, r * 1.8);
    p.setPen(QPen(Qt::white, std::max(2.0, r * 0.05)));
    p.setBrush(kBlue);
    p.drawRoundedRect(box, r * 0.1, r * 0.1);
    const QRectF face = box.adjusted(r * 0.08, r * 0.08, -r * 0.08, -r * 0.08);
    switch (sign.glyph) {
    // The braces give each UnitFrame its own scope. The frame therefore ends at the case's break,
    // and the jump to a later label never crosses its initialisation. At scale 0.5r the shaft runs
    // from -0.95r to 0.55r, inside the wide board's ±1.2r.
    case Glyph::OneWayRight: {
        UnitFrame unit(p, box.center(), r * 0.5);
        arrow(p, line({-1.9, 0}, {1.1, 0}), {1.1, 0}, {1, 0}, Qt::white, 0.42, 0.7, 0.62);
        break;
    }
    case Glyph::OneWayUp: {
        UnitFrame unit(p, box.center(), r * 0.8);
        arrow(p, line({0, 0.9}, {0, -0.45}), {0, -0.45}, {0, -1}, Qt::white, 0.26, 0.42, 0.36);
        break;
    }
    // Two white rules split face into three equal lanes, and each lane gets its own arrow glyph.
    // On the mandatory chart, r ≈ 69.75 gives a face about 114.4 wide, so w ≈ 38.1. Each arrow's
    // frame is then min(22.9, 45.8) = 22.9.
    case Glyph::LaneArrows: {
        const double w = face.width() / 3;
        for (int i = 1; i < 3; ++i)
            strokeLine(p, {face.left() + i * w, face.top() + 2}, {face.left() + i * w, face.bottom() - 2},
                       Qt::white, std::max(1.5, r * 0.04));
        const Glyph lanes[] = {Glyph::Left, Glyph::Straight, Glyph::StraightRight};
        for (int i = 0; i < 3; ++i) {
            UnitFrame unit(p, {face.left() + (i + 0.5) * w, face.center().y()},
                           std::min(w * 0.6, face.height() * 0.4));
            drawGlyph(p, lanes[i], {}, Qt::white, kBlue);
        }
        break;
    }
    // Four dark stripes sit across the bottom of the white triangle. Each stripe is 0.16r wide and
    // the stripes step 0.28r apart from cx - 0.5r, so the last one ends at cx - 0.5r + 3·0.28r +
    // 0.16r = cx + 0.5r, and the group is centred.
    case Glyph::Crosswalk: {
        const QPolygonF tri{{face.center().x(), face.top() + r * 0.06},
                            {face.right() - r * 0.04, face.bottom() - r * 0.1},
                            {face.left() + r * 0.04, face.bottom() - r * 0.1}};
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(tri);
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(face.center().x() - r * 0.5 + i * r * 0.28, face.bottom() - r * 0.34, r * 0.16,
                              r * 0.14),
                       kInk);
        UnitFrame unit(p, {face.center().x(), face.center().y() + r * 0.02}, r * 0.36);
        glyphPerson(p, kInk);
        break;
    }
    case Glyph::Parking:
        fillText(p, QStringLiteral("P"), face.adjusted(r * 0.3, r * 0.2, -r * 0.3, -r * 0.2), Qt::white);
        break;
    // The white up-arrow on the left is drawn wider than the red down-arrow on the right.
    case Glyph::PriorityOncoming: {
        UnitFrame unit(p, box.center(), r * 0.8);
        arrow(p, line({-0.35, 0.85}, {-0.35, -0.35}), {-0.35, -0.35}, {0, -1}, Qt::white, 0.22, 0.4, 0.3);
        arrow(p, line({0.35, -0.85}, {0.35, 0.45}), {0.35, 0.45}, {0, 1}, kRed, 0.16, 0.3, 0.22);
        break;
    }
    case Glyph::MotorLane: {
        UnitFrame unit(p, box.center(), r * 0.62);
        glyphCar(p, Qt::white, kBlue);
        break;
    }
    case Glyph::CycleLane: {
        UnitFrame unit(p, box.center(), r * 0.7);
        glyphBicycle(p, Qt::white);
        break;
    }
    // The text takes two lines. The upper one uses the top 40% of the face, inset 0.2r. The lower
    // one starts 0.1r below the centre, uses 30% of the face height, and is inset 0.3r.
    case Glyph::BusLane:
        fillText(
            p, QStringLiteral("公交"),
            QRectF(face.left() + r * 0.2, face.top() + r * 0.2, face.width() - r * 0.4, face.height() * 0.4),
            Qt::white, true);
        fillText(p, QStringLiteral("专用"),
                 QRectF(face.left() + r * 0.3, face.center().y() + r * 0.1, face.width() - r * 0.6,
                        face.height() * 0.3),
                 Qt::white, true);
        break;
    default:
        break;
    }
}

// Each board other than the stop, yield, warning and the two blue rectangle kinds goes to the
// kit's roundSign. The sign's text is passed along, which is how the limit numbers and widths
// reach the round boards.
void drawSign(QPainter &p, QPointF c, double r, const ChartSign &sign) {
    switch (sign.board) {
    case Board::Stop:
        stopSign(p, c, r);
        break;
    case Board::Yield:
        yieldSign(p, c, r);
        break;
    case Board::Warning:
        warningSign(p, c, r, sign);
        break;
    case Board::BlueRect:
    case Board::BlueWide:
        blueRectSign(p, c, r, sign);
        break;
    default:
        roundSign(p, c, r, sign.board, sign.glyph, QString::fromUtf8(sign.text));
        break;
    }
}

// ---- chart layout -----------------------------------------------------------------------

QFont chartFont(int pixels, bool bold) {
    // The pixel size ties text height to image pixels rather than to screen resolution, so the
    // charts come out the same on any machine.
    QFont f(cjkFamily());
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The heading band: the group's name and one line on what its signs do.
void chartHeading(QPainter &p, const QRectF &band, const QColor &colour, const QString &title,
                  const QString &lead) {
    // The title font is 42% of the band's height, and the lead font is 18% with a floor of 12 px.
    // For the 84 px sign heading that gives 35 and 15 px. For the 56 px markings heading it gives
    // 23 and max(12, 10) = 12 px.
    p.fillRect(band, colour);
    p.setPen(Qt::white);
    p.setFont(chartFont(int(band.height() * 0.42), true));
    // The title fills the band from 4 px down to 64% of its height. The lead line takes the part
    // below 62%, with 8 px side margins.
    p.drawText(band.adjusted(0, 4, 0, -band.height() * 0.36), Qt::AlignCenter, title);
    p.setFont(chartFont(std::max(12, int(band.height() * 0.18)), false));
    p.drawText(band.adjusted(8, band.height() * 0.62, -8, -4), Qt::AlignCenter, lead);
}

// A table of signs, four to a row, filling the picture below the heading.
QImage signChart(int width, int height, const QColor &headColour, const QString &title, const QString &lead,
                 const std::vector<ChartSign> &signs) {
    QImage img = newCanvas(width, height, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The heading band is 84 px tall whatever the chart's height.
    const double headHeight = std::round(height * 0.0 + 84);
    chartHeading(p, QRectF(0, 0, width, headHeight), headColour, title, lead);

    const int columns = 4;
    // rows is the number of signs divided by four, rounded up. The prohibition and mandatory lists
    // have 24 signs each, giving 6 rows; the warning list has 32, giving 8.
    const int rows = int((signs.size() + columns - 1) / columns);
    const double cellW = double(width) / columns;
    // The 6 px leaves a 3 px gap under the heading and 3 px above the frame at the bottom. For
    // prohibition this gives cellW = 711/4 = 177.75 and cellH = (1209 - 90)/6 = 186.5.
    const double cellH = (height - headHeight - 6) / rows;
    const double textBlock = 64;
    // r is half the sign's size. It is capped by the cell's width and by the height left above the
    // text block. For prohibition that is min(53.3, (186.5 - 64 - 14)·0.46 = 49.9) = 49.9. For
    // warning it is min(69.6, 85.6) = 69.6, so the width cap decides there.
    const double r = std::min(cellW * 0.3, (cellH - textBlock - 14) * 0.46);
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const int row = int(i) / columns, col = int(i) % columns;
        const QRectF cell(col * cellW, headHeight + 3 + row * cellH, cellW, cellH);
        // Rows with an odd index get a light tint, so every other row stands out.
        if (row % 2)
            p.fillRect(cell, QColor(246, 248, 252));
        const ChartSign &sign = signs[i];
        const double signArea = cell.height() - textBlock;
        // The sign is centred in the part of the cell above the text block, plus 4 px down.
        drawSign(p, QPointF(cell.center().x(), cell.top() + signArea / 2 + 4), r, sign);
        p.setPen(kInk);
        p.setFont(chartFont(17, true));
        // The name takes a 22 px line at the top of the text block. The note below it gets the
        // remaining textBlock - 24 = 40 px and wraps within that space.
        p.drawText(QRectF(cell.left() + 4, cell.bottom() - textBlock, cell.width() - 8, 22), Qt::AlignCenter,
                   QString::fromUtf8(sign.name));
        p.setPen(QColor(70, 70, 70));
        p.setFont(chartFont(13, false));
        p.drawText(QRectF(cell.left() + 8, cell.bottom() - textBlock + 22, cell.width() - 16, textBlock - 24),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(sign.note));
    }
    // The table's rules.
    p.setPen(QPen(QColor(190, 196, 206), 1));
    // The rules are drawn after the cells so the row tints do not paint over them.
    for (int c = 1; c < columns; ++c)
        p.drawLine(QPointF(c * cellW, headHeight + 3), QPointF(c * cellW, height - 3));
    for (int r2 = 1; r2 < rows; ++r2)
        p.drawLine(QPointF(0, headHeight + 3 + r2 * cellH), QPointF(width, headHeight + 3 + r2 * cellH));
    // A 3 px pen on a path 1.5 px in from each edge covers exactly pixels 0 to 3, so the whole
    // frame stays inside the image.
    p.setPen(QPen(headColour, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, width - 3, height - 3));
    return img;
}

// Six rows of four signs. The order of this list is the reading order on the chart, left to right
// and then down.
QImage prohibitionChart() {
    const std::vector<ChartSign> signs{
        {Board::Ring, Glyph::None, "", "禁止通行", "禁止一切车辆和行人通行"},
        {Board::NoEntry, Glyph::None, "", "禁止驶入", "禁止车辆驶入"},
        {Board::RingBar, Glyph::Car, "", "禁止机动车驶入", "禁止各类机动车驶入"},
        {Board::RingBar, Glyph::Truck, "", "禁止载货汽车驶入", "禁止载货汽车驶入"},
        {Board::RingBar, Glyph::Left, "", "禁止向左转弯", "前方路口禁止车辆向左转弯"},
        {Board::RingBar, Glyph::Right, "", "禁止向右转弯", "前方路口禁止车辆向右转弯"},
        {Board::RingBar, Glyph::Straight, "", "禁止直行", "前方路口禁止车辆直行"},
        {Board::RingBar, Glyph::UTurn, "", "禁止掉头", "禁止机动车掉头"},
        {Board::RingBar, Glyph::LeftRight, "", "禁止向左向右转弯", "前方路口禁止车辆左转和右转"},
        {Board::RingBar, Glyph::StraightLeft, "", "禁止直行和向左转弯", "前方路口禁止直行和左转"},
        {Board::RingBar, Glyph::Bicycle, "", "禁止非机动车进入", "禁止各类非机动车进入"},
        {Board::RingBar, Glyph::Person, "", "禁止行人进入", "禁止行人进入"},
        {Board::RingBar, Glyph::Horn, "", "禁止鸣喇叭", "禁止车辆鸣喇叭"},
        {Board::Ring, Glyph::Overtake, "", "禁止超车", "该路段禁止机动车超车"},
        {Board::NoParking, Glyph::None, "", "禁止停车", "禁止车辆临时或长时停放"},
        {Board::NoLongParking, Glyph::None, "", "禁止长时停车", "禁止车辆长时停放，可临时停车"},
        {Board::Ring, Glyph::Text, "40", "限制速度", "时速不得超过标志所示数值"},
        {Board::EndLimit, Glyph::Text, "40", "解除限制速度", "限制速度路段结束"},
        {Board::Ring, Glyph::Width, "3m", "限制宽度", "禁止宽度超过所示数值的车辆通行"},
        {Board::Ring, Glyph::Height, "3.5m", "限制高度", "禁止高度超过所示数值的车辆通行"},
        {Board::Ring, Glyph::Text, "10t", "限制质量", "禁止总质量超过所示数值的车辆通行"},
        {Board::Ring, Glyph::Text, "7t", "限制轴重", "禁止轴重超过所示数值的车辆通行"},
        {Board::Stop, Glyph::None, "", "停车让行", "车辆须在停止线以外停车瞭望"},
        {Board::Yield, Glyph::None, "", "减速让行", "车辆须减速让干道车辆先行"},
    };
    return signChart(711, 1209, kRed, QStringLiteral("禁令标志"),
                     QStringLiteral("禁止或限制车辆、行人交通行为的标志"), signs);
}

// Thirty-two signs make eight rows. Every board here is Warning, so the glyph alone tells each
// sign apart.
QImage warningChart() {
    const std::vector<ChartSign> signs{
        {Board::Warning, Glyph::Cross, "", "十字交叉", "前方有十字交叉路口"},
        {Board::Warning, Glyph::TJunction, "", "T形交叉", "前方有T形交叉路口"},
        {Board::Warning, Glyph::TLeft, "", "T形交叉（左）", "前方左侧有道路交汇"},
        {Board::Warning, Glyph::TRight, "", "T形交叉（右）", "前方右侧有道路交汇"},
        {Board::Warning, Glyph::YJunction, "", "Y形交叉", "前方有Y形交叉路口"},
        {Board::Warning, Glyph::Roundabout, "", "环形交叉", "前方有环形交叉路口"},
        {Board::Warning, Glyph::CurveLeft, "", "向左急弯路", "前方道路向左急转弯"},
        {Board::Warning, Glyph::CurveRight, "", "向右急弯路", "前方道路向右急转弯"},
        {Board::Warning, Glyph::Reverse, "", "反向弯路", "前方有两个相邻的反向转弯"},
        {Board::Warning, Glyph::Winding, "", "连续弯路", "前方有三个以上的连续弯路"},
        {Board::Warning, Glyph::SlopeUp, "", "上陡坡", "前方有纵坡较大的上坡路段"},
        {Board::Warning, Glyph::SlopeDown, "", "下陡坡", "前方有纵坡较大的下坡路段"},
        {Board::Warning, Glyph::NarrowBoth, "", "两侧变窄", "前方车行道两侧变窄"},
        {Board::Warning, Glyph::NarrowRight, "", "右侧变窄", "前方车行道右侧变窄"},
        {Board::Warning, Glyph::NarrowLeft, "", "左侧变窄", "前方车行道左侧变窄"},
        {Board::Warning, Glyph::NarrowBridge, "", "窄桥", "前方桥面宽度变窄"},
        {Board::Warning, Glyph::TwoWay, "", "双向交通", "前方由单向行驶变为双向行驶"},
        {Board::Warning, Glyph::Person, "", "注意行人", "前方行人密集或有人行横道"},
        {Board::Warning, Glyph::Children, "", "注意儿童", "前方有学校、幼儿园等"},
        {Board::Warning, Glyph::Bicycle, "", "注意非机动车", "前方常有非机动车横穿、出入"},
        {Board::Warning, Glyph::SignalLights, "", "注意信号灯", "前方路口设有信号灯"},
        {Board::Warning, Glyph::Rocks, "", "注意落石", "前方路段左侧或右侧有落石危险"},
        {Board::Warning, Glyph::Slippery, "", "易滑", "前方路面容易打滑"},
        {Board::Warning, Glyph::Village, "", "村庄", "前方紧靠村庄，注意减速慢行"},
        {Board::Warning, Glyph::Tunnel, "", "隧道", "前方有隧道，注意开灯减速"},
        {Board::Warning, Glyph::Ford, "", "过水路面", "前方路面有水流经过"},
        {Board::Warning, Glyph::GuardedRail, "", "有人看守铁道路口", "前方是有人看守的铁道路口"},
        {Board::Warning, Glyph::Train, "", "无人看守铁道路口", "前方是无人看守的铁道路口"},
        {Board::Warning, Glyph::Bumps, "", "路面不平", "前方路面颠簸或有桥头跳车"},
        {Board::Warning, Glyph::Text, "慢", "慢行", "前方需要减速慢行"},
        {Board::Warning, Glyph::Works, "", "施工", "前方道路施工，注意避让"},
        {Board::Warning, Glyph::Exclaim, "", "注意危险", "前方路段有危险，谨慎驾驶"},
    };
    return signChart(928, 2203, QColor(214, 150, 0), QStringLiteral("警告标志"),
                     QStringLiteral("警告车辆、行人注意前方危险地点的标志"), signs);
}

// The first fifteen entries use round blue boards. The rest use the rectangular boards drawn by
// blueRectSign.
QImage mandatoryChart() {
    const std::vector<ChartSign> signs{
        {Board::Blue, Glyph::Straight, "", "直行", "只准一切车辆直行"},
        {Board::Blue, Glyph::Left, "", "向左转弯", "只准一切车辆向左转弯"},
        {Board::Blue, Glyph::Right, "", "向右转弯", "只准一切车辆向右转弯"},
        {Board::Blue, Glyph::StraightLeft, "", "直行和向左转弯", "只准车辆直行和向左转弯"},
        {Board::Blue, Glyph::StraightRight, "", "直行和向右转弯", "只准车辆直行和向右转弯"},
        {Board::Blue, Glyph::LeftRight, "", "向左和向右转弯", "只准车辆向左和向右转弯"},
        {Board::Blue, Glyph::KeepRight, "", "靠右侧道路行驶", "只准车辆靠右侧道路行驶"},
        {Board::Blue, Glyph::KeepLeft, "", "靠左侧道路行驶", "只准车辆靠左侧道路行驶"},
        {Board::Blue, Glyph::Roundabout, "", "环岛行驶", "只准车辆靠右环行"},
        {Board::Blue, Glyph::UTurn, "", "允许掉头", "该处允许机动车掉头"},
        {Board::Blue, Glyph::Horn, "", "鸣喇叭", "机动车行至该处应鸣喇叭"},
        {Board::Blue, Glyph::Text, "60", "最低限速", "时速不得低于标志所示数值"},
        {Board::Blue, Glyph::Car, "", "机动车行驶", "该道路只供机动车行驶"},
        {Board::Blue, Glyph::Bicycle, "", "非机动车行驶", "该道路只供非机动车行驶"},
        {Board::Blue, Glyph::Person, "", "步行", "该街道只供步行"},
        {Board::BlueWide, Glyph::OneWayRight, "", "单行路（向右）", "一切车辆向右单向行驶"},
        {Board::BlueRect, Glyph::OneWayUp, "", "单行路（直行）", "一切车辆单向直行"},
        {Board::BlueRect, Glyph::LaneArrows, "", "车道行驶方向", "车辆按车道所示方向行驶"},
        {Board::BlueRect, Glyph::Crosswalk, "", "人行横道", "该处为专供行人横穿马路的通道"},
        {Board::BlueRect, Glyph::Parking, "", "停车位", "该处允许车辆停放"},
        {Board::BlueRect, Glyph::PriorityOncoming, "", "会车先行", "会车时本方车辆先行"},
        {Board::BlueRect, Glyph::MotorLane, "", "机动车车道", "该车道只供机动车行驶"},
        {Board::BlueRect, Glyph::CycleLane, "", "非机动车车道", "该车道只供非机动车行驶"},
        {Board::BlueRect, Glyph::BusLane, "", "公交专用车道", "该车道只供公交车辆行驶"},
    };
    return signChart(930, 1486, kBlue, QStringLiteral("指示标志"), QStringLiteral("指示车辆、行人行进的标志"),
                     signs);
}

// ---- road markings (seen from above; the road runs from left to right) --------------------

const QColor kMarkWhite2(245, 245, 245);

// Each value has its own case in markingPicture, and that switch has no default. A new value
// therefore needs its own case to draw anything beyond the road.
enum class Marking {
    WhiteDashed,
    WhiteSolid,
    YellowDashed,
    YellowDouble,
    Zebra,
    StopLine,
    LaneArrows,
    GridBox
};

struct ChartMarking {
    Marking marking;
    const char *name;
    const char *note;
};

void markingPicture(QPainter &p, const QRectF &r, Marking marking) {
    p.fillRect(r, kAsphalt);
    const double top = r.top() + 6, bottom = r.bottom() - 6, mid = r.center().y();
    strokeLine(p, {r.left(), top}, {r.right(), top}, kMarkWhite2, 3);
    strokeLine(p, {r.left(), bottom}, {r.right(), bottom}, kMarkWhite2, 3);
    switch (marking) {
    case Marking::WhiteDashed:
        dashedLine(p, {r.left(), mid}, {r.right(), mid}, kMarkWhite2, 3, 24, 16);
        break;
    case Marking::WhiteSolid:
        strokeLine(p, {r.left(), mid}, {r.right(), mid}, kMarkWhite2, 3);
        break;
    case Marking::YellowDashed:
        dashedLine(p, {r.left(), mid}, {r.right(), mid}, kMarkYellow, 3, 24, 16);
        break;
    case Marking::YellowDouble:
        strokeLine(p, {r.left(), mid - 4}, {r.right(), mid - 4}, kMarkYellow, 3);
        strokeLine(p, {r.left(), mid + 4}, {r.right(), mid + 4}, kMarkYellow, 3);
        break;
    // The yellow centre line stops 36% in from each end, which leaves the middle 28% for the
    // crossing. Bars start at top + 6 and repeat every 12 px while y + 6 < bottom. With 81 px
    // between the edge lines, bars start at 6, 18, 30, 42, 54 and 66, making six bars, and the
    // stop test rejects 78.
    case Marking::Zebra:
        strokeLine(p, {r.left(), mid}, {r.left() + r.width() * 0.36, mid}, kMarkYellow, 3);
        strokeLine(p, {r.right() - r.width() * 0.36, mid}, {r.right(), mid}, kMarkYellow, 3);
        for (double y = top + 6; y + 6 < bottom; y += 12)
            p.fillRect(QRectF(r.center().x() - 26, y, 52, 7), kMarkWhite2);
        break;
    case Marking::StopLine: {
        // Our half is the lower one; the stop line stands before the crossing.
        const double x = r.left() + r.width() * 0.6;
        strokeLine(p, {r.left(), mid}, {x, mid}, kMarkYellow, 3);
        strokeLine(p, {x, mid + 2}, {x, bottom - 2}, kMarkWhite2, 7);
        for (double y = top + 5; y + 6 < bottom; y += 12)
            p.fillRect(QRectF(x + 18, y, 46, 7), kMarkWhite2);
        break;
    }
    // The lower half is split by a dashed lane line at laneMid. The straight arrow runs in the
    // inner lane. The turn arrow runs in the outer lane and bends toward the bottom edge, which is
    // the driver's right for traffic moving left to right.
    case Marking::LaneArrows: {
        strokeLine(p, {r.left(), mid}, {r.right(), mid}, kMarkYellow, 3);
        const double laneMid = (mid + bottom) / 2;
        dashedLine(p, {r.left(), laneMid}, {r.right(), laneMid}, kMarkWhite2, 2.5, 20, 14);
        const double x0 = r.center().x() - 40, x1 = r.center().x() + 24;
        const double straightY = (mid + laneMid) / 2, turnY = (laneMid + bottom) / 2 - 4;
        arrow(p, line({x0, straightY}, {x1, straightY}), {x1, straightY}, {1, 0}, kMarkWhite2, 4, 12, 7);
        QPainterPath turn({x0, turnY});
        turn.lineTo(x1 - 14, turnY);
        // The curve turns the path from horizontal to straight down over its last 14 px and 8 px.
        // This lets the head be drawn pointing along (0, 1) at the path's end.
        turn.cubicTo(x1 - 4, turnY, x1, turnY + 2, x1, turnY + 8);
        arrow(p, turn, {x1, turnY + 8}, {0, 1}, kMarkWhite2, 4, 10, 7);
        break;
    }
    // The box spans the middle half of the strip, 4 px inside the edge lines. Each line moves
    // box.height across while going box.height down, so both families run at 45°.
    case Marking::GridBox: {
        const QRectF box(r.left() + r.width() * 0.25, top + 4, r.width() * 0.5, bottom - top - 8);
        p.save();
        p.setClipRect(box);
        // d starts at -box.height, so lines that begin left of the box still cross its lower left
        // corner. The clip trims every line to the box. With the box 126.5 by 73, d runs from -73
        // in 16 px steps, giving 13 crossings of each family.
        for (double d = -box.height(); d < box.width(); d += 16) {
            strokeLine(p, {box.left() + d, box.top()}, {box.left() + d + box.height(), box.bottom()},
                       kMarkYellow, 2);
            strokeLine(p, {box.left() + d, box.bottom()}, {box.left() + d + box.height(), box.top()},
                       kMarkYellow, 2);
        }
        // restore drops the clip before the border is drawn. Otherwise the clip would cut away the
        // outer half of the 3 px frame.
        p.restore();
        p.setPen(QPen(kMarkYellow, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    }
    }
}

// Eight markings fill two columns of four rows. The loop below counts to exactly 8, so the array
// and the loop must stay the same length.
QImage markingChart() {
    const ChartMarking markings[] = {
        {Marking::WhiteDashed, "可跨越同向车行道分界线", "白色虚线：同向车道分界，可变道"},
        {Marking::WhiteSolid, "禁止跨越同向车行道分界线", "白色实线：同向车道分界，不得变道"},
        {Marking::YellowDashed, "可跨越对向车行道分界线", "黄色虚线：对向分界，可越线超车"},
        {Marking::YellowDouble, "双黄实线", "对向车道分界，严禁跨越或压线"},
        {Marking::Zebra, "人行横道线", "行人横过道路的通道，车辆应礼让"},
        {Marking::StopLine, "停止线", "信号灯为红灯时车辆在此线外停车"},
        {Marking::LaneArrows, "导向车道线与导向箭头", "车辆按箭头所示方向行驶"},
        {Marking::GridBox, "网状线", "禁止车辆在此区域内临时停车"},
    };
    constexpr int width = 546, height = 624;
    QImage img = newCanvas(width, height, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double headHeight = 56;
    chartHeading(p, QRectF(0, 0, width, headHeight), QColor(60, 60, 66), QStringLiteral("交通标线"),
                 QStringLiteral("施划于路面的线条、箭头、文字和图案"));
    // cellW is 273 and cellH is (624 - 56 - 4)/4 = 141.
    const double cellW = width / 2.0, cellH = (height - headHeight - 4) / 4.0;
    for (int i = 0; i < 8; ++i) {
        // Index i goes to column i % 2 and row i / 2, so the array reads left to right and then
        // down.
        const QRectF cell((i % 2) * cellW, headHeight + 2 + (i / 2) * cellH, cellW, cellH);
        p.setPen(kInk);
        p.setFont(chartFont(14, true));
        p.drawText(QRectF(cell.left() + 6, cell.top() + 3, cell.width() - 12, 18), Qt::AlignCenter,
                   QString::fromUtf8(markings[i].name));
        p.setPen(QColor(70, 70, 70));
        p.setFont(chartFont(12, false));
        p.drawText(QRectF(cell.left() + 6, cell.top() + 21, cell.width() - 12, 16), Qt::AlignCenter,
                   QString::fromUtf8(markings[i].note));
        // The picture sits below the 18 px name line and the 16 px note line, starting at cell top
        // + 40. It has 10 px margins at the sides and 8 px below.
        markingPicture(p, QRectF(cell.left() + 10, cell.top() + 40, cell.width() - 20, cell.height() - 48),
                       markings[i].marking);
    }
    p.setPen(QPen(QColor(190, 196, 206), 1));
    p.drawLine(QPointF(cellW, headHeight + 2), QPointF(cellW, height - 2));
    p.setPen(QPen(QColor(60, 60, 66), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, width - 3, height - 3));
    // A bitmap of 256 colours.
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// ---- the settings window's picture --------------------------------------------------------

QImage setupPicture() {
    // The gear is drawn first and the key cap second, so the key covers the gear's lower right
    // quarter.
    QImage img = newCanvas(115, 106);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double pi = 3.14159265358979;
    // A gear behind ...
    const QPointF g(46, 44);
    // Each tooth is a 14 px square from 38 to 24 px above the centre. It overlaps the 28 px disc
    // by 4 px, so uniting them yields one outline rather than separate pieces.
    QPainterPath gear;
    gear.addEllipse(g, 28, 28);
    for (int k = 0; k < 10; ++k) {
        const double a = k * 2 * pi / 10;
        QPainterPath tooth;
        tooth.addRect(QRectF(-7, -38, 14, 14));
        // translate followed by rotateRadians rotates the tooth about the origin first and then
        // moves it to the gear's centre g. Ten steps of 2π/10 place a tooth every 36°.
        gear = gear.united(QTransform().translate(g.x(), g.y()).rotateRadians(a).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(g, 11, 11);
    gear = gear.subtracted(hole);
    // The gradient runs from y = 6 to 84, about the gear's full height. The teeth reach 44 ± 38,
    // which is 6 to 82.
    QLinearGradient steel(0, 6, 0, 84);
    steel.setColorAt(0, QColor(170, 184, 204));
    steel.setColorAt(1, QColor(86, 102, 128));
    p.setPen(QPen(QColor(60, 70, 90), 1.5));
    p.setBrush(steel);
    p.drawPath(gear);
    // ... and a key cap in front: the hotkeys are set by pressing keys.
    const QRectF key(58, 50, 50, 48);
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    QLinearGradient cap(0, key.top(), 0, key.bottom());
    cap.setColorAt(0, QColor(255, 255, 255));
    cap.setColorAt(1, QColor(206, 210, 218));
    p.setBrush(cap);
    p.drawRoundedRect(key, 7, 7);
    p.setBrush(QColor(244, 246, 250));
    p.setPen(Qt::NoPen);
    // The inner face is inset 6 px at the sides, 4 px at the top and 10 px at the bottom. The
    // extra space at the bottom gives the cap a thicker lower edge, as a key seen from slightly
    // above has.
    p.drawRoundedRect(key.adjusted(6, 4, -6, -10), 5, 5);
    fillText(p, QStringLiteral("A"), QRectF(key.left() + 15, key.top() + 9, 20, 22), QColor(40, 60, 140));
    return img;
}

// Each registrar pairs a resource path with the function that draws it. The file extension sets
// the format each picture is stored in, matching the JPEG and bitmap charts described at the top
// of the file.
const AssetRegistrar prohibitionAsset{QStringLiteral("chart/prohibition.jpg"), AssetDest::Resource,
                                      prohibitionChart};
const AssetRegistrar warningAsset{QStringLiteral("chart/warning.jpg"), AssetDest::Resource, warningChart};
const AssetRegistrar mandatoryAsset{QStringLiteral("chart/mandatory.jpg"), AssetDest::Resource,
                                    mandatoryChart};
const AssetRegistrar markingAsset{QStringLiteral("chart/markings.bmp"), AssetDest::Resource, markingChart};
const AssetRegistrar setupAsset{QStringLiteral("setup/picture.png"), AssetDest::Resource, setupPicture};

} // namespace
