// SPDX-License-Identifier: MIT
// The captioned boxes of the program's windows on screens of other device-pixel ratios: each
// box shows its grey outline on every side it shows it at ratio 1, also where the box begins
// inside a device pixel (the exam window's content panel lies 19 pixels in, 23.75 device
// pixels at 1.25).
#include "ratioscreens.h"
#include "screenfixture.h"

#include "controls/base/devicepixels.h"
#include "core/sharedstate.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"
#include "screens/frm_wrong.h"
#include "screens/frmlogo.h"
#include "screens/frmstudy.h"

#include <functional>
#include <memory>

namespace {

const QColor Outline(160, 160, 160);

using WindowMaker = std::function<QWidget *(ScreenFixture &)>;

// Whether the outline colour shows on the device pixels from `from` going `step` for
// `count` pixels.
bool OutlineAlong(const QImage &shot, QPoint from, QPoint step, int count)
{
    for (QPoint at = from; count-- > 0; at += step)
        if (shot.rect().contains(at) && shot.pixelColor(at) == Outline)
            return true;
    return false;
}

// The sides of the window's boxes on which the outline colour shows, as "Frame4 left".
// The outline lies in a box's outer two logical pixels, under the caption's middle on top;
// it is looked for across a little more than that, at the middle of each side and, on top,
// near its right end, clear of the caption. Some sides are covered by the controls the box
// holds (the answer grid fills its box), at every ratio.
QStringList OutlinedSides(QWidget *w, qreal ratio)
{
    // The offscreen screen's own grab is wrong above ratio 1; the window paints itself.
    const QImage shot = w->grab().toImage();
    QStringList sides;
    for (ExamFrame *f : w->findChildren<ExamFrame *>()) {
        if (!f->isVisibleTo(w))
            continue;
        const QRect d = DeviceRectInWindow(f->mapTo(w, QPoint(0, 0)), f->size(), ratio);
        const int reach = qCeil(2 * ratio) + 1;
        const int topReach = qCeil((QFontMetrics(f->font()).height() / 2 + 2) * ratio);
        const struct {
            const char *name;
            QPoint from, step;
            int count;
        } lines[] = {{"left", {d.left(), d.center().y()}, {1, 0}, reach},
                     {"right", {d.right(), d.center().y()}, {-1, 0}, reach},
                     {"top", {d.right() - reach, d.top()}, {0, 1}, topReach},
                     {"bottom", {d.center().x(), d.bottom()}, {0, -1}, reach}};
        for (const auto &line : lines)
            if (OutlineAlong(shot, line.from, line.step, line.count))
                sides << f->objectName() + QLatin1Char(' ') + QLatin1String(line.name);
    }
    return sides;
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestFrameOutlineRatios : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QVERIFY(ScreenWithRatio(ratio));
    }

    void outlineOnAllSides_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<qreal>("ratio");
        const QVector<QPair<const char *, WindowMaker>> windows{
            {"exam",
             [](ScreenFixture &fx) -> QWidget * {
                 QVector<int> ids;
                 for (int id = 1; id <= 100; ++id)
                     ids << id;
                 if (!fx.setPaper(ids))
                     return nullptr;
                 ExamClassCode = QStringLiteral("C1 C2 C3 C4");
                 ExamMinutes = 45;
                 return new frm_ks;
             }},
            {"main menu", [](ScreenFixture &) -> QWidget * { return new Frmlogo; }},
            {"review", [](ScreenFixture &fx) -> QWidget * { return fx.setReviewPaper() ? new frm_wrong : nullptr; }},
            {"practice", [](ScreenFixture &) -> QWidget * { return new frmstudy; }},
        };
        for (const auto &[name, make] : windows)
            for (qreal ratio : {1.25, 1.5, 1.75, 2.0})
                QTest::addRow("%s at %g", name, ratio) << make << ratio;
    }

    void outlineOnAllSides()
    {
        QFETCH(WindowMaker, make);
        QFETCH(qreal, ratio);
        const auto sidesAt = [&make](qreal ratio) {
            QScreen *screen = ScreenWithRatio(ratio);
            ScreenFixture fx(screen->geometry());
            if (!fx.setUp())
                return QStringList();
            std::unique_ptr<QWidget> w(make(fx));
            if (!w)
                return QStringList();
            // The windows place themselves on the first screen; each is moved as a whole to
            // the screen of the ratio.
            w->move(w->pos() + screen->geometry().topLeft());
            w->show();
            if (!QTest::qWaitForWindowExposed(w.get()) || w->devicePixelRatioF() != ratio)
                return QStringList();
            return OutlinedSides(w.get(), ratio);
        };
        const QStringList asAtOne = sidesAt(1.0);
        QVERIFY(asAtOne.filter(QStringLiteral(" left")).size() > 0);
        const QStringList seen = sidesAt(ratio);
        QVERIFY(!seen.isEmpty());
        QStringList missing;
        for (const QString &side : asAtOne)
            if (!seen.contains(side))
                missing << side;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no outline on ") + missing.join(QStringLiteral(", "))));
    }
};

int main(int argc, char **argv)
{
    return RunOnRatioScreens<TestFrameOutlineRatios>(argc, argv, {1.0, 1.25, 1.5, 1.75, 2.0});
}

#include "tst_frame_outline_ratios.moc"
