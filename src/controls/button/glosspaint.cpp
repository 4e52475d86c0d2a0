// SPDX-License-Identifier: MIT
#include "controls/button/glosspaint.h"

#include "controls/button/glosspaint_p.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The system colour indices a stored colour may name (high bit set, index in the low
// byte), taken from the application palette so that they follow the desktop theme.
bool SystemColour(int index, QColor &out) {
    const QPalette pal = qGuiApp ? QGuiApplication::palette() : QPalette();
    using P = QPalette;
    struct Entry {
        P::ColorGroup group;
        P::ColorRole role;
    };
    static constexpr Entry table[] = {
        {P::Active, P::Midlight},        // 0 scroll bar
        {P::Active, P::Dark},            // 1 desktop
        {P::Active, P::Highlight},       // 2 active caption
        {P::Inactive, P::Mid},           // 3 inactive caption
        {P::Active, P::Button},          // 4 menu
        {P::Active, P::Base},            // 5 window
        {P::Active, P::Shadow},          // 6 window frame
        {P::Active, P::ButtonText},      // 7 menu text
        {P::Active, P::Text},            // 8 window text
        {P::Active, P::HighlightedText}, // 9 caption text
        {P::Active, P::Button},          // 10 active border
        {P::Inactive, P::Button},        // 11 inactive border
        {P::Active, P::Mid},             // 12 application workspace
        {P::Active, P::Highlight},       // 13 highlight
        {P::Active, P::HighlightedText}, // 14 highlight text
        {P::Active, P::Button},          // 15 button face
        {P::Active, P::Dark},            // 16 button shadow
        {P::Disabled, P::Text},          // 17 grey text
        {P::Active, P::ButtonText},      // 18 button text
        {P::Disabled, P::WindowText},    // 19 inactive caption text
        {P::Active, P::Light},           // 20 button highlight
        {P::Active, P::Shadow},          // 21 3-D dark shadow
        {P::Active, P::Midlight},        // 22 3-D light
        {P::Active, P::ToolTipText},     // 23 tooltip text
        {P::Active, P::ToolTipBase},     // 24 tooltip background
        {P::Active, P::NoRole},          // 25 unused
        {P::Active, P::Link},            // 26 hot-tracked item
        {P::Active, P::Highlight},       // 27 active caption gradient
        {P::Inactive, P::Mid},           // 28 inactive caption gradient
        {P::Active, P::Highlight},       // 29 menu highlight
        {P::Active, P::Button},          // 30 menu bar
    };
    if (index < 0 || index >= int(std::size(table)) || table[index].role == P::NoRole)
        return false;
    out = pal.color(table[index].group, table[index].role);
    return true;
}

// The canvas's font at a device-pixel ratio: the same font, that many times larger.
QFont ScaledFont(const QFont &font, qreal ratio) {
    if (ratio == 1.0)
        return font;
    QFont scaled(font);
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * ratio);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::nearbyint(font.pixelSize() * ratio))));
    return scaled;
}

} // namespace

OleColor TranslateOleColor(OleColor color) {
    switch (color >> 24) {
    case 0x00:
        return color;
    case 0x80: {
        if ((color & 0x00FFFF00u) != 0)
            return 0;
        QColor c;
        return SystemColour(int(color & 0xFFu), c) ? QColorToOle(c) : 0;
    }
    default:
        return 0; // untranslatable: black
    }
}

QColor OleToQColor(OleColor color) {
    const OleColor c = TranslateOleColor(color);
    return QColor(int(c & 0xFFu), int((c >> 8) & 0xFFu), int((c >> 16) & 0xFFu));
}

OleColor QColorToOle(const QColor &color) {
    return OleRgb(color.red(), color.green(), color.blue());
}

