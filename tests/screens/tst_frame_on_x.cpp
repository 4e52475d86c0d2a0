// SPDX-License-Identifier: MIT
// Framed windows on a real X server managed by openbox, at scale factors whose device
// pixels are not whole logical pixels, read back from the server: the window asks the
// window manager for no resize steps, so a one-device-pixel resize gives exactly that
// size; the window's shape as the server holds it is the rounded rectangle of the size the
// window has, its four corners mirroring one another; and on the screen the outline lies
// on the last pixel of every edge and on the first pixel of every corner row.
//
// Qt takes its scale factor once per process: run without QT_SCALE_FACTOR, the test runs
// itself once for each factor, each run on a private X server of its own.
#include "privatexserver.h"
#include "screenfixture.h"
#include "xwindowmanager.h"

#include "controls/frame/frameart.h"
#include "core/sharedstate.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"
#include "screens/frm_wrong.h"
#include "screens/frmlogo.h"
#include "screens/frmsetup.h"
#include "screens/frmstudy.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QStandardPaths>

#include <xcb/shape.h>

#include <functional>
#include <memory>
#include <sys/wait.h>

namespace {
using WindowMaker = std::function<QWidget *(ScreenFixture &)>;

// How long the window manager and the window may take to settle on a loaded machine.
constexpr int Settle = 15000;

// WM_NORMAL_HINTS (ICCCM): the flags, then the width and height steps at 9 and 10.
constexpr quint32 ResizeStepsGiven = 1u << 6;

QRect serverGeometry(xcb_connection_t *c, xcb_window_t window) {
    QRect r;
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, rootWindow(c), 0, 0), nullptr);
    if (g && t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    return r;
}

// The window's bounding shape as the server holds it, in the window's own pixels.
QRegion serverShape(xcb_connection_t *c, xcb_window_t window) {
    QRegion shape;
    xcb_shape_get_rectangles_reply_t *r = xcb_shape_get_rectangles_reply(
        c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr);
    if (r) {
        const xcb_rectangle_t *rects = xcb_shape_get_rectangles_rectangles(r);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(r); ++i)
            shape += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    }
    free(r);
    return shape;
}

// What the screen shows in a rectangle of the root window.
QImage screenPixels(xcb_connection_t *c, const QRect &r) {
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, rootWindow(c), r.x(), r.y(), r.width(), r.height(), ~0u),
        nullptr);
    QImage image;
    if (reply && reply->depth == 24 &&
        xcb_get_image_data_length(reply) >= int(r.width() * r.height() * sizeof(quint32)))
        image = QImage(xcb_get_image_data(reply), r.width(), r.height(), r.width() * 4, QImage::Format_RGB32)
                    .copy();
    free(reply);
    return image;
}

QString At(const QPoint &p, const QImage &shot) {
    return QStringLiteral("(%1,%2) is %3").arg(p.x()).arg(p.y()).arg(shot.pixelColor(p).name());
}

// What is wrong with the window as the server shows it, or nothing: its shape is the
// rounded rectangle of its whole size with mirrored corners, and the outline lies on the
// outermost pixel it shows along every edge and in every corner row. Where Qt paints fewer
// device pixels than the window has (its logical size times the ratio, rounded), the shape
// ends where the painting does.
QString WindowFaults(xcb_connection_t *c, const QWidget *window, qreal ratio) {
    const auto id = xcb_window_t(window->winId());
    const QRect geometry = serverGeometry(c, id);
    const QRegion shape = serverShape(c, id);
    const int w = std::min(geometry.width(), qRound(window->width() * ratio));
    const int h = std::min(geometry.height(), qRound(window->height() * ratio));
    if (shape.boundingRect() != QRect(0, 0, w, h))
        return QStringLiteral("shape %1,%2 %3x%4 on a window of %5x%6")
            .arg(shape.boundingRect().x())
            .arg(shape.boundingRect().y())
            .arg(shape.boundingRect().width())
            .arg(shape.boundingRect().height())
            .arg(geometry.width())
            .arg(geometry.height());
    const QImage shot = screenPixels(c, QRect(geometry.topLeft(), QSize(w, h)));
    if (shot.isNull())
        return QStringLiteral("no screen pixels");
    const auto outline = [&](QPoint p) { return shot.pixelColor(p) == FrameArt::Outline; };

    const int rows = qCeil(12 * ratio);
    const auto cut = [&](int y, bool fromRight) {
        int n = 0;
        while (n < w / 2 && !shape.contains(QPoint(fromRight ? w - 1 - n : n, y)))
            ++n;
        return n;
    };
    int cutRows = 0;
    for (int y = 0; y < rows; ++y) {
        const int left = cut(y, false);
        const int others[] = {cut(y, true), cut(h - 1 - y, false), cut(h - 1 - y, true)};
        for (int other : others)
            if (other != left)
                return QStringLiteral("corner row %1 cut %2 from the top left, %3 %4 %5 at the other corners")
                    .arg(y)
                    .arg(left)
                    .arg(others[0])
                    .arg(others[1])
                    .arg(others[2]);
        cutRows += left > 0;
        for (const QPoint p : {QPoint(left, y), QPoint(w - 1 - left, y), QPoint(left, h - 1 - y),
                               QPoint(w - 1 - left, h - 1 - y)})
            if (!outline(p))
                return QStringLiteral("corner: ") + At(p, shot);
    }
    if (cutRows < rows / 2)
        return QStringLiteral("corners cut in %1 rows only").arg(cutRows);

    const int corner = rows + 1;
    for (int x = corner; x < w - corner; ++x)
        for (const QPoint p : {QPoint(x, 0), QPoint(x, h - 1)})
            if (!outline(p))
                return QStringLiteral("edge: ") + At(p, shot);
    for (int y = corner; y < h - corner; ++y)
        for (const QPoint p : {QPoint(0, y), QPoint(w - 1, y)})
            if (!outline(p))
                return QStringLiteral("edge: ") + At(p, shot);
    return {};
}

