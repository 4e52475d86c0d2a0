// SPDX-License-Identifier: MIT
#include "controls/base/messagebox.h"
#include "controls/button/hook.h"

#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// One callback invocation as seen by Hooker: which phase it was in, the message and its two
// parameters, and resultIn, the result as the callback received it before any change of its own.
struct Call {
    bool before;
    qint32 message;
    qint32 wParam;
    qint32 lParam;
    qint32 resultIn;
};

// Everything that happened, in order: owner calls and the widget's own handling.
QStringList g_trace;

// A hooking object with the drawn button's class name and a configurable callback.
class Hooker : public WindowHook {
public:
    // With the default count of 1, ordinal 1 is the only valid one, so errorReports expects
    // InstallHook to refuse ordinals 0 and 2.
    explicit Hooker(int callbackCount = 1)
        : WindowHook(QStringLiteral("GlossButton")), m_count(callbackCount) {}
    int HookCallbackCount() const override { return m_count; }
    // Each call is logged before the result is touched, traced as "before" or "after", counted
    // into userValue and only then optionally handled or rewritten, so tests can see both the
    // incoming and the outgoing result.
    void HookCallback(int ordinal, bool before, bool &handled, qint32 &result, WindowHandle, qint32 message,
                      qint32 wParam, qint32 lParam, qint32 &userValue) override {
        calls.push_back({before, message, wParam, lParam, result});
        ordinals.push_back(ordinal);
        g_trace << (before ? QStringLiteral("before") : QStringLiteral("after"));
        // secondInstallKeepsFirstHook reads UserValue() as 1 after one move, which shows the value
        // the first install started with (0) plus one call.
        userValue += 1;
        // Handling ahead with result 42 makes the record skip the widget's handling and the
        // after-call; callOrder then expects WindowProcedure to return 42.
        if (before && handleBefore) {
            handled = true;
            result = 42;
        }
        // Replacing the result with 7 after the widget ran is what afterCallSeesAndReplacesResult
        // expects WindowProcedure to return.
        if (!before && replaceAfter)
            result = 7;
        // onCall runs last, once the result is settled, so a test can unhook from inside a
        // callback, as removalFromCallback does.
        if (onCall)
            onCall(before, message);
    }

    // Every call in arrival order; tests count them and check messages, parameters and incoming
    // results.
    QVector<Call> calls;
    // The ordinal passed to each call, checked by callbackOrdinalCountsFromLast.
    QVector<int> ordinals;
    bool handleBefore = false;
    bool replaceAfter = false;
    std::function<void(bool, qint32)> onCall;

private:
    // Returned by HookCallbackCount, which InstallHook checks the requested ordinal against.
    int m_count;
};

// Windows always see WM_MOUSEMOVE; a Qt widget sees moves without a held button only
// while it tracks the mouse.
class Target : public QWidget {
public:
    Target() { setMouseTracking(true); }
    // Counts the widget's own move handling, so tests can confirm moves still arrive after hooks
    // are removed or their owner is gone.
    int moves = 0;
    std::function<void(QMouseEvent *)> onMove;

protected:
    void mouseMoveEvent(QMouseEvent *e) override {
        ++moves;
        // Marks the widget's own handling in g_trace, between any "before" and "after" entries.
        g_trace << QStringLiteral("own");
        // onMove lets a test act inside the widget's handling, such as removing the hook and
        // sending a nested move.
        if (onMove)
            onMove(e);
    }
};

// Builds a move that no button triggered, carrying the given held buttons and modifiers, with the
// global position taken from mapToGlobal. sendEvent delivers it synchronously, so the hook has run
// by the time this returns.
void SendMove(QWidget *w, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent me(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, modifiers);
    QCoreApplication::sendEvent(w, &me);
}

// A bare Leave event; it reaches the hook as WM_MOUSELEAVE only after TrackMouseLeave was asked
// for that window.
void SendLeave(QWidget *w) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

