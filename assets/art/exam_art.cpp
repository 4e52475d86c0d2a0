// SPDX-License-Identifier: MIT
// The exam window's pictures: the six answer glyphs shown on the answer buttons and in the
// answer grid, the pass and fail icons of the result, and the result panel's background.
#include "assetregistry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor GlyphInk(20, 60, 150);

// A letter on a small rounded tile: legible at 15 pixels in a grid cell and on a button.
QImage drawLetter(QChar letter)
{
    QImage img = newCanvas(15, 15);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 15);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(1, QColor(200, 218, 245));
    p.setBrush(g);
    p.setPen(QPen(GlyphInk, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 3, 3);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(GlyphInk);
    p.drawText(QRectF(0, 0, 15, 15), Qt::AlignCenter, QString(letter));
    return img;
}

QImage drawTick()
{
    QImage img = newCanvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2, 8.5);
    tick.lineTo(6.5, 13);
    tick.lineTo(14, 3);
    p.setPen(QPen(QColor(0, 110, 30), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(60, 200, 80), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return img;
}

QImage drawCross()
{
    QImage img = newCanvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPen &pen : {QPen(QColor(140, 0, 0), 3.2, Qt::SolidLine, Qt::RoundCap),
                            QPen(QColor(240, 60, 50), 1.4, Qt::SolidLine, Qt::RoundCap)}) {
        p.setPen(pen);
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    return img;
}

// A shaded disc with a white sign on it: a tick for a pass, a cross for a fail.
QImage drawVerdict(bool pass)
{
    QImage img = newCanvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor light = pass ? QColor(120, 220, 120) : QColor(255, 130, 120);
    const QColor dark = pass ? QColor(0, 120, 30) : QColor(170, 10, 10);
    QRadialGradient g(QPointF(12, 10), 22);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.setPen(QPen(dark.darker(130), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (pass) {
        QPainterPath tick;
        tick.moveTo(8.5, 16.5);
        tick.lineTo(14, 22);
        tick.lineTo(23.5, 10);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
    }
    return img;
}

// A certificate-like card under the score and the verdict: pale in the middle so the red
// texts stand out, with a double rule and a laurel of dots along the edges.
QImage drawResultBackground()
{
    const int w = 481, h = 217;
    QImage img = newCanvas(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(255, 247, 222));
    g.setColorAt(0.5, QColor(255, 253, 244));
    g.setColorAt(1, QColor(250, 236, 200));
    p.fillRect(img.rect(), g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(184, 134, 11), 3));
    p.drawRoundedRect(QRectF(4.5, 4.5, w - 9, h - 9), 10, 10);
    p.setPen(QPen(QColor(210, 170, 60), 1));
    p.drawRoundedRect(QRectF(10.5, 10.5, w - 21, h - 21), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 180, 80));
    for (int x = 30; x < w - 20; x += 14) {
        p.drawEllipse(QPointF(x, 17), 1.6, 1.6);
        p.drawEllipse(QPointF(x, h - 17), 1.6, 1.6);
    }
    // A ribbon in the top-left corner, under the small verdict pictures.
    QPainterPath ribbon;
    ribbon.moveTo(14, 40);
    ribbon.lineTo(40, 14);
    ribbon.lineTo(62, 14);
    ribbon.lineTo(14, 62);
    ribbon.closeSubpath();
    p.setBrush(QColor(200, 30, 30, 160));
    p.drawPath(ribbon);
    return img;
}

AssetRegistrar glyphA{"exam/answer_a.png", AssetDest::Resource, [] { return drawLetter('A'); }};
AssetRegistrar glyphB{"exam/answer_b.png", AssetDest::Resource, [] { return drawLetter('B'); }};
AssetRegistrar glyphC{"exam/answer_c.png", AssetDest::Resource, [] { return drawLetter('C'); }};
AssetRegistrar glyphD{"exam/answer_d.png", AssetDest::Resource, [] { return drawLetter('D'); }};
AssetRegistrar glyphRight{"exam/answer_right.png", AssetDest::Resource, drawTick};
AssetRegistrar glyphWrong{"exam/answer_wrong.png", AssetDest::Resource, drawCross};
AssetRegistrar passIcon{"exam/pass.png", AssetDest::Resource, [] { return drawVerdict(true); }};
AssetRegistrar failIcon{"exam/fail.png", AssetDest::Resource, [] { return drawVerdict(false); }};
AssetRegistrar resultBack{"exam/result_back.png", AssetDest::Resource, drawResultBackground};
} // namespace
