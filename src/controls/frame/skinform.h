// SPDX-License-Identifier: MIT
#pragma once

#include <QRegion>

class QWidget;
class UserControl1;

// Fits a framed window into its frame: the window's colour RGB(207,207,207), its caption
// (unless empty) and icon handed to the frame, the frame over the whole window, the content
// panel inside the frame's four margins, and the window cut to its rounded shape. Hosts
// call it when they load; a host that changes size calls it again to follow.
void SkinForm(QWidget *window, UserControl1 *frame, QWidget *panel);

// Puts a window frame on a host with the values every host stores for it: the margins
// (top 825, left 285, right 300, bottom 225 twips) and the frame's design extent. Create it
// before the content panel so the panel lies above it.
UserControl1 *CreateWindowFrame(QWidget *host, int scaleWidth, int scaleHeight);

// Cuts the window to a rounded rectangle of its size with 24 x 24-pixel corner ellipses.
// Shown at a device-pixel ratio other than 1, the window is cut in device pixels
// (WindowDeviceShape), so that its four corners mirror one another on the screen.
void RoundWindow(QWidget *window);
// The shape of a window that has its native window, at a device-pixel ratio other than 1:
// the rounded rectangle of the device pixels it shows (ShownDeviceSize) with corner
// ellipses of 24 x 24 pixels times the ratio. Empty at ratio 1 and before the window has
// its native window, where the logical shape is all there is.
QRegion WindowDeviceShape(const QWidget *window);

// The rounded shape of a window of the given outer size in twips: a rounded rectangle from
// (0, 0) to the size in pixels (rounded half to even) with 24 x 24-pixel corner ellipses.
QRegion RoundWindowRegion(double widthTwips, double heightTwips);
// A rounded rectangle from (0, 0) to (width, height) in pixels with corner ellipses of the
// given size, covering the pixels whose centres lie inside it.
QRegion RoundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight);
