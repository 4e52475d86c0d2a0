// SPDX-License-Identifier: MIT
#include "hook.h"

#include "controls/base/messagebox.h"

#include <QHash>
#include <QMouseEvent>
#include <QSet>

#include <cmath>
#include <syslog.h>

namespace {
// The two hashes are kept in step, widget to handle and handle to widget; leaveRequests holds the
// handles with a pending leave notice, and next only counts up, so a handle is never handed out
// twice.
struct WindowRegistry {
    QHash<QWidget *, WindowHandle> handles;
    QHash<WindowHandle, QPointer<QWidget>> widgets;
    QSet<WindowHandle> leaveRequests;
    WindowHandle next = 0x100;
};

// Never destroyed: widgets that outlive static destruction still report their end here.
WindowRegistry &Registry() {
    static auto *registry = new WindowRegistry;
    return *registry;
}

// Unlike WindowHandleOf this assigns nothing: a widget without a handle gives 0.
WindowHandle ExistingHandleOf(const QWidget *widget) {
    return Registry().handles.value(const_cast<QWidget *>(widget), 0);
}

// The log is opened on the first entry only; the text goes through "%s" so that a percent sign in
// it is printed, not read as a format.
void LogToSystem(const QString &entry) {
    static bool opened = false;
    if (!opened) {
        openlog("kestaro", LOG_PID, LOG_USER);
        opened = true;
    }
    syslog(LOG_ERR, "%s", entry.toUtf8().constData());
}

HookErrorLogSink &LogSink() {
    static HookErrorLogSink sink;
    return sink;
}
} // namespace

WindowHandle WindowHandleOf(QWidget *widget) {
    if (!widget)
        return 0;
    WindowRegistry &r = Registry();
    if (const WindowHandle known = r.handles.value(widget, 0))
        return known;
    const WindowHandle handle = r.next++;
    r.handles.insert(widget, handle);
    r.widgets.insert(handle, widget);
    // After destruction the captured pointer serves only as a hash key and is not dereferenced;
    // all three registry entries of the widget go.
    QObject::connect(widget, &QObject::destroyed, [widget, handle] {
        WindowRegistry &reg = Registry();
        reg.handles.remove(widget);
        reg.widgets.remove(handle);
        reg.leaveRequests.remove(handle);
    });
    return handle;
}

QWidget *WindowFromHandle(WindowHandle window) {
    // value() yields a null QPointer for an unknown handle, and a QPointer reads null once its
    // widget is destroyed, so both cases give nullptr.
    return Registry().widgets.value(window).data();
}

bool IsWindow(WindowHandle window) {
    return WindowFromHandle(window) != nullptr;
}

bool TrackMouseLeave(WindowHandle window) {
    if (!IsWindow(window))
        return false;
    // A set: asking again before the pointer leaves still yields a single notice.
    Registry().leaveRequests.insert(window);
    return true;
}

qint32 MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    qint32 state = 0;
    if (buttons.testFlag(Qt::LeftButton))
        state |= MK_LBUTTON;
    if (buttons.testFlag(Qt::RightButton))
        state |= MK_RBUTTON;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= MK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= MK_CONTROL;
    if (buttons.testFlag(Qt::MiddleButton))
        state |= MK_MBUTTON;
    if (buttons.testFlag(Qt::BackButton))
        state |= MK_XBUTTON1;
    if (buttons.testFlag(Qt::ForwardButton))
        state |= MK_XBUTTON2;
    return state;
}

qint32 MakeMouseLParam(int x, int y) {
    // Each coordinate is cut to 16 bits: x = -1, y = 2 gives 0x0002FFFF.
    return qint32(quint32(quint16(x)) | (quint32(quint16(y)) << 16));
}

qint32 LowWordSigned(qint32 value) {
    // Undoes MakeMouseLParam's low word with its sign: 0x0002FFFF gives -1.
    return qint16(quint16(quint32(value) & 0xFFFFu));
}

