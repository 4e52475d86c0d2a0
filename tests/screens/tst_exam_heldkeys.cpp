// SPDX-License-Identifier: MIT
// A hotkey held down acts once, on a real X server whose repeats come as a release and a
// press each (as Xvfb's do), of which Qt flags only those whose press it has already
// received: the key is held through the XTest extension for two seconds, some thirty
// repeats.
#include "privatexserver.h"
#include "screenfixture.h"

#include "screens/frm_ks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTableWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <memory>

namespace {
constexpr xcb_keysym_t XkA = 0x61, XkLeft = 0xff51, XkRight = 0xff53;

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

// Counts the releases of one key that reach the program from the window system.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(int key) : m_key(key) {}
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()
            && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    int m_key;
};
} // namespace

class TestExamHeldKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<frm_ks> m_w;
    xcb_connection_t *m_x = nullptr;

    static int shownQuestion(frm_ks *w) { return w->questionText().section(QStringLiteral("。"), 0, 0).toInt(); }

    void fake(uint8_t type, xcb_keycode_t code)
    {
        xcb_test_fake_input(m_x, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_x);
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

        QVector<int> ids;
        for (int i = 1; i <= 50; ++i)
            ids << i;
        QVERIFY(m_fx->setPaper(ids));
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
        HotKeys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82}; // the supplied hotkeys
        m_w = new frm_ks;
        m_w->show();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        m_w->MSHFlexGrid1->setCurrentCell((from - 1) / 20, (from - 1) % 20);
        m_w->MSHFlexGrid1->setFocus();
        QTRY_VERIFY(m_w->MSHFlexGrid1->hasFocus());
        QCOMPARE(shownQuestion(m_w), from);

        ReleaseCounter releases(qtKey);
        qApp->installEventFilter(&releases);
        fake(XCB_KEY_PRESS, code);
        QTest::qWait(2000);
        fake(XCB_KEY_RELEASE, code);
        QTRY_VERIFY(releases.count > 0);
        QTest::qWait(200); // the last release's wait for a press that does not come
        qApp->removeEventFilter(&releases);

        // Without repeats the test would show nothing.
        QVERIFY2(releases.count > 2, qPrintable(QStringLiteral("the X server repeated the key %1 times")
                                                    .arg(releases.count - 1)));
        QCOMPARE(shownQuestion(m_w), to);
        const QStringList stored = m_fx->storedAnswers();
        QCOMPARE(int(stored.size() - stored.count(QString())), answered);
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
