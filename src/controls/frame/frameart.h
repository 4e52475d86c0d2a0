// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

// The window frame's artwork: title bar pieces, edges, corners, the default title icon and
// the normal, hover and pressed looks of the minimise, maximise and close buttons.
//
// Each picture is designed for a 96-DPI screen (15 twips a pixel), where it has its design
// size in pixels. On a finer screen, or on a screen that Qt scales, the frame draws each
// piece again at its size in device pixels rather than stretching the design picture, so
// the outline, the colour lines and the glyphs stay sharp. At a scale of 1 the drawing is
// the design picture, pixel for pixel.
namespace FrameArt {
enum class Piece {
    TitleLeft,
    TitleMiddle,
    TitleRight,
    EdgeLeft,
    EdgeRight,
    EdgeBottom,
    CornerBottomLeft,
    CornerBottomRight,
    TitleIcon,
    MinimiseNormal,
    MinimiseHover,
    MinimisePressed,
    MaximiseNormal,
    MaximiseHover,
    MaximisePressed,
    CloseNormal,
    CloseHover,
    ClosePressed,
};

// The frame's dark outline, the outermost line of the window.
inline const QColor Outline(58, 98, 166);

// Twips a design pixel stands for.
constexpr double DesignTwipsPerPixel = 15;

QSize designSize(Piece piece);
// The design picture: the same picture object at every call.
QPixmap picture(Piece piece);

// The width in device pixels of the frame's one-pixel lines at the given scale (device
// pixels per design pixel): a whole number of pixels, never below one.
int lineWidth(double scale);

// The piece drawn at `size` device pixels for `scale` device pixels per design pixel.
// For the corners, `borders` gives the thickness in device pixels of the side edge
// (width) and the bottom edge (height) they join, so the lines run on without a step;
// empty means the scaled design thickness. The stretched pieces (title middle, edges)
// are uniform along their length: a strip of any length may be asked for and stretched.
// Results are cached.
QImage draw(Piece piece, QSize size, double scale, QSize borders = {});
} // namespace FrameArt
