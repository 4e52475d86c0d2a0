// SPDX-License-Identifier: MIT
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
// Zero means no override: perPixelX and perPixelY use these only when they are above 0, so any
// value of 0 or less falls back to the screen. Only setPerPixel sets them.
double s_overrideX = 0, s_overrideY = 0;

// A DPI of 0 or less gives 15, which is the 96 DPI factor. For example, 120 DPI gives 1440 / 120 =
// 12 twips per pixel.
double fromDpi(double dpi) { return dpi > 0 ? 1440.0 / dpi : 15.0; }
} // namespace

namespace Twips {
double perPixelX()
{
    if (s_overrideX > 0)
        return s_overrideX;
    const QScreen *s = QGuiApplication::primaryScreen();
    // With no primary screen, the factor for 96 DPI is used.
    return fromDpi(s ? s->logicalDotsPerInchX() : 96.0);
}

double perPixelY()
{
    if (s_overrideY > 0)
        return s_overrideY;
    const QScreen *s = QGuiApplication::primaryScreen();
    return fromDpi(s ? s->logicalDotsPerInchY() : 96.0);
}

void setPerPixel(double x, double y)
{
    s_overrideX = x;
    s_overrideY = y;
}

int roundHalfEven(double v) { return int(std::nearbyint(v)); } // default FE_TONEAREST: ties to even

// At 12 twips per pixel, 30 twips is 2.5 pixels and rounds to 2, while 90 twips is 7.5 and rounds
// to 8.
int toPixelsX(double twips) { return roundHalfEven(twips / perPixelX()); }
int toPixelsY(double twips) { return roundHalfEven(twips / perPixelY()); }
double fromPixelsX(int pixels) { return pixels * perPixelX(); }
double fromPixelsY(int pixels) { return pixels * perPixelY(); }

QRect toPixels(int left, int top, int width, int height)
{
    // Each value is rounded on its own, so the right edge can differ by a pixel from the rounded
    // sum of left and width.
    return {toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height)};
}

QSize toPixels(int width, int height) { return {toPixelsX(width), toPixelsY(height)}; }
} // namespace Twips
