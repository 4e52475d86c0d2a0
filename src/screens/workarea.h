// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// The desktop work area in pixels (the primary screen less its task bars), by which the
// exam window sizes itself. An empty rectangle when there is no screen.
QRect GetWorkArea();

// Tests and layout checks put a work area of their choice in place; a null rectangle
// returns to the screen's.
void SetWorkAreaOverride(const QRect &area);