// The resize steps the window asks the window manager for; (1, 1) where it asks for none.
QSize askedSizeSteps(xcb_connection_t *c, xcb_window_t window) {
    const QList<quint32> hints = cardinals(c, window, "WM_NORMAL_HINTS");
    if (hints.size() < 11 || !(hints[0] & ResizeStepsGiven))
        return {1, 1};
    return QSize(int(hints[9]), int(hints[10]));
}

// The root window in a colour no window of the program shows, so that a pixel of the
// window that is not the program's own stands out.
void paintRoot(xcb_connection_t *c) {
    const quint32 magenta = 0xff00ff;
    xcb_change_window_attributes(c, rootWindow(c), XCB_CW_BACK_PIXEL, &magenta);
    xcb_clear_area(c, 0, rootWindow(c), 0, 0, 0, 0);
    xcb_flush(c);
}

// The window's faults once it has settled: a window that the window manager is still
// resizing or that is still repainting may show a passing fault, so only a fault that
// stays through several looks a little apart counts. Empty where the window settled whole.
QString SettledWindowFaults(xcb_connection_t *c, const QWidget *window, qreal ratio) {
    constexpr int Looks = 4;
    constexpr int Apart = 60;
    QElapsedTimer waited;
    waited.start();
    QString why;
    int wholeLooks = 0;
    while (wholeLooks < Looks) {
        why = WindowFaults(c, window, ratio);
        wholeLooks = why.isEmpty() ? wholeLooks + 1 : 0;
        if (!why.isEmpty() && waited.elapsed() > Settle)
            return why;
        QTest::qWait(Apart);
    }
    return {};
}
} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestFrameOnX : public QObject {
    Q_OBJECT
    std::unique_ptr<WindowManager> m_wm;
    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<QWidget> m_window;
    qreal m_ratio = 1;

    // The window shown as the program shows it, on the private server.
    xcb_window_t show(const WindowMaker &make) {
        m_window.reset(make(*m_fx));
        if (!m_window)
            return XCB_WINDOW_NONE;
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return XCB_WINDOW_NONE;
        return xcb_window_t(m_window->winId());
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("no X server (Xvfb is not installed)");
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("openbox is not installed: no window manager to size the windows");
        m_wm = std::make_unique<WindowManager>();
        QVERIFY2(m_wm->start(openbox), "openbox is installed but did not come up");
        paintRoot(x11Connection());
        m_ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        qInfo("scale factor %g", m_ratio);
    }
    void cleanupTestCase() { m_wm.reset(); }
    void init() {
        m_fx = std::make_unique<ScreenFixture>(QGuiApplication::primaryScreen()->geometry());
        QVERIFY(m_fx->setUp());
    }
    void cleanup() {
        m_window.reset();
        m_fx.reset();
    }

    void windowOnTheServer_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QSize>("change"); // device pixels, asked of the window manager
        const QVector<QPair<const char *, WindowMaker>> windows{
            {"main menu", [](ScreenFixture &) -> QWidget * { return new Frmlogo; }},
            {"review", [](ScreenFixture &fx) -> QWidget * { return fx.setReviewPaper() ? new frm_wrong : nullptr; }},
            {"settings", [](ScreenFixture &) -> QWidget * { return new Frmsetup; }},
            {"practice", [](ScreenFixture &) -> QWidget * { return new frmstudy; }},
        };
        const QVector<QPair<const char *, QSize>> changes{
            {"as shown", {0, 0}},
            {"a device pixel narrower", {-1, 0}},
            {"a device pixel lower", {0, -1}},
            {"a device pixel larger both ways", {1, 1}},
        };
        for (const auto &[name, make] : windows)
            for (const auto &[how, change] : changes)
                QTest::addRow("%s %s", name, how) << make << change;
    }

    // The window manager gives the window the size asked of it through the server, and the
    // window shows its frame whole at that size.
    void windowOnTheServer() {
        QFETCH(WindowMaker, make);
        QFETCH(QSize, change);
        xcb_connection_t *c = x11Connection();
        const xcb_window_t id = show(make);
        QVERIFY(id != XCB_WINDOW_NONE);
        // Qt writes the hints again when the program places the window.
        m_window->move(m_window->pos() + QPoint(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(askedSizeSteps(c, id), QSize(1, 1), Settle);
        QString why = SettledWindowFaults(c, m_window.get(), m_ratio);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        if (change.isNull())
            return;

        const QSize asked = serverGeometry(c, id).size() + change;
        const quint32 size[] = {quint32(asked.width()), quint32(asked.height())};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(c);
        QTRY_COMPARE_WITH_TIMEOUT(serverGeometry(c, id).size(), asked, Settle);
        why = SettledWindowFaults(c, m_window.get(), m_ratio);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
};

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        // One run for each factor; a factor whose run fails fails the test.
        int failed = 0;
        for (const char *factor : {"1.25", "1.5", "1.75", "2"}) {
            const pid_t child = fork();
            if (child == 0) {
                setenv("QT_SCALE_FACTOR", factor, 1);
                execv("/proc/self/exe", argv);
                _exit(127);
            }
            int status = 0;
            if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0)
                ++failed;
        }
        return failed;
    }
    return RunOnPrivateXServer<TestFrameOnX>(argc, argv);
}

#include "tst_frame_on_x.moc"
