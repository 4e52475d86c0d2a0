// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// Key preview for a window: the window sees every released key before the control that
// has the focus. The window filters its own events and its children's; a release that a
// control does not take travels up through its parents, so the same event must be acted
// on only where it is first seen.
class KeyPreview final {
public:
    // Filters the window and every child it has now.
    static void install(QWidget *window);

    // Call from the window's event filter with every event it sees. Yields the Windows
    // virtual-key code of a released key the first time its release is seen, else 0 (also
    // for auto-repeats and keys without a code); *shift gets the shift state
    // (1 Shift, 2 Ctrl, 4 Alt).
    int releasedKey(const QObject *window, const QObject *watched, const QEvent *event, int *shift = nullptr);

private:
    // What tells one key event from another, kept by value: the release being passed up
    // from a control to the window is the same event, seen again.
    struct KeySeen {
        int type = 0;
        int key = 0;
        int modifiers = 0;
        quint32 scanCode = 0;
        quint32 virtualKey = 0;
        quint64 timestamp = 0;
        bool operator==(const KeySeen &) const = default;
    };
    static KeySeen seen(const QKeyEvent *event);

    bool m_havePreviewed = false;
    KeySeen m_previewed;
};
