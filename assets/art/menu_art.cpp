// SPDX-License-Identifier: MIT
// The main menu's pictures: the six vehicle-class pictures (drawn at the size of the
// picture each one fills at 96 DPI), the hand pointer shown over them, and the small
// pictures of the practice and chart buttons.
#include "assetregistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
const QColor Ink(40, 40, 48);
const QColor Tyre(34, 34, 38);
const QColor Rim(200, 204, 212);

// Returns the same painter, so the call could be chained; here it is used only to turn on
// antialiasing.
QPainter &smooth(QPainter &p) {
    p.setRenderHint(QPainter::Antialiasing);
    return p;
}

// Draws three concentric discs with no outline: tyre, rim at 55% and hub at 18% of the radius. For
// r = 10 these are radii 10, 5.5 and 1.8.
void drawWheel(QPainter &p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Tyre);
    p.drawEllipse(c, r, r);
    p.setBrush(Rim);
    p.drawEllipse(c, r * 0.55, r * 0.55);
    p.setBrush(QColor(110, 114, 122));
    p.drawEllipse(c, r * 0.18, r * 0.18);
}

// A soft shadow under a vehicle standing on the picture's bottom line.
void drawGround(QPainter &p, double left, double right, double y, double h) {
    QRadialGradient g(QPointF((left + right) / 2, y), (right - left) / 2);
    g.setColorAt(0, QColor(0, 0, 0, 70));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.save();
    // The painter is moved to the shadow's centre and squashed vertically, so the circle of radius
    // (right - left) / 2 becomes an ellipse that height h / ((right - left) / 2) makes h high. For
    // the car, 6..106 and h = 4 give a scale of 4/50 = 0.08, an ellipse 100 wide and 8 tall at
    // (56, 62). save and restore keep the caller's scaling intact.
    p.translate((left + right) / 2, y);
    p.scale(1, h / ((right - left) / 2));
    p.drawEllipse(QPointF(0, 0), (right - left) / 2, (right - left) / 2);
    p.restore();
}

// The gradient is given in the painter's logical coordinates. After each picture's scale call, top
// and bottom are therefore positions in that picture's design grid.
QLinearGradient bodyPaint(double top, double bottom, QColor light, QColor dark) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

// 小型汽车: a saloon car seen from the side.
QImage drawCar(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    // Everything below is drawn on a 112×69 design grid and stretched to w×h. The registration
    // passes exactly 112×69, so here the scale is 1; other sizes would stretch the grid, unevenly
    // if the aspect ratio differs.
    p.scale(w / 112.0, h / 69.0);
    drawGround(p, 6, 106, 62, 4);
    QPainterPath body;
    body.moveTo(6, 50);
    body.lineTo(7, 40);
    body.cubicTo(10, 35, 22, 33, 30, 32);
    body.lineTo(40, 20);
    body.cubicTo(44, 16, 50, 15, 60, 15);
    body.lineTo(72, 15);
    body.cubicTo(78, 15, 82, 17, 86, 22);
    body.lineTo(94, 31);
    body.cubicTo(102, 33, 106, 36, 106, 42);
    body.lineTo(106, 50);
    body.closeSubpath();
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(bodyPaint(15, 52, QColor(240, 80, 70), QColor(160, 20, 20)));
    p.drawPath(body);
    // Windows.
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(bodyPaint(17, 32, QColor(210, 235, 255), QColor(110, 160, 210)));
    QPolygonF front({{43, 31}, {50, 20}, {63, 19}, {63, 31}});
    QPolygonF rear({{67, 31}, {67, 19}, {76, 19}, {81, 22}, {88, 31}});
    p.drawPolygon(front);
    p.drawPolygon(rear);
    // Door line, handle and lights.
    p.drawLine(QPointF(65, 32), QPointF(65, 49));
    p.setPen(QPen(QColor(250, 220, 210), 1.4));
    p.drawLine(QPointF(55, 36), QPointF(59, 36));
    p.drawLine(QPointF(71, 36), QPointF(75, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    // The yellow lamp is at the right end and the red one at the left, so the car faces right. The
    // wheels (centre y 51, radius 10) reach y 61, just above the shadow line at 62.
    p.drawRoundedRect(QRectF(100, 37, 5, 3), 1, 1);
    p.setBrush(QColor(255, 60, 40));
    p.drawRoundedRect(QRectF(7, 38, 4, 3), 1, 1);
    drawWheel(p, {28, 51}, 10);
    drawWheel(p, {86, 51}, 10);
    return img;
}

// 客车: a coach with a row of windows.
QImage drawBus(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    p.scale(w / 136.0, h / 72.0);
    drawGround(p, 4, 132, 65, 4);
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 12, 126, 44), 6, 6);
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(bodyPaint(12, 56, QColor(255, 215, 80), QColor(225, 150, 20)));
    p.drawPath(body);
    // A stripe along the side.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 100, 190));
    p.drawRect(QRectF(5, 41, 124, 5));
    // Windows, the driver's window at the front (right) taller.
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(bodyPaint(16, 34, QColor(210, 235, 255), QColor(110, 160, 210)));
    for (int i = 0; i < 6; ++i)
        p.drawRoundedRect(QRectF(9 + i * 17.5, 17, 14, 15), 2, 2);
    p.drawRoundedRect(QRectF(116, 17, 12, 22), 2, 2);
    // Door.
    p.setBrush(QColor(120, 170, 220));
    p.drawRect(QRectF(104, 35, 9, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 150));
    p.drawRoundedRect(QRectF(126, 47, 4, 4), 1, 1);
    drawWheel(p, {30, 56}, 9.5);
    drawWheel(p, {104, 56}, 9.5);
    return img;
}

