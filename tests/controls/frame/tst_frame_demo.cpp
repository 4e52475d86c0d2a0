// SPDX-License-Identifier: MIT
// A framed window as a host shows it, rendered and compared with the frame's pictures, at
// several screen resolutions and device pixel ratios.
// With KESTARO_FRAME_DEMO_DIR set, the rendering is kept there as frame_demo.png (and, on a
// real window system, the screen as frame_demo_screen.png with the rounded shape applied).
#include "frametestsupport.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QColor Surface(237, 246, 255);
const QColor PanelMark(255, 0, 255);

// A main-menu-sized framed window whose content panel shows a colour no frame piece has.
FramedWindow MarkedWindow()
{
    FramedWindow f = MakeFramedWindow(12615, 6735, "主菜单");
    QPalette pal = f.panel->palette();
    pal.setColor(QPalette::Window, PanelMark);
    f.panel->setPalette(pal);
    return f;
}

// The window as a device of the given pixel ratio shows it, one image pixel a device pixel.
QImage Painted(QWidget *window, double ratio)
{
    QPixmap pm(int(std::ceil(window->width() * ratio)), int(std::ceil(window->height() * ratio)));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::black);
    window->render(&pm);
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    img.setDevicePixelRatio(1);
    return img;
}

QRect DeviceRect(const QWidget *w, double ratio)
{
    return FrameImage::deviceRect(QTransform::fromScale(ratio, ratio),
                                  QRectF(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())));
}

// Whether the shot shows the opaque pixels of the picture at `at`.
bool ShowsOpaque(const QImage &shot, const QImage &picture, QPoint at)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() == 255 && shot.pixelColor(at + QPoint(x, y)) != c) {
                qWarning("differs at %d,%d", at.x() + x, at.y() + y);
                return false;
            }
        }
    return true;
}
} // namespace

class FrameDemoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitAssets(); }
    void cleanupTestCase() { Twips::setPerPixel(0, 0); }
    void framedWindowShowsItsPieces();
    void frameClosesUpAtEveryResolution_data();
    void frameClosesUpAtEveryResolution();
    void piecesDrawnAtDeviceResolution_data();
    void piecesDrawnAtDeviceResolution();
    void outlineFollowsTheRoundedCut_data();
    void outlineFollowsTheRoundedCut();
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

void FrameDemoTest::frameClosesUpAtEveryResolution_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::newRow("96 dpi") << 15.0;
    QTest::newRow("120 dpi") << 12.0;
    QTest::newRow("144 dpi") << 10.0;
}

// At every resolution the content panel lies right against the title and the three
// edges, with no band of the bare surface between, and the close button is drawn whole
// inside the window on the title's right piece.
void FrameDemoTest::frameClosesUpAtEveryResolution()
{
    QFETCH(double, perPixel);
    Twips::setPerPixel(perPixel, perPixel);
    FramedWindow f = MarkedWindow();
    const QImage shot = Painted(f.window.get(), 1);
    const int w = shot.width(), h = shot.height();
    const QRect panel = f.panel->geometry();
    QCOMPARE(shot.pixelColor(panel.topLeft()), PanelMark);
    QCOMPARE(shot.pixelColor(panel.bottomRight()), PanelMark);

    const auto border = [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        if (c != Surface && c != PanelMark)
            return true;
        qWarning("bare at %d,%d", x, y);
        return false;
    };
    for (int x = 0; x < w; ++x) {
        QVERIFY(border(x, panel.top() - 1));
        QVERIFY(border(x, panel.bottom() + 1));
    }
    for (int y = panel.top(); y <= panel.bottom(); ++y) {
        QVERIFY(border(panel.left() - 1, y));
        QVERIFY(border(panel.right() + 1, y));
    }

    const QRect close = f.frame->Image21->geometry();
    QVERIFY(f.frame->Image3->geometry().contains(close));
    QVERIFY(shot.rect().contains(close));
    QVERIFY(ShowsOpaque(shot, FrameArt::draw(FrameArt::Piece::CloseNormal, close.size(), 15 / perPixel),
                        close.topLeft()));
}

void FrameDemoTest::piecesDrawnAtDeviceResolution_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1.25") << 15.0 << 1.25;
    QTest::newRow("ratio 1.5") << 15.0 << 1.5;
    QTest::newRow("ratio 2") << 15.0 << 2.0;
    QTest::newRow("120 dpi at ratio 2") << 12.0 << 2.0;
}