// Copies the first count entries, free places (0) included; a count of 0 or the WATCH_ALL count of
// -1 skips the loop and gives an empty vector.
QVector<qint32> Entries(const MessageTable &t) {
    QVector<qint32> v;
    for (qint32 i = 0; i < t.count; ++i)
        v << t.entries[size_t(i)];
    return v;
}
} // namespace

class TestHook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tableRules_data();
    void tableRules();
    void tableOverflow();
    void removeMissingMessage();
    void errorReports_data();
    void errorReports();
    void secondInstallKeepsFirstHook();
    void callOrder_data();
    void callOrder();
    void afterCallSeesAndReplacesResult();
    void watchAllSeesEveryMessage();
    void mouseMoveParameters_data();
    void mouseMoveParameters();
    void leaveOnlyWhenRequested();
    void callbackOrdinalCountsFromLast();
    void removalWhileHandling();
    void removalFromCallback();
    void unhookAllRemovesEveryHook();
    void recordGoesWithWindow();
    void goneOwnerIsNotCalled();

private:
    // Error log entries, each suffixed by the number of message boxes already shown when it was
    // written.
    QStringList m_log;
};

// In scripted mode boxes are collected in MessageBox::shown() for the tests to read. The " #n"
// suffix records the order: the first error of a test logs "#0", so its entry was written before
// its box appeared.
void TestHook::initTestCase() {
    MessageBox::setScripted(true);
    SetHookErrorLogSink([this](const QString &entry) {
        // Remember how many boxes were up when the entry was written: the entry comes first.
        m_log << entry + QStringLiteral(" #") + QString::number(MessageBox::shown().size());
    });
}

// Per-test reset, so each test's log, shown boxes and trace start empty.
void TestHook::init() {
    m_log.clear();
    MessageBox::clearShown();
    g_trace.clear();
}

void TestHook::cleanupTestCase() {
    // Clearing the sink stops entries from reaching m_log after the last test.
    SetHookErrorLogSink({});
}

// Operations on one table: "+N" adds message N, "-N" removes it, "+all"/"-all" WATCH_ALL.
void TestHook::tableRules_data() {
    // Rows give operations on the After table, the count it should end with and its entries, free
    // places included.
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<qint32>("count");
    QTest::addColumn<QVector<qint32>>("entries");

    QTest::newRow("new table watches nothing") << QStringList{} << 0 << QVector<qint32>{};
    QTest::newRow("one message") << QStringList{"+512"} << 1 << QVector<qint32>{512};
    QTest::newRow("duplicate leaves one entry")
        << QStringList{"+512", "+675", "+512"} << 2 << QVector<qint32>{512, 675};
    // Adding WATCH_ALL sets the count to -1, so Entries yields nothing even though 512 was added
    // first.
    QTest::newRow("WATCH_ALL") << QStringList{"+512", "+all"} << -1 << QVector<qint32>{};
    // A specific message added after WATCH_ALL gives a count of 1 again, holding just that
    // message.
    QTest::newRow("WATCH_ALL then one message") << QStringList{"+all", "+512"} << 1 << QVector<qint32>{512};
    // Removal zeroes the entry in place and keeps the count, so "+1 +2 +3 -2" gives {1, 0, 3} with
    // count 3.
    QTest::newRow("removal leaves a free place")
        << QStringList{"+1", "+2", "+3", "-2"} << 3 << QVector<qint32>{1, 0, 3};
    // An add fills the first free place rather than growing the table: 9 lands in the place 2
    // left.
    QTest::newRow("free place is taken first")
        << QStringList{"+1", "+2", "+3", "-2", "+9"} << 3 << QVector<qint32>{1, 9, 3};
    // "+1 +2 -1 +2" gives {2, 2}: the add fills the free first place although 2 already sits in
    // the second.
    QTest::newRow("free place before a duplicate is filled")
        << QStringList{"+1", "+2", "-1", "+2"} << 2 << QVector<qint32>{2, 2};
    // Removing WATCH_ALL clears the table to a count of 0.
    QTest::newRow("remove WATCH_ALL empties") << QStringList{"+1", "+2", "-all"} << 0 << QVector<qint32>{};
}