// 货车: a lorry, cab at the right, load box behind it.
QImage drawTruck(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    p.scale(w / 137.0, h / 73.0);
    drawGround(p, 4, 133, 66, 4);
    p.setPen(QPen(Ink, 1.2));
    // Load box.
    p.setBrush(bodyPaint(10, 50, QColor(120, 200, 120), QColor(40, 130, 60)));
    p.drawRect(QRectF(4, 10, 88, 40));
    p.setPen(QPen(QColor(30, 100, 45), 1));
    for (int i = 1; i < 6; ++i)
        p.drawLine(QPointF(4 + i * 14.7, 12), QPointF(4 + i * 14.7, 48));
    // Chassis.
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(70, 70, 76));
    p.drawRect(QRectF(4, 50, 128, 5));
    // Cab.
    QPainterPath cab;
    cab.moveTo(95, 50);
    cab.lineTo(95, 18);
    cab.lineTo(118, 18);
    cab.cubicTo(124, 18, 126, 22, 128, 30);
    cab.lineTo(132, 36);
    cab.lineTo(132, 50);
    cab.closeSubpath();
    p.setBrush(bodyPaint(18, 50, QColor(80, 150, 240), QColor(20, 70, 170)));
    p.drawPath(cab);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(bodyPaint(20, 34, QColor(210, 235, 255), QColor(110, 160, 210)));
    p.drawPolygon(QPolygonF({{101, 33}, {101, 22}, {117, 22}, {121, 24}, {125, 33}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 150));
    p.drawRoundedRect(QRectF(128, 40, 4, 4), 1, 1);
    drawWheel(p, {24, 56}, 9.5);
    drawWheel(p, {46, 56}, 9.5);
    // The two rear wheels sit under the load box and the third under the cab. All are drawn last
    // so they cover the chassis.
    drawWheel(p, {114, 56}, 9.5);
    return img;
}