qint32 HighWord(qint32 value) {
    // The high word is sign-extended as well: 0xFFFF0000 gives -1.
    return qint16(quint16(quint32(value) >> 16));
}

bool TranslateEvent(QEvent *event, QWidget *widget, qint32 &message, qint32 &wParam, qint32 &lParam) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *me = static_cast<QMouseEvent *>(event);
        // Client coordinates are whole pixels; a fractional position lies in the pixel
        // that contains it.
        const int x = int(std::floor(me->position().x()));
        const int y = int(std::floor(me->position().y()));
        message = WM_MOUSEMOVE;
        wParam = MouseKeyState(me->buttons(), me->modifiers());
        lParam = MakeMouseLParam(x, y);
        return true;
    }
    case QEvent::Leave: {
        const WindowHandle window = ExistingHandleOf(widget);
        // QSet::remove reports whether the request was there, so an unrequested leave returns
        // false and reaches the widget in the usual way, while a requested one uses the request
        // up.
        if (!window || !Registry().leaveRequests.remove(window))
            return false;
        message = WM_MOUSELEAVE;
        wParam = 0;
        lParam = 0;
        return true;
    }
    default:
        return false;
    }
}

bool MessageTable::Watches(qint32 message) const {
    if (count == WATCH_ALL)
        return true;
    if (message == 0)
        return false; // 0 marks a free place, not a watched message
    // Only the first count places are read; the MAX_WATCHED bound guards against a count larger
    // than the array.
    for (qint32 i = 0; i < count && i < MAX_WATCHED; ++i)
        if (entries[size_t(i)] == message)
            return true;
    return false;
}

// Records hold weak copies of this pointer; they expire when the owner is destroyed.
HookOwner::HookOwner() : m_token(std::make_shared<int>(0)) {}

HookOwner::~HookOwner() = default;

// With HookCallbackCount 0 no ordinal passes the range check, so this default is not reached
// through CallOwner.
void HookOwner::HookCallback(int, bool, bool &, qint32 &, WindowHandle, qint32, qint32, qint32, qint32 &) {}

HookRecord::HookRecord(QWidget *widget, WindowHandle window, HookOwner *owner, int ordinal,
                       qint32 userValue)
    : QObject(widget) // goes with its window, should nothing remove it before
      ,
      m_window(window), m_widget(widget), m_owner(owner), m_ownerToken(owner->HookOwnerToken()),
      m_ordinal(ordinal), m_userValue(userValue) {}

// Events for other objects, and events TranslateEvent does not map, return false and are delivered
// by Qt as usual.
bool HookRecord::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_widget.data())
        return false;
    qint32 message = 0;
    qint32 wParam = 0;
    qint32 lParam = 0;
    if (!TranslateEvent(event, m_widget, message, wParam, lParam))
        return false;
    WindowProcedure(event, message, wParam, lParam);
    // The widget has had the event (or the owner kept it from it): Qt must not deliver it
    // a second time.
    return true;
}

qint32 HookRecord::WindowProcedure(QEvent *event, qint32 message, qint32 wParam, qint32 lParam) {
    // Callbacks or the widget's own event() may destroy this record (its widget going, or a
    // RemoveHook releasing it); self turns null then, and no member may be touched after that.
    const QPointer<HookRecord> self(this);
    bool handled = false;
    qint32 result = 0;
    ++m_active;

    if (m_before.Watches(message)) {
        CallOwner(true, handled, result, message, wParam, lParam);
        if (!self)
            return result;
        // Handled before: the widget's event() and the call after are both skipped.
        if (handled) {
            --m_active;
            if (m_removal && m_active == 0)
                Release();
            return result;
        }
    }

    // m_nesting counts only the event() call, so messages the handling sends to its own window,
    // which reenter here, are seen as nested.
    ++m_nesting;
    QObject *window = m_widget.data();
    result = window && window->event(event) ? 1 : 0;
    if (!self) // the window went, and its record with it
        return result;
    --m_nesting;

    // Once the outermost event() has returned with removal asked for, the call after is skipped
    // and the record goes as soon as nothing else is under way.
    if (m_nesting == 0 && m_removal) {
        --m_active;
        if (m_active == 0)
            Release();
        return result;
    }

    if (m_after.Watches(message)) {
        // The owner sees handled as false on entry to the call after as well.
        handled = false;
        CallOwner(false, handled, result, message, wParam, lParam);
        if (!self)
            return result;
    }

    --m_active;
    if (m_removal && m_active == 0)
        Release();
    return result;
}