// AddHookMessage and RemoveHookMessage take no handle; the checks on record->AfterTable() show
// they act on the table of the window just hooked.
void TestHook::tableRules() {
    QFETCH(QStringList, ops);
    QFETCH(qint32, count);
    QFETCH(QVector<qint32>, entries);

    QWidget w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    HookRecord *record = hook.FindHookRecord(h);
    QVERIFY(record);
    for (const QString &op : ops) {
        const QString arg = op.mid(1);
        // "all" maps to WATCH_ALL; any other argument is read as a decimal message number.
        const qint32 message = arg == QLatin1String("all") ? WATCH_ALL : arg.toInt();
        if (op.startsWith(QLatin1Char('+')))
            hook.AddHookMessage(message, HookTable::After);
        else
            hook.RemoveHookMessage(message, HookTable::After);
    }
    QCOMPARE(record->AfterTable().count, count);
    QCOMPARE(Entries(record->AfterTable()), entries);
    // The Before table must stay untouched, and no row may log an error, including the duplicate
    // and free-place rows.
    QCOMPARE(record->BeforeTable().count, 0);
    QVERIFY(m_log.isEmpty());
}

void TestHook::tableOverflow() {
    QWidget w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    // Fills the Before table with messages 0x1001 through 0x1000 + MAX_WATCHED; the count of 32
    // checked next ties MAX_WATCHED to 32.
    for (int m = 1; m <= MAX_WATCHED; ++m)
        hook.AddWatchedMessage(h, 0x1000 + m, HOOK_BEFORE);
    QVERIFY(m_log.isEmpty());
    const MessageTable before = hook.FindHookRecord(h)->BeforeTable();
    QCOMPARE(before.count, 32);

    // A 33rd message is refused: one log entry, written before its box ("#0"), and one Warning
    // box.
    hook.AddWatchedMessage(h, 0x2000, HOOK_BEFORE);
    const QString text =
        QStringLiteral("Message table overflow. Either increase the value of the constant MAX_WATCHED or use "
                       "WATCH_ALL instead of specific message values");
    QCOMPARE(m_log, QStringList{QStringLiteral("GlossButton.AddHookMessage: ") + text + " #0"});
    QCOMPARE(MessageBox::shown().size(), 1);
    // The box text adds a period the log entry lacks, and the title is "Error in " plus the
    // routine name.
    QCOMPARE(MessageBox::shown()[0].text, text + QLatin1Char('.'));
    QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Error in GlossButton.AddHookMessage"));
    // The refused add leaves every entry as it was.
    QCOMPARE(Entries(hook.FindHookRecord(h)->BeforeTable()), Entries(before));

    // A duplicate of a full table is refused just the same, and the table still works.
    hook.AddWatchedMessage(h, 0x1001, HOOK_BEFORE);
    // The duplicate 0x1001 adds a second log entry although the message is already present.
    QCOMPARE(m_log.size(), 2);
    // The last message added before the overflow, 0x1020, is still found by Watches.
    QVERIFY(hook.FindHookRecord(h)->BeforeTable().Watches(0x1020));
    QVERIFY(!hook.FindHookRecord(h)->BeforeTable().Watches(0x2000));
}

void TestHook::removeMissingMessage() {
    QWidget w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSELEAVE, HOOK_AFTER);
    QVERIFY(hook.FindHookRecord(h));
    // WM_MOUSEMOVE was never added to the After table; the error names it in "&H" hexadecimal and
    // leaves WM_MOUSELEAVE in place.
    hook.RemoveHookMessage(WM_MOUSEMOVE, HookTable::After);

    QCOMPARE(m_log, QStringList{"GlossButton.RemoveHookMessage: Message &H200 not found in table #0"});
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("Message &H200 not found in table."));
    QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Error in GlossButton.RemoveHookMessage"));
    QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Warning);
    QCOMPARE(Entries(hook.FindHookRecord(h)->AfterTable()), QVector<qint32>{WM_MOUSELEAVE});

    // Upper-case hexadecimal without leading zeros.
    hook.RemoveHookMessage(0x2A, HookTable::Before);
    // 0x2A shows as "&H2A", with no padding; this removal targets the Before table, which is
    // empty.
    QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Message &H2A not found in table."));
}