// On a device with more pixels than the window has, each piece is drawn at its size in
// device pixels (not stretched from its picture), and the pieces and the panel still meet
// without a seam.
void FrameDemoTest::piecesDrawnAtDeviceResolution()
{
    using FrameArt::Piece;
    QFETCH(double, perPixel);
    QFETCH(double, ratio);
    Twips::setPerPixel(perPixel, perPixel);
    FramedWindow f = MarkedWindow();
    const QImage shot = Painted(f.window.get(), ratio);
    const double scale = ratio * 15 / perPixel;

    const struct {
        FrameImage *button;
        Piece look;
    } buttons[] = {{f.frame->Image19, Piece::MinimiseNormal},
                   {f.frame->Image20, Piece::MaximiseNormal},
                   {f.frame->Image21, Piece::CloseNormal}};
    for (const auto &b : buttons) {
        const QRect device = DeviceRect(b.button, ratio);
        QVERIFY(ShowsOpaque(shot, FrameArt::draw(b.look, device.size(), scale), device.topLeft()));
    }

    // Across the border at the middle of each side: the side's profile, then the panel.
    const QRect panel = DeviceRect(f.panel, ratio);
    const QPoint mid = panel.center();
    const auto profile = [&](Piece piece, QSize strip, QPoint from, QPoint step) {
        const QImage art = FrameArt::draw(piece, strip, scale);
        for (int i = 0; i < std::max(strip.width(), strip.height()); ++i) {
            const QPoint in = strip.width() > 1 ? QPoint(i, 0) : QPoint(0, i);
            if (shot.pixelColor(from + step * i) != art.pixelColor(in)) {
                qWarning("differs at %d,%d", (from + step * i).x(), (from + step * i).y());
                return false;
            }
        }
        return true;
    };
    QVERIFY(profile(Piece::TitleMiddle, {1, panel.top()}, {mid.x(), 0}, {0, 1}));
    QVERIFY(profile(Piece::EdgeLeft, {panel.left(), 1}, {0, mid.y()}, {1, 0}));
    const QRect window = DeviceRect(f.window.get(), ratio);
    QVERIFY(profile(Piece::EdgeRight, {window.right() - panel.right(), 1}, {panel.right() + 1, mid.y()}, {1, 0}));
    QVERIFY(profile(Piece::EdgeBottom, {1, window.bottom() - panel.bottom()}, {mid.x(), panel.bottom() + 1}, {0, 1}));
    for (const QPoint p : {panel.topLeft(), panel.bottomRight()})
        QCOMPARE(shot.pixelColor(p), PanelMark);
}

void FrameDemoTest::outlineFollowsTheRoundedCut_data()
{
    QTest::addColumn<double>("perPixel");
    QTest::addColumn<double>("ratio");
    QTest::newRow("96 dpi") << 15.0 << 1.0;
    QTest::newRow("120 dpi") << 12.0 << 1.0;
    QTest::newRow("ratio 1.5") << 15.0 << 1.5;
    QTest::newRow("ratio 2") << 15.0 << 2.0;
}

// At all four corners the window's outermost visible pixels, where the rounded shape cuts
// the frame, are the frame's dark outline.
void FrameDemoTest::outlineFollowsTheRoundedCut()
{
    QFETCH(double, perPixel);
    QFETCH(double, ratio);
    Twips::setPerPixel(perPixel, perPixel);
    FramedWindow f = MarkedWindow();
    const QImage shot = Painted(f.window.get(), ratio);
    const QRegion shape = QTransform::fromScale(ratio, ratio).map(f.window->mask());
    const int zone = int(std::ceil(12 * ratio)) + 2;
    const int w = shot.width(), h = shot.height();
    int edgePixels = 0;
    for (const QRect corner : {QRect(0, 0, zone, zone), QRect(w - zone, 0, zone, zone),
                               QRect(0, h - zone, zone, zone), QRect(w - zone, h - zone, zone, zone)})
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x) {
                const QPoint p(x, y);
                if (!shape.contains(p))
                    continue;
                const bool onCut = !shape.contains(p + QPoint(1, 0)) || !shape.contains(p - QPoint(1, 0))
                                   || !shape.contains(p + QPoint(0, 1)) || !shape.contains(p - QPoint(0, 1));
                if (!onCut)
                    continue;
                ++edgePixels;
                QVERIFY2(shot.pixelColor(p) == FrameArt::Outline,
                         qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(shot.pixelColor(p).name())));
            }
    // Each corner's cut runs through its whole zone.
    QVERIFY(edgePixels >= 4 * zone);
}

QTEST_MAIN(FrameDemoTest)
#include "tst_frame_demo.moc"
