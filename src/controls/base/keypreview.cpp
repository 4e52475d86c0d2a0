// SPDX-License-Identifier: MIT
#include "keypreview.h"

#include "virtualkeys.h"

#include <QKeyEvent>
#include <QWidget>

void KeyPreview::install(QWidget *window)
{
    window->installEventFilter(window);
    for (QWidget *w : window->findChildren<QWidget *>())
        w->installEventFilter(window);
}

int KeyPreview::releasedKey(const QObject *window, const QObject *watched, const QEvent *event, int *shift)
{
    if (event->type() == QEvent::KeyPress) {
        m_previewed = nullptr;
        return 0;
    }
    if (event->type() != QEvent::KeyRelease)
        return 0;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key == m_previewed) {
        if (watched == window)
            m_previewed = nullptr;
        return 0;
    }
    m_previewed = watched == window ? nullptr : key;
    if (key->isAutoRepeat())
        return 0;
    if (shift) {
        *shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            *shift |= 1;
        if (key->modifiers() & Qt::ControlModifier)
            *shift |= 2;
        if (key->modifiers() & Qt::AltModifier)
            *shift |= 4;
    }
    return VirtualKeyFromQtKey(key->key(), key->modifiers());
}
