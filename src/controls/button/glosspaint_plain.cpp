// SPDX-License-Identifier: MIT
// The two plain styles: the light gradient (style 0) and the flat button (style 1), both
// framed by the same cut-corner rim.
#include "controls/button/glosspaint.h"

#include "controls/button/glosspaint_p.h"

namespace {

using GlossCanvas::Writer;

struct Rgb {
    int r, g, b;
};

QRgb Plain(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

QRgb Mix(Rgb c1, Rgb c2, double t) {
    return GlossCanvas::Gradient(c1.r, c1.g, c1.b, c2.r, c2.g, c2.b, t);
}

// Row counter over divisor in floating point. A divisor of 0 only occurs on buttons too
// low for the gradient (a style-0 face 4 pixels high); those rows take the end colour.
double Factor(int counter, int divisor) {
    return divisor == 0 ? 1.0 : double(counter) / double(divisor);
}

// One-pixel frame with cut corners; the four corner pixels keep what lies beneath.
void DrawRim(const Writer &out, int w, int h, Rgb light, Rgb middle, Rgb dark) {
    const QRgb l = Plain(light), m = Plain(middle), d = Plain(dark);
    out.Point(1, 0, l);
    out.Point(0, 1, l);
    out.Point(w - 1, 0, l);
    out.Point(w, 1, l);
    out.Point(w, h - 1, l);
    out.Point(w - 1, h, l);
    out.Point(1, h, l);
    out.Point(0, h - 1, l);

    out.Point(0, 2, m);
    out.Point(1, 1, m);
    out.Point(w - 2, 0, m);
    out.Point(w - 1, 1, m);
    out.Point(w, h - 2, m);
    out.Point(w - 1, h - 1, m);
    out.Point(2, h, m);
    out.Point(1, h - 1, m);

    out.Row(0, 2, w - 3, d);
    out.Column(w, 2, h - 3, d);
    out.Row(h, 3, w - 2, d);
    out.Column(0, 3, h - 2, d);
}

// Top rows 1..4, middle rows 4..h-4, bottom rows h-4..; later rows overwrite earlier ones.
void ThreeBands(const Writer &out, int w, int h, Rgb top1, Rgb top2, Rgb mid2, Rgb bottom2, int bottomRows) {
    for (int k = 0; k <= 3; ++k)
        out.Row(k + 1, 0, w - 1, Mix(top1, top2, k / 3.0));
    for (int y = 4; y <= h - 4; ++y)
        out.Row(y, 0, w - 1, Mix(top2, mid2, Factor(y, h - 6)));
    for (int k = 0; k < bottomRows; ++k)
        out.Row(h - 4 + k, 0, w - 1, Mix(mid2, bottom2, k / 3.0));
}

// The accent of Focused (blue) and Hover (orange): two top rows, side strips, two bottom rows.
void Accent(const Writer &out, int w, int h, Rgb row1, Rgb row2, Rgb strip2, Rgb bottom) {
    out.Row(1, 0, w - 1, Plain(row1));
    out.Row(2, 0, w - 1, Plain(row2));
    for (int y = 3; y <= h - 3; ++y) {
        const QRgb c = Mix(row2, strip2, Factor(y, h));
        out.Row(y, 0, 2, c);
        out.Row(y, w - 2, w - 1, c);
    }
    out.Row(h - 2, 0, w - 1, Plain(strip2));
    out.Row(h - 1, 0, w - 1, Plain(bottom));
}

// Every draw of a plain style begins with the host's back colour over the whole canvas; a
// host whose colour cannot be read leaves the canvas as it was.
void FirstBox(const Writer &out, int w, int h,
              const std::function<std::optional<OleColor>()> &hostBackColor) {
    if (!hostBackColor)
        return;
    const std::optional<OleColor> back = hostBackColor();
    if (!back)
        return;
    out.Box(0, 0, w, h, GlossCanvas::ToQRgb(TranslateOleColor(*back)));
}

} // namespace

void GlossPainter::PaintGradientStyle(ButtonDrawState state) {
    const int w = m_scale.width() - 1;
    const int h = m_scale.height() - 1;
    const Writer out(m_canvas);
    FirstBox(out, w, h, m_hostBackColor);

    if (state == DrawState::Pressed) {
        ThreeBands(out, w, h, {209, 204, 193}, {229, 228, 221}, {226, 226, 218}, {242, 241, 238}, 5);
    } else {
        for (int y = 0; y <= h - 3; ++y)
            out.Row(y, 1, w - 1, Mix({255, 255, 255}, {236, 235, 230}, Factor(y, h - 3)));
        for (int k = 0; k <= 3; ++k)
            out.Row(h - 4 + k, 0, w - 1, Mix({236, 235, 230}, {214, 208, 197}, k / 3.0));
        if (state == DrawState::Focused)
            Accent(out, w, h, {206, 231, 255}, {188, 212, 246}, {137, 173, 228}, {105, 130, 238});
        else if (state == DrawState::Hover)
            Accent(out, w, h, {255, 240, 202}, {253, 216, 137}, {248, 178, 48}, {229, 151, 0});
    }
    DrawRim(out, w, h, {122, 149, 168}, {37, 87, 131}, {0, 60, 116});
}

void GlossPainter::PaintFlatStyle(ButtonDrawState state) {
    const int w = m_scale.width() - 1;
    const int h = m_scale.height() - 1;
    const Writer out(m_canvas);
    FirstBox(out, w, h, m_hostBackColor);

    switch (state) {
    case DrawState::Pressed:
        ThreeBands(out, w, h, {220, 218, 209}, {231, 230, 224}, {225, 224, 216}, {235, 234, 229}, 4);
        DrawRim(out, w, h, {215, 215, 204}, {179, 179, 168}, {157, 157, 146});
        break;
    case DrawState::Hover:
        ThreeBands(out, w, h, {254, 254, 253}, {252, 252, 249}, {238, 237, 229}, {215, 210, 198}, 4);
        DrawRim(out, w, h, {232, 232, 221}, {216, 216, 205}, {206, 206, 195});
        break;
    case DrawState::Checked:
        out.Box(1, 1, w - 1, h - 1, qRgb(255, 255, 255));
        DrawRim(out, w, h, {203, 213, 214}, {152, 175, 190}, {122, 152, 175});
        break;
    default:
        break; // Normal and Focused show the host's colour only
    }
}
