// SPDX-License-Identifier: MIT
// The rounded outline of the glossy styles: point tests and the window region built from
// them one row at a time.
#include "controls/button/glosspaint.h"

#include <QRect>

#include <cmath>
#include <cstdlib>

bool IsInCornerCircle(qint32 p, qint32 q, qint32 radius) {
    const double a = std::nearbyint(double(radius) * radius - double(p) * p);
    if (a < 0)
        return false;
    return std::abs(q - radius) < std::nearbyint(std::sqrt(a));
}

bool IsInRoundedRect(qint32 x, qint32 y, qint32 left, qint32 top, qint32 width, qint32 height,
                     qint32 radius) {
    const qint32 dx = x - left;
    const qint32 dy = y - top;
    const qint32 r = radius;
    const qint32 W = width;
    const qint32 H = height;
    if (r < dx && dx < W - r && r < dy && dy < H - r)
        return true;
    if (dx < r && dy <= r)
        return IsInCornerCircle(dx - r, dy, r);
    if (dx > W - r && dy <= r)
        return IsInCornerCircle(dx - W + r, dy, r);
    if (dy >= H - r && dx < r)
        return IsInCornerCircle(dx - r, dy - H + 2 * r, r);
    if (dx > W - r && dy >= H - r)
        return IsInCornerCircle(dx - W + r, dy - H + 2 * r, r);
    return 0 < dx && dx < W && 0 < dy && dy < H;
}

void XorRectIntoRegion(QRegion &region, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    const QRect rect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    if (rect.isEmpty())
        return;
    region = region.xored(QRegion(rect));
}

QSize DeviceSize(QSize logical, qreal ratio) {
    if (ratio == 1.0)
        return logical;
    return QSize(int(std::nearbyint(logical.width() * ratio)), int(std::nearbyint(logical.height() * ratio)));
}

void GlossPainter::BuildRoundedRegion(qint32 w, qint32 h, qint32 radius) {
    m_look.CornerRadius = radius;
    QRegion region;
    if (w > 0 && h > 0)
        region = QRegion(0, 0, w, h);

    // The outside points of a row form one run from x = 0; each new row cuts the previous
    // row's run and its mirror, so the region costs two toggles per row.
    qint32 lastX = 0;
    qint32 lastY = 0;
    for (qint32 y = 0; y <= h; ++y) {
        for (qint32 x = 0; x <= w / 2; ++x) {
            if (IsInRoundedRect(x, y, 0, 0, w, h, radius))
                continue;
            if (y != lastY) {
                XorRectIntoRegion(region, w - lastX, lastY, w - x, y);
                // Where the run reaches the middle column the left cut stops one short,
                // so that the two cuts never toggle the same pixels back.
                if (2 * lastX != w)
                    ++lastX;
                XorRectIntoRegion(region, x, y, lastX, lastY);
            }
            lastX = x;
            lastY = y;
        }
    }

    m_region = region;
    if (m_onRegion)
        m_onRegion(m_region);
}
