// SPDX-License-Identifier: MIT
// The program icon and the splash picture.
#include "assetregistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// A steering wheel on a blue disc: the program icon, also used at other sizes.
QImage drawIcon(int size)
{
    QImage img = newCanvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // s maps the 32-unit design grid to the requested size. For example, drawIcon(48) gives s =
    // 1.5, so the outer disc spans 1.5 to 46.5 pixels and its outline is 1.5 pixels wide.
    const double s = size / 32.0;
    // The gradient is centred above and left of the disc's middle, so the disc is lightest toward
    // its top left.
    QRadialGradient g(QPointF(12 * s, 10 * s), 20 * s);
    g.setColorAt(0, QColor(120, 180, 255));
    g.setColorAt(1, QColor(20, 70, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 40, 110), 1 * s));
    // The disc is inset by one unit on each side, so its outline stays inside the canvas.
    p.drawEllipse(QRectF(1 * s, 1 * s, 30 * s, 30 * s));
    // Without a brush the next ellipse is only a ring, the wheel's rim, and the blue disc shows
    // through it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.6 * s));
    p.drawEllipse(QRectF(6 * s, 6 * s, 20 * s, 20 * s));
    p.setPen(QPen(Qt::white, 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    // The horizontal spoke runs from rim to rim; the next line is the single spoke down from the
    // hub.
    p.drawLine(QPointF(7 * s, 16 * s), QPointF(25 * s, 16 * s));
    p.drawLine(QPointF(16 * s, 16 * s), QPointF(16 * s, 25 * s));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16 * s, 16 * s), 2.6 * s, 2.6 * s);
    return img;
}

QImage drawSplash()
{
    QImage img = newCanvas(400, 260, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(214, 233, 255));
    // The stops at 0.62 and 0.63 are almost the same, so the pale sky turns sharply into grass at
    // about y = 161 (0.62 × 260). The road's far end at y = 162 sits on that horizon.
    sky.setColorAt(0.62, QColor(250, 252, 255));
    sky.setColorAt(0.63, QColor(120, 170, 90));
    sky.setColorAt(1, QColor(80, 130, 60));
    p.fillRect(img.rect(), sky);
    // A road running into the distance.
    QPainterPath road;
    road.moveTo(150, 260);
    road.lineTo(196, 162);
    road.lineTo(204, 162);
    road.lineTo(300, 260);
    p.fillPath(road, QColor(90, 90, 96));
    p.setPen(QPen(Qt::white, 3, Qt::DashLine));
    // The centre dash runs from just below the road's far end to near its bottom edge.
    p.drawLine(QPointF(200, 164), QPointF(220, 258));
    // A sign post at the side.
    p.setPen(QPen(QColor(80, 80, 80), 3));
    p.drawLine(QPointF(330, 200), QPointF(330, 120));
    p.setPen(QPen(QColor(200, 0, 0), 5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(330, 105), 20, 20);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    // The 40 is centred in a 40 by 40 box around the disc's centre at (330, 105).
    p.drawText(QRectF(310, 85, 40, 40), Qt::AlignCenter, QStringLiteral("40"));
    // The icon is drawn again at 48 pixels and placed on the grass at the bottom left.
    p.drawImage(QPointF(24, 180), drawIcon(48));
    return img;
}

// Each registrar pairs a file name and destination with a drawing function. The icon is drawn at
// 32 pixels, the size of its design grid.
AssetRegistrar icon{"icon.png", AssetDest::Resource, [] { return drawIcon(32); }};
AssetRegistrar splash{"splash.png", AssetDest::Resource, drawSplash};
} // namespace
