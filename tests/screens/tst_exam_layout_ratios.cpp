// SPDX-License-Identifier: MIT
// The exam window on the screens people have, at the scales they set: the question box and
// the candidate box show their bottom line along their whole width where the strip of the
// countdown and the step buttons meets them, every control stays where the proportional
// layout puts it, and the strip's controls and the result panel still take the clicks on
// them.
#include "ratioscreens.h"
#include "screenfixture.h"

#include "controls/base/devicepixels.h"
#include "core/datacursor.h"
#include "core/sharedstate.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QProcess>
#include <QPushButton>

#include <memory>

namespace {

const qreal Ratios[] = {1.0, 1.25, 1.5, 2.0};
// The ratio of the screen at the corner of the desktop, on which windows are made.
qreal RatioUnderTest = 1.0;

// Each screen is as large as the largest of them at ratio 1, so that every work area fits.
const QSize LogicalScreen(3840, 2160);

// Controls in and around the strip, at their design places in twips.
struct Design {
    const char *name;
    QRectF twips;
};
const Design Placed[] = {
    {"Frame5", {0, 480, 2175, 3735}},        {"Frame8", {2280, 0, 12735, 4215}},
    {"Frame11", {0, 4200, 14895, 735}},      {"Frame7", {0, 120, 2175, 615}},
    {"Frame9", {2280, 120, 4455, 615}},      {"Command4_0", {9840, 240, 1095, 375}},
    {"Command4_1", {11520, 240, 1095, 375}}, {"Command4_2", {13080, 240, 1815, 375}},
};

// How many device columns along a box's bottom show the colour somewhere in its last three
// logical rows, of how many are looked at: those the content panel shows (on a narrow window
// the question box reaches past the panel's right edge, under the window frame). Left out
// are the two outermost logical columns at either end, where the box's sides cross its
// bottom line: the light inner line runs over the dark one at the bottom left and ends the
// box on the right.
QPair<int, int> ColumnsWithBottomLine(const QImage &shot, QWidget *box, QWidget *panel, qreal ratio,
                                      QRgb colour) {
    QWidget *window = box->window();
    const QRect bottom(box->mapTo(window, QPoint(2, box->height() - 3)), QSize(box->width() - 4, 3));
    const QRect rows = DeviceRectInWindow(bottom.topLeft(), bottom.size(), ratio);
    const QRect shown = DeviceRectInWindow(panel->mapTo(window, QPoint(0, 0)), panel->size(), ratio);
    int lined = 0, looked = 0;
    for (int x = qMax(rows.left(), shown.left()); x <= qMin(rows.right(), shown.right()); ++x) {
        ++looked;
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            if (shot.rect().contains(x, y) && (shot.pixel(x, y) & 0xffffffu) == colour) {
                ++lined;
                break;
            }
    }
    return {lined, looked};
}

// The first of the points (window coordinates) at which a click would not reach the control
// or a control on it, as "Frame7 at (19, 621): Picture3"; empty when every one reaches it.
QString FirstMissedClick(QWidget *window, QWidget *control, const QVector<QPoint> &points) {
    for (const QPoint &p : points) {
        QWidget *hit = window->childAt(p);
        if (hit != control && !control->isAncestorOf(hit))
            return QStringLiteral("%1 at (%2, %3): %4")
                .arg(control->objectName())
                .arg(p.x())
                .arg(p.y())
                .arg(hit ? hit->objectName() : QStringLiteral("nothing"));
    }
    return {};
}

} // namespace

