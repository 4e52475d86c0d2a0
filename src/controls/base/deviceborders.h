// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <functional>

class QPainter;
class QWidget;

// Borders on whole device pixels. At a device-pixel ratio other than 1, a one-pixel line that
// a widget paints along its edge in logical pixels lands where the logical edge falls: on the
// device pixel before the widget's first one when the widget begins past the middle of a device
// pixel (outside the widget, so clipped away), and on the first device pixel of the widget's
// last logical pixel, which above ratio 1 is not the widget's last device pixel (and lies under
// the widget's content where that reaches further). Painted on device pixels, the line lies on
// the outermost pixels the widget covers.

// Runs `paint` with the painter drawing one unit to one device pixel, handing it the device
// pixels `logical` covers (each edge rounded to the nearest device pixel, halves up, as Qt maps
// a widget's edges). Where the painter maps one unit to one pixel already, `paint` gets
// `logical` and the painter as they are.
void PaintOnDevicePixels(QPainter *painter, const QRect &logical,
                         const std::function<void(const QRect &)> &paint);

// Has the style draw the border of the framed text boxes and grids in `window` (the window
// itself included) on their outermost device pixels, as it draws it at ratio 1 on their outermost
// pixels. Drop-down boxes keep the style's own drawing.
void UseDevicePixelBorders(QWidget *window);
