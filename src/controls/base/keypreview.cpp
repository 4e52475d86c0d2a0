// SPDX-License-Identifier: MIT
#include "keypreview.h"

#include "virtualkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWidget>

KeyPreview::KeyPreview()
{
    m_wait.setSingleShot(true);
    m_wait.callOnTimeout([this] { flush(); });
}

KeyPreview::~KeyPreview()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(&m_interruptions);
}

void KeyPreview::install(QWidget *window)
{
    window->installEventFilter(window);
    for (QWidget *w : window->findChildren<QWidget *>())
        w->installEventFilter(window);
}

int KeyPreview::repeatIntervalMs()
{
    // Repeats come some 30 times a second; a hand cannot lift a key and strike it again that
    // fast, so nothing a person types is taken for a repeat.
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return qBound(10, rate > 0 ? 1000 / rate : 33, 50);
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

bool KeyPreview::follows(quint64 earlier, quint64 later)
{
    // No time stamp, no pairing by time.
    return earlier != 0 && later != 0 && later >= earlier && later - earlier <= quint64(repeatIntervalMs());
}

void KeyPreview::filter(const QObject *window, const QObject *watched, const QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        m_havePreviewed = false;
        pressed(static_cast<const QKeyEvent *>(event));
        return;
    }
    if (event->type() != QEvent::KeyRelease)
        return;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const KeySeen now = seen(key);
    if (m_havePreviewed && now == m_previewed) {
        if (watched == window)
            m_havePreviewed = false;
        return;
    }
    // A release first seen at a control travels on to the window; one seen at the window
    // itself goes no further.
    m_havePreviewed = watched != window;
    m_previewed = now;
    released(key);
}

void KeyPreview::pressed(const QKeyEvent *event)
{
    const int key = event->key();
    const bool repeat =
        event->isAutoRepeat() || (m_lastRelease.key == key && follows(m_lastRelease.timestamp, event->timestamp()));
    if (m_pending.active) {
        if (repeat && m_pending.key == key) {
            // The release was one half of a repeat: the key is still down.
            endHold();
            return;
        }
        flush();
    }
    if (!repeat)
        m_heldAfterActing.remove(key);
    else if (m_lastActed.timestamp != 0 && m_lastActed.key == key && m_lastRelease.key == key
             && m_lastActed.timestamp == m_lastRelease.timestamp)
        m_heldAfterActing.insert(key); // the release that acted was a repeat whose press came late
}

void KeyPreview::released(const QKeyEvent *event)
{
    if (m_pending.active)
        flush();
    m_lastRelease = {false, event->key(), 0, 0, event->timestamp()};
    // Qt saw the press that follows: a repeat.
    if (event->isAutoRepeat() || m_heldAfterActing.contains(event->key()))
        return;
    const int virtualKey = VirtualKeyFromQtKey(event->key(), event->modifiers());
    if (virtualKey == 0)
        return;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    const Release release{true, event->key(), virtualKey, shift, event->timestamp()};
    if (release.timestamp == 0) {
        act(release);
        return;
    }
    hold(release);
}

void KeyPreview::hold(const Release &release)
{
    m_pending = release;
    m_wait.start(repeatIntervalMs());
    QCoreApplication::instance()->installEventFilter(&m_interruptions);
}

void KeyPreview::endHold()
{
    m_pending.active = false;
    m_wait.stop();
    QCoreApplication::instance()->removeEventFilter(&m_interruptions);
}

void KeyPreview::flush()
{
    if (!m_pending.active) {
        m_wait.stop();
        return;
    }
    const Release release = m_pending;
    endHold();
    act(release);
}

bool KeyPreview::Interruptions::interrupts(const QObject *receiver, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::FocusAboutToChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::ApplicationStateChange:
        return true;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
        // Controls come and go inside a window as it works; a window coming or going is news.
        return receiver->isWindowType()
               || (receiver->isWidgetType() && static_cast<const QWidget *>(receiver)->isWindow());
    default:
        return false;
    }
}

bool KeyPreview::Interruptions::eventFilter(QObject *watched, QEvent *event)
{
    if (interrupts(watched, event))
        m_preview->flush();
    return false;
}

void KeyPreview::act(const Release &release)
{
    m_lastActed = release;
    if (m_handler)
        m_handler(release.virtualKey, release.shift);
}