// 轮式自行机械车: a wheel loader with its bucket down.
QImage drawLoader(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    p.scale(w / 121.0, h / 81.0);
    drawGround(p, 4, 118, 74, 4);
    p.setPen(QPen(Ink, 1.2));
    // One gradient, from y 20 to 62, is shared by the engine body and the cab, so their shading
    // lines up.
    const QLinearGradient yellow = bodyPaint(20, 62, QColor(255, 210, 60), QColor(220, 140, 0));
    // Engine body and cab.
    p.setBrush(yellow);
    p.drawRoundedRect(QRectF(8, 38, 70, 22), 3, 3);
    p.drawRect(QRectF(44, 12, 30, 28));
    p.setBrush(bodyPaint(14, 36, QColor(210, 235, 255), QColor(110, 160, 210)));
    p.drawRect(QRectF(48, 16, 22, 18));
    // Exhaust pipe.
    p.setBrush(QColor(70, 70, 76));
    p.drawRect(QRectF(18, 28, 4, 10));
    // Lift arm and bucket.
    p.setPen(QPen(QColor(200, 120, 0), 5, Qt::SolidLine, Qt::RoundCap));
    // The lift arm is drawn before the bucket, so the bucket covers its end.
    p.drawLine(QPointF(70, 42), QPointF(100, 54));
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(150, 150, 158));
    QPainterPath bucket;
    bucket.moveTo(96, 44);
    bucket.lineTo(117, 46);
    bucket.lineTo(117, 66);
    bucket.lineTo(96, 66);
    bucket.quadTo(93, 56, 96, 44);
    p.drawPath(bucket);
    drawWheel(p, {26, 62}, 12);
    drawWheel(p, {70, 62}, 12);
    return img;
}

// 摩托车: a motorcycle.
QImage drawMotorcycle(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    p.scale(w / 105.0, h / 73.0);
    drawGround(p, 6, 100, 67, 4);
    // The wheels come first here, so the frame, tank and engine drawn next lie over them.
    drawWheel(p, {22, 52}, 14);
    drawWheel(p, {83, 52}, 14);
    // Frame and fork.
    p.setPen(QPen(QColor(80, 80, 88), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The frame runs from the rear hub through two points to the front hub. The fork then rises
    // from the front hub to the handlebar drawn on the next line.
    p.drawPolyline(QPolygonF({{22, 52}, {42, 40}, {64, 40}, {83, 52}}));
    p.drawLine(QPointF(83, 52), QPointF(72, 20));
    p.drawLine(QPointF(66, 18), QPointF(78, 18));
    // Tank, seat and engine.
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(bodyPaint(24, 42, QColor(240, 80, 70), QColor(160, 20, 20)));
    QPainterPath tank;
    tank.moveTo(46, 36);
    tank.cubicTo(48, 26, 60, 24, 70, 28);
    tank.lineTo(66, 38);
    tank.closeSubpath();
    p.drawPath(tank);
    p.setBrush(QColor(50, 50, 56));
    p.drawRoundedRect(QRectF(26, 30, 22, 7), 3, 3);
    p.setBrush(QColor(150, 150, 158));
    p.drawRoundedRect(QRectF(44, 40, 18, 12), 2, 2);
    // Exhaust.
    p.setPen(QPen(QColor(170, 170, 176), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 54), QPointF(18, 58));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 150));
    p.drawEllipse(QPointF(76, 25), 3, 3);
    return img;
}

