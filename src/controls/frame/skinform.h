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
void RoundWindow(QWidget *window);

// The rounded shape of a window of the given outer size in twips: a rounded rectangle from
// (0, 0) to the size in pixels (rounded half to even) with 24 x 24-pixel corner ellipses.
QRegion RoundWindowRegion(double widthTwips, double heightTwips);
// A rounded rectangle from (0, 0) to (width, height) in pixels with corner ellipses of the
// given size, covering the pixels whose centres lie inside it.
QRegion RoundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight);
