// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A private X server (Xvfb) for a test that needs a real one, started before the
// application so Qt connects to it. It ends with the object, and with the test process
// however that ends: a crashed test leaves no server behind.
class PrivateXServer {
public:
    enum class State { Running, NotInstalled, Failed };
    // How long an installed Xvfb may take to come up on a busy machine before the test fails.
    static constexpr int StartSeconds = 60;

    PrivateXServer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            m_state = State::NotInstalled;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(0);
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
        // A loaded machine can be slow to start it; a server that never comes is a failure.
        while (m_pid > 0 && poll(&p, 1, StartSeconds * 1000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
            display += ch;
        close(fds[0]);
        if (m_pid <= 0 || display.empty()) {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_state = State::Running;
    }
    ~PrivateXServer() { stop(); }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    State state() const { return m_state; }

private:
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    State m_state = State::Failed;
};

// Runs the test object's slots in an application on a private X server; where Xvfb is not
// installed, on the platform the environment names. An installed Xvfb that gives no
// display fails the test.
template <typename Test>
int RunOnPrivateXServer(int argc, char **argv)
{
    PrivateXServer server;
    if (server.state() == PrivateXServer::State::Failed) {
        std::fprintf(stderr, "FAIL: Xvfb is installed but gave no display (waited up to %d s)\n",
                     PrivateXServer::StartSeconds);
        return 1;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
