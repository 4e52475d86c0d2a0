// SPDX-License-Identifier: MIT
// Text boxes, drop-down boxes, the picture preview and the question grid that Qt's own style
// draws, and the splash's grey border, on screens of other device-pixel ratios: every side
// shows its border at ratio 1 shows it at each other ratio too, as an unbroken line of the
// border's colour on the outermost device pixels the control covers, wherever in its window
// the control begins inside a device pixel.
#include "ratioscreens.h"
#include "screenfixture.h"

#include "bank/frmedit.h"
#include "bank/frmmanager.h"
#include "controls/base/devicepixels.h"
#include "core/sharedstate.h"
#include "screens/frm_ks_parts.h"
#include "screens/frm_wrong.h"
#include "screens/frmsetup.h"
#include "screens/frmsplash.h"
#include "screens/frmstudy.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

using WindowMaker = std::function<QWidget *(ScreenFixture &)>;

const char *const SideNames[] = {"left", "top", "right", "bottom"};

// The outermost device pixels of one side of a device rectangle, without `inset` pixels at
// either end (where a style rounds its corners).
QVector<QPoint> SidePixels(const QRect &d, int side, int inset) {
    QVector<QPoint> out;
    if (side == 0 || side == 2)
        for (int y = d.top() + inset; y <= d.bottom() - inset; ++y)
            out << QPoint(side == 0 ? d.left() : d.right(), y);
    else
        for (int x = d.left() + inset; x <= d.right() - inset; ++x)
            out << QPoint(x, side == 1 ? d.top() : d.bottom());
    return out;
}

// The controls of a window that the style gives a border: framed text boxes, grids and
// pictures, and drop-down boxes (whose text box is part of them).
QList<QWidget *> BorderedControls(QWidget *window) {
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const auto *frame = qobject_cast<QFrame *>(w);
        const auto *line = qobject_cast<QLineEdit *>(w);
        const auto *combo = qobject_cast<QComboBox *>(w);
        if ((frame && frame->frameShape() != QFrame::NoFrame) || (line && line->hasFrame()) ||
            (combo && combo->hasFrame()))
            out << w;
    }
    return out;
}