void HookRecord::CallOwner(bool before, bool &handled, qint32 &result, qint32 message, qint32 wParam,
                           qint32 lParam) {
    // Only while the callback is still there: a gone owner is skipped, never called.
    if (m_ownerToken.expired() || m_ordinal < 1 || m_ordinal > m_owner->HookCallbackCount())
        return;
    m_owner->HookCallback(m_ordinal, before, handled, result, m_window, message, wParam, lParam, m_userValue);
}

void HookRecord::Release() {
    // m_widget may already be null when the widget went first.
    if (m_widget)
        m_widget->removeEventFilter(this);
    delete this;
}

void SetHookErrorLogSink(HookErrorLogSink sink) {
    // An empty function makes the sink test false, sending entries back to syslog.
    LogSink() = std::move(sink);
}

WindowHook::WindowHook(QString className) : m_className(std::move(className)) {}

WindowHook::~WindowHook() {
    UnhookAll();
}

bool WindowHook::InstallHook(WindowHandle window, qint32 userValue, int callbackOrdinal, HookOwner *owner) {
    const QString routine = QStringLiteral("InstallHook");
    QWidget *widget = WindowFromHandle(window);
    if (!widget) {
        ReportHookError(routine, QStringLiteral("Invalid window handle"));
        return false;
    }
    // Every window this process can name is its own, so the check of the owning process
    // that a system-wide handle needs has nothing to refuse here.
    if (!owner)
        owner = this;
    // An ordinal is valid only between 1 and the owner's callback count, counted back from the
    // last callback.
    if (callbackOrdinal < 1 || callbackOrdinal > owner->HookCallbackCount()) {
        ReportHookError(routine, QStringLiteral("Callback method not found"));
        return false;
    }
    // The map counts as started even when the install fails below.
    m_hasMap = true;
    if (EntryOf(window) != m_map.end()) {
        ReportHookError(routine, QStringLiteral("Window handle is already subclassed"));
        return false;
    }
    auto *record = new HookRecord(widget, window, owner, callbackOrdinal, userValue);
    m_map.push_back({KeyOf(window), record});
    // The filter goes on only after the entry is in the map, so the record is findable from its
    // first event.
    widget->installEventFilter(record);
    return true;
}

void WindowHook::AddWatchedMessage(WindowHandle window, qint32 message, int when) {
    // FindHookRecord sets m_current, on which AddHookMessage acts; an unknown window has already
    // been reported there.
    if (!FindHookRecord(window))
        return;
    if (when & HOOK_BEFORE)
        AddHookMessage(message, HookTable::Before);
    if (when & HOOK_AFTER)
        AddHookMessage(message, HookTable::After);
}

void WindowHook::AddHookMessage(qint32 message, HookTable table) {
    if (!m_current)
        return;
    MessageTable &t = m_current->Table(table);
    // WATCH_ALL is stored as a count of -1, which the overflow test lets through and the next
    // specific message turns back into a count of 0.
    if (message == WATCH_ALL) {
        t.count = WATCH_ALL;
        return;
    }
    if (t.count >= MAX_WATCHED) {
        ReportHookError(QStringLiteral("AddHookMessage"),
                        QStringLiteral("Message table overflow. Either increase the value of the "
                                       "constant MAX_WATCHED or use WATCH_ALL instead of specific "
                                       "message values"));
        return;
    }
    // A table that watched everything becomes a table of this one message.
    if (t.count < 0)
        t.count = 0;
    for (qint32 i = 0; i < t.count; ++i) {
        qint32 &entry = t.entries[size_t(i)];
        // A freed place is reused without raising the count: adding 9 to entries 5, 0, 7 gives 5,
        // 9, 7.
        if (entry == 0) {
            entry = message;
            return;
        }
        if (entry == message)
            return;
    }
    t.entries[size_t(t.count)] = message;
    ++t.count;
}

