// SPDX-License-Identifier: MIT
// A framed window as a host shows it, rendered and compared with the frame's pictures.
// With KESTARO_FRAME_DEMO_DIR set, the rendering is kept there as frame_demo.png (and, on a
// real window system, the screen as frame_demo_screen.png with the rounded shape applied).
#include "frametestsupport.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

class FrameDemoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitAssets(); }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }
    void framedWindowShowsItsPieces();
};

void FrameDemoTest::framedWindowShowsItsPieces()
{
    Twips::setPerPixel(15, 15);
    FramedWindow f = MakeFramedWindow(12615, 6735);
    f.window->setWindowTitle("机动车Kestaro（2010.4.1）");
    f.window->setWindowIcon(QIcon(ProgramPicture("icon.png")));
    auto *text = new QLabel("内容面板", f.panel);
    text->move(20, 20);
    SkinForm(f.window.get(), f.frame, f.panel);
    f.window->move(40, 40);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

    const QImage shot = f.window->grab().toImage();
    const int w = shot.width(), h = shot.height();
    QCOMPARE(QSize(w, h), QSize(841, 449));
    const QString dir = qEnvironmentVariable("KESTARO_FRAME_DEMO_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(shot.save(dir + "/frame_demo.png"));
        if (QGuiApplication::platformName() == "xcb") {
            QTest::qWait(300);
            f.window->screen()->grabWindow(0, 0, 0, 960, 560).save(dir + "/frame_demo_screen.png");
        }
    }

    // Each piece drawn where the layout puts it, at the pixel size of its picture.
    const auto same = [&](QPoint at, const QString &picture, QPoint in) {
        return shot.pixelColor(at) == ProgramPicture(picture).toImage().pixelColor(in);
    };
    QVERIFY(same({3, 5}, "frame/title_left.png", {3, 5}));
    QVERIFY(same({w / 2, 30}, "frame/title_middle.png", {0, 30}));
    QVERIFY(same({w - 3, 50}, "frame/title_right.png", {171, 50}));
    QVERIFY(same({5, h / 2}, "frame/edge_left.png", {5, 0}));
    QVERIFY(same({w - 5, h / 2}, "frame/edge_right.png", {15, 0}));
    QVERIFY(same({w / 2, h - 3}, "frame/edge_bottom.png", {0, 12}));
    QVERIFY(same({2, h - 2}, "frame/corner_bottom_left.png", {2, 28}));
    QVERIFY(same({w - 2, h - 2}, "frame/corner_bottom_right.png", {32, 17}));
    const QRect close = f.frame->Image21->geometry();
    QVERIFY(same(close.center(), "frame/close_normal.png", close.center() - close.topLeft()));
    QCOMPARE(close.topLeft(), QPoint(w - 41, 7));
    // The content panel in its colour inside the margins.
    QCOMPARE(shot.pixelColor(19, 55), QColor(237, 246, 255));
    QCOMPARE(shot.pixelColor(w - 21, h - 16), QColor(237, 246, 255));
    QVERIFY(shot.pixelColor(18, 200) != QColor(237, 246, 255));
    QVERIFY(shot.pixelColor(w - 20, 200) != QColor(237, 246, 255));
}

QTEST_MAIN(FrameDemoTest)
#include "tst_frame_demo.moc"
