// SPDX-License-Identifier: MIT
#include "controls/button/glosspaint.h"

#include <QColor>

// First cut: the interface stands, the painters follow.

OleColor TranslateOleColor(OleColor color) { return (color & 0xFF000000u) ? 0 : color; }
QColor OleToQColor(OleColor color)
{
    const OleColor c = TranslateOleColor(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
OleColor QColorToOle(const QColor &color) { return OleRgb(color.red(), color.green(), color.blue()); }
qint32 ClampValue(qint32 value, qint32 lo, qint32 hi) { return value < lo ? lo : (value > hi ? hi : value); }
void GetRGB(qint32 &R, qint32 &G, qint32 &B, OleColor Color)
{
    const OleColor c = TranslateOleColor(Color);
    R = qint32(c & 0xFF);
    G = qint32((c >> 8) & 0xFF);
    B = qint32((c >> 16) & 0xFF);
}
OleColor BlendColors(OleColor Color1, OleColor, qint32 &Percentage)
{
    Percentage = ClampValue(Percentage, 0, 100);
    return Color1;
}
OleColor BlendColors(OleColor Color1, OleColor Color2, qint32 &&Percentage)
{
    return BlendColors(Color1, Color2, Percentage);
}
bool IsInCornerCircle(qint32, qint32, qint32) { return false; }
bool IsInRoundedRect(qint32, qint32, qint32, qint32, qint32, qint32, qint32) { return false; }
void XorRectIntoRegion(QRegion &, qint32, qint32, qint32, qint32) {}
GlossParams GlossParamsFor(qint32, qint32, qint32, qint32) { return {}; }

GlossPainter::GlossPainter() = default;
void GlossPainter::SetHostBackColorSource(std::function<std::optional<OleColor>()> source) { m_hostBackColor = std::move(source); }
void GlossPainter::SetPublishHandler(std::function<void(const QImage &)> handler) { m_onPublish = std::move(handler); }
void GlossPainter::SetRegionHandler(std::function<void(const std::optional<QRegion> &)> handler) { m_onRegion = std::move(handler); }
void GlossPainter::DrawButton(ButtonDrawState &state) { DrawIconWCaption(state); }
void GlossPainter::UpdateShape()
{
    m_canvas = QImage(m_scale, QImage::Format_RGB32);
    ButtonDrawState s = DrawState::Normal;
    DrawButton(s);
}
void GlossPainter::DrawIconWCaption(ButtonDrawState &)
{
    m_published = m_canvas;
    if (m_onPublish)
        m_onPublish(m_published);
}
void GlossPainter::PaintGradientStyle(ButtonDrawState) {}
void GlossPainter::PaintFlatStyle(ButtonDrawState) {}
void GlossPainter::PaintGlossStyle(ButtonDrawState) {}
void GlossPainter::PaintPillStyle(ButtonDrawState) {}
void GlossPainter::PaintGlossPixels(qint32, qint32, OleColor, const GlossParams &) {}
void GlossPainter::PaintPillPixels(qint32, qint32, OleColor) {}
void GlossPainter::BuildRoundedRegion(qint32, qint32, qint32 radius) { m_look.CornerRadius = radius; }