void WindowHook::RemoveHookMessage(qint32 message, HookTable table) {
    if (!m_current)
        return;
    MessageTable &t = m_current->Table(table);
    if (message == WATCH_ALL) {
        // Clearing the count is enough; entries past the count are not read.
        t.count = 0;
        return;
    }
    for (qint32 i = 0; i < t.count && i < MAX_WATCHED; ++i) {
        if (t.entries[size_t(i)] == message) {
            // The place is zeroed and the count kept, so AddHookMessage can fill it later.
            t.entries[size_t(i)] = 0;
            return;
        }
    }
    ReportHookError(QStringLiteral("RemoveHookMessage"), QStringLiteral("Message &H") +
                                                             QString::number(quint32(message), 16).toUpper() +
                                                             QStringLiteral(" not found in table"));
}

void WindowHook::RemoveHook(WindowHandle window) {
    if (!m_hasMap) {
        ReportHookError(QStringLiteral("RemoveHook"), QStringLiteral("Window handle isn't subclassed"));
        return;
    }
    HookRecord *record = FindHookRecord(window);
    if (record) {
        // Any nonzero m_removal means removal was asked for; both tables are then emptied through
        // m_current, set by the lookup just before, so no further owner calls happen.
        record->m_removal = -1;
        RemoveHookMessage(WATCH_ALL, HookTable::Before);
        RemoveHookMessage(WATCH_ALL, HookTable::After);
    }
    const auto it = EntryOf(window);
    if (it != m_map.end())
        m_map.erase(it);
    // With no call of the window's handling under way there is nothing to wait for; else
    // the record goes when the outermost call returns.
    if (record && record->m_active == 0)
        record->Release();
}

void WindowHook::UnhookAll() {
    if (!m_hasMap)
        return;
    // Records whose window has gone went with it.
    std::erase_if(m_map, [](const Entry &e) { return e.record.isNull(); });
    while (!m_map.empty()) {
        const WindowHandle window = m_map.back().record->Window();
        RemoveHook(window);
    }
    m_hasMap = false;
    m_current = nullptr;
}

HookRecord *WindowHook::FindHookRecord(WindowHandle window) {
    // Cleared first, so after a failed lookup the table methods find no record and do nothing.
    m_current = nullptr;
    if (!m_hasMap) {
        ReportHookError(QStringLiteral("FindHookRecord"), QStringLiteral("Subclassing hasn't been started"));
        return nullptr;
    }
    const auto it = EntryOf(window);
    if (it == m_map.end()) {
        ReportHookError(QStringLiteral("FindHookRecord"), QStringLiteral("Window handle isn't subclassed"));
        return nullptr;
    }
    m_current = it->record;
    return m_current.data();
}

void WindowHook::ReportHookError(const QString &routine, const QString &text) {
    const QString where = m_className + QLatin1Char('.') + routine;
    const QString entry = where + QStringLiteral(": ") + text;
    if (const HookErrorLogSink &sink = LogSink())
        sink(entry);
    else
        LogToSystem(entry);
    // The warning box is shown whichever sink took the entry.
    MessageBox::show(nullptr, text + QLatin1Char('.'), QStringLiteral("Error in ") + where,
                     QMessageBox::Warning, QMessageBox::Ok);
}

std::vector<WindowHook::Entry>::iterator WindowHook::EntryOf(WindowHandle window) {
    // Keys are "h" and the decimal handle: 256 gives "h256".
    const QString key = KeyOf(window);
    // A record that went with its window leaves no hook behind.
    std::erase_if(m_map, [](const Entry &e) { return e.record.isNull(); });
    return std::find_if(m_map.begin(), m_map.end(), [&](const Entry &e) { return e.key == key; });
}
