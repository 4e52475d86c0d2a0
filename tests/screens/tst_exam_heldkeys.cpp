// SPDX-License-Identifier: MIT
// Hotkeys on a real X server, driven through the XTest extension with the server's own
// auto-repeat off, as a remote-desktop server drives it: a key held down comes as a press,
// then release and press pairs a few milliseconds apart that nobody flags as repeats, then
// the last release; it acts once. A key released just before a click, or before the window
// loses the focus, acts first, on the question shown, and the click acts too.
#include "privatexserver.h"
#include "screenfixture.h"

#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTableWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>

namespace {
constexpr xcb_keysym_t XkA = 0x61, XkLeft = 0xff51, XkRight = 0xff53;
// How long a key is down between two repeats, and the gaps between a repeat's release and
// its press, taken in turn: well within the program's repeat interval even on a busy
// machine, and long enough that Qt's own look-ahead (a press already received within 10 ms)
// does not flag them.
constexpr int RepeatDownMs = 30;
constexpr int RepeatGapsMs[] = {1, 3, 5, 8, 12};
constexpr int Repeats = 20;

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

// Counts the releases of one key that reach the program from the window system, and those
// of them that Qt flagged as repeats.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(int key) : m_key(key) {}
    int count = 0;
    int flagged = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()
            && static_cast<QKeyEvent *>(event)->key() == m_key) {
            ++count;
            if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
                ++flagged;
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
        QVERIFY(openExam(50, from));

        ReleaseCounter releases(qtKey);
        qApp->installEventFilter(&releases);
        fake(XCB_KEY_PRESS, code);
        for (int i = 0; i < Repeats; ++i) {
            fake(XCB_KEY_RELEASE, code, RepeatDownMs);
            fake(XCB_KEY_PRESS, code, RepeatGapsMs[i % std::size(RepeatGapsMs)]);
        }
        xcb_flush(m_x);
        QTRY_COMPARE_WITH_TIMEOUT(releases.count, Repeats, 10000);
        QTest::qWait(100);
        // The key is still down: nothing has happened yet.
        QCOMPARE(shownQuestion(m_w), from);
        QCOMPARE(m_fx->storedAnswers().count(QString()), 50);
        fake(XCB_KEY_RELEASE, code);
        xcb_flush(m_x);
        QTRY_COMPARE_WITH_TIMEOUT(releases.count, Repeats + 1, 10000);
        QTest::qWait(200); // the last release's wait for a press that does not come
        qApp->removeEventFilter(&releases);

        // Pairs that Qt flagged itself would show nothing of the program's own filter.
        QVERIFY2(releases.flagged < Repeats / 2,
                 qPrintable(QStringLiteral("Qt flagged %1 of %2 repeats").arg(releases.flagged).arg(Repeats)));
        QCOMPARE(shownQuestion(m_w), to);
        const QStringList stored = m_fx->storedAnswers();
        QCOMPARE(int(stored.size() - stored.count(QString())), answered);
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
        xcb_flush(m_x);
        QTRY_VERIFY_WITH_TIMEOUT(arrival.seen, 10000);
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
