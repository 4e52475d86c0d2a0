// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

class QWidget;

// Device pixels at a device-pixel ratio other than 1. Qt maps each edge of a widget to the
// nearest device pixel on its own (halves up), so at a fractional ratio a widget's size in
// device pixels depends on where in its window it lies; and a window shows as many device
// pixels as the window system gave it, which need not be its logical size times the ratio.

// The device pixels a widget covers in its window; `windowPos` is its place in the window
// (137 pixels at 1.5 are 205 device pixels from x = 11 and 206 from x = 10).
QRect DeviceRectInWindow(QPoint windowPos, QSize logical, qreal ratio);

// The smallest region of whole logical pixels that holds every pixel of a device region: a
// widget's mask is logical, so a shape is cut there only as finely as the logical grid
// allows. `shift` is how far the device region's origin lies from the widget's origin times
// the ratio (under half a device pixel either way).
QRegion LogicalCover(const QRegion &device, qreal ratio, QPointF shift = {});

// How many device pixels of a shown top-level window reach the screen: those painted for it
// (its logical size times the ratio, rounded as Qt sizes the backing store) within the size
// the window system gave the window. At ratio 1, and for a window without its native
// window, simply its size times the ratio.
QSize ShownDeviceSize(const QWidget *window);

// Whether the window has its native window, the one the window system shows.
bool HasNativeWindow(const QWidget *window);
// Cuts a window that has its native window to a shape given in device pixels, finer than
// its logical mask (QWidget::setMask) can cut it. Qt hands the logical mask down again
// when it creates the native window anew.
void SetDeviceMask(QWidget *window, const QRegion &device);