void TestHook::errorReports_data() {
    QTest::addColumn<QString>("scenario");
    // Each entry is "routine: text"; errorReports rebuilds the full log entries, their "#i"
    // suffixes and the matching boxes from it.
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("install on no window")
        << "install-null" << QStringList{"InstallHook: Invalid window handle"};
    QTest::newRow("install on a destroyed window")
        << "install-destroyed" << QStringList{"InstallHook: Invalid window handle"};
    QTest::newRow("ordinal beyond the callbacks")
        << "ordinal-2" << QStringList{"InstallHook: Callback method not found"};
    QTest::newRow("ordinal 0") << "ordinal-0" << QStringList{"InstallHook: Callback method not found"};
    // Looking up before any install reports that subclassing hasn't started.
    QTest::newRow("find before any hook")
        << "find-nomap" << QStringList{"FindHookRecord: Subclassing hasn't been started"};
    QTest::newRow("find an unhooked window")
        << "find-other" << QStringList{"FindHookRecord: Window handle isn't subclassed"};
    // RemoveHook before any install reports "isn't subclassed", not the "hasn't been started" text
    // FindHookRecord gives.
    QTest::newRow("remove before any hook")
        << "remove-nomap" << QStringList{"RemoveHook: Window handle isn't subclassed"};
    // Removing an unhooked window logs under FindHookRecord's name, not RemoveHook's.
    QTest::newRow("remove an unhooked window")
        << "remove-other" << QStringList{"FindHookRecord: Window handle isn't subclassed"};
    // A failed install creates no map, so each of the two registrations on handle 0 fails its
    // lookup with "hasn't been started".
    QTest::newRow("failed install, then the two registrations")
        << "button-failed-install"
        << QStringList{"InstallHook: Invalid window handle",
                       "FindHookRecord: Subclassing hasn't been started",
                       "FindHookRecord: Subclassing hasn't been started"};
    // UnhookAll logs nothing whether or not any hooks exist, including when called twice.
    QTest::newRow("unhook all without hooks") << "unhook-nomap" << QStringList{};
    QTest::newRow("unhook all twice") << "unhook-twice" << QStringList{};
}

