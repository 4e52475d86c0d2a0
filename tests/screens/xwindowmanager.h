// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

// What window tests on a private X server (privatexserver.h) share: the application's own
// connection to the server, properties read from it, and openbox managing the display.

inline xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The 32-bit values of a property of a window, of whatever type.
inline QList<quint32> cardinals(xcb_connection_t *c, xcb_window_t window, const char *property)
{
    QList<quint32> out;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(c, property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                               nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r));
        out = QList<quint32>(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return out;
}

inline xcb_window_t rootWindow(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Ends a helper process of the test with the test, also when the test crashes or is
// killed: the kernel sends it SIGTERM when the test process goes. Runs in the child,
// between fork and exec.
inline void endWithTheTest(pid_t test)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != test) // the test went before the request took hold
        _exit(1);
}

// openbox on the test's display for as long as it lives, with a home of its own; it ends
// with the test also when the test crashes.
class WindowManager {
public:
    ~WindowManager()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(10000);
        }
    }

    // Starts it and waits until it manages the display.
    bool start(const QString &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(program);
        m_process.setArguments({QStringLiteral("--sm-disable")});
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        const pid_t test = getpid();
        m_process.setChildProcessModifier([test] { endWithTheTest(test); });
        m_process.start();
        if (!m_process.waitForStarted(30000))
            return false;
        xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        QDeadlineTimer deadline(60000);
        while (cardinals(c, rootWindow(c), "_NET_SUPPORTING_WM_CHECK").isEmpty()) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        // openbox names itself before it manages windows, and a window mapped in between
        // is never managed: a window of the test's own is mapped until openbox takes it.
        const xcb_window_t probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, rootWindow(c), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        bool managed = false;
        while (!managed && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
            xcb_flush(c);
            for (int i = 0; i < 10 && !managed; ++i) {
                QTest::qWait(50);
                xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr);
                managed = tree && tree->parent != rootWindow(c);
                free(tree);
            }
        }
        xcb_destroy_window(c, probe);
        xcb_flush(c);
        return managed;
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};
