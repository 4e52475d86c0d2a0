// SPDX-License-Identifier: MIT
#include "startup.h"

#include "frmsplash.h"

#include "controls/base/messagebox.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/sharedstate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <memory>

namespace {
int s_splashMs = 2000;
std::unique_ptr<QLockFile> s_instanceLock;
std::function<QWidget *()> s_mainMenuFactory;
QString s_markerName;

QString lockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QString name = s_markerName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                                : s_markerName;
    return dir + QStringLiteral("/kestaro-") + name + QStringLiteral(".lock");
}
} // namespace

void SetSplashMilliseconds(int ms) { s_splashMs = ms; }
void SetMainMenuFactory(std::function<QWidget *()> factory) { s_mainMenuFactory = std::move(factory); }

bool CheckSingleInstance()
{
    // A lock file held while the program runs; one left behind by a crashed copy is stale
    // (its process is gone) and is taken over.
    auto lock = std::make_unique<QLockFile>(lockPath());
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        MessageBox::show(nullptr, QStringLiteral("该程序已经运行！"), QStringLiteral("系统提示"),
                         QMessageBox::Information);
        return false;
    }
    s_instanceLock = std::move(lock);
    return true;
}

void ReleaseSingleInstance() { s_instanceLock.reset(); }

void SetInstanceMarkerName(const QString &name) { s_markerName = name; }

QWidget *RunStartup()
{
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
    while (elapsed.elapsed() < s_splashMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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