// 恢复驾驶资格: a driving licence with a round arrow that gives it back.
QImage drawLicence(int w, int h) {
    QImage img = newCanvas(w, h);
    QPainter p(&img);
    smooth(p);
    p.scale(w / 105.0, h / 73.0);
    // The card.
    p.setPen(QPen(QColor(20, 70, 40), 1.2));
    p.setBrush(bodyPaint(8, 62, QColor(150, 215, 160), QColor(60, 150, 90)));
    p.drawRoundedRect(QRectF(6, 8, 80, 54), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 50));
    p.drawRect(QRectF(7, 14, 78, 8));
    // Photo and text lines.
    p.setBrush(QColor(235, 240, 245));
    p.drawRect(QRectF(12, 28, 20, 26));
    p.setBrush(QColor(120, 130, 140));
    p.drawEllipse(QPointF(22, 37), 5, 5);
    p.drawRoundedRect(QRectF(14, 44, 16, 10), 4, 4);
    p.setBrush(QColor(240, 250, 240));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(38, 29 + i * 7, i == 3 ? 24 : 40, 3));
    // The round arrow.
    p.setPen(QPen(QColor(230, 120, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(72, 36, 28, 28);
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 100° and sweeping 290° ends at 30°, which leaves a 70° gap in the upper right of
    // the ring.
    p.drawArc(ring, 100 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 0));
    // The arrowhead is drawn as a filled triangle after the arc, near the top of the ring centred
    // at (86, 50), radius 14.
    p.drawPolygon(QPolygonF({{80, 30}, {92, 37}, {80, 43}}));
    return img;
}

// The pointing hand over the class pictures; its hot spot is the fingertip (10, 1).
QImage drawHand() {
    QImage img = newCanvas(32, 32);
    QPainter p(&img);
    smooth(p);
    QPainterPath hand;
    // The outline starts at the index finger, whose round tip reaches about y 1.1, and then goes
    // down. The three later curls are the tops of the bent fingers at x 12..16, 16..20 and 20..24.
    hand.moveTo(8, 3);
    hand.cubicTo(8, 0.5, 12, 0.5, 12, 3);
    hand.lineTo(12, 12);
    hand.cubicTo(12, 10, 16, 10, 16, 12.5);
    hand.cubicTo(16, 10.5, 20, 10.5, 20, 13);
    hand.cubicTo(20, 11.5, 24, 11.5, 24, 14);
    hand.lineTo(24, 21);
    hand.cubicTo(24, 25, 22, 27, 21, 28);
    hand.lineTo(21, 30);
    hand.lineTo(10, 30);
    hand.lineTo(10, 28);
    hand.cubicTo(7, 25, 3, 20, 2, 17);
    hand.cubicTo(1, 14.5, 4, 13, 6, 15.5);
    hand.lineTo(8, 18);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1));
    // These short lines separate the bent fingers, from each finger top down to y 17.
    p.drawLine(QPointF(12, 12), QPointF(12, 17));
    p.drawLine(QPointF(16, 12.5), QPointF(16, 17));
    p.drawLine(QPointF(20, 13), QPointF(20, 17));
    return img;
}

// 章节练习: an open book, drawn in the sixteen colours of an old icon.
QImage drawStudy() {
    QImage img = newCanvas(32, 32);
    // No antialiasing is set, and integer QPolygons are used, so edges stay hard pixels in keeping
    // with the limited palette.
    QPainter p(&img);
    const QColor navy(0, 0, 128), white(255, 255, 255), silver(192, 192, 192), grey(128, 128, 128),
        red(255, 0, 0), maroon(128, 0, 0);
    // Cover.
    p.setPen(navy);
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(QPolygon({{1, 8}, {15, 11}, {16, 11}, {30, 8}, {30, 27}, {16, 30}, {15, 30}, {1, 27}}));
    // Pages.
    p.setPen(grey);
    p.setBrush(white);
    p.drawPolygon(QPolygon({{3, 6}, {15, 9}, {15, 27}, {3, 24}}));
    p.drawPolygon(QPolygon({{16, 9}, {28, 6}, {28, 24}, {16, 27}}));
    // Lines of text.
    p.setPen(silver);
    for (int i = 0; i < 5; ++i) {
        p.drawLine(5, 11 + i * 3, 13, 13 + i * 3);
        p.drawLine(18, 13 + i * 3, 26, 11 + i * 3);
    }
    // A bookmark.
    p.setPen(maroon);
    p.setBrush(red);
    p.drawPolygon(QPolygon({{22, 2}, {25, 2}, {25, 10}, {23, 8}, {22, 10}}));
    return img;
}

// 禁令标志: a prohibition sign, red ring with a bar.
QImage drawProhibitSign() {
    QImage img = newCanvas(32, 32);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 20, 30));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setBrush(Qt::white);
    // The white disc is 22 across inside the 30-pixel red one, which leaves a ring 4 pixels wide.
    p.drawEllipse(QRectF(5, 5, 22, 22));
    p.setPen(QPen(Qt::black, 2.2));
    p.setFont([] {
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(11);
        f.setBold(true);
        return f;
    }());
    p.drawText(QRectF(5, 5, 22, 22), Qt::AlignCenter, QStringLiteral("P"));
    p.setPen(QPen(QColor(210, 20, 30), 3.2));
    // The bar is drawn after the letter, so it crosses it diagonally from the top left to the
    // bottom right.
    p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
    return img;
}

