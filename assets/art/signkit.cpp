// SPDX-License-Identifier: MIT
#include "signkit.h"

#include <algorithm>
#include <cmath>

namespace SignKit {

// ---- text and paths ---------------------------------------------------------------------

QString cjkFamily() {
    return QStringLiteral("WenQuanYi Zen Hei");
}

// Lays the text out once at 100 px bold and then scales the outline into the box, so the final
// size comes only from the box and the pixel size sets just the outline's detail.
void fillText(QPainter &p, const QString &text, const QRectF &box, const QColor &colour, bool cjk) {
    QFont f(cjk ? cjkFamily() : QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(100);
    f.setBold(true);
    QPainterPath path;
    // Text added at the origin sits on the baseline at y = 0, mostly above it; centring on the
    // bounding rect below makes that offset irrelevant.
    path.addText(0, 0, f, text);
    const QRectF br = path.boundingRect();
    // Empty text, or text with no visible outline such as spaces, gives an empty rect; returning
    // here keeps the divisions below from using a zero width or height.
    if (br.isEmpty())
        return;
    // The smaller ratio wins so the outline fits both ways without distortion: an outline of 300 x
    // 80 in a 1.56 x 1.0 box gives min(0.0052, 0.0125), so width limits it and it fills the box's
    // width.
    const double k = std::min(box.width() / br.width(), box.height() / br.height());
    QTransform t;
    // Points are mapped by the last call first: shifted so the outline's centre is at the origin,
    // scaled by k, then moved to the box's centre.
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-br.center().x(), -br.center().y());
    p.fillPath(t.map(path), colour);
}

bool isCjk(const QString &text) {
    // One UTF-16 unit at or above U+2E80 is enough to treat the whole string as CJK.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

void arrow(QPainter &p, QPainterPath shaft, QPointF end, QPointF dir, const QColor &c, double w,
           double headLength, double headHalf) {
    shaft.lineTo(end + dir * 0.06); // under the head, so no seam shows
    // Flat caps end the shaft exactly at its start and at the extended end, so nothing sticks out
    // past the head's base.
    p.strokePath(shaft, QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // n is dir turned a quarter turn, so the head's base runs headHalf either side of end and its
    // tip lies headLength beyond it along dir; dir must be unit length for those lengths to hold.
    const QPointF n(-dir.y(), dir.x());
    // The painter keeps no pen and brush c after this call; later drawing that needs a pen must
    // set one.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{end + dir * headLength, end + n * headHalf, end - n * headHalf});
}

QPainterPath line(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

void strokeLine(QPainter &p, QPointF a, QPointF b, const QColor &c, double w, Qt::PenCapStyle cap) {
    p.strokePath(line(a, b), QPen(c, w, Qt::SolidLine, cap, Qt::RoundJoin));
}

void dashedLine(QPainter &p, QPointF a, QPointF b, const QColor &c, double w, double dash, double gap) {
    QPen pen(c, w, Qt::CustomDashLine, Qt::FlatCap);
    // Qt measures custom dash patterns in pen widths, so both lengths are divided by w: with w =
    // 2, dash 8 and gap 4 become {4, 2}, which is still 8 and 4 painter units.
    pen.setDashPattern({dash / w, gap / w});
    p.strokePath(line(a, b), pen);
}

void disc(QPainter &p, QPointF c, double r, const QColor &fill) {
    // Leaves the pen off and the brush set to fill, which later fills in the caller inherit.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

QPainterPath mirrored(const QPainterPath &path) {
    // Flips about x = 0, so it mirrors a glyph into its other-hand twin only because glyphs are
    // centred on the origin of the unit frame.
    return QTransform::fromScale(-1, 1).map(path);
}

QPolygonF octagon(QPointF c, double r) {
    constexpr double pi = 3.14159265358979;
    QPolygonF poly;
    for (int k = 0; k < 8; ++k) {
        // Corners at 22.5 + 45k degrees put the edge midpoints at 0, 90, 180 and 270 degrees, so
        // the octagon has flat top, bottom and sides.
        const double a = (22.5 + 45 * k) * pi / 180;
        poly << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return poly;
}

// ---- glyphs (unit square, y down) -------------------------------------------------------

void glyphCar(QPainter &p, const QColor &c, const QColor &hole) {
    // The body is filled in c first and the windscreen and lamps are drawn over it in hole, so
    // those three calls must come after the body.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{-0.42, -0.02}, {-0.3, -0.45}, {0.3, -0.45}, {0.42, -0.02}});
    p.drawRoundedRect(QRectF(-0.62, -0.05, 1.24, 0.5), 0.1, 0.1);
    p.drawRect(QRectF(-0.56, 0.4, 0.2, 0.22));
    p.drawRect(QRectF(0.36, 0.4, 0.2, 0.22));
    p.setBrush(hole);
    p.drawPolygon(QPolygonF{{-0.32, -0.07}, {-0.23, -0.37}, {0.23, -0.37}, {0.32, -0.07}});
    p.drawEllipse(QPointF(-0.4, 0.16), 0.09, 0.09);
    p.drawEllipse(QPointF(0.4, 0.16), 0.09, 0.09);
}

void glyphPerson(QPainter &p, const QColor &c) {
    const QPen pen(c, 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    disc(p, {0.06, -0.64}, 0.14, c);
    // Body, legs and arms are separate strokes that share the hip point (-0.06, 0.12), where the
    // round joins and caps merge them into one figure.
    QPainterPath body({0.02, -0.4});
    body.lineTo(-0.06, 0.12);
    p.strokePath(body, pen);
    QPainterPath legs({-0.34, 0.7});
    legs.lineTo(-0.06, 0.12);
    legs.lineTo(0.2, 0.4);
    legs.lineTo(0.24, 0.72);
    p.strokePath(legs, pen);
    QPainterPath arms({-0.3, -0.04});
    arms.lineTo(0.0, -0.32);
    arms.lineTo(0.22, -0.1);
    arms.lineTo(0.3, 0.12);
    p.strokePath(arms, pen);
}

void glyphBicycle(QPainter &p, const QColor &c) {
    const QPen pen(c, 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // No brush, so the wheels are outlined only; the pen stays set on the painter after return.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen);
    p.drawEllipse(QPointF(-0.45, 0.3), 0.3, 0.3);
    p.drawEllipse(QPointF(0.45, 0.3), 0.3, 0.3);
    // One path with several subpaths: the triangle from rear hub to crank and seat, the top tube
    // to the head, the fork to the handlebar, and the saddle bar, each started by moveTo.
    QPainterPath frame({-0.45, 0.3});
    frame.lineTo(-0.02, 0.3);
    frame.lineTo(-0.16, -0.16);
    frame.lineTo(-0.45, 0.3);
    frame.moveTo(-0.02, 0.3);
    frame.lineTo(0.32, -0.12);
    frame.lineTo(-0.16, -0.16);
    frame.moveTo(0.45, 0.3);
    frame.lineTo(0.3, -0.32);
    frame.lineTo(0.46, -0.36);
    frame.moveTo(-0.3, -0.24);
    frame.lineTo(-0.04, -0.24);
    p.strokePath(frame, pen);
}

void glyphNarrow(QPainter &p, const QColor &c, bool both) {
    const QPen pen(c, 0.17, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // The right edge steps inward from x = 0.45 to 0.16 on its way up; the narrowing is that step.
    QPainterPath right({0.45, 0.82});
    right.lineTo(0.45, 0.18);
    right.lineTo(0.16, -0.18);
    right.lineTo(0.16, -0.72);
    p.strokePath(right, pen);
    if (both)
        p.strokePath(mirrored(right), pen);
    else
        strokeLine(p, {-0.32, 0.82}, {-0.32, -0.72}, c, 0.17);
}

void glyphExclaim(QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{{-0.13, -0.72}, {0.13, -0.72}, {0.07, 0.3}, {-0.07, 0.3}});
    p.drawEllipse(QPointF(0, 0.56), 0.13, 0.13);
}

namespace {

void glyphStraight(QPainter &p, const QColor &c, double x = 0) {
    // The shaft ends at y = -0.3 and the head, 0.34 long by default, reaches y = -0.64.
    arrow(p, line({x, 0.78}, {x, -0.3}), {x, -0.3}, {0, -1}, c);
}

QPainterPath leftShaft(double x) {
    QPainterPath path({x, 0.78});
    path.lineTo(x, 0.05);
    // Ends with a horizontal tangent at x - 0.42, matching a head pointing along (-1, 0).
    path.cubicTo(x, -0.22, x - 0.12, -0.28, x - 0.42, -0.28);
    return path;
}

void glyphTurn(QPainter &p, const QColor &c, bool left) {
    const double s = left ? 1 : -1;
    QPainterPath shaft = leftShaft(0.25);
    if (!left)
        shaft = mirrored(shaft);
    // For the left turn leftShaft(0.25) ends at 0.25 - 0.42 = -0.17, which is -0.17 * s; the
    // mirrored right turn ends at +0.17, so the same expression gives the head's position for
    // both.
    arrow(p, shaft, {-0.17 * s, -0.28}, {-s, 0}, c);
}

void glyphStraightTurn(QPainter &p, const QColor &c, bool left) {
    const double s = left ? 1 : -1;
    glyphStraight(p, c, 0.2 * s);
    QPainterPath branch({0.2 * s, 0.3});
    // The branch leaves the straight shaft at y = 0.3 and crosses to the other side, ending level
    // at y = -0.06 so the head points straight sideways.
    branch.cubicTo(0.2 * s, 0.02, 0.05 * s, -0.06, -0.22 * s, -0.06);
    arrow(p, branch, {-0.22 * s, -0.06}, {-s, 0}, c);
}

void glyphLeftRight(QPainter &p, const QColor &c) {
    // One shaft per side; both share the trunk from y = 0.78 to 0.1, which is simply stroked
    // twice.
    for (double s : {1.0, -1.0}) {
        QPainterPath shaft({0, 0.78});
        shaft.lineTo(0, 0.1);
        shaft.cubicTo(0, -0.2, -0.1 * s, -0.25, -0.34 * s, -0.25);
        arrow(p, shaft, {-0.34 * s, -0.25}, {-s, 0}, c);
    }
}

void glyphUTurn(QPainter &p, const QColor &c) {
    QPainterPath shaft({0.32, 0.78});
    shaft.lineTo(0.32, -0.1);
    // The cubic's control points at y = -0.62 bend the shaft over from the right leg (x = 0.32) to
    // the left leg (x = -0.32); the head then points down.
    shaft.cubicTo(0.32, -0.62, -0.32, -0.62, -0.32, -0.1);
    shaft.lineTo(-0.32, 0.12);
    arrow(p, shaft, {-0.32, 0.12}, {0, 1}, c);
}

void glyphKeep(QPainter &p, const QColor &c, bool right) {
    const double s = right ? 1 : -1;
    // 0.7071 is about 1/sqrt(2), keeping dir of unit length so the 0.4 head length holds along the
    // diagonal.
    const QPointF dir(0.7071 * s, 0.7071);
    arrow(p, line({-0.5 * s, -0.5}, {0.22 * s, 0.22}), {0.22 * s, 0.22}, dir, c, 0.2, 0.4, 0.34);
}

void glyphRoundabout(QPainter &p, const QColor &c, double r = 0.6) {
    constexpr double pi = 3.14159265358979;
    for (int k = 0; k < 3; ++k) {
        // Three arcs spaced 120 degrees apart, each sweeping 72, leave 48-degree gaps for the
        // heads.
        const double a0 = 105 + 120 * k, sweep = 72;
        QPainterPath shaft;
        shaft.arcMoveTo(QRectF(-r, -r, 2 * r, 2 * r), a0);
        shaft.arcTo(QRectF(-r, -r, 2 * r, 2 * r), a0, sweep);
        const double a1 = (a0 + sweep) * pi / 180;
        // Qt's arc angles run counter-clockwise on screen with y pointing down, hence the minus on
        // the sine.
        const QPointF end(r * std::cos(a1), -r * std::sin(a1));
        // The tangent of (r cos a, -r sin a) for rising a; for k = 0 the arc ends at 177 degrees,
        // near nine o'clock, and dir is about (-0.05, 1.0), so the head points down,
        // counter-clockwise round the ring.
        arrow(p, shaft, end, {-std::sin(a1), -std::cos(a1)}, c, 0.19, 0.32, 0.29);
    }
}

void glyphTruck(QPainter &p, const QColor &c, const QColor &hole) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(-0.78, -0.42, 0.98, 0.7));                  // cargo box
    p.drawRoundedRect(QRectF(0.26, -0.22, 0.5, 0.5), 0.08, 0.08); // cab
    p.drawRect(QRectF(-0.78, 0.24, 1.54, 0.1));
    p.setBrush(hole);
    p.drawRect(QRectF(0.46, -0.14, 0.22, 0.18)); // cab window
    for (double x : {-0.5, 0.48}) {
        // Each wheel is a tyre in c with a hub punched back in hole, so the small disc must follow
        // the large one.
        disc(p, {x, 0.42}, 0.17, c);
        disc(p, {x, 0.42}, 0.07, hole);
    }
}

void glyphOvertake(QPainter &p, const QColor &hole) {
    // Each car is shrunk to 0.72 and placed at x = -0.46 or 0.46; save and restore keep one car's
    // transform from reaching the next.
    for (double x : {-0.46, 0.46}) {
        p.save();
        p.translate(x, 0.05);
        p.scale(0.72, 0.72);
        // The colours are fixed, red on the left and ink black on the right, whatever ink the sign
        // uses.
        glyphCar(p, x < 0 ? kRed : kInk, hole);
        p.restore();
    }
}

void glyphHorn(QPainter &p, const QColor &c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(-0.66, -0.13, 0.3, 0.26));
    p.drawPolygon(QPolygonF{{-0.4, -0.13}, {0.18, -0.42}, {0.18, 0.42}, {-0.4, 0.13}});
    p.setBrush(Qt::NoBrush);
    const QPen pen(c, 0.07, Qt::SolidLine, Qt::RoundCap);
    // Two arcs centred on the bell's mouth at (0.18, 0), radii 0.2 and 0.34, each running from -40
    // to 40 degrees, so they open to the right.
    for (double r : {0.2, 0.34}) {
        QPainterPath wave;
        const QRectF box(0.18 - r, -r, 2 * r, 2 * r);
        wave.arcMoveTo(box, -40);
        wave.arcTo(box, -40, 80);
        p.strokePath(wave, pen);
    }
}

void inwardTriangle(QPainter &p, QPointF tip, QPointF dir, const QColor &c) {
    const QPointF n(-dir.y(), dir.x());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The tip lies at tip and the base 0.22 back against dir, 0.16 either side, so the triangle
    // points along dir.
    p.drawPolygon(QPolygonF{tip, tip - dir * 0.22 + n * 0.16, tip - dir * 0.22 - n * 0.16});
}

void glyphLimit(QPainter &p, const QColor &c, const QString &text, bool width) {
    // For width the triangles sit either side at x = +/-0.58 pointing inward; for height they sit
    // above and below at y = +/-0.4, with the text box shaped to match.
    if (width) {
        fillText(p, text, QRectF(-0.5, -0.36, 1.0, 0.72), c);
        inwardTriangle(p, {-0.58, 0}, {1, 0}, c);
        inwardTriangle(p, {0.58, 0}, {-1, 0}, c);
    } else {
        fillText(p, text, QRectF(-0.72, -0.3, 1.44, 0.6), c);
        inwardTriangle(p, {0, -0.4}, {0, 1}, c);
        inwardTriangle(p, {0, 0.4}, {0, -1}, c);
    }
}

void glyphCross(QPainter &p, const QColor &c) {
    strokeLine(p, {0, 0.8}, {0, -0.7}, c, 0.26);
    strokeLine(p, {-0.72, 0.12}, {0.72, 0.12}, c, 0.26);
}

void glyphTJunction(QPainter &p, const QColor &c) {
    strokeLine(p, {0, 0.8}, {0, -0.24}, c, 0.26);
    strokeLine(p, {-0.72, -0.24}, {0.72, -0.24}, c, 0.26);
}

void glyphCurve(QPainter &p, const QColor &c, bool left) {
    QPainterPath shaft({0.22, 0.8});
    shaft.lineTo(0.22, 0.1);
    // Same shape as the turn arrow's shaft but longer, ending level at x = -0.3 so a left-pointing
    // head fits; mirrored, the same expression puts it at +0.3.
    shaft.cubicTo(0.22, -0.3, 0.05, -0.38, -0.3, -0.38);
    if (!left)
        shaft = mirrored(shaft);
    const double s = left ? 1 : -1;
    arrow(p, shaft, {-0.3 * s, -0.38}, {-s, 0}, c, 0.2, 0.3, 0.26);
}

void glyphReverse(QPainter &p, const QColor &c) {
    QPainterPath shaft({0.3, 0.82});
    shaft.lineTo(0.3, 0.45);
    shaft.cubicTo(0.3, 0.1, -0.3, 0.28, -0.3, -0.06);
    shaft.cubicTo(-0.3, -0.3, -0.02, -0.28, 0.1, -0.34);
    // The S ends climbing to the right, so the head points up and right at 45 degrees, with dir of
    // unit length.
    arrow(p, shaft, {0.1, -0.34}, {0.7071, -0.7071}, c, 0.18, 0.3, 0.24);
}

void glyphWinding(QPainter &p, const QColor &c) {
    QPainterPath shaft({0.0, 0.85});
    shaft.cubicTo(0.45, 0.65, 0.45, 0.45, 0.0, 0.3);
    shaft.cubicTo(-0.45, 0.15, -0.45, -0.05, 0.0, -0.2);
    shaft.cubicTo(0.25, -0.28, 0.3, -0.3, 0.3, -0.38);
    // Three cubics swing right, left and back to the centre line before the shaft ends pointing
    // straight up.
    arrow(p, shaft, {0.3, -0.38}, {0, -1}, c, 0.16, 0.28, 0.24);
}

void glyphTwoWay(QPainter &p, const QColor &c) {
    // The left arrow runs downward and the right one upward, the two directions of traffic.
    arrow(p, line({-0.28, -0.72}, {-0.28, 0.4}), {-0.28, 0.4}, {0, 1}, c, 0.16, 0.32, 0.24);
    arrow(p, line({0.28, 0.8}, {0.28, -0.32}), {0.28, -0.32}, {0, -1}, c, 0.16, 0.32, 0.24);
}

void glyphSignalLights(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(-0.3, -0.78, 0.6, 1.62), 0.12, 0.12);
    // The lamp colours are fixed, and the function takes no ink at all.
    disc(p, {0, -0.46}, 0.19, QColor(230, 30, 30));
    disc(p, {0, 0.04}, 0.19, QColor(250, 200, 0));
    disc(p, {0, 0.54}, 0.19, QColor(30, 170, 70));
}

void glyphTunnel(QPainter &p, const QColor &c, const QColor &face) {
    QPainterPath outer({-0.8, 0.7});
    outer.lineTo(-0.8, 0.0);
    outer.cubicTo(-0.8, -0.75, 0.8, -0.75, 0.8, 0.0);
    outer.lineTo(0.8, 0.7);
    outer.closeSubpath();
    // The outer arch is filled in c and the inner arch in face over it, leaving a band of c as the
    // tunnel's mouth; the road is then filled in c on top.
    p.fillPath(outer, c);
    QPainterPath inner({-0.46, 0.7});
    inner.lineTo(-0.46, 0.05);
    inner.cubicTo(-0.46, -0.42, 0.46, -0.42, 0.46, 0.05);
    inner.lineTo(0.46, 0.7);
    inner.closeSubpath();
    p.fillPath(inner, face);
    // The road running in.
    p.fillPath(
        [] {
            QPainterPath road({-0.2, 0.7});
            road.lineTo(-0.06, 0.15);
            road.lineTo(0.06, 0.15);
            road.lineTo(0.2, 0.7);
            road.closeSubpath();
            return road;
        }(),
        c);
}

void glyphBumps(QPainter &p, const QColor &c) {
    // The outline is closed down to y = 0.62 so the fill forms two humps, tops at y = -0.15 near x
    // = +/-0.3, with a dip at x = 0.
    QPainterPath path({-0.8, 0.62});
    path.lineTo(-0.8, 0.3);
    path.cubicTo(-0.6, 0.3, -0.55, -0.15, -0.3, -0.15);
    path.cubicTo(-0.05, -0.15, -0.1, 0.3, 0.0, 0.3);
    path.cubicTo(0.1, 0.3, 0.05, -0.15, 0.3, -0.15);
    path.cubicTo(0.55, -0.15, 0.6, 0.3, 0.8, 0.3);
    path.lineTo(0.8, 0.62);
    path.closeSubpath();
    p.fillPath(path, c);
}

} // namespace

void drawGlyph(QPainter &p, Glyph glyph, const QString &text, const QColor &ink, const QColor &face) {
    switch (glyph) {
    case Glyph::Text:
        // CJK text gets a narrower box, 1.1 wide against 1.56, and the CJK font.
        fillText(p, text, isCjk(text) ? QRectF(-0.55, -0.5, 1.1, 1.05) : QRectF(-0.78, -0.5, 1.56, 1.0), ink,
                 isCjk(text));
        break;
    case Glyph::Straight:
        glyphStraight(p, ink);
        break;
    case Glyph::Left:
        glyphTurn(p, ink, true);
        break;
    case Glyph::Right:
        glyphTurn(p, ink, false);
        break;
    case Glyph::StraightLeft:
        glyphStraightTurn(p, ink, true);
        break;
    case Glyph::StraightRight:
        glyphStraightTurn(p, ink, false);
        break;
    case Glyph::LeftRight:
        glyphLeftRight(p, ink);
        break;
    case Glyph::UTurn:
        glyphUTurn(p, ink);
        break;
    case Glyph::KeepRight:
        glyphKeep(p, ink, true);
        break;
    case Glyph::KeepLeft:
        glyphKeep(p, ink, false);
        break;
    case Glyph::Roundabout:
        glyphRoundabout(p, ink);
        break;
    case Glyph::Car:
        glyphCar(p, ink, face);
        break;
    case Glyph::Truck:
        glyphTruck(p, ink, face);
        break;
    case Glyph::Overtake:
        glyphOvertake(p, face);
        break;
    case Glyph::Person:
        glyphPerson(p, ink);
        break;
    case Glyph::Bicycle:
        glyphBicycle(p, ink);
        break;
    case Glyph::Horn:
        glyphHorn(p, ink);
        break;
    case Glyph::Width:
        glyphLimit(p, ink, text, true);
        break;
    case Glyph::Height:
        glyphLimit(p, ink, text, false);
        break;
    case Glyph::Cross:
        glyphCross(p, ink);
        break;
    case Glyph::TJunction:
        glyphTJunction(p, ink);
        break;
    case Glyph::CurveLeft:
        glyphCurve(p, ink, true);
        break;
    case Glyph::CurveRight:
        glyphCurve(p, ink, false);
        break;
    case Glyph::Reverse:
        glyphReverse(p, ink);
        break;
    case Glyph::Winding:
        glyphWinding(p, ink);
        break;
    case Glyph::NarrowBoth:
        glyphNarrow(p, ink, true);
        break;
    case Glyph::NarrowRight:
        glyphNarrow(p, ink, false);
        break;
    case Glyph::TwoWay:
        glyphTwoWay(p, ink);
        break;
    case Glyph::SignalLights:
        glyphSignalLights(p);
        break;
    case Glyph::Tunnel:
        glyphTunnel(p, ink, face);
        break;
    case Glyph::Exclaim:
        glyphExclaim(p, ink);
        break;
    case Glyph::Bumps:
        glyphBumps(p, ink);
        break;
    // None and every glyph after Bumps draw nothing here.
    default:
        break;
    }
}

// ---- signs ------------------------------------------------------------------------------

void roundSign(QPainter &p, QPointF c, double r, Board board, Glyph glyph, const QString &text) {
    disc(p, c, r + 2, Qt::white); // the thin white rim of a real sign
    // Ring, RingBar and boards not round here keep these defaults: white face, black ink.
    QColor face = Qt::white, ink = kInk;
    switch (board) {
    case Board::Ring:
    case Board::RingBar:
        disc(p, c, r, kRed);
        // The inner disc at 0.8 r leaves a red ring 0.2 r thick.
        disc(p, c, r * 0.8, Qt::white);
        break;
    case Board::NoEntry:
        disc(p, c, r, kRed);
        p.fillRect(QRectF(c.x() - r * 0.68, c.y() - r * 0.16, r * 1.36, r * 0.32), Qt::white);
        // The bar is 1.36 r wide and 0.32 r tall; returning skips any glyph and text.
        return;
    case Board::NoParking:
    case Board::NoLongParking: {
        disc(p, c, r, kRed);
        disc(p, c, r * 0.8, kBlue);
        // Ends the bars at 45 degrees on the blue disc's edge: with r = 100, d is about 56.6, and
        // (56.6, 56.6) lies 80 from the centre.
        const double d = r * 0.8 * 0.7071;
        strokeLine(p, c + QPointF(-d, -d), c + QPointF(d, d), kRed, r * 0.17);
        if (board == Board::NoParking)
            strokeLine(p, c + QPointF(d, -d), c + QPointF(-d, d), kRed, r * 0.17);
        return;
    }
    case Board::EndLimit:
        disc(p, c, r, kInk);
        disc(p, c, r * 0.93, Qt::white);
        ink = QColor(120, 120, 120);
        break;
    case Board::Blue:
        disc(p, c, r, kBlue);
        // The face becomes blue so glyphs that cut holes in face colour, such as the car, show the
        // board behind them.
        face = kBlue;
        ink = Qt::white;
        break;
    // Other boards, such as Stop, Yield and Warning, get only the white rim and, below, the glyph
    // on the white defaults.
    default:
        break;
    }
    if (glyph != Glyph::None) {
        // Blue boards scale the glyph to 0.74 r and others to 0.64 r: with r = 50 a Ring's unit
        // square spans 32 px either side of c. The frame is undone when this block ends, so what
        // follows draws in the caller's coordinates.
        UnitFrame unit(p, c, r * (board == Board::Blue ? 0.74 : 0.64));
        drawGlyph(p, glyph, text, ink, face);
    }
    // The bar is drawn after the glyph so it lies over it.
    if (board == Board::RingBar) {
        const double d = r * 0.8 * 0.7071;
        strokeLine(p, c + QPointF(-d, -d), c + QPointF(d, d), kRed, r * 0.13);
    } else if (board == Board::EndLimit) {
        // Thin stripes from upper right to lower left end the limit.
        p.save();
        QPainterPath clip;
        clip.addEllipse(c, r * 0.93, r * 0.93);
        // Clips to the white face at 0.93 r so the stripes stay inside the black ring.
        p.setClipPath(clip);
        for (int i = -2; i <= 2; ++i) {
            // Five stripes offset along (1, 1) by 0.09 r each, from -0.18 r to 0.18 r; each runs
            // from (r, -r) to (-r, r) about its offset, long enough to cross the clip.
            const QPointF o(i * r * 0.09, i * r * 0.09);
            strokeLine(p, c + o + QPointF(r, -r), c + o + QPointF(-r, r), kInk, r * 0.035);
        }
        p.restore();
    }
}

} // namespace SignKit
