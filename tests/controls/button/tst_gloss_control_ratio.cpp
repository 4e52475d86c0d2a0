// SPDX-License-Identifier: MIT
// The drawn button on screens of device-pixel ratio 2 and 1: what shows on screen is the
// face computed at the button's size in device pixels, its corners show the host, and a
// move to a screen of another ratio recomputes the face.
#include "controls/button/glossbutton.h"
#include "ratioscreens.h"

#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>

namespace {

constexpr OleColor HostColour = OleRgb(237, 246, 255);

// A host window on the screen of the given ratio with one drawn button at an odd place, as
// the main menu stores its buttons.
struct RatioHost {
    QWidget window;
    QWidget *other = nullptr;
    GlossButton *button = nullptr;

    RatioHost(QScreen *screen, int style, QSize size, const QString &caption, const QImage &picture = {}) {
        window.setScreen(screen);
        window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, OleToQColor(HostColour));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        other = new QWidget(&window); // takes the first focus, so the button shows Normal
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(250, 150, 20, 20);
        button = new GlossButton(&window);
        button->setObjectName(QStringLiteral("GlossButton1"));
        button->setGeometry(QRect(QPoint(33, 21), size));
        PropertyBag bag{{QStringLiteral("Font"), QFont(QStringLiteral("Tahoma"), 9)},
                        {QStringLiteral("Style"), style},
                        {QStringLiteral("ColorScheme"), 4},
                        {QStringLiteral("ColorButtonUp"), qlonglong(OleRgb(128, 0, 0))},
                        {QStringLiteral("ColorButtonHover"), qlonglong(OleRgb(160, 0, 0))},
                        {QStringLiteral("ColorButtonDown"), qlonglong(OleRgb(240, 0, 0))},
                        {QStringLiteral("ColorBright"), qlonglong(OleRgb(255, 0, 0))}};
        if (!picture.isNull())
            bag.WriteProperty(QStringLiteral("Picture"), picture);
        button->ReadProperties(bag);
        button->SetCaption(caption);
    }

    bool Show() {
        QCursor::setPos(window.screen()->geometry().topLeft() + QPoint(5, 5));
        window.show();
        return QTest::qWaitForWindowActive(&window) && other->hasFocus();
    }

    // The button's pixels as the window shows them, in device pixels.
    QImage OnScreen() {
        const QImage all = window.grab().toImage();
        const qreal ratio = window.devicePixelRatioF();
        if (all.devicePixelRatio() != ratio)
            return {};
        return all.copy(QRect(button->pos() * ratio, DeviceSize(button->size(), ratio)));
    }
};

// The face the formulas give for a button like `like` of `device` pixels, with its picture
// twice as large (each pixel repeated) and its caption in another colour when asked.
std::unique_ptr<GlossPainter> Formulas(const GlossButton &like, QSize device, qreal fontPoints,
                                       ButtonDrawState state, std::optional<OleColor> foreColor = {}) {
    auto painter = std::make_unique<GlossPainter>();
    painter->SetHostBackColorSource([] { return std::optional<OleColor>(HostColour); });
    GlossLook &look = painter->Look();
    look = like.Painter().Look();
    look.Font.setPointSizeF(fontPoints);
    if (foreColor)
        look.ForeColor = *foreColor;
    if (!look.Picture.isNull())
        look.Picture = look.Picture.scaled(look.Picture.size() * 2);
    painter->SetScaleSize(device);
    painter->UpdateShape();
    painter->DrawButton(state);
    return painter;
}

QString Where(int x, int y) {
    return QStringLiteral("at (%1,%2)").arg(x).arg(y);
}

QImage Picture32() {
    QImage picture(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgb(x * 8, 255 - y * 8, (x + y) % 2 ? 255 : 0));
    return picture;
}

} // namespace

class TestGlossControlRatio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void faceOnScreen_data();
    void faceOnScreen();
    void screenChangeRecomputes();
};

void TestGlossControlRatio::initTestCase() {
    QVERIFY(ScreenWithRatio(1.0));
    QVERIFY(ScreenWithRatio(2.0));
}

void TestGlossControlRatio::faceOnScreen_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("hover");

    QTest::newRow("settings button") << 2 << QSize(65, 57) << QStringLiteral("参数设置") << false << false;
    QTest::newRow("settings button hovered")
        << 2 << QSize(65, 57) << QStringLiteral("参数设置") << false << true;
    QTest::newRow("chart button") << 0 << QSize(137, 57) << QStringLiteral("禁令标志") << true << false;
}

