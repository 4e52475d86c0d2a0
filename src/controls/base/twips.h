// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window geometry is given in twips (1/1440 inch). The screen's logical DPI decides how
// many twips make a pixel: 15 at 96 DPI, 12 at 120 DPI. Conversions round halves to even.
namespace Twips {
// Twips per pixel of the primary screen (or the value set for tests).
double perPixelX();
double perPixelY();
// Overrides the factors (tests and layout checks); 0 returns to the screen's.
void setPerPixel(double x, double y);

int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);
QRect toPixels(int left, int top, int width, int height);
QSize toPixels(int width, int height);

// Whole numbers from fractions: nearest, halves to the even neighbour.
int roundHalfEven(double v);
} // namespace Twips