void TestHook::errorReports() {
    QFETCH(QString, scenario);
    QFETCH(QStringList, entries);

    Hooker hook;
    QWidget w;
    QWidget other;
    const WindowHandle h = WindowHandleOf(&w);
    bool installed = true;

    if (scenario == "install-null") {
        installed = hook.InstallHook(0, 0, 1);
    } else if (scenario == "install-destroyed") {
        // The handle of a deleted widget must fail IsWindow and be refused like a null handle.
        auto *gone = new QWidget;
        const WindowHandle stale = WindowHandleOf(gone);
        delete gone;
        QVERIFY(!IsWindow(stale));
        installed = hook.InstallHook(stale, 0, 1);
    } else if (scenario == "ordinal-2") {
        installed = hook.InstallHook(h, 0, 2);
    } else if (scenario == "ordinal-0") {
        installed = hook.InstallHook(h, 0, 0);
    } else if (scenario == "find-nomap") {
        QVERIFY(!hook.FindHookRecord(h));
    } else if (scenario == "find-other") {
        QVERIFY(hook.InstallHook(h, 0, 1));
        QVERIFY(!hook.FindHookRecord(WindowHandleOf(&other)));
    } else if (scenario == "remove-nomap") {
        hook.RemoveHook(h);
    } else if (scenario == "remove-other") {
        QVERIFY(hook.InstallHook(h, 0, 1));
        hook.RemoveHook(WindowHandleOf(&other));
        // Removing another window's hook must not disturb the one that is installed.
        QVERIFY(hook.FindHookRecord(h)); // the hooked window keeps its hook
    } else if (scenario == "button-failed-install") {
        installed = hook.InstallHook(0, 0, 1);
        hook.AddWatchedMessage(0, WM_MOUSEMOVE, HOOK_AFTER);
        hook.AddWatchedMessage(0, WM_MOUSELEAVE, HOOK_AFTER);
    } else if (scenario == "unhook-nomap") {
        hook.UnhookAll();
    } else if (scenario == "unhook-twice") {
        QVERIFY(hook.InstallHook(h, 0, 1));
        hook.UnhookAll();
        hook.UnhookAll();
    }

    // Only the install and ordinal scenarios change installed, and each of them must fail.
    if (scenario.startsWith(QLatin1String("install")) || scenario.startsWith(QLatin1String("ordinal")))
        QVERIFY(!installed);

    QStringList expectedLog;
    for (int i = 0; i < entries.size(); ++i)
        expectedLog << QStringLiteral("GlossButton.") + entries[i] + " #" + QString::number(i);
    QCOMPARE(m_log, expectedLog);
    QCOMPARE(MessageBox::shown().size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        // The text before the first ": " is the routine in the box title; the rest is the box
        // text, which ends with a period.
        const QString routine = entries[i].section(QStringLiteral(": "), 0, 0);
        const QString text = entries[i].section(QStringLiteral(": "), 1);
        QCOMPARE(MessageBox::shown()[i].title, QStringLiteral("Error in GlossButton.") + routine);
        QCOMPARE(MessageBox::shown()[i].text, text + QLatin1Char('.'));
        QCOMPARE(MessageBox::shown()[i].icon, QMessageBox::Warning);
    }
}

void TestHook::secondInstallKeepsFirstHook() {
    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_AFTER);
    // A second install on a hooked window, with user value 5, fails and logs, leaving the first
    // record in use.
    QVERIFY(!hook.InstallHook(h, 5, 1));
    QCOMPARE(m_log, QStringList{"GlossButton.InstallHook: Window handle is already subclassed #0"});

    SendMove(&w, {3, 4});
    QCOMPARE(w.moves, 1);
    QCOMPARE(hook.calls.size(), 1);                   // one record, not two
    QCOMPARE(hook.FindHookRecord(h)->UserValue(), 1); // the first install's 0, counted once
}

void TestHook::callOrder_data() {
    // when selects the tables WM_MOUSEMOVE is added to; handleBefore makes the call ahead handle
    // the message.
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("handleBefore");
    QTest::addColumn<QStringList>("trace");

    QTest::newRow("before only") << HOOK_BEFORE << false << QStringList{"before", "own"};
    QTest::newRow("after only") << HOOK_AFTER << false << QStringList{"own", "after"};
    QTest::newRow("both tables") << (HOOK_BEFORE | HOOK_AFTER) << false
                                 << QStringList{"before", "own", "after"};
    // With handleBefore the widget's handling and the after-call are both skipped, although the
    // message is in both tables.
    QTest::newRow("handled ahead skips the rest")
        << (HOOK_BEFORE | HOOK_AFTER) << true << QStringList{"before"};
    QTest::newRow("neither table") << 0 << false << QStringList{"own"};
}

void TestHook::callOrder() {
    QFETCH(int, when);
    QFETCH(bool, handleBefore);
    QFETCH(QStringList, trace);

    Target w;
    Hooker hook;
    hook.handleBefore = handleBefore;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, when);
    HookRecord *record = hook.FindHookRecord(h);

    QMouseEvent me(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    // Calls the record directly with wParam 0 and an lParam packing (2, 2). It returns 1 when the
    // widget's own handling ran and 42 when the call ahead handled the message.
    const qint32 result = record->WindowProcedure(&me, WM_MOUSEMOVE, 0, MakeMouseLParam(2, 2));
    QCOMPARE(g_trace, trace);
    QCOMPARE(result, handleBefore ? 42 : 1);
    for (const Call &c : std::as_const(hook.calls)) {
        QCOMPARE(c.message, WM_MOUSEMOVE);
        // The call ahead receives 0, and the after-call receives 1, the result of the widget's own
        // handling.
        QCOMPARE(c.resultIn, c.before ? 0 : 1);
    }

    // The same through Qt's own delivery.
    g_trace.clear();
    // Repeats the check through Qt's delivery, which must give the same trace as the direct call.
    SendMove(&w, {2, 2});
    QCOMPARE(g_trace, trace);
}

