// SPDX-License-Identifier: MIT
#include "busycursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void BusyCursor::release()
{
    if (!m_active)
        return;
    // Cleared first, so the destructor after an early release() pops no other scope's cursor.
    m_active = false;
    QGuiApplication::restoreOverrideCursor();
}
