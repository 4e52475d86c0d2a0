// SPDX-License-Identifier: MIT
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// The user and group ids of a user of the system by name, or the fallback where the system
// names no such user.
inline std::pair<uid_t, gid_t> UserIds(const char *name, uid_t fallbackUid, gid_t fallbackGid) {
    if (const struct passwd *user = ::getpwnam(name))
        return {user->pw_uid, user->pw_gid};
    return {fallbackUid, fallbackGid};
}

// Runs a part of a test in a child process that has given up root for that user and group
// (only the superuser can), and makes the child's verdict the test's. The folders named
// must be within the user's reach. Everything the part checks must be checked inside it,
// with QVERIFY and friends; the child ends right after it, without running any destructor
// or clean-up of the test.
inline void RunAsUser(uid_t uid, gid_t gid, const std::function<void()> &part,
                      const QStringList &folders = {}) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY2(child >= 0, std::strerror(errno));
    if (child == 0) {
        // Exit codes: 0 passed, 1 failed (the child's own test output says why), 2 could
        // not become the user, 3 a folder of the test is out of the user's reach.
        int verdict = 0;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0) {
            verdict = 2;
        } else {
            for (const QString &folder : folders) {
                if (::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0)
                    verdict = 3;
            }
            if (verdict == 0) {
                part();
                verdict = QTest::currentTestFailed() ? 1 : 0;
            }
        }
        std::fflush(nullptr);
        ::_exit(verdict);
    }
    int status = 0;
    pid_t waited;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    QVERIFY2(waited == child, std::strerror(errno));
    QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("the part run as uid %1 ended by signal %2")
                                               .arg(uid)
                                               .arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
    switch (WEXITSTATUS(status)) {
    case 0:
        return;
    case 2:
        QFAIL(qPrintable(QStringLiteral("could not give up root for uid %1").arg(uid)));
    case 3:
        QFAIL(qPrintable(QStringLiteral("a folder of the test is out of reach of uid %1 (is the temporary "
                                        "folder inside one that only root may enter? set TMPDIR)")
                             .arg(uid)));
    default:
        QFAIL(qPrintable(QStringLiteral("failed when run as uid %1 (see the failure above)").arg(uid)));
    }
}

// Runs a part of a test as a user whom file permissions bind. File modes do not stop the
// superuser, so a case about a file the user may not read or write proves nothing when the
// tests run as root (as CI does): there the part runs in a child process that has given
// up root for the user "nobody" (uid and gid 65534 where the system names no such user),
// and the child's verdict becomes the test's. Run by anyone else, the part runs here.
//
// The folders named are handed to that user first, with all they hold: the child works in
// them.
inline void RunAsUnprivilegedUser(const QStringList &folders, const std::function<void()> &part) {
    if (::geteuid() != 0) {
        part();
        return;
    }
    const auto [uid, gid] = UserIds("nobody", 65534, 65534);
    for (const QString &folder : folders) {
        QStringList paths{folder};
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        for (const QString &path : paths)
            QVERIFY2(::lchown(QFile::encodeName(path).constData(), uid, gid) == 0,
                     qPrintable(QStringLiteral("cannot hand %1 to uid %2: %3")
                                    .arg(path)
                                    .arg(uid)
                                    .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    }
    RunAsUser(uid, gid, part, folders);
}