void TestHook::afterCallSeesAndReplacesResult() {
    Target w;
    Hooker hook;
    hook.replaceAfter = true;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_AFTER);
    QMouseEvent me(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
    // The after-call receives the widget's 1 and replaces it, so WindowProcedure returns 7.
    QCOMPARE(hook.FindHookRecord(h)->WindowProcedure(&me, WM_MOUSEMOVE, 0, 0), 7);
    QCOMPARE(hook.calls.size(), 1);
    QCOMPARE(hook.calls[0].resultIn, 1); // what the widget's own handling returned
}

void TestHook::watchAllSeesEveryMessage() {
    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    // With WATCH_ALL in the Before table every message arrives: two moves and, once
    // TrackMouseLeave was asked for, one leave.
    hook.AddWatchedMessage(h, WATCH_ALL, HOOK_BEFORE);
    SendMove(&w, {1, 1});
    QVERIFY(TrackMouseLeave(h));
    SendLeave(&w);
    SendMove(&w, {2, 1});
    QCOMPARE(hook.calls.size(), 3);
    QCOMPARE(hook.calls[0].message, WM_MOUSEMOVE);
    QCOMPARE(hook.calls[1].message, WM_MOUSELEAVE);
    QCOMPARE(hook.calls[2].message, WM_MOUSEMOVE);
    // Watching without handling still lets both moves reach the widget.
    QCOMPARE(w.moves, 2);
}

void TestHook::mouseMoveParameters_data() {
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<qint32>("wParam");
    QTest::addColumn<qint32>("x");
    QTest::addColumn<qint32>("y");

    // wParam bits as the rows fix them: left 1, right 2, shift 4, ctrl 8, middle 0x10. "all" is
    // 1+2+0x10+4+8 = 0x1F, and Alt adds nothing.
    QTest::newRow("no key") << QPointF(5, 7) << Qt::MouseButtons() << Qt::KeyboardModifiers() << 0 << 5 << 7;
    QTest::newRow("left alone") << QPointF(5, 7) << Qt::MouseButtons(Qt::LeftButton)
                                << Qt::KeyboardModifiers() << 1 << 5 << 7;
    QTest::newRow("right") << QPointF(0, 0) << Qt::MouseButtons(Qt::RightButton) << Qt::KeyboardModifiers()
                           << 2 << 0 << 0;
    QTest::newRow("left with shift") << QPointF(1, 1) << Qt::MouseButtons(Qt::LeftButton)
                                     << Qt::KeyboardModifiers(Qt::ShiftModifier) << 5 << 1 << 1;
    QTest::newRow("left with ctrl") << QPointF(1, 1) << Qt::MouseButtons(Qt::LeftButton)
                                    << Qt::KeyboardModifiers(Qt::ControlModifier) << 9 << 1 << 1;
    QTest::newRow("middle") << QPointF(1, 1) << Qt::MouseButtons(Qt::MiddleButton) << Qt::KeyboardModifiers()
                            << 0x10 << 1 << 1;
    QTest::newRow("alt is not in the key state")
        << QPointF(1, 1) << Qt::MouseButtons() << Qt::KeyboardModifiers(Qt::AltModifier) << 0 << 1 << 1;
    QTest::newRow("all") << QPointF(1, 1) << (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)
                         << (Qt::ShiftModifier | Qt::ControlModifier) << 0x1F << 1 << 1;
    // Coordinates outside the widget keep their sign and are packed as 16-bit words.
    QTest::newRow("outside to the left and above (held button)")
        << QPointF(-3, -20) << Qt::MouseButtons(Qt::LeftButton) << Qt::KeyboardModifiers() << 1 << -3 << -20;
    // Fractions round down to the pixel they lie in: -0.5 gives -1 and 4.75 gives 4.
    QTest::newRow("fraction lies in its pixel")
        << QPointF(-0.5, 4.75) << Qt::MouseButtons() << Qt::KeyboardModifiers() << 0 << -1 << 4;
}

