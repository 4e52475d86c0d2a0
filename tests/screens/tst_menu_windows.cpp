// SPDX-License-Identifier: MIT
// The windows the program opens, as the window system sees them: none of them is listed
// in the taskbar, and a modal one holds its opener until it has closed, not merely until
// it is hidden. The taskbar state lives on the X server: where Xvfb is installed the test
// runs on a private X display of its own and reads the windows' properties there (an Xvfb
// that is installed but does not come up fails the test); where openbox is installed, it
// manages that display for the cases that need a window manager.
#include "screenfixture.h"
#include "privatexserver.h"
#include "xwindowmanager.h"

#include "bank/dialog.h"
#include "bank/frmedit.h"
#include "bank/frmmanager.h"
#include "core/papergen.h"
#include "screens/frm_ks.h"
#include "screens/frm_wrong.h"
#include "screens/frmbiaoxian.h"
#include "screens/frmlogo.h"
#include "screens/frmsetup.h"
#include "screens/frmstudy.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// The names of the atoms in an atom-list property of a window, read from the server.
QStringList atomNames(xcb_connection_t *c, xcb_window_t window, const char *property)
{
    QStringList out;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, property), XCB_ATOM_ATOM, 0, 64), nullptr);
    if (r && r->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) {
            xcb_get_atom_name_reply_t *n = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr);
            if (n)
                out << QString::fromLatin1(xcb_get_atom_name_name(n), xcb_get_atom_name_name_length(n));
            free(n);
        }
    }
    free(r);
    return out;
}

// A request about a window to the window manager, as a title bar button or a taskbar sends it.
void askWindowManager(xcb_connection_t *c, xcb_window_t window, const char *type, quint32 value)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = atom(c, type);
    m.data.data32[0] = value;
    xcb_send_event(c, 0, rootWindow(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&m));
    xcb_flush(c);
}

// A window whose first close is refused, as a window that asks before it goes would.
class RefusesFirstClose final : public QWidget {
public:
    RefusesFirstClose() : QWidget(nullptr, Qt::Window) {}
    int refused = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (refused++ == 0)
            e->ignore();
    }
};
} // namespace

using WindowMaker = std::function<QWidget *(QWidget *menu)>;
Q_DECLARE_METATYPE(WindowMaker)

class TestMenuWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<WindowManager> m_wm;

