// SPDX-License-Identifier: MIT
// The windows the program opens, as the window system sees them: none of them is listed
// in the taskbar, and a modal one holds its opener until it has closed, not merely until
// it is hidden. The taskbar state lives on the X server: when Xvfb is at hand the test
// runs on a private X display of its own and reads the windows' properties there.
#include "screenfixture.h"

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
#include <QTimer>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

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

private slots:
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
        // Shown again after it was withdrawn, it asks again.
        window->hide();
        QTest::qWait(20);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(atomNames(c, id, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        if (window != &menu)
            delete window;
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

// Starts a private X server when one can be had; the tests then run on it.
static pid_t startPrivateXServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    char ch = 0;
    while (pid > 0 && poll(&p, 1, 5000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
        display += ch;
    close(fds[0]);
    if (pid > 0 && display.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    if (pid > 0) {
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    return pid;
}

int main(int argc, char **argv)
{
    const pid_t server = startPrivateXServer();
    int result = 0;
    {
        QApplication app(argc, argv);
        TestMenuWindows test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}

#include "tst_menu_windows.moc"
