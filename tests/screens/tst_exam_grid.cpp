// SPDX-License-Identifier: MIT
// The answer grid as it is painted: the cells fill the grid to its last pixel at any
// window size, the current cell is one flat blue cell, and a number too wide for its cell
// is cut, never shortened to "…".
#include "screenfixture.h"

#include "core/papergen.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QPointer>
#include <QTableWidget>

#include <memory>

class TestExamGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<frm_ks> m_w;

    frm_ks *open(const QRect &workArea, const QSizeF &twips = {})
    {
        m_fx = std::make_unique<ScreenFixture>(workArea);
        if (!m_fx->setUp() || !GenerateExamPaper(0))
            return nullptr;
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
        m_w = new frm_ks;
        if (!twips.isEmpty())
            m_w->setWindowSizeTwips(twips.width(), twips.height());
        m_w->show();
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w))
            return nullptr;
        return m_w;
    }

    static QRect cellRect(frm_ks *w, int n)
    {
        return w->MSHFlexGrid1->visualRect(w->MSHFlexGrid1->model()->index((n - 1) / 20, (n - 1) % 20));
    }

    // The dark pixels (text) of an area, cut to their bounding box.
    static QImage ink(const QImage &image, const QRect &area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box.isEmpty() ? QImage() : image.copy(box);
    }

private slots:
    void cleanup()
    {
        delete m_w;
        m_fx.reset();
    }

    // The grid line after the last column and below the last row lies on the grid's own
    // last pixel: no strip of the grid is left without cells.
    void cellsFillTheGrid_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSizeF>("twips"); // a window size set afterwards, if any
        QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << QSizeF();
        QTest::newRow("1200 x 800") << QRect(0, 0, 1200, 800) << QSizeF();
        QTest::newRow("1366 x 728") << QRect(0, 0, 1366, 728) << QSizeF();
        QTest::newRow("1024 x 738") << QRect(0, 0, 1024, 738) << QSizeF();
        QTest::newRow("smallest window") << QRect(0, 0, 1200, 800) << QSizeF(6000, 4000);
    }
    void cellsFillTheGrid()
    {
        QFETCH(QRect, workArea);
        QFETCH(QSizeF, twips);
        frm_ks *w = open(workArea, twips);
        QVERIFY(w);
        QTableWidget *g = w->MSHFlexGrid1;
        const QImage image = g->grab().toImage();
        const QRect first = cellRect(w, 1);
        // The grid line right of the first cell, in the middle of its row.
        const QRgb line = image.pixel(first.right() + 1, first.center().y());
        QVERIFY(line != image.pixel(first.center().x(), first.top() + 2)); // a line, not the cell
        for (int r = 0; r < 5; ++r) {
            const int y = cellRect(w, r * 20 + 2).center().y();
            QCOMPARE(image.pixel(image.width() - 1, y), line);
        }
        for (int c = 0; c < 20; ++c) {
            const int x = cellRect(w, 81 + c).center().x();
            QCOMPARE(image.pixel(x, image.height() - 1), line);
        }
        // The columns differ by one pixel at most: the rounding is spread, not piled up.
        int narrowest = g->columnWidth(0), widest = narrowest;
        for (int c = 1; c < 20; ++c) {
            narrowest = qMin(narrowest, g->columnWidth(c));
            widest = qMax(widest, g->columnWidth(c));
        }
        QVERIFY(widest - narrowest <= 1);
    }

    // The current cell is blue to its edges, with no focus frame drawn over it.
    void currentCellIsOneBlueCell()
    {
        frm_ks *w = open(QRect(0, 0, 1920, 1040));
        QVERIFY(w);
        w->NavigateOrSubmit(1);
        w->RecordAnswer(ScreenFixture::rightButton(2)); // the grid has the focus now
        QVERIFY(w->MSHFlexGrid1->hasFocus());
        const QImage image = w->MSHFlexGrid1->grab().toImage();
        const QRect cell = cellRect(w, 3).adjusted(0, 0, -1, -1); // without the grid lines
        const QRgb blue = ExamWindow::CurrentCellColour.rgb();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const bool edge = y - cell.top() < 4 || cell.bottom() - y < 4 || x - cell.left() < 4 ||
                                  cell.right() - x < 4;
                const bool clearOfNumber = qAbs(y - cell.center().y()) > 8;
                if (edge || clearOfNumber)
                    QVERIFY2(image.pixel(x, y) == blue, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        QVERIFY(!ink(image, cell).isNull()); // the number is there
    }

    // At the smallest window a number wider than its cell is cut at the cell's edges, not
    // replaced by "…": what shows is a part of the number as a wide cell paints it.
    void narrowCellsCutTheirNumbers()
    {
        frm_ks *wide = open(QRect(0, 0, 1920, 1040));
        QVERIFY(wide);
        const QImage whole = ink(wide->MSHFlexGrid1->grab().toImage(), cellRect(wide, 100));
        QVERIFY(!whole.isNull());
        delete wide;

        frm_ks *w = open(QRect(0, 0, 1200, 800), QSizeF(6000, 4000));
        QVERIFY(w);
        QVERIFY(cellRect(w, 100).width() < whole.width() + 4);
        const QImage part = ink(w->MSHFlexGrid1->grab().toImage(), cellRect(w, 100));
        QVERIFY(!part.isNull());
        QCOMPARE(part.height(), whole.height());
        bool found = false;
        for (int x = 0; x + part.width() <= whole.width() && !found; ++x)
            found = whole.copy(x, 0, part.width(), part.height()) == part;
        QVERIFY(found);
        QVERIFY(part.width() >= whole.width() - 4); // the most of it, not a few dots
    }
};

QTEST_MAIN(TestExamGrid)
#include "tst_exam_grid.moc"