private slots:
    // The window manager manages the display from before the first window, as on a desktop.
    void initTestCase()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (QGuiApplication::platformName() != QLatin1String("xcb") || openbox.isEmpty())
            return;
        m_wm = std::make_unique<WindowManager>();
        QVERIFY2(m_wm->start(openbox), "openbox is installed but did not come up");
    }
    void cleanupTestCase() { m_wm.reset(); }

    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
        QVERIFY(GenerateExamPaper(0));
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
    }
    void cleanup() { m_fx.reset(); }

    void keptOutOfTheTaskbar_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QString>("type"); // the window type the server is told
        const QString utility = QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY");
        QTest::newRow("main menu") << WindowMaker([](QWidget *) { return nullptr; }) << utility;
        QTest::newRow("exam") << WindowMaker([](QWidget *m) -> QWidget * { return new frm_ks(m); }) << utility;
        QTest::newRow("review") << WindowMaker([](QWidget *m) -> QWidget * { return new frm_wrong(m); }) << utility;
        QTest::newRow("practice") << WindowMaker([](QWidget *m) -> QWidget * { return new frmstudy(m); }) << utility;
        QTest::newRow("charts") << WindowMaker([](QWidget *m) -> QWidget * { return new FrmBiaoXian(m); }) << utility;
        QTest::newRow("settings") << WindowMaker([](QWidget *m) -> QWidget * { return new Frmsetup(m); }) << utility;
        QTest::newRow("password") << WindowMaker([](QWidget *m) -> QWidget * { return new Dialog(m); })
                                  << QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG");
        QTest::newRow("manager") << WindowMaker([](QWidget *m) -> QWidget * { return new frmManager(m); }) << utility;
        QTest::newRow("editor") << WindowMaker([](QWidget *m) -> QWidget * { return new frmedit(new frmManager(m)); })
                                << utility;
    }
    void keptOutOfTheTaskbar()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QString, type);
        Frmlogo menu;
        QPointer<QWidget> window = make(&menu);
        if (!window)
            window = &menu;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A window of its own is a tool window, which the window system keeps above its
        // opener and out of the taskbar; the password dialog stays a dialog.
        QVERIFY(window->windowType() == Qt::Tool || window->windowType() == Qt::Dialog);
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server: the window's native state cannot be read");
        xcb_connection_t *c = x11Connection();
        QVERIFY(c);
        const auto id = xcb_window_t(window->winId());
        QVERIFY(atomNames(c, id, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        QCOMPARE(atomNames(c, id, "_NET_WM_WINDOW_TYPE").value(0), type);
        // Shown again after it was withdrawn, it asks again: a window manager drops the
        // state of a withdrawn window, and Qt maps the window with what it finds there.
        QTRY_VERIFY_WITH_TIMEOUT(!cardinals(c, id, "WM_STATE").isEmpty(), 30000); // managed
        window->hide();
        // Once the window manager has let the window go (it takes WM_STATE away then, in
        // its own time), nothing of it can undo the state asked for at the next show.
        QTRY_VERIFY_WITH_TIMEOUT(cardinals(c, id, "WM_STATE").isEmpty(), 30000);
        xcb_delete_property(c, id, atom(c, "_NET_WM_STATE"));
        xcb_flush(c);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(atomNames(c, id, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        if (window != &menu)
            delete window;
    }

    // The password dialog has a title bar of the system's with a close button only: it asks
    // the window manager for no way to minimise it, neither a function nor a button.
    void dialogAsksForNoMinimise()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server: the window's native hints cannot be read");
        Frmlogo menu;
        auto *dialog = new Dialog(&menu);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        xcb_connection_t *c = x11Connection();
        const QList<quint32> hints = cardinals(c, xcb_window_t(dialog->winId()), "_MOTIF_WM_HINTS");
        QCOMPARE(hints.size(), 5); // flags, functions, decorations, input mode, status
        enum : quint32 { HasFunctions = 1, HasDecorations = 2, All = 1, MinimiseFunction = 8, MinimiseButton = 32 };
        QVERIFY(hints[0] & HasFunctions);
        QVERIFY2(!(hints[1] & (All | MinimiseFunction)), qPrintable(QString::number(hints[1], 16)));
        QVERIFY(hints[0] & HasDecorations);
        QVERIFY2(!(hints[2] & (All | MinimiseButton)), qPrintable(QString::number(hints[2], 16)));
        delete dialog;
    }

    // A window manager may minimise a window whatever it asked for (openbox has a minimise
    // button on every title bar and takes the dialog's opener along). Minimised, the
    // windows are listed in the taskbar as ordinary windows, so that they can be brought
    // back; restored, they leave it again.
    void minimisedWindowsCanBeBroughtBack()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server: the window manager's state cannot be read");
        if (!m_wm)
            QSKIP("openbox is not installed: no window manager to minimise the windows");
        xcb_connection_t *c = x11Connection();
        const QString skip = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
        const QString hidden = QStringLiteral("_NET_WM_STATE_HIDDEN");

        Frmlogo menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *dialog = new Dialog(&menu);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const auto menuId = xcb_window_t(menu.winId());
        const auto dialogId = xcb_window_t(dialog->winId());
        const QStringList menuType = atomNames(c, menuId, "_NET_WM_WINDOW_TYPE");
        QCOMPARE(menuType.value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"));
        QTRY_VERIFY(atomNames(c, menuId, "_NET_WM_STATE").contains(skip));
        QTRY_VERIFY(atomNames(c, dialogId, "_NET_WM_STATE").contains(skip));

        askWindowManager(c, dialogId, "WM_CHANGE_STATE", 3); // iconic, as the minimise button
        QTRY_VERIFY(dialog->isMinimized());
        QTRY_VERIFY(menu.isMinimized());
        for (const auto id : {menuId, dialogId}) {
            QTRY_VERIFY(atomNames(c, id, "_NET_WM_STATE").contains(hidden));
            QTRY_VERIFY(!atomNames(c, id, "_NET_WM_STATE").contains(skip));
        }
        QCOMPARE(atomNames(c, menuId, "_NET_WM_WINDOW_TYPE"),
                 QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});

        askWindowManager(c, menuId, "_NET_ACTIVE_WINDOW", 2); // a taskbar's click
        QTRY_VERIFY(!menu.isMinimized());
        QTRY_VERIFY(!dialog->isMinimized());
        for (const auto id : {menuId, dialogId}) {
            QTRY_VERIFY(!atomNames(c, id, "_NET_WM_STATE").contains(hidden));
            QTRY_VERIFY(atomNames(c, id, "_NET_WM_STATE").contains(skip));
        }
        QCOMPARE(atomNames(c, menuId, "_NET_WM_WINDOW_TYPE"), menuType);
        delete dialog;
    }

    // Minimised (or hidden by "show desktop") the window is still open and modal; a close
    // that it refuses leaves it open too. The opener goes on only once it has closed.
    void modalHoldsUntilClosed()
    {
        QPointer<RefusesFirstClose> w = new RefusesFirstClose;
        w->setAttribute(Qt::WA_DeleteOnClose);
        bool returned = false;
        QStringList seen;
        QTimer::singleShot(30, w, [&] {
            w->showMinimized();
            QTimer::singleShot(60, w, [&] {
                seen << (returned ? QStringLiteral("returned when minimised") : QStringLiteral("open"));
                w->showNormal();
                w->close(); // refused
                QTimer::singleShot(60, w, [&] {
                    seen << (returned ? QStringLiteral("returned on a refused close") : QStringLiteral("open"));
                    w->close();
                });
            });
        });
        ShowModal(w);
        returned = true;
        QCOMPARE(seen, (QStringList{QStringLiteral("open"), QStringLiteral("open")}));
        QCOMPARE(w ? w->refused : 2, 2);
        QTRY_VERIFY(w.isNull());
    }
};

int main(int argc, char **argv)
{
    return RunOnPrivateXServer<TestMenuWindows>(argc, argv);
}

#include "tst_menu_windows.moc"
