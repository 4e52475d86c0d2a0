// SPDX-License-Identifier: MIT
#include "startup.h"

#include "frmsplash.h"

#include "bank/bankcommon.h"

#include "controls/base/messagebox.h"
#include "controls/base/qtchinese.h"
#include "core/appfolder.h"
#include "core/banklock.h"
#include "core/connection.h"
#include "core/sharedstate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

#include <syslog.h>
#include <unistd.h>

namespace {
int s_splashMs = 2000;
std::function<QWidget *()> s_mainMenuFactory;
// The open bank whose lock says that this copy works on it. It stays open for the whole
// run: closing a descriptor of the file would also drop the database engine's own locks
// on it in this process.
int s_lockFd = -1;

std::function<void(const QString &)> s_logSink;

void logToSystem(const QString &entry)
{
    if (s_logSink) {
        s_logSink(entry);
        return;
    }
    openlog("kestaro", LOG_PID, LOG_USER);
    syslog(LOG_WARNING, "%s", entry.toUtf8().constData());
}
} // namespace

void SetSplashMilliseconds(int ms) { s_splashMs = ms; }
void SetMainMenuFactory(std::function<QWidget *()> factory) { s_mainMenuFactory = std::move(factory); }

bool CheckSingleInstance()
{
    if (s_lockFd >= 0)
        return true;
    const QString bank = GetAppFolder() + QString::fromLatin1(DatabaseFileName);
    BankLock lock = LockBank(bank);
    switch (lock.outcome) {
    case BankLock::Taken:
        s_lockFd = lock.fd;
        SetWorkingBank(s_lockFd);
        return true;
    case BankLock::Busy:
        MessageBox::show(nullptr, QStringLiteral("该程序已经运行！"), QStringLiteral("系统提示"),
                         QMessageBox::Information);
        return false;
    case BankLock::Refused:
        MessageBox::show(nullptr, lock.reason, QStringLiteral("系统提示"), QMessageBox::Critical);
        return false;
    case BankLock::Unguarded:
        logToSystem(QStringLiteral("kestaro: cannot lock the question bank %1 (%2); starting without the "
                                   "single-instance guard, so a second copy cannot be refused")
                        .arg(bank, lock.reason));
        // Unlocked, but still the one file this copy works on.
        s_lockFd = lock.fd;
        SetWorkingBank(s_lockFd);
        return true;
    case BankLock::Missing:
        break;
    }
    return true;
}

void ReleaseSingleInstance()
{
    SetWorkingBank(-1);
    if (s_lockFd >= 0)
        ::close(s_lockFd);
    s_lockFd = -1;
}

void SetStartupLogSink(std::function<void(const QString &)> sink) { s_logSink = std::move(sink); }

QWidget *RunStartup()
{
    // Before the first message box, which may be the one that refuses a second copy.
    InstallQtChineseTexts();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Every file the program uses lies in its folder: one it cannot name is none of them.
    if (const QString problem = AppFolderProblem(); !problem.isEmpty()) {
        MessageBox::show(nullptr, problem, QStringLiteral("系统提示"), QMessageBox::Critical);
        return nullptr;
    }
    if (!CheckSingleInstance())
        return nullptr;
    auto splash = std::make_unique<frmSplash>();
    splash->repaint();
    splash->show();
    QCoreApplication::processEvents();
    QElapsedTimer elapsed; // monotonic: midnight or a clock change does not shorten the wait
    elapsed.start();
    DbConnectionString = GetConnectionString();
    // Sleeps between events: a timer wakes the loop when the time is up.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (qint64 left; (left = s_splashMs - elapsed.elapsed()) > 0;) {
        wake.start(int(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    splash->hide();
    splash.reset();
    restoreCursor.dismiss();
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();

    // A database the program cannot use would fail everywhere later, silently.
    const QString problem = CheckDatabaseFile(DatabasePathFromConnectionString(DbConnectionString));
    if (!problem.isEmpty()) {
        MessageBox::show(nullptr, problem, QStringLiteral("系统提示"), QMessageBox::Critical);
        return nullptr;
    }
    // A question and its picture as they were before a save that was stopped midway, or
    // as it left them, before any window shows the picture.
    Bank::RecoverPictureSave();
    QWidget *menu = s_mainMenuFactory ? s_mainMenuFactory() : nullptr;
    if (menu)
        menu->show();
    return menu;
}
