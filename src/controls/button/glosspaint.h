// SPDX-License-Identifier: MIT
#pragma once

#include "controls/base/devicepixels.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The drawn push button's face: look fields, colour arithmetic, the seven painters, the
// rounded window shape and the caption layout. GlossPainter composes every look on a hidden
// canvas (Picture1) and publishes the finished image; the widget only shows that image
// and applies the region as its mask. Nothing here touches a widget, so every pixel can be
// checked without a window.

// An OLE colour, &H00BBGGRR: red in the low byte. With the high bit set the low byte names
// a system colour (the button face is 0x8000000F).
using OleColor = quint32;

constexpr OleColor OleRgb(int r, int g, int b) {
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

// A plain &H00BBGGRR value for any OLE colour: system colours through the application
// palette, anything untranslatable black.
OleColor TranslateOleColor(OleColor color);
QColor OleToQColor(OleColor color);
OleColor QColorToOle(const QColor &color);

// The draw state, a 32-bit integer handed around by reference.
using ButtonDrawState = qint32;
namespace DrawState {
inline constexpr ButtonDrawState Normal = 0;
inline constexpr ButtonDrawState Pressed = 1;
inline constexpr ButtonDrawState Focused = 2;
inline constexpr ButtonDrawState Hover = 3;
inline constexpr ButtonDrawState Checked = 4;
} // namespace DrawState

qint32 ClampValue(qint32 value, qint32 lo, qint32 hi);
// Splits the translated colour into its channels (0..255).
void GetRGB(qint32 &R, qint32 &G, qint32 &B, OleColor Color);
// Per channel c1 + ((c2 - c1) * p) / 100 (truncating); the percentage is clamped to
// 0..100 and the clamped value written back into a caller's variable. The second form
// takes a computed percentage that nobody reads back.
OleColor BlendColors(OleColor Color1, OleColor Color2, qint32 &Percentage);
OleColor BlendColors(OleColor Color1, OleColor Color2, const qint32 &Percentage);

// Point tests of the rounded outline; the shape is open (dx = 0, dy = 0, dx = width and
// dy = height are outside).
bool IsInCornerCircle(qint32 p, qint32 q, qint32 radius);
bool IsInRoundedRect(qint32 x, qint32 y, qint32 left, qint32 top, qint32 width, qint32 height, qint32 radius);
// Toggles the rectangle spanned by the two corners (the larger x and y excluded).
void XorRectIntoRegion(QRegion &region, qint32 x1, qint32 y1, qint32 x2, qint32 y2);

// A logical size in device pixels: times the ratio, rounded (halves to even). Pictures grow
// so on a face of device pixels; the face itself covers the device pixels its widget covers
// (DeviceRectInWindow).
QSize DeviceSize(QSize logical, qreal ratio);

struct GlossParams {
    qint32 HighlightStrength = 0;
    qint32 HighlightLeft = 0;
    qint32 HighlightTop = 0;
    qint32 HighlightRadius = 0;
    qint32 HighlightHeight = 0;
    qint32 HighlightWidth = 0;
    qint32 GlowSpreadX = 0;
    qint32 GlowSpreadY = 0;
};

// The highlight and glow of a glossy style 2..5 for a corner radius, canvas width and
// ScaleHeight; other styles give all zeros.
GlossParams GlossParamsFor(qint32 style, qint32 cornerRadius, qint32 canvasWidth, qint32 scaleHeight);

// Where DrawIconWCaption puts caption and picture: face size sw x sh, picture pw x ph,
// caption tw x th, all in pixels. An alignment outside 0..3 leaves the caption at the
// canvas's text position and the picture at the top-left corner; Pressed shifts both by one
// pixel right and down.
struct IconCaptionLayout {
    QPoint caption;
    QPoint picture;
};
IconCaptionLayout LayoutIconWCaption(qint32 alignment, qint32 sw, qint32 sh, qint32 pw, qint32 ph, qint32 tw,
                                     qint32 th, qint32 cornerRadius, ButtonDrawState state,
                                     QPoint textPosition);

// The look fields the painters read. The control owns their accessors and defaults; it
// writes them here and then asks for a draw.
struct GlossLook {
    OleColor ColorButtonUp = 0;
    OleColor ColorButtonHover = 0;
    OleColor ColorButtonDown = 0;
    OleColor ColorBright = 0;
    qint32 BorderBrightness = 0;
    OleColor ForeColor = 0;
    QFont Font;
    QString Caption;
    QImage Picture; // null: no picture; drawn at its natural size in pixels
    qint32 PictureAlignment = 0;
    qint32 Style = 0;
    bool Checked = false;
    // Written only by BuildRoundedRegion; kept when the style later becomes 0 or 1.
    qint32 CornerRadius = 0;
};

class GlossPainter final {
public:
    GlossPainter();
    Q_DISABLE_COPY_MOVE(GlossPainter)

    GlossLook &Look() { return m_look; }
    const GlossLook &Look() const { return m_look; }

    // The control's client size in pixels; the painters take w = ScaleWidth - 1 and
    // h = ScaleHeight - 1 from it. Set it before UpdateShape on every resize. Above a
    // device-pixel ratio of 1 these are the device pixels the control covers.
    void SetScaleSize(QSize size) { m_scale = size; }
    qint32 ScaleWidth() const { return m_scale.width(); }
    qint32 ScaleHeight() const { return m_scale.height(); }

    // The device-pixel ratio of the screen the face is shown on. Above 1 the caption's font
    // and the picture grow by it, the published image carries it (so that it maps onto the
    // device pixels 1:1), and outside a rounded region its pixels are transparent, for the
    // logical mask cannot cut the corners finely enough. At 1 nothing of this happens.
    void SetDeviceRatio(qreal ratio) { m_ratio = ratio; }
    qreal DeviceRatio() const { return m_ratio; }

    // The back colour of the form hosting the button, read at every draw of styles 0
    // and 1; no value means it could not be read, and the first box is skipped.
    void SetHostBackColorSource(std::function<std::optional<OleColor>()> source);
    // Called each time a finished image is published (end of DrawIconWCaption).
    void SetPublishHandler(std::function<void(const QImage &)> handler);
    // Called by UpdateShape with the new window region: a region for styles 2..6, no value
    // to remove the region (the full rectangle).
    void SetRegionHandler(std::function<void(const std::optional<QRegion> &)> handler);

    // Paints `state` (Checked in its place while Look().Checked), draws caption and
    // picture and publishes the image.
    void DrawButton(ButtonDrawState &state);
    // Reshapes for the style, sizes the canvas to the scale size and draws Normal.
    void UpdateShape();
    // Lays out and draws caption and picture for the state and publishes the canvas.
    void DrawIconWCaption(ButtonDrawState &vState);

    // The hidden canvas, the last published image and the last region handed out.
    const QImage &Picture1() const { return m_canvas; }
    const QImage &Published() const { return m_published; }
    const std::optional<QRegion> &Region() const { return m_region; }

    // The individual painters and the region builder (DrawButton and UpdateShape call
    // them; public for inspection).
    void PaintGradientStyle(ButtonDrawState state);
    void PaintFlatStyle(ButtonDrawState state);
    void PaintGlossStyle(ButtonDrawState state);
    void PaintPillStyle(ButtonDrawState state);
    void PaintGlossPixels(qint32 w, qint32 h, OleColor base, const GlossParams &params);
    void PaintPillPixels(qint32 w, qint32 h, OleColor base);
    void BuildRoundedRegion(qint32 w, qint32 h, qint32 radius);

private:
    // Sizes the canvas to the scale size, keeping what still fits.
    void ResizeCanvas();
    // The canvas as it is shown: above ratio 1 with the ratio and transparent corners.
    void Publish();

    GlossLook m_look;
    QSize m_scale;
    qreal m_ratio = 1.0;
    QImage m_canvas;
    QImage m_published;
    std::optional<QRegion> m_region;
    // Where a caption goes when the alignment places none (the canvas's text position).
    int m_currentX = 0;
    int m_currentY = 0;
    std::function<std::optional<OleColor>()> m_hostBackColor;
    std::function<void(const QImage &)> m_onPublish;
    std::function<void(const std::optional<QRegion> &)> m_onRegion;
};
