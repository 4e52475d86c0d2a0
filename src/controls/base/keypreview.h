// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtGlobal>

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// Key preview for a window: the window sees every released key before the control that
// has the focus, and a key acts once per press of the key on the keyboard.
//
// The window filters its own events and its children's; a release that a control does not
// take travels up through its parents, so the same event must be acted on only where it is
// first seen.
//
// A key held down repeats. Where the window system reports each repeat as a release and a
// press (X servers without detectable auto-repeat, Xvfb, many remote-desktop servers), Qt
// flags only those pairs whose press it had already received as auto-repeats. So a release
// that carries a time stamp waits a moment: a press of the same key at the same time, or
// within the repeat interval, shows it to be a repeat, and it does not act. Only the
// release that no such press follows acts. Should a repeat's press come late (the program
// was busy) after its release has acted, the rest of that hold is a repeat too. A release
// without a time stamp (one a program made) cannot be paired by time and acts at once.
//
// The wait is only for that press. Whatever the user does next anywhere in the program
// comes after the key: a mouse press, a change of focus, a window activated, deactivated,
// shown, hidden or closed lets a waiting release act at once, before that event is
// delivered, so the key acts on what it was meant for and the click on what it hits.
// Other events say nothing: a repeat's press of a remote desktop may follow its release by
// some milliseconds with pointer motion or a clock tick in between.
class KeyPreview final {
    Q_DISABLE_COPY_MOVE(KeyPreview)
public:
    // Gets the Windows virtual-key code of a released key and its shift state (1 Shift,
    // 2 Ctrl, 4 Alt).
    using Handler = std::function<void(int virtualKey, int shift)>;

    KeyPreview();
    ~KeyPreview();

    // Filters the window and every child it has now.
    static void install(QWidget *window);

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Call from the window's event filter with every event it sees. The handler runs for a
    // released key once it is known to be no repeat: at once, when the press that follows
    // shows it, at anything the user does next (see above), or after repeatIntervalMs().
    void filter(const QObject *window, const QObject *watched, const QEvent *event);

    // A release still waiting to learn whether a press of its key follows it.
    bool hasPending() const { return m_pending.active; }
    // Acts on that release now.
    void flush();

    // How close a press must follow a release of the same key, by their time stamps, to
    // make the pair a repeat; also how long a release waits for that press.
    static int repeatIntervalMs();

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

    struct Release {
        bool active = false;
        int key = 0; // Qt's key code: a release and the press after it are matched by it
        int virtualKey = 0;
        int shift = 0;
        quint64 timestamp = 0;
    };

    // Watches the whole program's events while a release waits.
    class Interruptions final : public QObject {
    public:
        explicit Interruptions(KeyPreview *preview) : m_preview(preview) {}
        // Whether the event, sent to the object, is something the user did after the key.
        static bool interrupts(const QObject *receiver, const QEvent *event);

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        KeyPreview *m_preview;
    };

    void pressed(const QKeyEvent *event);
    void released(const QKeyEvent *event);
    void hold(const Release &release);
    void endHold();
    void act(const Release &release);
    static bool follows(quint64 earlier, quint64 later);

    Handler m_handler;
    bool m_havePreviewed = false;
    KeySeen m_previewed;
    Release m_pending;
    Release m_lastActed;
    Release m_lastRelease; // the latest release seen, whether it acted or not
    QSet<int> m_heldAfterActing; // keys whose hold has acted already, until pressed anew
    QTimer m_wait;
    Interruptions m_interruptions{this};
};
