// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QEvent;

// A drawn button learns that the pointer enters and leaves it from two messages of its own
// window, which it sees after the window has handled them itself. Qt has no window
// procedures, so the "window procedure" here is the hooked widget's own event handling:
// a hook record is an event filter on the widget that turns the widget's mouse-move and
// (requested) leave events into WM_MOUSEMOVE and WM_MOUSELEAVE, runs the widget's own
// event() in between the owner's calls before and after, and so knows its record without
// any lookup per message. Nothing is allocated per message.

// Windows are named by 32-bit handles. A handle is handed out once per widget and never
// reused, so the handle of a destroyed widget stays invalid instead of naming another one.
using WindowHandle = quint32;
WindowHandle WindowHandleOf(QWidget *widget);   // 0 for none
QWidget *WindowFromHandle(WindowHandle window); // nullptr once the widget is gone
bool IsWindow(WindowHandle window);

// Asks that the window be told once, by WM_MOUSELEAVE, when the pointer next leaves it.
// One request gives at most one notice; false when the handle names no window.
bool TrackMouseLeave(WindowHandle window);

inline constexpr qint32 WM_MOUSEMOVE = 0x0200;
inline constexpr qint32 WM_MOUSELEAVE = 0x02A3;

// The key-state word of a mouse message.
inline constexpr qint32 MK_LBUTTON = 0x0001;
inline constexpr qint32 MK_RBUTTON = 0x0002;
inline constexpr qint32 MK_SHIFT = 0x0004;
inline constexpr qint32 MK_CONTROL = 0x0008;
inline constexpr qint32 MK_MBUTTON = 0x0010;
inline constexpr qint32 MK_XBUTTON1 = 0x0020;
inline constexpr qint32 MK_XBUTTON2 = 0x0040;

qint32 MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// x in the low word, y in the high word, each as a 16-bit two's-complement value.
qint32 MakeMouseLParam(int x, int y);
qint32 LowWordSigned(qint32 value);
qint32 HighWord(qint32 value);

// The message a hooked widget's event stands for, with its wParam and lParam; false for an
// event that is no message of the window. A leave event counts only while a leave notice
// has been asked for, and using it up here is what makes a request good for one notice.
bool TranslateEvent(QEvent *event, QWidget *widget, qint32 &message, qint32 &wParam, qint32 &lParam);

inline constexpr int MAX_WATCHED = 32;
inline constexpr qint32 WATCH_ALL = -1;

// count 0: nothing watched; WATCH_ALL: everything; 1..MAX_WATCHED: entries 1..count, where
// 0 marks a place that a removal freed.
struct MessageTable {
    qint32 count = 0;
    std::array<qint32, MAX_WATCHED> entries{};

    bool Watches(qint32 message) const;
};

enum class HookTable { Before, After };
// Bits of AddWatchedMessage's `when`.
inline constexpr int HOOK_BEFORE = 1;
inline constexpr int HOOK_AFTER = 2;

// An object that receives hooked messages. Its callbacks are counted back from the last:
// ordinal 1 names the last one, 2 the one before it, and so on.
class HookOwner {
public:
    HookOwner();
    virtual ~HookOwner();
    Q_DISABLE_COPY_MOVE(HookOwner)

    virtual int HookCallbackCount() const { return 0; }
    // `handled` is false on entry; set in the call before, it keeps the message from the
    // window and from the call after. `result` is what the window's handling returns.
    virtual void HookCallback(int ordinal, bool before, bool &handled, qint32 &result, WindowHandle window,
                              qint32 message, qint32 wParam, qint32 lParam, qint32 &userValue);

    // Expires when the owner goes, so that a record never calls into a destroyed owner.
    std::weak_ptr<void> HookOwnerToken() const { return m_token; }

private:
    std::shared_ptr<int> m_token;
};

// One hooked window. It releases itself once its removal has been asked for and no call of
// the window's own handling is under way (the handling may send messages to its own window,
// which pass through here again); it also goes with its window.
class HookRecord final : public QObject {
public:
    qint32 NestingCount() const { return m_nesting; }
    bool RemovalRequested() const { return m_removal != 0; }
    WindowHandle Window() const { return m_window; }
    const MessageTable &BeforeTable() const { return m_before; }
    const MessageTable &AfterTable() const { return m_after; }
    MessageTable &Table(HookTable which) { return which == HookTable::Before ? m_before : m_after; }
    qint32 UserValue() const { return m_userValue; }

    // The hooked window's message handling for one event: the call before, the widget's
    // own event(), the call after. Returns the result handed back for the message.
    qint32 WindowProcedure(QEvent *event, qint32 message, qint32 wParam, qint32 lParam);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class WindowHook;
    HookRecord(QWidget *widget, WindowHandle window, HookOwner *owner, int ordinal, qint32 userValue);
    void CallOwner(bool before, bool &handled, qint32 &result, qint32 message, qint32 wParam, qint32 lParam);
    void Release();

    qint32 m_nesting = 0;
    qint32 m_active = 0; // calls of WindowProcedure under way, callbacks included
    qint32 m_removal = 0;
    WindowHandle m_window = 0;
    QPointer<QWidget> m_widget;
    HookOwner *m_owner = nullptr;
    std::weak_ptr<void> m_ownerToken;
    int m_ordinal = 0;
    MessageTable m_before;
    MessageTable m_after;
    qint32 m_userValue = 0;
};

// Where the hook's error entries go; by default the system log (syslog, as errors).
using HookErrorLogSink = std::function<void(const QString &entry)>;
void SetHookErrorLogSink(HookErrorLogSink sink); // empty: back to the system log

// The hook facility, run by the object that hooks windows (the drawn button hooks its own).
// Errors are reported, never thrown: an entry "Class.Routine: text" in the system log and a
// warning box titled "Error in Class.Routine".
class WindowHook : public HookOwner {
public:
    explicit WindowHook(QString className);
    ~WindowHook() override;

    // owner nullptr: the hooking object itself.
    bool InstallHook(WindowHandle window, qint32 userValue, int callbackOrdinal, HookOwner *owner = nullptr);
    // when: HOOK_BEFORE and/or HOOK_AFTER.
    void AddWatchedMessage(WindowHandle window, qint32 message, int when);
    // Act on the record that FindHookRecord found last.
    void AddHookMessage(qint32 message, HookTable table);
    void RemoveHookMessage(qint32 message, HookTable table);
    void RemoveHook(WindowHandle window);
    void UnhookAll();
    HookRecord *FindHookRecord(WindowHandle window);
    void ReportHookError(const QString &routine, const QString &text);

    bool HasHookMap() const { return m_hasMap; }

private:
    struct Entry {
        QString key;
        QPointer<HookRecord> record;
    };
    static QString KeyOf(WindowHandle window) { return QLatin1Char('h') + QString::number(window); }
    std::vector<Entry>::iterator EntryOf(WindowHandle window);

    QString m_className;
    bool m_hasMap = false;
    std::vector<Entry> m_map; // in the order of the installs
    QPointer<HookRecord> m_current;
};