qint32 ClampValue(qint32 value, qint32 lo, qint32 hi) {
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

void GetRGB(qint32 &R, qint32 &G, qint32 &B, OleColor Color) {
    const OleColor c = TranslateOleColor(Color);
    R = qint32(c & 0xFFu);
    G = qint32((c >> 8) & 0xFFu);
    B = qint32((c >> 16) & 0xFFu);
}

OleColor BlendColors(OleColor Color1, OleColor Color2, qint32 &Percentage) {
    Percentage = ClampValue(Percentage, 0, 100);
    qint32 r1, g1, b1, r2, g2, b2;
    GetRGB(r1, g1, b1, Color1);
    GetRGB(r2, g2, b2, Color2);
    const qint32 p = Percentage;
    // C++ integer division truncates toward zero, which is what the blend needs for
    // channels that fall (255 halfway to 0 is 128, not 127).
    return OleRgb(r1 + ((r2 - r1) * p) / 100, g1 + ((g2 - g1) * p) / 100, b1 + ((b2 - b1) * p) / 100);
}

OleColor BlendColors(OleColor Color1, OleColor Color2, const qint32 &Percentage) {
    qint32 p = Percentage;
    return BlendColors(Color1, Color2, p);
}

GlossParams GlossParamsFor(qint32 style, qint32 cornerRadius, qint32 canvasWidth, qint32 scaleHeight) {
    const qint32 r = cornerRadius;
    const qint32 wide = canvasWidth + 2 * r;
    switch (style) {
    case 2:
        return {50, qint32(std::nearbyint(r / 2.0)), 1, r / 2, r, wide, 100, 60};
    case 3: {
        // A button without height would divide by zero; any spread is as good as another
        // there, so it takes the cap.
        qint32 spread = 80;
        if (scaleHeight > 0)
            spread = std::min<qint32>(80, qint32(std::nearbyint(100.0 - 700.0 / scaleHeight)));
        return {70, r / 3, 0, 5, 10, wide, 100, spread};
    }
    case 4:
        return {70, r / 3 - 1, 0, r / 2, r - 2, wide, 100, 70};
    case 5:
        return {50, qint32(std::nearbyint(-r / 2.0)), -r - 2, r, 2 * r + 1, wide, 80, 70};
    default:
        return {};
    }
}

IconCaptionLayout LayoutIconWCaption(qint32 alignment, qint32 sw, qint32 sh, qint32 pw, qint32 ph, qint32 tw,
                                     qint32 th, qint32 cornerRadius, ButtonDrawState state,
                                     QPoint textPosition) {
    const qint32 r = cornerRadius;
    qint32 captionX = textPosition.x();
    qint32 captionY = textPosition.y();
    qint32 pictureX = 0;
    qint32 pictureY = 0;
    switch (alignment) {
    case 0: // picture above the caption
        captionX = std::abs(sw / 2 - tw / 2);
        captionY = std::abs(sh / 2 - th / 2 + ph / 2);
        pictureX = (sw - pw) / 2 + 1;
        pictureY = (sh - ph - th) / 2;
        break;
    case 1: // picture below
        captionX = std::abs(sw / 2 - tw / 2);
        captionY = std::abs(sh / 2 - (ph + th) / 2);
        pictureX = (sw - pw) / 2;
        pictureY = (sh - ph + th) / 2;
        break;
    case 2: // picture at the left; the caption stays centred on the whole face
        captionX = std::abs(sw / 2 - tw / 2);
        captionY = std::abs(sh / 2 - th / 2);
        pictureX = r != 0 ? r : 8;
        pictureY = (sh - ph) / 2;
        break;
    case 3: // picture at the right
        captionX = std::abs(sw / 2 - tw / 2);
        captionY = std::abs(sh / 2 - th / 2);
        pictureX = r != 0 ? sw - r - pw : sw - 8 - pw;
        pictureY = (sh - ph) / 2;
        break;
    default:
        break;
    }
    if (state == DrawState::Pressed) {
        // The face seems pushed in by one pixel.
        ++captionX;
        ++captionY;
        ++pictureX;
        ++pictureY;
    }
    return {QPoint(captionX, captionY), QPoint(pictureX, pictureY)};
}

GlossPainter::GlossPainter() {
    m_look.Font = QFont(QStringLiteral("Tahoma"), 9);
}

void GlossPainter::SetHostBackColorSource(std::function<std::optional<OleColor>()> source) {
    m_hostBackColor = std::move(source);
}

void GlossPainter::SetPublishHandler(std::function<void(const QImage &)> handler) {
    m_onPublish = std::move(handler);
}

void GlossPainter::SetRegionHandler(std::function<void(const std::optional<QRegion> &)> handler) {
    m_onRegion = std::move(handler);
}

void GlossPainter::DrawButton(ButtonDrawState &state) {
    if (m_look.Checked)
        state = DrawState::Checked;
    // A draw before the first reshape still needs somewhere to paint.
    if (m_canvas.isNull() && !m_scale.isEmpty())
        ResizeCanvas();
    switch (m_look.Style) {
    case 0:
        PaintGradientStyle(state);
        break;
    case 1:
        PaintFlatStyle(state);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        PaintGlossStyle(state);
        break;
    case 6:
        PaintPillStyle(state);
        break;
    default:
        break;
    }
    DrawIconWCaption(state);
}

void GlossPainter::UpdateShape() {
    const qint32 sw = m_scale.width();
    const qint32 sh = m_scale.height();
    const qint32 w = sw - 1;
    const qint32 h = sh - 1;
    switch (m_look.Style) {
    case 2:
    case 4:
    case 5:
        BuildRoundedRegion(w, h, ClampValue(sh / 2, 0, sw / 2));
        break;
    case 3:
        BuildRoundedRegion(w, h, 12);
        break;
    case 6:
        BuildRoundedRegion(w, h, ClampValue(sh / 3, 0, sw / 3));
        break;
    default:
        m_region.reset();
        if (m_onRegion)
            m_onRegion(m_region);
        break;
    }
    ResizeCanvas();
    ButtonDrawState normal = DrawState::Normal;
    DrawButton(normal);
}

void GlossPainter::ResizeCanvas() {
    if (m_canvas.size() == m_scale)
        return;
    QImage next;
    if (!m_scale.isEmpty()) {
        next = QImage(m_scale, QImage::Format_RGB32);
        // Until a painter covers it, the canvas shows its own back colour, the button face;
        // what was drawn before stays where it still fits.
        next.fill(GlossCanvas::ToQRgb(TranslateOleColor(0x8000000Fu)));
        const int rows = std::min(next.height(), m_canvas.height());
        const int bytes = std::min(next.width(), m_canvas.width()) * int(sizeof(QRgb));
        for (int y = 0; y < rows && bytes > 0; ++y)
            std::memcpy(next.scanLine(y), m_canvas.constScanLine(y), size_t(bytes));
    }
    m_canvas = next;
}

void GlossPainter::DrawIconWCaption(ButtonDrawState &vState) {
    const QColor foreColor = OleToQColor(m_look.ForeColor);
    const QImage &picture = m_look.Picture;
    // Caption and picture keep their size on screen: on a face of device pixels the font
    // and the picture grow by the ratio.
    const QSize pictureSize = picture.isNull() ? QSize(0, 0) : DeviceSize(picture.size(), m_ratio);
    const qint32 pw = pictureSize.width();
    const qint32 ph = pictureSize.height();
    const QFont font = ScaledFont(m_look.Font, m_ratio);

    // Measured on the canvas itself, so measuring and printing agree on the resolution.
    const QFontMetrics fm = m_canvas.isNull() ? QFontMetrics(font) : QFontMetrics(font, &m_canvas);
    const QString &caption = m_look.Caption;
    const qint32 tw = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const qint32 th = caption.isEmpty() ? 0 : fm.height();

    const IconCaptionLayout at =
        LayoutIconWCaption(m_look.PictureAlignment, m_scale.width(), m_scale.height(), pw, ph, tw, th,
                           m_look.CornerRadius, vState, QPoint(m_currentX, m_currentY));
    const int captionY = at.caption.y();

    if (!m_canvas.isNull() && (!caption.isEmpty() || pw > 0)) {
        QPainter p(&m_canvas);
        if (!caption.isEmpty()) {
            p.setFont(font);
            p.setPen(foreColor);
            p.drawText(QPoint(at.caption.x(), captionY + fm.ascent()), caption);
        }
        if (pw > 0 && m_ratio == 1.0) {
            p.drawImage(at.picture, picture);
        } else if (pw > 0) {
            // Pictures exist at their natural size only. A whole ratio repeats each pixel
            // as the screen would; a fractional one would tear them unevenly, so it blends.
            p.setRenderHint(QPainter::SmoothPixmapTransform, m_ratio != std::floor(m_ratio));
            p.drawImage(QRect(at.picture, pictureSize), picture);
        }
    }
    if (!caption.isEmpty()) {
        // Printing a line leaves the text position at the start of the next one.
        m_currentX = 0;
        m_currentY = captionY + th;
    }
    Publish();
}

void GlossPainter::Publish() {
    m_published = m_canvas;
    if (m_ratio != 1.0 && !m_published.isNull()) {
        if (m_region) {
            m_published.convertTo(QImage::Format_ARGB32_Premultiplied);
            QPainter p(&m_published);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.setClipRegion(QRegion(m_published.rect()).subtracted(*m_region));
            p.fillRect(m_published.rect(), Qt::transparent);
        }
        m_published.setDevicePixelRatio(m_ratio);
    }
    if (m_onPublish)
        m_onPublish(m_published);
}
