// SPDX-License-Identifier: MIT
// The drawn button on screens of fractional device-pixel ratios: on screen its face covers
// exactly the device pixels the window paints for the button, wherever in the window the
// button lies, with its rim on all four sides.
#include "controls/button/glossbutton.h"
#include "ratioscreens.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

constexpr OleColor HostColour = OleRgb(237, 246, 255);
const QColor Probe(255, 0, 255);

// A host window on a screen of the given ratio with one button at `place`, and a probe, a
// plain widget of the button's geometry, that shows which device pixels the window
// paints for that geometry.
struct FractionalHost {
    QWidget window;
    QWidget *panel = nullptr;
    QWidget *other = nullptr;
    QWidget *probe = nullptr;
    GlossButton *button = nullptr;

    FractionalHost(QScreen *screen, int style, QRect place) {
        window.setScreen(screen);
        window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, OleToQColor(HostColour));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        // The buttons of the program lie on a content panel, which the host places.
        panel = new QWidget(&window);
        panel->setGeometry(0, 0, 300, 200);
        other = new QWidget(panel); // takes the first focus, so the button shows Normal
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(270, 170, 20, 20);
        button = new GlossButton(panel);
        button->setObjectName(QStringLiteral("GlossButton1"));
        button->setGeometry(place);
        button->ReadProperties(PropertyBag{{QStringLiteral("Style"), style},
                                           {QStringLiteral("Caption"), QString()},
                                           {QStringLiteral("ColorButtonUp"), qlonglong(OleRgb(128, 0, 0))},
                                           {QStringLiteral("ColorButtonHover"), qlonglong(OleRgb(160, 0, 0))},
                                           {QStringLiteral("ColorButtonDown"), qlonglong(OleRgb(240, 0, 0))},
                                           {QStringLiteral("ColorBright"), qlonglong(OleRgb(255, 0, 0))}});
        probe = new QWidget(panel);
        probe->setGeometry(place);
        probe->setAutoFillBackground(true);
        QPalette probePal = probe->palette();
        probePal.setColor(QPalette::Window, Probe);
        probe->setPalette(probePal);
    }

    bool Show() {
        QCursor::setPos(window.screen()->geometry().topLeft() + QPoint(5, 5));
        window.show();
        return QTest::qWaitForWindowActive(&window) && other->hasFocus();
    }

    QImage Shot() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The device pixels the window paints for the button's geometry.
    QRect Painted() {
        probe->show();
        const QImage shot = Shot();
        probe->hide();
        QRect painted;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == Probe)
                    painted |= QRect(x, y, 1, 1);
        return painted;
    }
};

QString Where(int x, int y) {
    return QStringLiteral("at (%1,%2)").arg(x).arg(y);
}

// The window shows the formulas' face at exactly the device pixels painted for the
// button, the host around it and in the corners its shape cuts off.
void VerifyFace(FractionalHost &host, const QRect &device, ButtonDrawState state) {
    GlossPainter formulas;
    formulas.SetHostBackColorSource([] { return std::optional<OleColor>(HostColour); });
    formulas.Look() = host.button->Painter().Look();
    formulas.SetScaleSize(device.size());
    formulas.UpdateShape();
    formulas.DrawButton(state);
    const QImage face = formulas.Published();
    const std::optional<QRegion> &shape = formulas.Region();

    const QImage shot = host.Shot();
    const QColor hostColour = OleToQColor(HostColour);
    for (int y = device.top() - 1; y <= device.bottom() + 1; ++y)
        for (int x = device.left() - 1; x <= device.right() + 1; ++x) {
            const QPoint at = QPoint(x, y) - device.topLeft();
            const QColor seen = shot.pixelColor(x, y);
            if (!device.contains(x, y) || (shape && !shape->contains(at)))
                QVERIFY2(seen == hostColour, qPrintable(Where(x, y) + " shows " + seen.name()));
            else
                QVERIFY2(seen == face.pixelColor(at), qPrintable(Where(x, y) + " shows " + seen.name()));
        }

    if (host.button->Style() == 0) {
        // The rim on all four sides: dark edges and the light pixel beside the bottom-right
        // corner, where a face one pixel too large lost them.
        const QColor dark(0, 60, 116);
        const int cx = device.center().x(), cy = device.center().y();
        QCOMPARE(shot.pixelColor(cx, device.top()), dark);
        QCOMPARE(shot.pixelColor(cx, device.bottom()), dark);
        QCOMPARE(shot.pixelColor(device.left(), cy), dark);
        QCOMPARE(shot.pixelColor(device.right(), cy), dark);
        QCOMPARE(shot.pixelColor(device.right() - 1, device.bottom()), QColor(122, 149, 168));
    }
}

} // namespace