QString ControlName(QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A side of a bordered control, as "Text1 left", with the colours on its outermost device
// pixels: the colour at its middle, and every colour along it (a drop-down box's button
// meets the border in a shade of its own).
struct SideLook {
    QString side;
    int tolerance = 0; // how far a pixel's channels may lie from a border colour at ratio 1
    QRgb middle = 0;
    QRgb outside = 0;                  // the colour just outside the side's middle
    QVector<QPair<QPoint, QRgb>> line; // each pixel along the side, in order
};

QVector<SideLook> SideLooks(QWidget *window, qreal ratio) {
    // The offscreen screen's own grab is wrong above ratio 1; the window paints itself.
    const QImage shot = window->grab().toImage();
    QVector<SideLook> out;
    for (QWidget *w : BorderedControls(window)) {
        const QRect d = DeviceRectInWindow(w->mapTo(window, QPoint(0, 0)), w->size(), ratio);
        const int inset = qCeil(3 * ratio);
        const QRect logical(w->mapTo(window, QPoint(0, 0)), w->size());
        for (int side = 0; side < 4; ++side) {
            // A side another control lies on is that control's to paint (a captioned box's
            // edge over a text box's last row).
            const QVector<QPoint> along = SidePixels(logical, side, 0);
            const QWidget *top = window->childAt(along[along.size() / 2]);
            if (top != w && !w->isAncestorOf(top))
                continue;
            const QVector<QPoint> pixels = SidePixels(d, side, inset);
            // Drop-down boxes keep the style's own drawing, whose outline is blended over the
            // two device pixels it falls between: lighter, yet there.
            SideLook look{ControlName(w) + QLatin1Char(' ') + QLatin1String(SideNames[side]),
                          qobject_cast<QComboBox *>(w) ? 24 : 0,
                          shot.pixel(pixels[pixels.size() / 2]),
                          0,
                          {}};
            const QPoint outward[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
            look.outside = shot.pixel(pixels[pixels.size() / 2] + outward[side]);
            for (const QPoint &p : pixels)
                look.line.append({p, shot.pixel(p)});
            out << look;
        }
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestBoxBordersRatios : public QObject {
    Q_OBJECT

    // Shows the window made on the screen of the ratio, with no control focused (a focused
    // box draws its border in the highlight colour), and reads its controls' sides.
    static QVector<SideLook> looksAt(const WindowMaker &make, qreal ratio) {
        QScreen *screen = ScreenWithRatio(ratio);
        ScreenFixture fx(screen->geometry());
        if (!fx.setUp())
            return {};
        std::unique_ptr<QWidget> w(make(fx));
        if (!w)
            return {};
        // The windows place themselves on the first screen; each is moved as a whole to the
        // screen of the ratio.
        w->move(w->pos() + screen->geometry().topLeft());
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()) || w->devicePixelRatioF() != ratio)
            return {};
        if (QWidget *focused = w->focusWidget())
            focused->clearFocus();
        return SideLooks(w.get(), ratio);
    }

private slots:
    void initTestCase() {
        for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QVERIFY(ScreenWithRatio(ratio));
    }

    void bordersOnEverySide_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<qreal>("ratio");
        const QVector<QPair<const char *, WindowMaker>> windows{
            {"review", [](ScreenFixture &fx) -> QWidget * { return fx.setReviewPaper() ? new frm_wrong : nullptr; }},
            {"practice", [](ScreenFixture &) -> QWidget * { return new frmstudy; }},
            {"settings", [](ScreenFixture &) -> QWidget * { return new Frmsetup; }},
            {"manager", [](ScreenFixture &) -> QWidget * { return new frmManager; }},
            {"editor",
             [](ScreenFixture &) -> QWidget * {
                 // The editor over the manager, which it reads from; it goes with the editor.
                 auto *manager = new frmManager;
                 EditMode = false;
                 auto *editor = new frmedit(manager);
                 QObject::connect(editor, &QObject::destroyed, manager, &QObject::deleteLater);
                 return editor;
             }},
        };
        for (const auto &[name, make] : windows)
            for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
                QTest::addRow("%s at %g", name, ratio) << make << ratio;
    }

    void bordersOnEverySide() {
        QFETCH(WindowMaker, make);
        QFETCH(qreal, ratio);
        const QVector<SideLook> atOne = looksAt(make, 1.0);
        QVERIFY(!atOne.isEmpty());
        const QVector<SideLook> seen = looksAt(make, ratio);
        QCOMPARE(seen.size(), atOne.size());
        QStringList wrong;
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].side, atOne[i].side);
            QSet<QRgb> border;
            for (const auto &[at, colour] : atOne[i].line)
                border.insert(colour);
            // At ratio 1 the side is a line of its own, not the colour around the control.
            QVERIFY2(!border.contains(atOne[i].outside), qPrintable(atOne[i].side));
            const auto isBorder = [&border, tolerance = seen[i].tolerance](QRgb colour) {
                for (QRgb b : border)
                    if (qAbs(qRed(colour) - qRed(b)) <= tolerance &&
                        qAbs(qGreen(colour) - qGreen(b)) <= tolerance &&
                        qAbs(qBlue(colour) - qBlue(b)) <= tolerance)
                        return true;
                return false;
            };
            for (const auto &[at, colour] : seen[i].line)
                if (!isBorder(colour)) {
                    wrong << QStringLiteral("%1: %2 at (%3, %4), %5 at ratio 1")
                                 .arg(seen[i].side, QColor(colour).name())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(QColor(atOne[i].middle).name());
                    break;
                }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void splashBorderOnOutermostPixels_data() {
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::addRow("%g", ratio) << ratio;
    }

    // The splash's grey border runs whole along the outermost device pixels of the window.
    void splashBorderOnOutermostPixels() {
        QFETCH(qreal, ratio);
        QScreen *screen = ScreenWithRatio(ratio);
        ScreenFixture fx(screen->geometry());
        QVERIFY(fx.setUp());
        frmSplash splash;
        splash.move(splash.pos() + screen->geometry().topLeft());
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.devicePixelRatioF(), ratio);
        const QImage shot = splash.grab().toImage();
        QCOMPARE(shot.size(), splash.size() * ratio);
        const QColor grey(100, 100, 100);
        for (int side = 0; side < 4; ++side)
            for (const QPoint &p : SidePixels(shot.rect(), side, 0))
                QVERIFY2(shot.pixelColor(p) == grey, qPrintable(QStringLiteral("%1 side: %2 at (%3, %4)")
                                                                    .arg(QLatin1String(SideNames[side]))
                                                                    .arg(shot.pixelColor(p).name())
                                                                    .arg(p.x())
                                                                    .arg(p.y())));
    }
};

int main(int argc, char **argv) {
    return RunOnRatioScreens<TestBoxBordersRatios>(argc, argv, {1.0, 1.25, 1.5, 1.75, 2.0});
}

#include "tst_box_borders_ratios.moc"
