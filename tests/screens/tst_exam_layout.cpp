// SPDX-License-Identifier: MIT
// The exam window's load and geometry: what it shows when it opens, the work area, the
// proportional layout with its smallest size, maximise and restore, and papers that cannot
// be worked.
#include "screenfixture.h"

#include "controls/frame/frameimage.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "core/papergen.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <memory>

// Each test gets a fresh fixture and paper 0 from init, opens its window through open(), and
// cleanup deletes that window before the fixture. The order matters because the window reads the
// fixture's data.
class TestExamLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    // A guarded pointer that becomes null when the window deletes itself, as in
    // emptyPaperIsRefused and closingStopsTheClockAndGradesNothing. cleanup's delete then deletes
    // null.
    QPointer<frm_ks> m_w;

    // The window shows the class code and the countdown as soon as it is constructed
    // (loadShowsFirstQuestionAndClock checks both straight after), so both globals must be set
    // before new.
    frm_ks *open(const QString &code = QStringLiteral("C1 C2 C3 C4"), int minutes = 45)
    {
        ExamClassCode = code;
        ExamMinutes = minutes;
        m_w = new frm_ks;
        return m_w;
    }

    // Every scaled control's twips, to compare before and after.
    static QHash<QString, QRectF> geometries(frm_ks *w)
    {
        QHash<QString, QRectF> out;
        // Entries are keyed by object name. A control with no name but a non-null twips rectangle
        // goes under the empty key, and a later control with the same key replaces the earlier
        // one. Controls with neither a name nor a twips rectangle are skipped.
        for (QWidget *c : w->findChildren<QWidget *>())
            if (!w->twipsGeometry(c).isNull() || !c->objectName().isEmpty())
                out.insert(c->objectName(), w->twipsGeometry(c));
        return out;
    }

    static void verifyFrameCoversWindow(frm_ks *w)
    {
        // At 15 twips a pixel, the panel's offsets are 285/15 = 19 and 825/15 = 55 pixels. It is
        // 585/15 = 39 pixels narrower and 1050/15 = 70 pixels shorter than the window.
        QCOMPARE(w->UserControl11->geometry(), QRect(QPoint(0, 0), w->size()));
        // The content panel lies 285, 825 twips from the corner, 585 narrower, 1050 lower.
        QCOMPARE(w->Picture3->geometry(), QRect(19, 55, w->width() - 39, w->height() - 70));
    }

    static void verifyResultPanelCentred(frm_ks *w)
    {
        const QRectF p = w->twipsGeometry(w->Picture2);
        // Centring is checked in twips with exact equality, so the panel's twips rectangle must be
        // computed from the window's twips size, not from rounded pixels.
        QCOMPARE(p.top(), (w->windowHeightTwips() - p.height()) / 2);
        QCOMPARE(p.left(), (w->windowWidthTwips() - p.width()) / 2);
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
        // Every test starts with a drawn paper. emptyPaperIsRefused draws again for another class
        // on top of this one.
        QVERIFY(GenerateExamPaper(0));
    }

    void cleanup()
    {
        // The window goes first, while the fixture it was built on still exists. If a test's
        // window already deleted itself, m_w is null here.
        delete m_w;
        m_fx.reset();
    }

    void loadShowsFirstQuestionAndClock()
    {
        frm_ks *w = open();
        QVERIFY(w->paperLoaded());
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(w->UserControl11->Caption(), AppTitle);
        QVERIFY(!w->windowIcon().isNull());
        QCOMPARE(w->Label8[2]->text(), QStringLiteral("考试车型：C1 C2 C3 C4"));
        // The 5 x 20 grid numbers the questions row by row as r * 20 + c + 1, so row 4, column 19
        // shows 100.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 20; ++c)
                QCOMPARE(w->MSHFlexGrid1->item(r, c)->text(), QString::number(r * 20 + c + 1));
        QCOMPARE(w->Adodc1->recordSource(), QStringLiteral("查询1"));
        QCOMPARE(w->Adodc1->connectionString(), DbConnectionString);
        QCOMPARE(w->Adodc1->AbsolutePosition(), 1);
        QVERIFY(w->questionText().startsWith(QStringLiteral("1。")));
        QCOMPARE(w->MSHFlexGrid1->currentRow(), 0);
        QCOMPARE(w->MSHFlexGrid1->currentColumn(), 0);
        // The first question is current: its cell is at row 0, column 0, marked with the
        // current-cell colour, and the record cursor is at position 1.
        QCOMPARE(w->MSHFlexGrid1->item(0, 0)->background().color(), ExamWindow::CurrentCellColour);
        QCOMPARE(w->Label4[0]->text(), QStringLiteral("45"));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("00"));
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 1000);
        QVERIFY(w->Picture2->isHidden());
        QVERIFY(w->Command2[1]->isHidden());
        QVERIFY(!w->Command2[0]->isHidden());
        QVERIFY(!w->Command2[2]->isHidden());
        QCOMPARE(w->Picture3->palette().color(QPalette::Window), PanelColour);
    }

    // The countdown comes from the minutes of the launch, never from the stored exam time.
    // What screen readers and automation tools read of the captions the window draws and
    // of the answer buttons, which show their answer as a picture.
    void drawnTextsAreReadable_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const QStringList frames = {QStringLiteral("Frame4"), QStringLiteral("科目一考试中心"),
                                    QStringLiteral("Frame5"), QStringLiteral("考生消息"),
                                    QStringLiteral("Frame8"), QStringLiteral("考试题目"),
                                    QStringLiteral("Frame7"), QStringLiteral("剩余时间"),
                                    QStringLiteral("Frame9"), QStringLiteral("提示信息"),
                                    QStringLiteral("Frame10"), QStringLiteral("答题信息")};
        // The list alternates control names and expected names, and the loop steps by two, so it
        // must keep an even length. The six answer buttons Command3_0 to Command3_5 then read A,
        // B, C, D, 对 and 错 in order.
        for (int i = 0; i < frames.size(); i += 2)
            QTest::newRow(qPrintable(frames[i])) << frames[i] << frames[i + 1];
        const QStringList answers = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("对"), QStringLiteral("错")};
        for (int i = 0; i < answers.size(); ++i)
            QTest::addRow("Command3_%d", i) << QStringLiteral("Command3_%1").arg(i) << answers[i];
    }
    void drawnTextsAreReadable()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        frm_ks *w = open();
        auto *widget = w->findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(readable);
        QCOMPARE(readable->text(QAccessible::Name), name);
    }

    void clockStartsFromLaunchMinutes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("minutes");
        QTest::newRow("C1, stored 60") << QStringLiteral("C1 C2 C3 C4") << 45;
        QTest::newRow("restore licence, stored 60") << QStringLiteral("恢复驾驶资格") << 30;
    }
    void clockStartsFromLaunchMinutes()
    {
        QFETCH(QString, code);
        QFETCH(int, minutes);
        // The stored exam time is set to 60 so it differs from both launch values, 45 and 30. A
        // label showing 60 would reveal that the stored time was used.
        QVERIFY(m_fx->exec({QStringLiteral("update syssetup set lngtime = 60")}));
        frm_ks *w = open(code, minutes);
        QCOMPARE(w->Label4[0]->text(), QString::number(minutes));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("00"));
        QCOMPARE(w->Label8[2]->text(), QStringLiteral("考试车型：") + code);
    }

    void fillsWorkArea1920x1040()
    {
        frm_ks *w = open();
        QCOMPARE(w->pos(), QPoint(0, 0));
        // A work area of 1920 x 1040 pixels is 28800 x 15600 twips at 15 twips a pixel.
        QCOMPARE(w->size(), QSize(1920, 1040));
        QCOMPARE(w->windowWidthTwips(), 28800.0);
        QCOMPARE(w->windowHeightTwips(), 15600.0);
        QCOMPARE(w->LayoutWidth(), 28800);
        QCOMPARE(w->LayoutHeight(), 15600);
        verifyFrameCoversWindow(w); // content panel 285, 825, 28215 x 14550 twips

        const QRectF frame8 = w->twipsGeometry(w->Frame8);
        // The design window is 15735 x 9420 twips, so Frame8's design rectangle (2280, 0, 12735,
        // 4215) scales as follows. Left is 2280 * 28800 / 15735 ≈ 4173, width is 12735 * 28800 /
        // 15735 ≈ 23309, and height is 4215 * 15600 / 9420 ≈ 6980.
        QCOMPARE(qRound(frame8.left()), 4173);
        QCOMPARE(qRound(frame8.top()), 0);
        QCOMPARE(qRound(frame8.width()), 23309);
        QCOMPARE(qRound(frame8.height()), 6980);
        const QRectF grid = w->twipsGeometry(w->MSHFlexGrid1);
        QCOMPARE(qRound(grid.width()), 27263);
        QCOMPARE(qRound(grid.height()), 4794);
        // Twenty columns of 1363 twips fill 27260 of the grid's 27263, and five rows of 959 fill
        // 4795 against its 4794. In pixels, 1363 / 15 ≈ 90.9 rounds to 91 and 959 / 15 ≈ 63.9
        // rounds to 64.
        for (int c = 0; c < 20; ++c)
            QCOMPARE(w->GridColWidth(c), 1363);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(w->GridRowHeight(r), 959);
        QCOMPARE(w->MSHFlexGrid1->columnWidth(7), 91);
        QCOMPARE(w->MSHFlexGrid1->rowHeight(3), 64);
        verifyResultPanelCentred(w);
    }

    // A task bar at the top or left: the window still starts at the screen's corner with
    // the work area's size.
    void workAreaNotAtCorner()
    {
        // The work area begins at (60, 40), but the window is still placed at (0, 0). Only the
        // size, 1860 x 1000, comes from the work area, which is 27900 x 15000 twips.
        SetWorkAreaOverride(QRect(60, 40, 1860, 1000));
        frm_ks *w = open();
        QCOMPARE(w->pos(), QPoint(0, 0));
        QCOMPARE(w->size(), QSize(1860, 1000));
        QCOMPARE(w->windowWidthTwips(), 27900.0);
        QCOMPARE(w->windowHeightTwips(), 15000.0);
    }

    void smallestSize_data()
    {
        QTest::addColumn<QSizeF>("requested");
        QTest::addColumn<QSizeF>("expected");
        // The smallest size is 6000 x 4000 twips. As these rows show, a request below it on either
        // side gives exactly that size on both sides. For example, 5000 x 9000 also loses its
        // height of 9000.
        QTest::newRow("too low") << QSizeF(8000, 3000) << QSizeF(6000, 4000);
        QTest::newRow("too narrow: height too") << QSizeF(5000, 9000) << QSizeF(6000, 4000);
        QTest::newRow("both too small") << QSizeF(3000, 2000) << QSizeF(6000, 4000);
        QTest::newRow("exactly the smallest") << QSizeF(6000, 4000) << QSizeF(6000, 4000);
        QTest::newRow("large enough") << QSizeF(6015, 4005) << QSizeF(6015, 4005);
    }
    void smallestSize()
    {
        QFETCH(QSizeF, requested);
        QFETCH(QSizeF, expected);
        frm_ks *w = open();
        const QRectF designFrame8(2280, 0, 12735, 4215);
        w->setWindowSizeTwips(requested.width(), requested.height());
        QCOMPARE(w->windowWidthTwips(), expected.width());
        QCOMPARE(w->windowHeightTwips(), expected.height());
        QCOMPARE(w->LayoutWidth(), qint32(expected.width()));
        QCOMPARE(w->LayoutHeight(), qint32(expected.height()));
        // 6000 / 15 = 400 and 4000 / 15 ≈ 266.7, so the smallest window is 400 x 267 pixels.
        QCOMPARE(w->size(), QSize(Twips::roundHalfEven(expected.width() / 15), Twips::roundHalfEven(expected.height() / 15)));
        // Scaled to the size the window ended with.
        const QRectF f = w->twipsGeometry(w->Frame8);
        // Frame8 scales against the design size 15735 x 9420. At the smallest size its width is
        // 12735 * 6000 / 15735 ≈ 4856.
        QVERIFY(qAbs(f.width() - designFrame8.width() * expected.width() / 15735) < 1e-6);
        QVERIFY(qAbs(f.height() - designFrame8.height() * expected.height() / 9420) < 1e-6);
        verifyFrameCoversWindow(w);
        verifyResultPanelCentred(w);
    }

    // A change of size from outside (the user, the window manager) takes the same road.
    void resizeFromOutside()
    {
        frm_ks *w = open();
        w->show();
        // 300 x 200 pixels is 4500 x 3000 twips, below the smallest size, so it is raised to 6000
        // x 4000 twips, or 400 x 267 pixels. The second resize, to 1000 x 700, is large enough and
        // gives 15000 x 10500 twips.
        w->resize(300, 200); // 4500 x 3000 twips
        QCOMPARE(w->windowWidthTwips(), 6000.0);
        QCOMPARE(w->windowHeightTwips(), 4000.0);
        QCOMPARE(w->size(), QSize(400, 267));
        w->resize(1000, 700);
        QCOMPARE(w->LayoutWidth(), 15000);
        QCOMPARE(w->LayoutHeight(), 10500);
        verifyFrameCoversWindow(w);
        verifyResultPanelCentred(w);
    }

    void maximiseAndRestoreComeBack()
    {
        // The work area is small, so maximising visibly changes the size and the layout.
        SetWorkAreaOverride(QRect(0, 0, 600, 450));
        frm_ks *w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto before = geometries(w);
        const QSize normal = w->size();

        QTest::mouseClick(w->UserControl11->Image20, Qt::LeftButton); // maximise image
        QTRY_VERIFY(w->size() != normal);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->LayoutWidth(), qint32(w->width() * 15));
        verifyFrameCoversWindow(w);
        verifyResultPanelCentred(w);
        QVERIFY(w->twipsGeometry(w->Frame8) != before.value(QStringLiteral("Frame8")));

        // Image19 returns the window to the normal state here, not the minimised one. QTRY_COMPARE
        // waits because the state change arrives through the window system.
        QTest::mouseClick(w->UserControl11->Image19, Qt::LeftButton); // minimise image: normal state
        QTRY_COMPARE(w->size(), normal);
        verifyFrameCoversWindow(w);
        const auto after = geometries(w);
        // Only keys captured before maximising are compared. A control missing afterwards reads as
        // a null rectangle and fails the check.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QRectF a = after.value(it.key()), b = it.value();
            QVERIFY2(qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6 &&
                         qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6,
                     qPrintable(it.key()));
        }
    }

    // While minimised nothing is scaled; the next change of size scales from the size
    // before.
    void minimisedKeepsLayout()
    {
        frm_ks *w = open();
        const QRectF frame8 = w->twipsGeometry(w->Frame8);
        w->setWindowState(Qt::WindowMinimized);
        // While minimised, a new size leaves both the layout size and Frame8's rectangle
        // unchanged.
        w->setWindowSizeTwips(20000, 12000);
        QCOMPARE(w->LayoutWidth(), 28800);
        QCOMPARE(w->LayoutHeight(), 15600);
        QCOMPARE(w->twipsGeometry(w->Frame8), frame8);

        w->setWindowState(Qt::WindowNoState);
        w->setWindowSizeTwips(14400, 7800);
        const QRectF f = w->twipsGeometry(w->Frame8);
        // After restoring, the layout scales from the design size: Frame8's left is 2280 * 14400 /
        // 15735 ≈ 2086.5 and its height is 4215 * 7800 / 9420 ≈ 3490.1.
        QVERIFY(qAbs(f.left() - 2280.0 * 14400 / 15735) < 1e-6);
        QVERIFY(qAbs(f.height() - 4215.0 * 7800 / 9420) < 1e-6);
        QCOMPARE(w->LayoutWidth(), 14400);
    }

    void resultPanelCentredWhenShown()
    {
        frm_ks *w = open();
        w->GradeExam();
        QVERIFY(!w->Picture2->isHidden());
        // 18000 x 9000 twips is 1200 x 600 pixels. The result panel must stay centred after
        // grading and a later resize.
        w->setWindowSizeTwips(18000, 9000);
        verifyResultPanelCentred(w);
        // Inside the content panel: the panel's centre lies 285, 825 twips off the window's.
        const QRect px = w->Picture2->geometry().translated(w->Picture3->pos());
        QVERIFY(qAbs(px.center().x() - (w->width() / 2 + 19)) <= 1);
        QVERIFY(qAbs(px.center().y() - (w->height() / 2 + 55)) <= 1);
    }

    // A class without questions draws an empty paper: the user is told, and the window
    // refuses to be shown and goes.
    void emptyPaperIsRefused()
    {
        // This replaces the paper from init, and the class code passed to open must match it.
        QVERIFY(GenerateExamPaper(2)); // class 2 draws nothing from this bank
        frm_ks *w = open(QStringLiteral("A2 B2"));
        QVERIFY(!w->paperLoaded());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("没有抽到试题")));
        QVERIFY(!w->Timer1->isActive());
        // ShowModal leaves the window hidden, and the window deletes itself later. QTRY_VERIFY
        // waits for m_w to become null.
        ShowModal(w);
        QVERIFY(!w->isVisible());
        QTRY_VERIFY(m_w.isNull());
    }

    void paperQueryMissingIsRefused()
    {
        // Dropping the view that the record source names (查询1, as checked on load) makes the paper
        // fail to open. That failure is reported with a critical icon rather than the empty-paper
        // message.
        QVERIFY(m_fx->exec({QStringLiteral("drop view 查询1")}));
        frm_ks *w = open();
        QVERIFY(!w->paperLoaded());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("试卷无法打开")));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Critical);
        w->show();
        QVERIFY(!w->isVisible());
    }

    void closingStopsTheClockAndGradesNothing()
    {
        frm_ks *w = open();
        // Command3 indices 0 to 3 are A to D and 4 is 对. When the A button is hidden, the answer
        // given is 4 instead of 0.
        w->RecordAnswer(w->Command3[0]->isHidden() ? 4 : 0);
        w->show();
        // Closing must neither grade nor show a message. The window then deletes itself, so m_w
        // becomes null.
        QVERIFY(w->close());
        QTRY_VERIFY(m_w.isNull());
        QVERIFY(MessageBox::shown().isEmpty());
        // The answer given stays in the paper.
        QCOMPARE(m_fx->column(QStringLiteral("select count(*) from testciles where select_key <> ''")).value(0).toInt(), 1);
    }
};

// QTEST_MAIN runs every private slot in order, calling init before each test and cleanup after it.
QTEST_MAIN(TestExamLayout)
#include "tst_exam_layout.moc"