void TestHook::mouseMoveParameters() {
    QFETCH(QPointF, pos);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(qint32, wParam);
    QFETCH(qint32, x);
    QFETCH(qint32, y);

    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_AFTER);
    SendMove(&w, pos, buttons, modifiers);
    QCOMPARE(hook.calls.size(), 1);
    QCOMPARE(hook.calls[0].wParam, wParam);
    // x goes in the low 16 bits and y in the high 16 bits; for example x = 5, y = 7 gives 5 | 7 <<
    // 16 = 0x70005.
    QCOMPARE(hook.calls[0].lParam, qint32(quint32(quint16(x)) | (quint32(quint16(y)) << 16)));
    // LowWordSigned and HighWord must give back the signed coordinates, -3 and -20 in the row
    // outside to the left and above.
    QCOMPARE(LowWordSigned(hook.calls[0].lParam), x);
    QCOMPARE(HighWord(hook.calls[0].lParam), y);
}

void TestHook::leaveOnlyWhenRequested() {
    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSELEAVE, HOOK_AFTER);

    // Without a TrackMouseLeave request a leave is not passed on, even though WM_MOUSELEAVE is
    // watched.
    SendLeave(&w);
    QCOMPARE(hook.calls.size(), 0);

    QVERIFY(TrackMouseLeave(h));
    QVERIFY(TrackMouseLeave(h)); // asking twice still gives one notice
    SendLeave(&w);
    SendLeave(&w);
    // Two requests and two leaves give one call: the request is used up by the first leave.
    QCOMPARE(hook.calls.size(), 1);
    QCOMPARE(hook.calls[0].message, WM_MOUSELEAVE);
    QCOMPARE(hook.calls[0].wParam, 0);
    QCOMPARE(hook.calls[0].lParam, 0);

    // A null handle cannot be tracked.
    QVERIFY(!TrackMouseLeave(0));
}

void TestHook::callbackOrdinalCountsFromLast() {
    Target w;
    const WindowHandle h = WindowHandleOf(&w);
    // Each pass uses a fresh hooker with three callbacks on the same window and checks that the
    // callback received exactly the ordinal given at install.
    for (int ordinal : {1, 2, 3}) {
        Hooker hook(3);
        QVERIFY(hook.InstallHook(h, 0, ordinal));
        hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_BEFORE);
        SendMove(&w, {1, 1});
        QCOMPARE(hook.ordinals, QVector<int>{ordinal});
    }
}

void TestHook::removalWhileHandling() {
    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_BEFORE | HOOK_AFTER);
    // A QPointer becomes null once the record is deleted, which the checks below rely on.
    QPointer<HookRecord> record = hook.FindHookRecord(h);

    int depth = 0;
    bool aliveInside = false;
    qint32 nestingInside = 0;
    w.onMove = [&](QMouseEvent *) {
        // depth keeps the removal and the nested move to the outermost handling; the nested call
        // sees depth 2 and only counts down.
        if (++depth == 1) {
            hook.RemoveHook(h);
            // After RemoveHook mid-message the record must still exist and be marked for removal,
            // not deleted under the running call.
            aliveInside = !record.isNull() && record->RemovalRequested();
            SendMove(&w, {4, 4}); // the window sends itself a message meanwhile
            // Read after the nested move returned, so only the outer call is still counted.
            nestingInside = record ? record->NestingCount() : -1;
        }
        --depth;
    };
    SendMove(&w, {3, 3});

    QVERIFY(aliveInside);
    QCOMPARE(nestingInside, 1);
    QCOMPARE(w.moves, 2);
    // Only the outer message's call ahead; nothing after the removal.
    QCOMPARE(g_trace, QStringList({"before", "own", "own"}));
    QVERIFY(record.isNull()); // released when the outermost call returned
    QVERIFY(!hook.FindHookRecord(h));

    w.onMove = nullptr;
    g_trace.clear();
    m_log.clear();
    MessageBox::clearShown();
    // Once removed, moves go straight to the widget, and nothing is logged.
    SendMove(&w, {5, 5});
    QCOMPARE(g_trace, QStringList{"own"});
    QVERIFY(m_log.isEmpty());
    QVERIFY(hook.InstallHook(h, 0, 1)); // and it can be hooked again
}

