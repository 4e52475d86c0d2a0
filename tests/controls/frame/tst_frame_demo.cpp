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
    using FrameArt::Piece;
    const auto same = [&](QPoint at, Piece picture, QPoint in) {
        return shot.pixelColor(at) == FrameArt::picture(picture).toImage().pixelColor(in);
    };
    QVERIFY(same({8, 8}, Piece::TitleLeft, {8, 8}));
    QVERIFY(same({w / 2, 30}, Piece::TitleMiddle, {0, 30}));
    QVERIFY(same({w - 3, 50}, Piece::TitleRight, {171, 50}));
    QVERIFY(same({5, h / 2}, Piece::EdgeLeft, {5, 0}));
    QVERIFY(same({w - 5, h / 2}, Piece::EdgeRight, {15, 0}));
    QVERIFY(same({w / 2, h - 3}, Piece::EdgeBottom, {0, 12}));
    QVERIFY(same({2, h - 2}, Piece::CornerBottomLeft, {2, 28}));
    QVERIFY(same({w - 2, h - 2}, Piece::CornerBottomRight, {32, 17}));
    const QRect close = f.frame->Image21->geometry();
    QVERIFY(same(close.center(), Piece::CloseNormal, close.center() - close.topLeft()));
    QCOMPARE(close.topLeft(), QPoint(w - 41, 7));
    // The content panel in its colour inside the margins.
    QCOMPARE(shot.pixelColor(19, 55), QColor(237, 246, 255));
    QCOMPARE(shot.pixelColor(w - 21, h - 16), QColor(237, 246, 255));
    QVERIFY(shot.pixelColor(18, 200) != QColor(237, 246, 255));
    QVERIFY(shot.pixelColor(w - 20, 200) != QColor(237, 246, 255));
}

QTEST_MAIN(FrameDemoTest)
#include "tst_frame_demo.moc"
