// SPDX-License-Identifier: MIT
// Times the road of a mock exam on the supplied bank: from the click on a class picture
// (paper generation, loading and showing the exam window) to the window's first finished
// paint with the first question, and a move to the next question with its repaint, by the
// handler alone and by a released hotkey as the user sees it: from the key's release
// through the wait that tells a release from half of a key repeat to the repainted
// question. Run it on a real display to count the window system's part too.
//
//   bench_exam [program folder]      (default: the build's copy of the supplied bank)
//
// The bank is copied into a temporary folder first, so the program's own 1004c.dat keeps
// its paper.
#include "controls/base/keypreview.h"
#include "controls/base/messagebox.h"
#include "controls/base/pictures.h"
#include "core/appfolder.h"
#include "core/datacursor.h"
#include "core/papergen.h"
#include "core/sharedstate.h"
#include "screens/frm_ks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

bool copyProgramFolder(const QString &from, const QString &to)
{
    if (!QFile::copy(from + QStringLiteral("/1004c.dat"), to + QStringLiteral("/1004c.dat")))
        return false;
    QDir().mkpath(to + QStringLiteral("/image"));
    for (const QString &f : QDir(from + QStringLiteral("/image")).entryList(QDir::Files))
        QFile::copy(from + QStringLiteral("/image/") + f, to + QStringLiteral("/image/") + f);
    return true;
}

// Notes the first paint of a window or of anything in it (a window covered by its own
// controls may get no paint of its own). All of one repaint runs inside the handling of one
// request, which also puts the finished image on the screen; when the event loop comes back
// from it, the window has been painted.
class FirstPaint final : public QObject {
public:
    // Only paints once `after` holds count.
    explicit FirstPaint(QWidget *window, std::function<bool()> after = {})
        : m_window(window), m_after(std::move(after))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_window || m_window->isAncestorOf(static_cast<QWidget *>(watched))) &&
            (!m_after || m_after()))
            m_seen = true;
        return false;
    }

private:
    QWidget *m_window;
    std::function<bool()> m_after;
    bool m_seen = false;
};

// Taps the next-question hotkey (→) as the window system delivers it, with time stamps of
// the n-th tap of a hand tapping five times a second, and returns the milliseconds from its
// release until the question after it has been painted; 0 when it never was.
double releaseToRepaint(frm_ks *w, int n)
{
    const QString before = w->questionText();
    QWindow *window = w->windowHandle();
    auto send = [window, n](QEvent::Type type) {
        QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier);
        key.setTimestamp(quint64(1000 + 200 * n + (type == QEvent::KeyRelease ? 100 : 0)));
        QCoreApplication::sendEvent(window, &key);
    };
    FirstPaint painted(w, [w, &before] { return w->questionText() != before; });
    send(QEvent::KeyPress);
    QElapsedTimer t;
    t.start();
    send(QEvent::KeyRelease);
    bool gaveUp = false;
    QTimer::singleShot(2000, w, [&gaveUp] { gaveUp = true; });
    while (!painted.seen() && !gaveUp)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return gaveUp ? 0 : t.nsecsElapsed() / 1e6;
}

void report(const char *what, const std::vector<double> &ms, double targetMedian)
{
    const double med = median(ms);
    std::printf("%-44s median %7.2f ms  p90 %7.2f ms  max %7.2f ms  (target < %.0f ms: %s)\n", what, med,
                percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()), targetMedian,
                med < targetMedian ? "met" : "MISSED");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitAssets();
    MessageBox::setScripted(true);

    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../supplied");
    QTemporaryDir dir;
    if (!dir.isValid() || !copyProgramFolder(program, dir.path())) {
        std::fprintf(stderr, "cannot copy the bank from %s\n", qPrintable(program));
        return 2;
    }
    SetAppFolder(dir.path());
    DbConnectionString = GetConnectionString();
    HotKeys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82};

    const int launches = 30;
    std::vector<double> launch, generate;
    for (int i = 0; i < launches + 1; ++i) {
        const int vehicleClass = i % 6;
        ExamClassCode = vehicleClass == 5 ? QStringLiteral("恢复驾驶资格") : QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = vehicleClass == 5 ? 30 : 45;
        QElapsedTimer t;
        t.start();
        if (!GenerateExamPaper(vehicleClass)) {
            std::fprintf(stderr, "the paper could not be generated\n");
            return 2;
        }
        const double generated = t.nsecsElapsed() / 1e6;
        auto *w = new frm_ks;
        FirstPaint painted(w);
        w->show();
        // On a real display the paint waits for the window to be mapped and exposed.
        bool gaveUp = false;
        QTimer::singleShot(5000, w, [&gaveUp] { gaveUp = true; });
        while (!painted.seen() && !gaveUp)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double shown = t.nsecsElapsed() / 1e6;
        if (!painted.seen()) {
            std::fprintf(stderr, "the exam window was never painted\n");
            return 2;
        }
        if (!w->paperLoaded() || w->questionText().isEmpty()) {
            std::fprintf(stderr, "no question shown\n");
            return 2;
        }
        if (i > 0) { // the first run warms up fonts and pictures
            launch.push_back(shown);
            generate.push_back(generated);
        }
        if (i == launches) {
            // Moves on the last window: forward to the end, back to the start, again.
            std::vector<double> move, moveShown;
            int direction = 1;
            for (int m = 0; m < 600; ++m) {
                if (direction == 1 && w->Adodc1->AbsolutePosition() == w->Adodc1->RecordCount())
                    direction = 0;
                else if (direction == 0 && w->Adodc1->AbsolutePosition() == 1)
                    direction = 1;
                QElapsedTimer mt;
                mt.start();
                w->NavigateOrSubmit(direction);
                move.push_back(mt.nsecsElapsed() / 1e6);
                QCoreApplication::processEvents();
                moveShown.push_back(mt.nsecsElapsed() / 1e6);
            }
            // The same by the hotkey: its handler alone, and from its release to the repaint.
            std::vector<double> keyHandler, keyShown;
            w->Adodc1->MoveFirst();
            QCoreApplication::processEvents();
            for (int m = 0; m < 90; ++m) {
                if (m % 2 == 0) {
                    if (w->Adodc1->AbsolutePosition() >= w->Adodc1->RecordCount() - 1)
                        w->Adodc1->MoveFirst();
                    QCoreApplication::processEvents();
                    const double shownAfter = releaseToRepaint(w, m);
                    if (shownAfter == 0) {
                        std::fprintf(stderr, "the hotkey's question was never painted\n");
                        return 2;
                    }
                    keyShown.push_back(shownAfter);
                } else {
                    QElapsedTimer ht;
                    ht.start();
                    w->HandleExamHotKey(0x27);
                    keyHandler.push_back(ht.nsecsElapsed() / 1e6);
                    QCoreApplication::processEvents();
                }
            }
            std::printf("bank: %s, paper of %d questions\n", qPrintable(program), w->Adodc1->RecordCount());
            report("paper generation", generate, 150);
            report("class click to first question painted", launch, 150);
            report("next question (handler)", move, 5);
            report("next question (handler + repaint)", moveShown, 5);
            report("next question by hotkey (handler)", keyHandler, 5);
            std::printf("%-44s median %7.2f ms  p90 %7.2f ms  max %7.2f ms  (of which the repeat wait %d ms)\n",
                        "hotkey release to question repainted", median(keyShown), percentile(keyShown, 0.9),
                        *std::max_element(keyShown.begin(), keyShown.end()), KeyPreview::repeatIntervalMs());
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