class TestExamLayoutRatios : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_fx;
    std::unique_ptr<frm_ks> m_w;
    QRgb m_borderColour = 0;

    // The exam window filling a work area of `area` logical pixels on the screen of the
    // ratio, shown.
    frm_ks *openOn(qreal ratio, QSize area) {
        QScreen *screen = ScreenWithRatio(ratio);
        if (!screen)
            return nullptr;
        m_w.reset();
        m_fx = std::make_unique<ScreenFixture>(QRect(screen->geometry().topLeft(), area));
        if (!m_fx->setUp() || !m_fx->setPaperOfFirst(100))
            return nullptr;
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
        m_w = std::make_unique<frm_ks>();
        m_w->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window stands at the corner of the first screen; it is moved as a whole to the
        // screen of the ratio.
        m_w->move(m_w->pos() + screen->geometry().topLeft());
        m_w->show();
        if (!QTest::qWaitForWindowExposed(m_w.get()) || m_w->devicePixelRatioF() != ratio)
            return nullptr;
        return m_w.get();
    }

    // The window for the test's row of addScreenRows().
    frm_ks *openForRow() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, area);
        return openOn(ratio, area);
    }

    // Screens by their size in device pixels, each at every ratio; the work area is the whole
    // screen (no task bar, as on many Linux desktops) or all but a task bar of 40 pixels.
    static void addScreenRows() {
        const qreal ratio = RatioUnderTest;
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("area");
        const QSize screens[] = {{1280, 720}, {1366, 768},  {1440, 900},  {1536, 864},
                                 {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
        for (const QSize &device : screens)
            for (int taskBar : {0, 40}) {
                const QSize logical(qRound(device.width() / ratio),
                                    qRound(device.height() / ratio) - taskBar);
                QTest::addRow("%dx%d at %g%s", device.width(), device.height(), ratio,
                              taskBar ? ", task bar" : "")
                    << ratio << logical;
            }
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screenAt(QPoint(0, 0)), ScreenWithRatio(RatioUnderTest));
        // The outline's colour, as a box draws it at ratio 1: its left side, which nothing
        // covers.
        frm_ks *w = openOn(1.0, QSize(1920, 1040));
        QVERIFY(w);
        const QImage shot = w->grab().toImage();
        const QPoint side = w->Frame8->mapTo(w, QPoint(0, w->Frame8->height() / 2));
        m_borderColour = shot.pixel(side) & 0xffffffu;
        QVERIFY(m_borderColour != (w->Frame8->palette().color(QPalette::Window).rgb() & 0xffffffu));
    }

    void cleanup() {
        m_w.reset();
        m_fx.reset();
    }

    void boxesClosedAtTheBottom_data() { addScreenRows(); }
    void boxesClosedAtTheBottom() {
        frm_ks *w = openForRow();
        QVERIFY(w);
        const qreal ratio = w->devicePixelRatioF();
        // The offscreen screen's own grab is wrong above ratio 1; the window paints itself.
        const QImage shot = w->grab().toImage();
        QStringList open;
        for (QWidget *box : {static_cast<QWidget *>(w->Frame5), static_cast<QWidget *>(w->Frame8)}) {
            const auto [lined, width] = ColumnsWithBottomLine(shot, box, w->Picture3, ratio, m_borderColour);
            if (width - lined > width / 100)
                open << QStringLiteral("%1: %2 of %3 device columns")
                            .arg(box->objectName())
                            .arg(width - lined)
                            .arg(width);
        }
        QVERIFY2(open.isEmpty(),
                 qPrintable(QStringLiteral("bottom line missing: ") + open.join(QStringLiteral("; "))));
    }

    // Nothing dodges the overlap by moving or shrinking: each control stands at its design
    // place times the window's size over the design size.
    void stripAndBoxesAtTheirProportionalPlaces_data() { addScreenRows(); }
    void stripAndBoxesAtTheirProportionalPlaces() {
        QFETCH(QSize, area);
        frm_ks *w = openForRow();
        QVERIFY(w);
        QCOMPARE(w->size(), area);
        const double sx = w->windowWidthTwips() / ExamWindow::DesignWidth;
        const double sy = w->windowHeightTwips() / ExamWindow::DesignHeight;
        for (const Design &d : Placed) {
            auto *control = w->findChild<QWidget *>(QLatin1String(d.name));
            QVERIFY2(control, d.name);
            const QRect expected(Twips::toPixelsX(d.twips.left() * sx), Twips::toPixelsY(d.twips.top() * sy),
                                 Twips::toPixelsX(d.twips.width() * sx),
                                 Twips::toPixelsY(d.twips.height() * sy));
            QVERIFY2(control->geometry() == expected, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                     .arg(QLatin1String(d.name))
                                                                     .arg(control->x())
                                                                     .arg(control->y())
                                                                     .arg(control->width())
                                                                     .arg(control->height())));
        }
    }

    // The boxes reach a little into the strip; the strip's frames and buttons lie clear of
    // them and take every click on their edges, as far as the strip and the content panel
    // show them (on a small window the strip's last pixel can reach past either).
    void stripControlsTakeTheirClicks_data() { addScreenRows(); }
    void stripControlsTakeTheirClicks() {
        frm_ks *w = openForRow();
        QVERIFY(w);
        const QList<QWidget *> strip = {w->Frame7, w->Frame9, w->Command4[0], w->Command4[1], w->Command4[2]};
        const QRect shown =
            QRect(w->Frame11->mapTo(w, QPoint(0, 0)), w->Frame11->size()) & w->Picture3->geometry();
        for (QWidget *control : strip) {
            const QRect r = QRect(control->mapTo(w, QPoint(0, 0)), control->size()) & shown;
            QVERIFY2(!r.isEmpty(), qPrintable(control->objectName()));
            QVector<QPoint> edge;
            for (int x = r.left(); x <= r.right(); ++x)
                edge << QPoint(x, r.top()) << QPoint(x, r.bottom());
            for (int y = r.top(); y <= r.bottom(); ++y)
                edge << QPoint(r.left(), y) << QPoint(r.right(), y);
            const QString missed = FirstMissedClick(w, control, edge);
            QVERIFY2(missed.isEmpty(), qPrintable(missed));
        }
    }

    void clickOnTopOfNextButton_data() { addScreenRows(); }
    // A click through the window, as the window system delivers it, on the top row of the
    // next button steps on.
    void clickOnTopOfNextButton() {
        frm_ks *w = openForRow();
        QVERIFY(w);
        QCOMPARE(w->Adodc1->AbsolutePosition(), 1);
        QPushButton *next = w->Command4[1];
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          next->mapTo(w, QPoint(next->width() / 2, 0)));
        QTRY_COMPARE(w->Adodc1->AbsolutePosition(), 2);
    }

    void resultPanelInFront_data() { addScreenRows(); }
    // After grading, the result panel lies over the question box, the strip and the grid:
    // its corners, edges' middles and centre are its own.
    void resultPanelInFront() {
        frm_ks *w = openForRow();
        QVERIFY(w);
        w->GradeExam();
        QVERIFY(w->Picture2->isVisible());
        const QRect r(w->Picture2->mapTo(w, QPoint(0, 0)), w->Picture2->size());
        const QString missed =
            FirstMissedClick(w, w->Picture2,
                             {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center(),
                              QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                              QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())});
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
    }
};

// A window fits its fonts to the screen it is made on, the one at the desktop's corner: the
// rows of each ratio run in a process of their own whose screen at the corner has that ratio
// (beside one of ratio 1, for the outline's colour), as the program runs with that scale factor.
int main(int argc, char **argv) {
    const QByteArray ratioVariable("KESTARO_TEST_RATIO");
    if (qEnvironmentVariableIsSet(ratioVariable.constData())) {
        RatioUnderTest = qgetenv(ratioVariable.constData()).toDouble();
        if (RatioUnderTest == 1.0)
            return RunOnRatioScreens<TestExamLayoutRatios>(argc, argv, {1.0}, LogicalScreen);
        return RunOnRatioScreens<TestExamLayoutRatios>(argc, argv, {RatioUnderTest, 1.0}, LogicalScreen);
    }
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const QString program = arguments.takeFirst();
    int failed = 0;
    for (qreal ratio : Ratios) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ratioVariable), QString::number(ratio));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(program, arguments);
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            ++failed;
    }
    return failed;
}

#include "tst_exam_layout_ratios.moc"
