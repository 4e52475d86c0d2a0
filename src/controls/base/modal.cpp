// SPDX-License-Identifier: MIT
#include "modal.h"

#include "pictures.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {
std::function<void(QWidget *)> s_runner;
QPointer<QWidget> s_mainMenu;

// Ends the loop when the window closes or is destroyed.
class CloseWatcher final : public QObject {
public:
    CloseWatcher(QWidget *w, QEventLoop *loop) : m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide)
            QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop *m_loop;
};
} // namespace

void SetModalRunner(std::function<void(QWidget *)> runner) { s_runner = std::move(runner); }

void ShowModal(QWidget *window)
{
    if (s_runner) {
        s_runner(window);
        return;
    }
    QPointer<QWidget> w(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    CloseWatcher watcher(window, &loop);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (w && w->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

void SetMainMenuWindow(QWidget *menu) { s_mainMenu = menu; }
QWidget *MainMenuWindow() { return s_mainMenu; }
QIcon MainMenuIcon()
{
    if (s_mainMenu && !s_mainMenu->windowIcon().isNull())
        return s_mainMenu->windowIcon();
    return QIcon(ProgramPicture(QStringLiteral("icon.png")));
}
