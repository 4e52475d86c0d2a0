// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

// The sizes the window system gives a top-level window. Elsewhere than on X11 this does
// nothing: there the window system asks for no steps, and Qt reports every size.

// Lets the window manager size the window to any whole device pixel. Qt on X11, at a scale
// factor other than 1, asks the window manager for resize steps of one logical pixel in
// device pixels (two at 1.5, 1.75 and 2) also for a window that asks for no steps at all,
// so a window manager that honours them turns a one-pixel change into two and sizes the
// window in steps the program never wanted. Each time Qt writes the window's size hints
// the steps are taken out again, as long as the window itself asks for none (an empty
// QWidget::sizeIncrement and baseSize).
//
// Calls `resized` after every change of the window's size that the window system reports,
// once Qt has taken it in: also a change of device pixels only, for which Qt sends no
// resize event and the window system no expose (a window made a device pixel smaller that
// keeps its logical size).
void FollowNativeSize(QWidget *window, std::function<void()> resized);
