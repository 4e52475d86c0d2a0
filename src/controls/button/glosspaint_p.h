// SPDX-License-Identifier: MIT
#pragma once

#include "controls/button/glosspaint.h"

#include <QImage>

#include <algorithm>
#include <cmath>

// Direct scanline access to the painter's canvas. The faces are computed pixel by pixel, so
// they are written straight into the image memory; every write is clipped to the canvas,
// because the control's size and the canvas need not agree between reshapes.
namespace GlossCanvas {

// &H00BBGGRR to the canvas's 0xAARRGGBB.
inline QRgb ToQRgb(OleColor plain) {
    return 0xFF000000u | ((plain & 0xFFu) << 16) | (plain & 0xFF00u) | ((plain >> 16) & 0xFFu);
}

// Gradient from c1 to c2 with factor t, each channel t * c2 + c1 - t * c1 in double
// precision in exactly that order, rounded half to even.
inline int GradientChannel(int c1, int c2, double t) {
    const double v = t * c2 + c1 - t * c1;
    return std::clamp(int(std::nearbyint(v)), 0, 255);
}

inline QRgb Gradient(int r1, int g1, int b1, int r2, int g2, int b2, double t) {
    return qRgb(GradientChannel(r1, r2, t), GradientChannel(g1, g2, t), GradientChannel(b1, b2, t));
}

class Writer {
public:
    explicit Writer(QImage &image) : m_width(image.width()), m_height(image.height()) {
        if (!image.isNull()) {
            m_bits = image.bits(); // detaches once from a published copy
            m_stride = image.bytesPerLine();
        }
    }

    QRgb *Line(int y) const { return reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride); }
    bool Contains(int x, int y) const {
        return m_bits && unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height);
    }

    void Point(int x, int y, QRgb c) const {
        if (Contains(x, y))
            Line(y)[x] = c;
    }

    // Pixels (x1, y) to (x2, y), both ends included.
    void Row(int y, int x1, int x2, QRgb c) const {
        if (!m_bits || unsigned(y) >= unsigned(m_height))
            return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, m_width - 1);
        if (x1 > x2)
            return;
        std::fill(Line(y) + x1, Line(y) + x2 + 1, c);
    }

    // Pixels (x, y1) to (x, y2), both ends included.
    void Column(int x, int y1, int y2, QRgb c) const {
        for (int y = std::max(y1, 0); y <= std::min(y2, m_height - 1); ++y)
            Point(x, y, c);
    }

    // The box (x1, y1) to (x2, y2), both corners included.
    void Box(int x1, int y1, int x2, int y2, QRgb c) const {
        for (int y = y1; y <= y2; ++y)
            Row(y, x1, x2, c);
    }

private:
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width;
    int m_height;
};

} // namespace GlossCanvas
