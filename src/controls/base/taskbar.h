// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Keeps a top-level window out of the taskbar. Every window of the program that is not
// listed there goes through this one function, first thing in its constructor.
//
// A window of its own (Qt::Window) becomes a tool window, which the window system keeps
// above the window that opened it and does not list in the taskbar; a dialog stays a
// dialog. On X11 the window also asks for the skip-taskbar state each time it is mapped,
// because a taskbar may list a tool window that has no owner (the main menu has none) and
// the window manager drops the state whenever the window is withdrawn.
//
// A window that the window manager minimises all the same (some put a minimise button on
// every title bar, and take the window's opener along) is listed in the taskbar as an
// ordinary window for as long as it is minimised, so that it can be brought back; restored,
// it leaves the taskbar again.
void KeepOutOfTaskbar(QWidget *window);