// 警告标志: a warning sign, a yellow triangle with a black edge and an exclamation mark.
QImage drawWarningSign() {
    QImage img = newCanvas(32, 29);
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 205, 0));
    p.drawPolygon(QPolygonF({{16, 1.5}, {30.5, 27.5}, {1.5, 27.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The exclamation mark is a tapered bar from y 9 to 19, narrower at the bottom, with a dot
    // below it at y 22.5.
    p.drawPolygon(QPolygonF({{14.5, 9}, {17.5, 9}, {16.8, 19}, {15.2, 19}}));
    p.drawEllipse(QPointF(16, 22.5), 1.7, 1.7);
    return img;
}

// 指示标志: a mandatory sign, a blue disc with a white arrow.
QImage drawMandatorySign() {
    QImage img = newCanvas(32, 31);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 200));
    // The 30-pixel disc starts at y 0.5, so it fits the 31-pixel-high canvas.
    p.drawEllipse(QRectF(1, 0.5, 30, 30));
    p.setBrush(Qt::white);
    // An upward arrow: the head spans y 5..14 and x 8..24, and the shaft, 6 wide, runs down to y
    // 25.
    p.drawPolygon(QPolygonF({{16, 5}, {24, 14}, {19, 14}, {19, 25}, {13, 25}, {13, 14}, {8, 14}}));
    return img;
}

// 交通标线: a stretch of road with its lane markings, a photograph-like square.
QImage drawRoadMarking() {
    QImage img = newCanvas(32, 31, QColor(120, 170, 90));
    QPainter p(&img);
    smooth(p);
    // The road narrows from 32 at the bottom to 12 at the top, which gives the sense of depth. The
    // corners it leaves show the green canvas colour passed to newCanvas.
    QPolygonF road({{10, 0}, {22, 0}, {32, 31}, {0, 31}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 86));
    p.drawPolygon(road);
    // Edge lines, a dashed centre line, and a stop line across.
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(11, 0), QPointF(2, 31));
    p.drawLine(QPointF(21, 0), QPointF(30, 31));
    p.setPen(QPen(QColor(255, 210, 0), 1.6, Qt::DashLine));
    p.drawLine(QPointF(16, 0), QPointF(16, 31));
    p.setPen(QPen(Qt::white, 2));
    // The stop line is drawn last, across the road at y 24, over the dashed centre line.
    p.drawLine(QPointF(4, 24), QPointF(28, 24));
    return img;
}

// Each class picture is registered at its design grid's size, so every picture's scale factor is
// exactly 1.
AssetRegistrar class0{"menu/class0.png", AssetDest::Resource, [] { return drawCar(112, 69); }};
AssetRegistrar class1{"menu/class1.png", AssetDest::Resource, [] { return drawBus(136, 72); }};
AssetRegistrar class2{"menu/class2.png", AssetDest::Resource, [] { return drawTruck(137, 73); }};
AssetRegistrar class3{"menu/class3.png", AssetDest::Resource, [] { return drawLoader(121, 81); }};
AssetRegistrar class4{"menu/class4.png", AssetDest::Resource, [] { return drawMotorcycle(105, 73); }};
AssetRegistrar class5{"menu/class5.png", AssetDest::Resource, [] { return drawLicence(105, 73); }};
AssetRegistrar hand{"menu/hand.png", AssetDest::Resource, drawHand};
AssetRegistrar study{"menu/study.png", AssetDest::Resource, drawStudy};
AssetRegistrar prohibit{"menu/prohibition.png", AssetDest::Resource, drawProhibitSign};
AssetRegistrar warning{"menu/warning.png", AssetDest::Resource, drawWarningSign};
AssetRegistrar mandatory{"menu/mandatory.png", AssetDest::Resource, drawMandatorySign};
AssetRegistrar marking{"menu/marking.jpg", AssetDest::Resource, drawRoadMarking};
} // namespace