void TestHook::removalFromCallback() {
    Target w;
    Hooker hook;
    const WindowHandle h = WindowHandleOf(&w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_BEFORE | HOOK_AFTER);
    QPointer<HookRecord> record = hook.FindHookRecord(h);
    // UnhookAll runs from inside the call ahead; the widget's handling still follows, but the
    // after-call does not.
    hook.onCall = [&](bool before, qint32) {
        if (before)
            hook.UnhookAll();
    };
    SendMove(&w, {3, 3});
    QCOMPARE(g_trace, QStringList({"before", "own"}));
    QVERIFY(record.isNull());
    // Unhooking the last window also drops the map.
    QVERIFY(!hook.HasHookMap());
}

void TestHook::unhookAllRemovesEveryHook() {
    Target a;
    Target b;
    Hooker hook;
    for (Target *t : {&a, &b}) {
        QVERIFY(hook.InstallHook(WindowHandleOf(t), 0, 1));
        hook.AddWatchedMessage(WindowHandleOf(t), WATCH_ALL, HOOK_AFTER);
    }
    hook.UnhookAll();
    QVERIFY(!hook.HasHookMap());
    SendMove(&a, {1, 1});
    SendMove(&b, {1, 1});
    QCOMPARE(hook.calls.size(), 0);
    QCOMPARE(a.moves + b.moves, 2);
    // No HookRecord is left among the window's children after UnhookAll.
    QVERIFY(a.findChildren<HookRecord *>().isEmpty());
    QVERIFY(m_log.isEmpty());

    // A later install starts a new map.
    QVERIFY(hook.InstallHook(WindowHandleOf(&a), 0, 1));
    QVERIFY(hook.HasHookMap());
}

void TestHook::recordGoesWithWindow() {
    Hooker hook;
    auto *w = new Target;
    const WindowHandle h = WindowHandleOf(w);
    QVERIFY(hook.InstallHook(h, 0, 1));
    QPointer<HookRecord> record = hook.FindHookRecord(h);
    // Deleting the window deletes its record too, and the later UnhookAll finds nothing to report.
    delete w;
    QVERIFY(record.isNull());
    hook.UnhookAll();
    QVERIFY(m_log.isEmpty());
}

void TestHook::goneOwnerIsNotCalled() {
    Target w;
    Hooker hook;
    auto owner = std::make_unique<Hooker>();
    const WindowHandle h = WindowHandleOf(&w);
    // The fourth argument names the object whose callback is called; the installing hooker gets no
    // calls.
    QVERIFY(hook.InstallHook(h, 0, 1, owner.get()));
    hook.AddWatchedMessage(h, WM_MOUSEMOVE, HOOK_BEFORE);
    SendMove(&w, {1, 1});
    QCOMPARE(owner->calls.size(), 1);
    QCOMPARE(hook.calls.size(), 0);
    // Once the owner is destroyed, later moves still reach the widget without calling it.
    owner.reset();
    SendMove(&w, {1, 1});
    QCOMPARE(w.moves, 2);
}

QTEST_MAIN(TestHook)
#include "tst_hook.moc"
