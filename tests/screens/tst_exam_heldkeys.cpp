// SPDX-License-Identifier: MIT
// Hotkeys on a real X server, driven through the XTest extension with the server's own
// auto-repeat off, as a remote-desktop server drives it: a key held down comes as a press,
// then release and press pairs a few milliseconds apart that nobody flags as repeats, then
// the last release; it acts once. A key released just before a click, or before the window
// loses the focus, acts first, on the question shown, and the click acts too.
//
// The program tells a repeat from a new press by the server's time stamps, and waits for a
// repeat's press by a timer of its own. So that what the test sees does not hang on how
// this process, Qt's reader thread or the server are scheduled, every event of a case sits
// in Qt's queue before the program reads the first of them: it then reads them in one go
// and no timer can fire in between. The server's stamps are read back; a case whose repeat
// gap the server itself stretched past the repeat interval (it was kept from running) proves
// nothing and is run again.
#include "privatexserver.h"
#include "screenfixture.h"

#include "controls/base/keypreview.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace {
constexpr xcb_keysym_t XkA = 0x61, XkLeft = 0xff51, XkRight = 0xff53;
// How long a key is down between two repeats, and the gaps between a repeat's release and
// its press, taken in turn: longer than the 10 ms within which Qt flags a press it already
// holds in its queue as a repeat itself, and as far within the program's repeat interval
// as that allows, since a server kept from running stamps a gap later than asked.
constexpr int RepeatDownMs = 30;
constexpr int RepeatGapsMs[] = {11, 12, 13, 14, 15};
constexpr int Repeats = 20;
// How often a held key is tried when the server stretched a gap each time.
constexpr int Attempts = 10;

// Qt's xcb platform reads the server's events in a thread of its own into a queue, which
// the GUI thread empties in one go whenever its event loop runs; the platform lets a
// program look into that queue without taking anything out of it (options: none, any
// peeker).
using XcbPeeker = bool (*)(xcb_generic_event_t *event, void *data);
using XcbPeekQueue = bool (*)(XcbPeeker peeker, void *data, int options, qint32 peekerId);

xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t sym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
    const int length = xcb_get_keyboard_mapping_keysyms_length(map);
    xcb_keycode_t code = 0;
    for (int i = 0; i < length && !code; ++i)
        if (syms[i] == sym)
            code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    free(map);
    return code;
}

// The presses and releases of one key that reach the program from the window system, with
// the server's time stamps, and how many of the releases Qt flagged as repeats.
class KeyLog : public QObject {
public:
    explicit KeyLog(int key) : m_key(key) {}
    struct Seen {
        bool press;
        quint64 timestamp;
    };
    QList<Seen> seen;
    int flagged = 0;

    int releases() const {
        return int(std::count_if(seen.begin(), seen.end(), [](const Seen &s) { return !s.press; }));
    }
    // The gaps, by the server's clock, between each release and the press that follows it.
    QList<qint64> repeatGaps() const {
        QList<qint64> gaps;
        for (qsizetype i = 1; i < seen.size(); ++i)
            if (!seen[i - 1].press && seen[i].press)
                gaps << qint64(seen[i].timestamp - seen[i - 1].timestamp);
        return gaps;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((press || event->type() == QEvent::KeyRelease) && watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == m_key) {
                seen << Seen{press, key->timestamp()};
                if (!press && key->isAutoRepeat())
                    ++flagged;
            }
        }
        return false;
    }

private:
    int m_key;
};

// Notes the question the exam window showed, and the answers stored, when an event of one
// type first reached one control: what a key released before it had done by then.
class Arrival : public QObject {
public:
    Arrival(QEvent::Type type, std::function<void()> note) : m_type(type), m_note(std::move(note)) {}
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type && !seen) {
            seen = true;
            m_note();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_note;
};
} // namespace

class TestExamHeldKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<frm_ks> m_w;
    xcb_connection_t *m_x = nullptr;
    xcb_atom_t m_mark = XCB_ATOM_NONE;
    XcbPeekQueue m_peek = nullptr;

    static int shownQuestion(frm_ks *w) { return w->questionText().section(QStringLiteral("。"), 0, 0).toInt(); }

    // The server carries the event out delayMs after the one before it, by its own clock,
    // however busy this process is.
    void fake(uint8_t type, xcb_keycode_t code, int delayMs = 0)
    {
        xcb_test_fake_input(m_x, type, code, uint32_t(delayMs), XCB_NONE, 0, 0, 0);
    }
    void fakePointer(QPoint at, int delayMs = 0)
    {
        xcb_test_fake_input(m_x, XCB_MOTION_NOTIFY, 0, uint32_t(delayMs), screen()->root, int16_t(at.x()),
                            int16_t(at.y()), 0);
    }
    xcb_screen_t *screen() const { return xcb_setup_roots_iterator(xcb_get_setup(m_x)).data; }
    // Waits until the server has carried out everything asked of it so far.
    void sync() { free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr)); }

    // Has the server carry out everything asked of it so far, delays and all, and waits,
    // without running the program's event loop, until every event that came of it lies in
    // Qt's queue: the next pass of the loop then delivers them all, one after the other.
    // The exam window's property changed last marks the end of them.
    bool queueAll() {
        const xcb_window_t window = xcb_window_t(m_w->winId());
        const uint32_t value = 0;
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, window, m_mark, XCB_ATOM_CARDINAL, 32, 1, &value);
        sync();
        struct Mark {
            xcb_window_t window;
            xcb_atom_t atom;
        } mark{window, m_mark};
        const XcbPeeker isMark = [](xcb_generic_event_t *event, void *data) {
            const auto *m = static_cast<const Mark *>(data);
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && p->window == m->window &&
                   p->atom == m->atom;
        };
        // The server sent them before it answered; only Qt's reader thread may lag behind.
        QDeadlineTimer deadline(30000);
        while (!m_peek(isMark, &mark, 0, -1)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        return true;
    }

    // An exam window over a paper of the given questions, question `from` shown, the grid
    // holding the focus.
    bool openExam(int questions, int from)
    {
        if (!m_fx->setPaperOfFirst(questions))
            return false;
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
        HotKeys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82}; // the supplied hotkeys
        m_w = new frm_ks;
        m_w->show();
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w))
            return false;
        m_w->MSHFlexGrid1->setCurrentCell((from - 1) / 20, (from - 1) % 20);
        m_w->MSHFlexGrid1->setFocus();
        return QTest::qWaitFor([this] { return m_w->MSHFlexGrid1->hasFocus(); }) && shownQuestion(m_w) == from;
    }

    QPoint gridCellCentre(int question) const
    {
        QTableWidget *grid = m_w->MSHFlexGrid1;
        const QRect cell = grid->visualItemRect(grid->item((question - 1) / 20, (question - 1) % 20));
        return grid->viewport()->mapToGlobal(cell.center());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Xvfb is not installed: no X server to hold a key on");
        m_x = xcb_connect(nullptr, nullptr);
        QVERIFY(m_x && !xcb_connection_has_error(m_x));
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_x, &xcb_test_id);
        QVERIFY2(xtest && xtest->present, "the X server has no XTest extension");
        const char markName[] = "KESTARO_TEST_MARK";
        xcb_intern_atom_reply_t *mark = xcb_intern_atom_reply(
            m_x, xcb_intern_atom(m_x, 0, uint16_t(sizeof markName - 1), markName), nullptr);
        QVERIFY(mark);
        m_mark = mark->atom;
        free(mark);
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        m_peek = native ? reinterpret_cast<XcbPeekQueue>(
                              native->nativeResourceFunctionForIntegration("peekeventqueue"))
                        : nullptr;
        QVERIFY2(m_peek, "Qt's xcb platform lets nobody look into its event queue");
        // Every repeat comes from the test, unflagged, as a remote desktop sends it; none from
        // the server, which would flag its own for Qt.
        const uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
        xcb_change_keyboard_control(m_x, XCB_KB_AUTO_REPEAT_MODE, &off);
        xcb_get_keyboard_control_reply_t *control =
            xcb_get_keyboard_control_reply(m_x, xcb_get_keyboard_control(m_x), nullptr);
        QVERIFY(control);
        const bool repeating = control->global_auto_repeat != XCB_AUTO_REPEAT_MODE_OFF;
        free(control);
        QVERIFY2(!repeating, "the X server's auto-repeat could not be turned off");
    }

    void cleanupTestCase()
    {
        if (m_x)
            xcb_disconnect(m_x);
    }

    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
    }

    void cleanup()
    {
        delete m_w;
        m_fx.reset();
    }

    void heldKeyActsOnce_data()
    {
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("answered");
        QTest::newRow("A answers one question") << uint(XkA) << int(Qt::Key_A) << 1 << 2 << 1;
        QTest::newRow("→ steps one question") << uint(XkRight) << int(Qt::Key_Right) << 30 << 31 << 0;
        QTest::newRow("← steps one question") << uint(XkLeft) << int(Qt::Key_Left) << 30 << 29 << 0;
    }
    void heldKeyActsOnce()
    {
        QFETCH(uint, keysym);
        QFETCH(int, qtKey);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, answered);
        const xcb_keycode_t code = keycodeOf(m_x, keysym);
        QVERIFY(code != 0);
        const int interval = KeyPreview::repeatIntervalMs();
        for (int attempt = 1;; ++attempt) {
            QVERIFY(openExam(50, from));
            KeyLog log(qtKey);
            qApp->installEventFilter(&log);
            fake(XCB_KEY_PRESS, code);
            for (int i = 0; i < Repeats; ++i) {
                fake(XCB_KEY_RELEASE, code, RepeatDownMs);
                fake(XCB_KEY_PRESS, code, RepeatGapsMs[i % std::size(RepeatGapsMs)]);
            }
            QVERIFY(queueAll());
            QCoreApplication::processEvents();
            // One pass of the event loop delivered them all.
            QCOMPARE(log.releases(), Repeats);
            const QList<qint64> gaps = log.repeatGaps();
            QCOMPARE(gaps.size(), qsizetype(Repeats));
            QStringList shown;
            for (qint64 gap : gaps)
                shown << QString::number(gap);
            if (std::any_of(gaps.begin(), gaps.end(), [interval](qint64 gap) { return gap > interval; })) {
                // The server was kept from running between a release and its press: by its
                // stamps that was a new press, which acts. Nothing to judge; let go and retry.
                fake(XCB_KEY_RELEASE, code);
                QVERIFY(queueAll());
                QCoreApplication::processEvents();
                qApp->removeEventFilter(&log);
                delete m_w;
                const QString why =
                    QStringLiteral("the X server stretched a repeat's gap past %1 ms (gaps: %2 ms)")
                        .arg(interval)
                        .arg(shown.join(QLatin1Char(' ')));
                QVERIFY2(
                    attempt < Attempts,
                    qPrintable(QStringLiteral("attempt %1 of %2: %3").arg(attempt).arg(Attempts).arg(why)));
                qInfo("attempt %d: %s; once more", attempt, qPrintable(why));
                continue;
            }
            // Pairs that Qt flagged itself would show nothing of the program's own filter.
            QVERIFY2(log.flagged < Repeats / 2,
                     qPrintable(QStringLiteral("Qt flagged %1 of %2 repeats (gaps: %3 ms)")
                                    .arg(log.flagged)
                                    .arg(Repeats)
                                    .arg(shown.join(QLatin1Char(' ')))));
            // The key is still down: nothing has happened yet, nor does it a moment later.
            QCOMPARE(shownQuestion(m_w), from);
            QTest::qWait(100);
            QCOMPARE(shownQuestion(m_w), from);
            QCOMPARE(m_fx->storedAnswers().count(QString()), 50);

            fake(XCB_KEY_RELEASE, code);
            QVERIFY(queueAll());
            // It acts once its wait for a press that does not come has run out.
            QTRY_COMPARE_WITH_TIMEOUT(shownQuestion(m_w), to, 10000);
            QTest::qWait(100);
            qApp->removeEventFilter(&log);
            QCOMPARE(log.releases(), Repeats + 1);
            QCOMPARE(shownQuestion(m_w), to);
            const QStringList stored = m_fx->storedAnswers();
            QCOMPARE(int(stored.size() - stored.count(QString())), answered);
            return;
        }
    }

    // Answer key A released on question 1, then, the given milliseconds later by the
    // server's clock, a click on grid cell 90 or on 交卷, or the focus given to another window
    // of the program. The answer is stored on question 1 before the click or the change of
    // window arrives, and the click does what it does.
    void keyActsBeforeLaterClickOrWindowChange_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("delayMs");
        for (const char *then : {"click grid cell 90", "click 交卷", "another window activated"})
            for (int delay : {0, 5, 10, 20})
                QTest::addRow("%s %d ms after the key", then, delay) << QString::fromUtf8(then) << delay;
    }
    void keyActsBeforeLaterClickOrWindowChange()
    {
        QFETCH(QString, then);
        QFETCH(int, delayMs);
        const xcb_keycode_t code = keycodeOf(m_x, XkA);
        QVERIFY(code != 0);
        QVERIFY(openExam(100, 1));
        const bool gridClick = then == QLatin1String("click grid cell 90");
        const bool submitClick = then == QLatin1String("click 交卷");

        QWidget other;
        other.setGeometry(0, 0, 100, 100);
        if (!gridClick && !submitClick) {
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            m_w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_w));
        }

        // What arrives after the key, and where.
        QObject *target = gridClick     ? m_w->MSHFlexGrid1->viewport()
                          : submitClick ? static_cast<QObject *>(m_w->Command4[2])
                                        : m_w.data();
        int shownThen = 0;
        QStringList storedThen;
        Arrival arrival(gridClick || submitClick ? QEvent::MouseButtonPress : QEvent::WindowDeactivate, [&] {
            shownThen = shownQuestion(m_w);
            storedThen = m_fx->storedAnswers();
        });
        target->installEventFilter(&arrival);

        const QPoint aside = m_w->Label4[2]->mapToGlobal(QPoint(0, 0)); // on nothing that takes a click
        fakePointer(gridClick     ? gridCellCentre(90)
                    : submitClick ? m_w->Command4[2]->mapToGlobal(m_w->Command4[2]->rect().center())
                                  : aside);
        sync();
        QTest::qWait(50);

        fake(XCB_KEY_PRESS, code);
        fake(XCB_KEY_RELEASE, code, 60);
        if (gridClick || submitClick) {
            fake(XCB_BUTTON_PRESS, 1, delayMs);
            fake(XCB_BUTTON_RELEASE, 1, 40);
        } else {
            fakePointer(aside, delayMs); // nothing but the wait, by the server's clock
            xcb_set_input_focus(m_x, XCB_INPUT_FOCUS_NONE, xcb_window_t(other.winId()), XCB_CURRENT_TIME);
        }
        // The release and what follows it reach the program in one go: the key's wait for a
        // press cannot run out in between, so only the event that follows can make it act.
        QVERIFY(queueAll());
        QCoreApplication::processEvents();
        QVERIFY(arrival.seen);
        QTest::qWait(200);
        target->removeEventFilter(&arrival);

        QCOMPARE(shownThen, 2);
        QCOMPARE(storedThen.value(0), QStringLiteral("A"));
        const QStringList stored = m_fx->storedAnswers();
        QCOMPARE(stored.value(0), QStringLiteral("A"));
        QCOMPARE(int(stored.size() - stored.count(QString())), 1);
        if (gridClick)
            QCOMPARE(shownQuestion(m_w), 90);
        else if (submitClick)
            QVERIFY2(!m_w->Picture2->isHidden(), "the click on 交卷 did not hand the paper in");
        else
            QTRY_VERIFY(other.isActiveWindow());
    }
};

int main(int argc, char **argv)
{
    PrivateXServer server;
    if (server.state() == PrivateXServer::State::Failed) {
        std::fprintf(stderr, "Xvfb is installed but did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestExamHeldKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exam_heldkeys.moc"