class TestGlossControlFractional : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void faceCoversItsDevicePixels_data();
    void faceCoversItsDevicePixels();
    void faceFollowsItsPanel();
};

void TestGlossControlFractional::initTestCase() {
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        QVERIFY(ScreenWithRatio(ratio));
}

void TestGlossControlFractional::faceCoversItsDevicePixels_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("state");

    // The main menu's chart buttons (137 x 57) and the manager's buttons, at places whose
    // edges fall inside device pixels and at places where they do not.
    const QRect chart(11, 7, 137, 57);
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
        for (int state : {DrawState::Normal, DrawState::Hover, DrawState::Pressed})
            QTest::addRow("light gradient at %g, state %d", ratio, state) << ratio << 0 << chart << state;
    QTest::newRow("light gradient at an even place") << 1.5 << 0 << QRect(10, 8, 137, 57) << 0;
    QTest::newRow("light gradient, odd size") << 1.25 << 0 << QRect(13, 9, 101, 33) << 0;
    // Every other style, odd sizes and places.
    for (int style = 1; style <= 6; ++style)
        for (qreal ratio : {1.25, 1.5, 1.75})
            QTest::addRow("style %d at %g", style, ratio) << ratio << style << QRect(11, 7, 65, 57) << 0;
    QTest::newRow("style 2 hovered") << 1.5 << 2 << QRect(11, 7, 65, 57) << int(DrawState::Hover);
    QTest::newRow("style 3, odd size") << 1.75 << 3 << QRect(9, 5, 91, 41) << 0;
    QTest::newRow("style 6, odd size") << 1.25 << 6 << QRect(7, 13, 91, 41) << 0;
}

void TestGlossControlFractional::faceCoversItsDevicePixels() {
    QFETCH(qreal, ratio);
    QFETCH(int, style);
    QFETCH(QRect, place);
    QFETCH(int, state);

    FractionalHost host(ScreenWithRatio(ratio), style, place);
    QVERIFY(host.Show());
    QCOMPARE(host.window.devicePixelRatioF(), ratio);
    const QRect device = host.Painted();
    QVERIFY(!device.isEmpty());

    const QPoint middle(place.width() / 2, place.height() / 2);
    if (state == DrawState::Hover)
        QTest::mouseMove(host.button, middle);
    // A press held past the case would make the next case's move a drag.
    const auto release = qScopeGuard([&] {
        if (state == DrawState::Pressed)
            QTest::mouseRelease(host.button, Qt::LeftButton, Qt::NoModifier, middle);
    });
    if (state == DrawState::Pressed)
        QTest::mousePress(host.button, Qt::LeftButton, Qt::NoModifier, middle);
    QTRY_COMPARE(host.button->LastPaintedState(), state);

    VerifyFace(host, device, state);
}

// A host that moves the panel under a shown button moves it to another share of device
// pixels; the face follows.
void TestGlossControlFractional::faceFollowsItsPanel() {
    FractionalHost host(ScreenWithRatio(1.5), 0, QRect(10, 8, 137, 57));
    QVERIFY(host.Show());
    QCOMPARE(host.Painted().size(), QSize(206, 86));
    host.panel->move(1, 1);
    const QRect device = host.Painted();
    QCOMPARE(device.size(), QSize(205, 85));
    QTRY_COMPARE(host.button->Painter().Published().size(), device.size());
    VerifyFace(host, device, DrawState::Normal);
}

int main(int argc, char **argv)
{
    return RunOnRatioScreens<TestGlossControlFractional>(argc, argv, {1.25, 1.5, 1.75, 2.0});
}

#include "tst_gloss_control_fractional.moc"
