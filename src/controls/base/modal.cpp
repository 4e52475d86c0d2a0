// SPDX-License-Identifier: MIT
#include "modal.h"

#include "pictures.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {
std::function<void(QWidget *)> s_runner;
QPointer<QWidget> s_mainMenu;

// Ends the loop once the window has closed: it is hidden by the program or deleted. A
// window that the window manager hides (minimised, "show desktop") stays open and modal,
// and so does one whose close was refused; both only look like a close to a filter.
class CloseWatcher final : public QObject {
public:
    CloseWatcher(QWidget *w, QEventLoop *loop) : m_window(w), m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
            QMetaObject::invokeMethod(this, &CloseWatcher::quitIfClosed, Qt::QueuedConnection);
        return false;
    }

private:
    void quitIfClosed()
    {
        if (!m_window || !m_window->isVisible())
            m_loop->quit();
    }

    QPointer<QWidget> m_window;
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
