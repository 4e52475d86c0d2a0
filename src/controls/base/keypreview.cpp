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

KeyPreview::KeySeen KeyPreview::seen(const QKeyEvent *event)
{
    return {event->type(),
            event->key(),
            int(event->modifiers()),
            event->nativeScanCode(),
            event->nativeVirtualKey(),
            event->timestamp()};
}

int KeyPreview::releasedKey(const QObject *window, const QObject *watched, const QEvent *event, int *shift)
{
    if (event->type() == QEvent::KeyPress) {
        m_havePreviewed = false;
        return 0;
    }
    if (event->type() != QEvent::KeyRelease)
        return 0;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const KeySeen now = seen(key);
    if (m_havePreviewed && now == m_previewed) {
        if (watched == window)
            m_havePreviewed = false;
        return 0;
    }
    // A release first seen at a control travels on to the window; one seen at the window
    // itself goes no further.
    m_havePreviewed = watched != window;
    m_previewed = now;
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
