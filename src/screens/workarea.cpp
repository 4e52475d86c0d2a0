// SPDX-License-Identifier: MIT
#include "workarea.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QRect s_override;
} // namespace

QRect GetWorkArea()
{
    // isNull, not isEmpty, decides: an override with zero width but some height still replaces the
    // screen's area.
    if (!s_override.isNull())
        return s_override;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void SetWorkAreaOverride(const QRect &area) { s_override = area; }
