// SPDX-License-Identifier: MIT
// The glossy styles 2 to 5 and the pill style 6: every pixel inside the rounded outline is
// computed from the colour fields; the left half is evaluated and mirrored to the right.
#include "controls/button/glosspaint.h"

#include "controls/button/glosspaint_p.h"

#include <cstdlib>

namespace {

constexpr OleColor White = 0x00FFFFFFu;
constexpr OleColor Black = 0x00000000u;

// The base colour of a draw state; no value for states that paint nothing.
std::optional<OleColor> BaseColour(const GlossLook &look, ButtonDrawState state) {
    // Normal and Focused paint with the up colour, Pressed and Checked with the down colour; any
    // other state yields no value, and both Paint methods then return without touching the canvas.
    switch (state) {
    case DrawState::Normal:
    case DrawState::Focused:
        return look.ColorButtonUp;
    case DrawState::Hover:
        return look.ColorButtonHover;
    case DrawState::Pressed:
    case DrawState::Checked:
        return look.ColorButtonDown;
    default:
        return std::nullopt;
    }
}

// Writes the pixel at x and its reflection at w - x, w being the last column index: with w = 10, x
// = 2 also sets 8, and the middle column x = 5 is written twice with the same colour.
void Mirror(const GlossCanvas::Writer &out, int x, int y, int w, OleColor colour) {
    const QRgb c = GlossCanvas::ToQRgb(colour);
    out.Point(x, y, c);
    out.Point(w - x, y, c);
}

} // namespace

void GlossPainter::PaintGlossStyle(ButtonDrawState state) {
    const std::optional<OleColor> base = BaseColour(m_look, state);
    if (!base)
        return;
    // GlossParamsFor gets the full scale size, while the pixel pass gets the last column and row
    // indices, so its inclusive loops cover every pixel.
    const GlossParams params =
        GlossParamsFor(m_look.Style, m_look.CornerRadius, m_scale.width(), m_scale.height());
    PaintGlossPixels(m_scale.width() - 1, m_scale.height() - 1, *base, params);
}

void GlossPainter::PaintGlossPixels(qint32 w, qint32 h, OleColor base, const GlossParams &params) {
    // The glow divides by w and h: a face one pixel wide or high has nothing to show.
    if (w <= 0 || h <= 0)
        return;
    const qint32 r = m_look.CornerRadius;
    // At x = 0, gx is -(100 - GlowSpreadX) / 2 and on the bottom row gy is 0, so g grows with the
    // squared distance from the bottom middle; with both spreads 0 the top-left corner gives g =
    // 2500 + 2500 = 5000.
    const float kx = float(double(100 - params.GlowSpreadX) / double(w));
    const float ky = float(double(100 - params.GlowSpreadY) / double(2 * h));
    const qint32 brightness = m_look.BorderBrightness;
    // A positive BorderBrightness blends the base toward white by that amount, a negative one
    // toward black by its magnitude.
    const OleColor border =
        brightness >= 0 ? BlendColors(base, White, brightness) : BlendColors(base, Black, -brightness);
    const OleColor bright = m_look.ColorBright;
    const GlossCanvas::Writer out(m_canvas);

    // Rows outside the highlight band keep the colour of the last band row; before the first band
    // row it is 0.
    OleColor highlight = 0;
    for (qint32 y = 0; y <= h; ++y) {
        // The band excludes its top row, and r != 0 keeps the division by r below from running on
        // a zero radius.
        const bool highlightRow =
            params.HighlightTop < y && y < params.HighlightTop + params.HighlightHeight && r != 0;
        if (highlightRow)
            highlight = BlendColors(White, base, params.HighlightStrength * y / r);
        const double gy = double(ky) * double(y - h);
        for (qint32 x = 0; x <= w / 2; ++x) {
            OleColor colour;
            if (IsInRoundedRect(x, y, 1, 1, w - 2, h - 2, r)) {
                if (IsInRoundedRect(x, y, params.HighlightLeft, params.HighlightTop, params.HighlightWidth,
                                    params.HighlightHeight, params.HighlightRadius)) {
                    colour = highlight;
                } else {
                    const double gx = double(kx) * double(x - w / 2);
                    const qint32 g = qint32(std::nearbyint(gx * gx + gy * gy));
                    colour = BlendColors(bright, base, g);
                    // With r = 0 this never holds, so the division is reached only for a positive
                    // radius; r = 10, x = 2, y = 4 gives (2 + 6) * 70 / 10 = 56, and mirroring
                    // shades the right edge the same way.
                    if (x < r)
                        colour = BlendColors(Black, colour, (x + (3 * y) / 2) * 70 / r);
                }
            } else if (IsInRoundedRect(x, y, 0, 0, w, h, r)) {
                colour = border;
            } else {
                continue; // outside the window region
            }
            Mirror(out, x, y, w, colour);
        }
    }
}

void GlossPainter::PaintPillStyle(ButtonDrawState state) {
    const std::optional<OleColor> base = BaseColour(m_look, state);
    if (!base)
        return;
    PaintPillPixels(m_scale.width() - 1, m_scale.height() - 1, *base);
}

// Only h is divided by, so a width of 0 still draws one column.
void GlossPainter::PaintPillPixels(qint32 w, qint32 h, OleColor base) {
    // The glow divides by h: a face one pixel high has nothing to show.
    if (h <= 0 || w < 0)
        return;
    const qint32 r = m_look.CornerRadius;
    const OleColor border = BlendColors(Black, base, 50);
    const OleColor bright = m_look.ColorBright;
    const qint32 crescentRadius = (2 * r) / 3;
    const GlossCanvas::Writer out(m_canvas);

    OleColor shine = 0;
    for (qint32 y = 0; y <= h; ++y) {
        // Shine is recomputed only on the first r rows and then kept; with r = 0 it stays 0 and
        // the division never runs.
        if (y < r)
            shine = BlendColors(White, base, y * 30 / r);
        // (2y - h) * 100 / h runs from -100 at the top through 0 in the middle to 100 at the
        // bottom: h = 20, y = 5 gives |(10 - 20) * 100 / 20| = 50.
        const OleColor glow = BlendColors(base, bright, std::abs((2 * y - h) * 100 / h));
        for (qint32 x = 0; x <= w / 2; ++x) {
            OleColor colour;
            if (IsInRoundedRect(x, y, 1, 1, w - 2, h - 2, r)) {
                // A and B differ only in their top, 2 against r / 2, so inA && !inB takes the
                // points of A that the lower B leaves out; for r = 8, A starts at row 2 and B at
                // row 4.
                const bool inA = IsInRoundedRect(x, y, 4, 2, w - r, 2 * r - 1, crescentRadius);
                const bool inB = inA && IsInRoundedRect(x, y, 4, r / 2, w - r, 2 * r - 1, crescentRadius);
                colour = inA && !inB ? shine : glow;
            } else if (IsInRoundedRect(x, y, 0, 0, w, h, r)) {
                colour = border;
            } else {
                continue;
            }
            Mirror(out, x, y, w, colour);
        }
    }
}
