// SPDX-License-Identifier: MIT
// Framed windows on screens of fractional device-pixel ratios, also where the window
// system gives a window a device pixel more or less than Qt asked for: the outline runs
// along every edge the window shows, and the four rounded corners mirror one another.
#include "frametestsupport.h"
#include "ratioscreens.h"

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <memory>

namespace {
// A framed window of the given size in twips, shown on the screen of the given ratio.
FramedWindow ShownWindow(qreal ratio, QSize twips)
{
    QScreen *screen = ScreenWithRatio(ratio);
    FramedWindow f = MakeFramedWindow(twips.width(), twips.height());
    f.window->setScreen(screen);
    f.window->move(screen->geometry().topLeft() + QPoint(20, 20));
    f.window->show();
    return f;
}

// What the window system made of the window: its native size changed by `change` device
// pixels, as a window manager may do it.
void ChangeNativeSize(QWidget *window, QSize change)
{
    QPlatformWindow *native = window->windowHandle()->handle();
    QRect geometry = native->geometry();
    geometry.setSize(geometry.size() + change);
    native->setGeometry(geometry);
}

// The device pixels the window shows: those Qt paints for it, within its native size.
QSize Shown(const QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    const QSize painted(qRound(window->width() * ratio), qRound(window->height() * ratio));
    return painted.boundedTo(window->windowHandle()->handle()->geometry().size());
}

QString Where(int x, int y, const QColor &c)
{
    return QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(c.name());
}
} // namespace

class FrameFractionalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { Twips::setPerPixel(15, 15); }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }
    void outlineOnEveryShownEdge_data();
    void outlineOnEveryShownEdge();
    void cornersMirrorEachOther_data();
    void cornersMirrorEachOther();
};

void FrameFractionalTest::initTestCase()
{
    InitAssets();
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        QVERIFY(ScreenWithRatio(ratio));
}

void FrameFractionalTest::outlineOnEveryShownEdge_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("twips");
    QTest::addColumn<QSize>("change");

    const QSize settings(6255, 6735), practice(12375, 6975), menu(12615, 6735);
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        QTest::addRow("main menu at %g", ratio) << ratio << menu << QSize(0, 0);
    // 417 x 449 pixels are 625.5 x 673.5 device pixels at 1.5; the window system rounds
    // down where Qt rounds up, and Qt still reports 417 x 449.
    QTest::newRow("settings a device pixel lower at 1.5") << 1.5 << settings << QSize(0, -1);
    QTest::newRow("practice a device pixel lower at 1.5") << 1.5 << practice << QSize(0, -1);
    QTest::newRow("settings a device pixel smaller at 1.5") << 1.5 << settings << QSize(-1, -1);
    // At 1.25 the same step changes the logical size.
    QTest::newRow("main menu a device pixel narrower at 1.25") << 1.25 << menu << QSize(-1, 0);
    QTest::newRow("main menu a device pixel higher at 1.25") << 1.25 << menu << QSize(0, 1);
    QTest::newRow("main menu a device pixel wider at 1.75") << 1.75 << menu << QSize(1, 0);
    QTest::newRow("main menu a device pixel lower at 2") << 2.0 << menu << QSize(0, -1);
}

void FrameFractionalTest::outlineOnEveryShownEdge()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, twips);
    QFETCH(QSize, change);
    FramedWindow f = ShownWindow(ratio, twips);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCOMPARE(f.window->devicePixelRatioF(), ratio);
    ChangeNativeSize(f.window.get(), change);
    QCoreApplication::processEvents();

    const QSize shown = Shown(f.window.get());
    const QImage shot = f.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Along each edge, between the rounded corners, the outermost shown line is the outline.
    const int corner = qCeil(12 * ratio) + 1;
    const int right = shown.width() - 1, bottom = shown.height() - 1;
    for (int x = corner; x < shown.width() - corner; ++x) {
        QVERIFY2(shot.pixelColor(x, 0) == FrameArt::Outline, qPrintable(Where(x, 0, shot.pixelColor(x, 0))));
        QVERIFY2(shot.pixelColor(x, bottom) == FrameArt::Outline,
                 qPrintable(Where(x, bottom, shot.pixelColor(x, bottom))));
    }
    for (int y = corner; y < shown.height() - corner; ++y) {
        QVERIFY2(shot.pixelColor(0, y) == FrameArt::Outline, qPrintable(Where(0, y, shot.pixelColor(0, y))));
        QVERIFY2(shot.pixelColor(right, y) == FrameArt::Outline,
                 qPrintable(Where(right, y, shot.pixelColor(right, y))));
    }
    // The line inside it is no outline: the border keeps its profile.
    QVERIFY(shot.pixelColor(right - FrameArt::lineWidth(ratio), shown.height() / 2) != FrameArt::Outline);
    QVERIFY(shot.pixelColor(shown.width() / 2, bottom - FrameArt::lineWidth(ratio)) != FrameArt::Outline);
}

void FrameFractionalTest::cornersMirrorEachOther_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("change");
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        QTest::addRow("at %g", ratio) << ratio << QSize(0, 0);
    QTest::newRow("a device pixel smaller at 1.5") << 1.5 << QSize(-1, -1);
}

// The shape the program cuts: in each corner row, as many device pixels are cut at the
// right as at the left, the bottom rows mirror the top ones, and the first pixel shown is
// the outline. Whether the window has that shape is read from a real X server
// (tst_frame_on_x).
void FrameFractionalTest::cornersMirrorEachOther()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, change);
    FramedWindow f = ShownWindow(ratio, QSize(6255, 6735));
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    ChangeNativeSize(f.window.get(), change);
    QCoreApplication::processEvents();

    const QSize shown = Shown(f.window.get());
    const QRegion shape = WindowDeviceShape(f.window.get());
    QCOMPARE(shape.boundingRect(), QRect(QPoint(0, 0), shown));
    // Qt paints where the shape shows.
    QVERIFY((shape - QTransform::fromScale(ratio, ratio).map(f.window->mask())).isEmpty());

    const QImage shot = f.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = shown.width(), h = shown.height();
    const auto cut = [&](int y, bool fromRight) {
        int n = 0;
        while (n < w / 2 && !shape.contains(QPoint(fromRight ? w - 1 - n : n, y)))
            ++n;
        return n;
    };
    const int rows = qCeil(12 * ratio);
    int cutRows = 0;
    for (int y = 0; y < rows; ++y) {
        const int left = cut(y, false);
        QCOMPARE(cut(y, true), left);
        QCOMPARE(cut(h - 1 - y, false), left);
        QCOMPARE(cut(h - 1 - y, true), left);
        if (left > 0)
            ++cutRows;
        for (const QPoint p : {QPoint(left, y), QPoint(w - 1 - left, y), QPoint(left, h - 1 - y),
                               QPoint(w - 1 - left, h - 1 - y)})
            QVERIFY2(shot.pixelColor(p) == FrameArt::Outline, qPrintable(Where(p.x(), p.y(), shot.pixelColor(p))));
    }
    QVERIFY(cutRows >= rows / 2);
}

int main(int argc, char **argv)
{
    return RunOnRatioScreens<FrameFractionalTest>(argc, argv, {1.25, 1.5, 1.75, 2.0});
}

#include "tst_frame_fractional.moc"