void TestGlossControlRatio::faceOnScreen() {
    QFETCH(int, style);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(bool, picture);
    QFETCH(bool, hover);

    RatioHost host(ScreenWithRatio(2.0), style, size, caption, picture ? Picture32() : QImage());
    QVERIFY(host.Show());
    QCOMPARE(host.window.devicePixelRatioF(), 2.0);
    if (hover) {
        QTest::mouseMove(host.button, QPoint(32, 28));
        QCOMPARE(host.button->LastPaintedState(), DrawState::Hover);
    }
    const ButtonDrawState state = hover ? DrawState::Hover : DrawState::Normal;
    const QSize device = size * 2;
    const QImage shown = host.OnScreen();
    QCOMPARE(shown.size(), device);

    // The caption's ink is where the formulas' face (its caption in a font twice as large)
    // changes with the caption's colour; everywhere else the window shows the formulas at
    // twice the size exactly, and the device pixels cut from the corners show the host.
    auto formulas = Formulas(*host.button, device, 18, state);
    auto recoloured = Formulas(*host.button, device, 18, state, OleRgb(255, 255, 0));
    const QImage inked = formulas->Published();
    const QImage face = recoloured->Published();
    const std::optional<QRegion> &shape = formulas->Region();
    const QColor hostColour = OleToQColor(HostColour);
    int ink = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QColor seen = shown.pixelColor(x, y);
            if (shape && !shape->contains(QPoint(x, y))) {
                QVERIFY2(seen == hostColour, qPrintable(Where(x, y)));
            } else if (face.pixel(x, y) == inked.pixel(x, y)) {
                QVERIFY2(seen == face.pixelColor(x, y), qPrintable(Where(x, y)));
            } else {
                ++ink;
                QVERIFY2(seen == inked.pixelColor(x, y), qPrintable(Where(x, y)));
            }
        }
    QVERIFY(ink > 100);

    // Input stays in logical pixels: the mask is cut from the logical grid around the
    // device shape.
    QCOMPARE(host.button->mask().isEmpty(), !shape);
    if (shape) {
        QCOMPARE(host.button->mask(), LogicalCover(*shape, 2.0));
        QVERIFY(!host.button->mask().contains(QPoint(0, 0)));
    }
}

void TestGlossControlRatio::screenChangeRecomputes() {
    RatioHost host(ScreenWithRatio(1.0), 2, QSize(65, 57), QStringLiteral("参数设置"));
    QVERIFY(host.Show());
    QTest::mouseMove(host.button, QPoint(32, 28));
    QCOMPARE(host.button->LastPaintedState(), DrawState::Hover);
    QCOMPARE(host.button->Painter().Published().size(), QSize(65, 57));

    // On the screen of ratio 2 the face is computed anew at 130 x 114, in the state it
    // showed; back on ratio 1 it is the face of 65 x 57 again, mask included.
    host.window.setScreen(ScreenWithRatio(2.0));
    host.window.move(ScreenWithRatio(2.0)->geometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(host.window.devicePixelRatioF(), 2.0);
    QTRY_COMPARE(host.button->Painter().Published().size(), QSize(130, 114));
    QCOMPARE(host.button->LastPaintedState(), DrawState::Hover);
    QCOMPARE(host.button->Painter().Look().CornerRadius, 57);
    auto hover2 = Formulas(*host.button, QSize(130, 114), 18, DrawState::Hover);
    const QImage shown = host.OnScreen();
    QCOMPARE(shown.pixelColor(64, 80), hover2->Published().pixelColor(64, 80));
    QCOMPARE(shown.pixelColor(20, 20), hover2->Published().pixelColor(20, 20));

    host.window.setScreen(ScreenWithRatio(1.0));
    host.window.move(ScreenWithRatio(1.0)->geometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(host.button->Painter().Published().size(), QSize(65, 57));
    QCOMPARE(host.button->Painter().Look().CornerRadius, 28);
    QCOMPARE(host.button->mask(), *host.button->Painter().Region());
    QCOMPARE(host.button->Painter().Published().format(), QImage::Format_RGB32);
}

int main(int argc, char **argv)
{
    return RunOnRatioScreens<TestGlossControlRatio>(argc, argv, {1.0, 2.0});
}

#include "tst_gloss_control_ratio.moc"
