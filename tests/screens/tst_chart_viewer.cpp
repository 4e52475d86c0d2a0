// SPDX-License-Identifier: MIT
// The chart viewer: which chart each main-menu button opens, the scroll bars' ranges and
// steps for each chart at 15 twips a pixel, where the bars stand, how the display picture
// follows the bars, and that every opening starts afresh.
#include "screenfixture.h"

#include "screens/frm_ks_parts.h"
#include "screens/frmbiaoxian.h"

#include <QPointer>
#include <QScrollBar>

class TestChartViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<FrmBiaoXian> m_viewer;
    int m_opened = 0;

    // Opens a chart as the main menu does; the modal window is shown and left open.
    FrmBiaoXian *open(int chart) {
        m_viewer.clear();
        OpenChartWindow(nullptr, chart);
        return m_viewer;
    }

    static QRect pixels(double left, double top, double width, double height) {
        return QRect(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                     Twips::toPixelsY(height));
    }

private slots:
    void init() {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
        m_opened = 0;
        SetModalRunner([this](QWidget *w) {
            ++m_opened;
            m_viewer = qobject_cast<FrmBiaoXian *>(w);
            w->show();
        });
    }
    void cleanup() {
        delete m_viewer.data();
        m_fx.reset();
    }

    void buttonOpensItsChart_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("heldName");
        QTest::addColumn<QSize>("size");
        QTest::newRow("禁令标志") << 0 << QStringLiteral("Picture3") << QSize(711, 1209);
        QTest::newRow("警告标志") << 1 << QStringLiteral("Picture4") << QSize(928, 2203);
        QTest::newRow("指示标志") << 2 << QStringLiteral("Picture5") << QSize(930, 1486);
        QTest::newRow("交通标线") << 3 << QStringLiteral("Picture6") << QSize(546, 624);
    }
    void buttonOpensItsChart() {
        QFETCH(int, chart);
        QFETCH(QString, heldName);
        QFETCH(QSize, size);
        FrmBiaoXian *viewer = open(chart);
        QVERIFY(viewer);
        QCOMPARE(m_opened, 1);
        QCOMPARE(viewer->windowTitle(), AppTitle);
        ChartPictureBox *held = viewer->HeldChart(chart);
        QCOMPARE(held->objectName(), heldName);
        QVERIFY(held->isHidden());
        QCOMPARE(held->Picture().size(), size);
        // The display picture takes the chart's size.
        QCOMPARE(viewer->Picture2->Picture().toImage(), held->Picture().toImage());
        QCOMPARE(viewer->Picture2->size(), size);
        QCOMPARE(viewer->Picture2->pos(), QPoint(0, 0));
    }

    void otherNumbersOpenNothing_data() {
        QTest::addColumn<int>("chart");
        QTest::newRow("below") << -1;
        QTest::newRow("above") << 4;
    }
    void otherNumbersOpenNothing() {
        QFETCH(int, chart);
        QVERIFY(!open(chart));
        QCOMPARE(m_opened, 0);
    }

    void viewportInsideTheFrame() {
        FrmBiaoXian *viewer = open(0);
        QVERIFY(viewer);
        QCOMPARE(viewer->size(), Twips::toPixels(14040, 8775));
        QCOMPARE(viewer->Picture1->geometry(), pixels(285, 825, 13455, 7725));
        QCOMPARE(viewer->Picture1->widthTwips(), 13455.0);
        QCOMPARE(viewer->Picture1->heightTwips(), 7725.0);
    }

    void scrollRangesPerChart_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("hMax"); // -1: the bar is hidden
        QTest::addColumn<int>("vMax");
        QTest::newRow("prohibition 10665 x 18135") << 0 << -1 << 10410;
        QTest::newRow("warning 13920 x 33045") << 1 << 465 << 25320;
        QTest::newRow("mandatory 13950 x 22290") << 2 << 495 << 14565;
        QTest::newRow("markings 8190 x 9360") << 3 << -1 << 1635;
    }
    void scrollRangesPerChart() {
        QFETCH(int, chart);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        FrmBiaoXian *viewer = open(chart);
        QVERIFY(viewer);
        QScrollBar *h = viewer->HScroll1, *v = viewer->VScroll1;
        QCOMPARE(h->isHidden(), hMax < 0);
        if (hMax >= 0) {
            QCOMPARE(h->minimum(), 0);
            QCOMPARE(h->maximum(), hMax);
            QCOMPARE(h->pageStep(), 13455);
            QCOMPARE(h->singleStep(), 6728); // half of 13455, to the even neighbour
            QCOMPARE(h->value(), 0);
        }
        QVERIFY(!v->isHidden());
        QCOMPARE(v->minimum(), 0);
        QCOMPARE(v->maximum(), vMax);
        QCOMPARE(v->pageStep(), 7725);
        QCOMPARE(v->singleStep(), 3862); // half of 7725, to the even neighbour
        QCOMPARE(v->value(), 0);
    }

    void barsAlongTheEdges_data() {
        QTest::addColumn<int>("chart");
        QTest::newRow("both bars") << 1;
        QTest::newRow("vertical only") << 0;
    }
    void barsAlongTheEdges() {
        QFETCH(int, chart);
        FrmBiaoXian *viewer = open(chart);
        QVERIFY(viewer);
        // The bars are laid out from the viewport's outer size while both are visible; a
        // vertical bar alone keeps the length it got then, the strip below stays empty.
        QCOMPARE(viewer->HScroll1->geometry(), pixels(0, 7470, 13455, 255));
        QCOMPARE(viewer->VScroll1->geometry(), pixels(13200, 0, 255, 7470));
        QCOMPARE(viewer->Picture1->client()->geometry(), viewer->Picture1->contentsRect());
    }

    void chartAsWideAsTheViewport_data() {
        QTest::addColumn<int>("width"); // pixels; the viewport is 897
        QTest::addColumn<int>("hMax");
        QTest::newRow("exactly as wide") << 897 << -1;
        QTest::newRow("one pixel wider") << 898 << 15;
        QTest::newRow("narrower") << 500 << -1;
    }
    void chartAsWideAsTheViewport() {
        QFETCH(int, width);
        QFETCH(int, hMax);
        auto *viewer = new FrmBiaoXian;
        m_viewer = viewer;
        QPixmap chart(width, 100);
        chart.fill(Qt::gray);
        viewer->Picture2->setPicture(chart);
        viewer->show();
        QCOMPARE(viewer->HScroll1->isHidden(), hMax < 0);
        if (hMax >= 0)
            QCOMPARE(viewer->HScroll1->maximum(), hMax);
        QVERIFY(viewer->VScroll1->isHidden()); // 100 pixels are lower than the viewport
    }

    void pictureFollowsTheBars_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("value");
        QTest::newRow("arrow right: small step") << int(QAbstractSlider::SliderSingleStepAdd) << true << 465;
        QTest::newRow("arrow down: small step") << int(QAbstractSlider::SliderSingleStepAdd) << false << 3862;
        QTest::newRow("track below: large step") << int(QAbstractSlider::SliderPageStepAdd) << false << 7725;
        QTest::newRow("to the end") << int(QAbstractSlider::SliderToMaximum) << false << 25320;
    }
    void pictureFollowsTheBars() {
        QFETCH(int, action);
        QFETCH(bool, horizontal);
        QFETCH(int, value);
        FrmBiaoXian *viewer = open(1);
        QVERIFY(viewer);
        QScrollBar *bar = horizontal ? viewer->HScroll1 : viewer->VScroll1;
        bar->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(bar->value(), value);
        const QPoint expected =
            horizontal ? QPoint(Twips::toPixelsX(-value), 0) : QPoint(0, Twips::toPixelsY(-value));
        QCOMPARE(viewer->Picture2->pos(), expected);
        QCOMPARE(horizontal ? viewer->Picture2->Left() : viewer->Picture2->Top(), double(-value));
    }

    // Scroll values are 16-bit; on a coarse screen the warning-sign chart exceeds the
    // viewport by more twips than that. At every resolution each bar still takes the chart
    // to the viewport's far edge (as at 15 twips a pixel, where the border and the other bar
    // cover the last strip), a page is still a viewport's length, and the viewport shows the
    // chart's rows as far as they are not covered.
    void everyChartReachesItsEndAtEveryResolution_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("chart");
        const char *const names[4] = {"禁令标志", "警告标志", "指示标志", "交通标线"};
        for (int dpi : {72, 96, 120, 144})
            for (int chart = 0; chart < 4; ++chart)
                QTest::addRow("%d DPI, %s", dpi, names[chart]) << dpi << chart;
    }
    void everyChartReachesItsEndAtEveryResolution() {
        QFETCH(int, dpi);
        QFETCH(int, chart);
        Twips::setPerPixel(1440.0 / dpi, 1440.0 / dpi);
        FrmBiaoXian *viewer = open(chart);
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QSize outer = viewer->Picture1->size();
        const QSize size = viewer->Picture2->size();
        QScrollBar *h = viewer->HScroll1, *v = viewer->VScroll1;
        QCOMPARE(h->isHidden(), size.width() <= outer.width());
        QCOMPARE(v->isHidden(), size.height() <= outer.height());
        for (QScrollBar *bar : {h, v}) {
            if (bar->isHidden())
                continue;
            QVERIFY(bar->maximum() <= 32767);
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            const int moved = bar == h ? -viewer->Picture2->x() : -viewer->Picture2->y();
            const int page = bar == h ? outer.width() : outer.height();
            const int excess = bar == h ? size.width() - outer.width() : size.height() - outer.height();
            QVERIFY2(qAbs(moved - std::min(page, excess)) <= 1, qPrintable(QString::number(moved)));
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        }
        // The chart's far edges stand at the viewport's outer edges, in its inner coordinates.
        const QRect placed = viewer->Picture2->geometry();
        if (!h->isHidden())
            QCOMPARE(placed.right() + 1, outer.width());
        if (!v->isHidden())
            QCOMPARE(placed.bottom() + 1, outer.height());

        // Painted: the lowest row that no bar covers shows the chart's row there, across the
        // columns that no bar covers.
        QWidget *inside = viewer->Picture1->client();
        const QImage shot = inside->grab().toImage();
        const QImage picture = viewer->Picture2->Picture().toImage().convertToFormat(shot.format());
        const int visibleWidth = std::min(v->isHidden() ? inside->width() : v->x(), placed.right() + 1);
        const int y = std::min(h->isHidden() ? inside->height() : h->y(), placed.bottom() + 1) - 1;
        QVERIFY(visibleWidth > 0 && y >= 0);
        for (int x = 0; x < visibleWidth; ++x)
            QCOMPARE(shot.pixel(x, y), picture.pixel(x - placed.x(), y - placed.y()));
    }

    void draggedThumbMovesOnRelease() {
        FrmBiaoXian *viewer = open(1);
        QVERIFY(viewer);
        QScrollBar *bar = viewer->VScroll1;
        bar->setSliderDown(true);
        bar->setSliderPosition(9000);
        QCOMPARE(viewer->Picture2->pos(), QPoint(0, 0));
        bar->setSliderDown(false);
        QCOMPARE(viewer->Picture2->pos(), QPoint(0, -600));
    }

    void reopeningStartsAtTheTopLeft() {
        FrmBiaoXian *first = open(1);
        QVERIFY(first);
        first->HScroll1->setValue(465);
        first->VScroll1->setValue(20000);
        first->close(); // the frame's close image does the same: the window goes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_viewer);

        FrmBiaoXian *second = open(0);
        QVERIFY(second);
        QCOMPARE(second->Picture2->pos(), QPoint(0, 0));
        QCOMPARE(second->VScroll1->value(), 0);
        QCOMPARE(second->VScroll1->maximum(), 10410);
        QVERIFY(second->HScroll1->isHidden());
    }

    void windowSizeChangeLeavesTheViewport() {
        FrmBiaoXian *viewer = open(1);
        QVERIFY(viewer);
        const QRect viewport = viewer->Picture1->geometry();
        const QRect h = viewer->HScroll1->geometry(), v = viewer->VScroll1->geometry();
        viewer->resize(1200, 800);
        QCOMPARE(viewer->Picture1->geometry(), viewport);
        QCOMPARE(viewer->HScroll1->geometry(), h);
        QCOMPARE(viewer->VScroll1->geometry(), v);
    }
};

QTEST_MAIN(TestChartViewer)
#include "tst_chart_viewer.moc"
