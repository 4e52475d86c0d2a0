// SPDX-License-Identifier: MIT
#include "devicepixels.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <cmath>

QRect DeviceRectInWindow(QPoint windowPos, QSize logical, qreal ratio)
{
    // At ratio 1 logical and device pixels coincide, so there is nothing to round.
    if (ratio == 1.0)
        return QRect(windowPos, logical);
    const QPointF from = QPointF(windowPos) * ratio;
    const QPointF to = QPointF(windowPos + QPoint(logical.width(), logical.height())) * ratio;
    const QPoint topLeft(qRound(from.x()), qRound(from.y()));
    // The rounded far edge is exclusive, while QRect's bottom-right corner is inclusive, hence the
    // one taken off.
    return QRect(topLeft, QPoint(qRound(to.x()), qRound(to.y())) - QPoint(1, 1));
}

QRegion LogicalCover(const QRegion &device, qreal ratio, QPointF shift)
{
    if (ratio == 1.0)
        return device;
    QRegion cover;
    for (const QRect &r : device) {
        // Start edges are floored and exclusive end edges ceiled: device x 3..4 at 1.5 with no
        // shift gives floor(3/1.5) = 2 and ceil(5/1.5) = 4, so logical 2..3, which covers device
        // 3..5 and holds 3..4.
        const int left = int(std::floor((r.left() + shift.x()) / ratio));
        const int top = int(std::floor((r.top() + shift.y()) / ratio));
        const int right = int(std::ceil((r.right() + 1 + shift.x()) / ratio));
        const int bottom = int(std::ceil((r.bottom() + 1 + shift.y()) / ratio));
        cover += QRect(left, top, right - left, bottom - top);
    }
    return cover;
}

QSize ShownDeviceSize(const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    // QSize times qreal rounds each side to the nearest integer.
    const QSize painted = window->size() * ratio;
    // A hidden window, or one without its native window, has no platform geometry to bound the
    // painted size.
    if (ratio == 1.0 || !window->isVisible() || !HasNativeWindow(window))
        return painted;
    // The platform window knows the size the window system settled on; Qt reports the
    // logical size rounded from it, which hides a device pixel more or less.
    return painted.boundedTo(window->windowHandle()->handle()->geometry().size());
}

bool HasNativeWindow(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // Both the QWindow and its platform window must exist.
    return handle && handle->handle();
}

void SetDeviceMask(QWidget *window, const QRegion &device)
{
    // With either handle missing nothing happens, and the mask is not kept for later.
    if (QWindow *handle = window->windowHandle())
        if (QPlatformWindow *native = handle->handle())
            native->setMask(device);
}
