// SPDX-License-Identifier: MIT
#include "startup.h"

#include "frmsplash.h"

#include "controls/base/messagebox.h"
#include "controls/base/qtchinese.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/sharedstate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <syslog.h>
#include <unistd.h>

namespace {
int s_splashMs = 2000;
std::function<QWidget *()> s_mainMenuFactory;
QString s_markerName;
// The open marker file whose lock says that this copy works on the program folder's data.
int s_markerFd = -1;

// The marker stands beside the database: whoever starts a copy from this program folder,
// and under whichever user, meets the same file.
QString markerPath()
{
    return GetAppFolder() + (s_markerName.isEmpty() ? QString::fromLatin1(DatabaseFileName) : s_markerName)
         + QStringLiteral(".lock");
}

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
    if (s_markerFd >= 0)
        return true;
    // The lock on the marker is the kernel's: it goes with the process that holds it, so a
    // marker left by a copy that crashed or lost power (whatever the file holds) is free
    // and taken over. Only a live copy holds it.
    const QByteArray path = QFile::encodeName(markerPath());
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES) // another user's marker in a shared folder
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logToSystem(QStringLiteral("kestaro: no single-instance marker %1 (%2); starting without one, so a second copy "
                                   "cannot be refused")
                        .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno))));
        return true;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        MessageBox::show(nullptr, QStringLiteral("该程序已经运行！"), QStringLiteral("系统提示"),
                         QMessageBox::Information);
        return false;
    }
    if (rc != 0) {
        logToSystem(QStringLiteral("kestaro: cannot lock the single-instance marker %1 (%2); starting without it, so a "
                                   "second copy cannot be refused")
                        .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        return true;
    }
    s_markerFd = fd;
    return true;
}

void ReleaseSingleInstance()
{
    if (s_markerFd >= 0)
        ::close(s_markerFd);
    s_markerFd = -1;
}

void SetInstanceMarkerName(const QString &name) { s_markerName = name; }

void SetStartupLogSink(std::function<void(const QString &)> sink) { s_logSink = std::move(sink); }

QWidget *RunStartup()
{
    // Before the first message box, which may be the one that refuses a second copy.
    InstallQtChineseTexts();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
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
    QWidget *menu = s_mainMenuFactory ? s_mainMenuFactory() : nullptr;
    if (menu)
        menu->show();
    return menu;
}
