// SPDX-License-Identifier: MIT
// The exam window while the candidate works: the question shown on every move, answers
// written to the paper, the walks past either end of the paper and the answer grid.
#include "screenfixture.h"

#include "lockedbank.h"

#include "core/datacursor.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>

#include <memory>

class TestExamAnswering : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<frm_ks> m_w;

    // A paper of the standard bank's questions 1..size, in this order.
    frm_ks *open(int size = 50)
    {
        if (!m_fx->setPaperOfFirst(size))
            return nullptr;
        ExamClassCode = QStringLiteral("C1 C2 C3 C4");
        ExamMinutes = 45;
        m_w = new frm_ks;
        return m_w;
    }

    static int position(frm_ks *w) { return w->Adodc1->AbsolutePosition(); }
    static int shownQuestion(frm_ks *w) { return w->questionText().section(QStringLiteral("。"), 0, 0).toInt(); }
    static QTableWidgetItem *cell(frm_ks *w, int n) { return w->MSHFlexGrid1->item((n - 1) / 20, (n - 1) % 20); }
    static bool highlighted(frm_ks *w, int n)
    {
        return cell(w, n)->background().color() == ExamWindow::CurrentCellColour &&
               cell(w, n)->background().style() != Qt::NoBrush;
    }
    static bool cellShowsGlyph(frm_ks *w, int n, int button)
    {
        const QIcon icon = cell(w, n)->icon();
        const QPixmap glyph = ExamWindow::AnswerGlyph(button);
        return !icon.isNull() && icon.pixmap(glyph.size()).toImage() == glyph.toImage();
    }
    // A click on a grid cell, as the candidate makes it.
    static void clickCell(frm_ks *w, int n)
    {
        QTableWidget *g = w->MSHFlexGrid1;
        const QRect r = g->visualItemRect(cell(w, n));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
    }

    void cleanup()
    {
        delete m_w;
        m_fx.reset();
    }

    void multipleChoiceQuestion()
    {
        frm_ks *w = open();
        const QString expected = QStringLiteral("1。第1道题的题干\r\n\r\nA.选项A1\r\nB.选项B1\r\nC.选项C1\r\nD.选项D1");
        QCOMPARE(w->questionText(), expected); // option D restored from its stored form
        QCOMPARE(w->Text3->toPlainText(), QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        for (int i = 0; i < 4; ++i)
            QVERIFY(!w->Command3[i]->isHidden());
        QVERIFY(w->Command3[4]->isHidden());
        QVERIFY(w->Command3[5]->isHidden());
        QCOMPARE(w->Label8[5]->text(), ExamWindow::MultipleChoiceHint);
        QCOMPARE(w->Label9[1]->text(), QString());
    }

    void trueFalseQuestion()
    {
        frm_ks *w = open();
        w->NavigateOrSubmit(1);
        QCOMPARE(w->questionText(), QStringLiteral("2。第2道题的题干\r\n\r\n"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(w->Command3[i]->isHidden());
        QVERIFY(!w->Command3[4]->isHidden());
        QVERIFY(!w->Command3[5]->isHidden());
        QCOMPARE(w->Label8[5]->text(), ExamWindow::TrueFalseHint);
    }

    void emptyOptionShowsItsLetterAlone()
    {
        frm_ks *w = open();
        clickCell(w, 11);
        QCOMPARE(shownQuestion(w), 11);
        QVERIFY(w->questionText().contains(QStringLiteral("\r\nB.\r\nC.选项C11")));
    }

    void questionPicture_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bitmap data named .jpg") << 1 << true;
        QTest::newRow("PNG data named .jpg") << 3 << true;
        QTest::newRow("no picture") << 2 << false;
        QTest::newRow("file missing") << 5 << false;
        QTest::newRow("name outside the image folder") << 7 << false;
        QTest::newRow("file is no picture") << 9 << false;
    }
    void questionPicture()
    {
        QFETCH(int, question);
        QFETCH(bool, shown);
        frm_ks *w = open();
        clickCell(w, 3); // a question with a picture first: the next one must replace it
        QVERIFY(!w->Image6->Picture().isNull());
        clickCell(w, question);
        QCOMPARE(shownQuestion(w), question);
        QCOMPARE(!w->Image6->Picture().isNull(), shown);
        if (shown) {
            QCOMPARE(w->Image6->size(), QSize(40, 30)); // its own size, not the box's
            QCOMPARE(w->Image6->pos(), QPoint(Twips::toPixelsX(w->twipsGeometry(w->Image6).left()),
                                              Twips::toPixelsY(w->twipsGeometry(w->Image6).top())));
        }
    }

    // Answers reach the paper at once, replace earlier ones, and unanswered questions keep
    // the empty answer.
    void storedAnswersAreTheAnswersGiven()
    {
        frm_ks *w = open(12);
        QStringList given(12);
        for (int n = 1; n <= 12; ++n) {
            QCOMPARE(position(w), n);
            if (n % 5 == 0) { // skipped
                w->NavigateOrSubmit(1);
                continue;
            }
            const int button = n % 3 ? ScreenFixture::rightButton(n) : ScreenFixture::wrongButton(n);
            w->RecordAnswer(button);
            given[n - 1] = ExamWindow::AnswerCode(button);
            QCOMPARE(m_fx->storedAnswers().value(n - 1), given[n - 1]); // written before moving on
            QVERIFY(cellShowsGlyph(w, n, button));
        }
        QCOMPARE(m_fx->storedAnswers(), given);
        for (int n : {5, 10})
            QVERIFY(cell(w, n)->icon().isNull());
    }

    void answeringAgainReplaces()
    {
        frm_ks *w = open();
        w->RecordAnswer(0);
        QCOMPARE(shownQuestion(w), 2);
        w->NavigateOrSubmit(0);
        QCOMPARE(w->Label9[1]->text(), QStringLiteral("A"));
        w->RecordAnswer(3);
        QCOMPARE(m_fx->storedAnswers().value(0), QStringLiteral("D"));
        QVERIFY(cellShowsGlyph(w, 1, 3));
        QCOMPARE(shownQuestion(w), 2);
        w->NavigateOrSubmit(0);
        QCOMPARE(w->Label9[1]->text(), QStringLiteral("D"));
    }

    // "上一题" on question 1 keeps the screen; an answer given there is for question 1,
    // which is on the screen; "下一题" brings question 1 back.
    void walkBeforeTheFirst()
    {
        frm_ks *w = open();
        w->RecordAnswer(1);
        w->NavigateOrSubmit(0);
        QCOMPARE(shownQuestion(w), 1);
        w->NavigateOrSubmit(0);
        QVERIFY(w->Adodc1->isBOF());
        QCOMPARE(shownQuestion(w), 1);
        QCOMPARE(w->Label9[1]->text(), QStringLiteral("B"));
        QVERIFY(highlighted(w, 1));
        w->NavigateOrSubmit(1);
        QCOMPARE(position(w), 1);
        QCOMPARE(shownQuestion(w), 1);
        w->NavigateOrSubmit(0);
        w->RecordAnswer(2);
        QCOMPARE(m_fx->storedAnswers().value(0), QStringLiteral("C"));
        QVERIFY(cellShowsGlyph(w, 1, 2));
        QCOMPARE(position(w), 2); // and moved on, as every answer does
        QCOMPARE(shownQuestion(w), 2);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Answering the last question stores it and leaves the cursor after the last row with
    // the screen as it was; the question still on the screen takes a second answer;
    // "上一题" shows the last question again.
    void answeringTheLastQuestion_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("half a paper") << 50;
        QTest::newRow("a full grid") << 100;
    }
    void answeringTheLastQuestion()
    {
        QFETCH(int, size);
        frm_ks *w = open(size);
        clickCell(w, size);
        const int button = ScreenFixture::rightButton(size);
        w->RecordAnswer(button);
        QCOMPARE(m_fx->storedAnswers().value(size - 1), ScreenFixture::standardAnswer(size));
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(shownQuestion(w), size);
        QCOMPARE(w->Label9[1]->text(), ScreenFixture::standardAnswer(size));
        QVERIFY(cellShowsGlyph(w, size, button));
        QVERIFY(highlighted(w, size));

        w->NavigateOrSubmit(1);
        QVERIFY(w->Adodc1->isEOF());
        const int wrong = ScreenFixture::wrongButton(size);
        w->RecordAnswer(wrong);
        QCOMPARE(m_fx->storedAnswers().value(size - 1), ExamWindow::AnswerCode(wrong));
        QCOMPARE(w->Label9[1]->text(), ExamWindow::AnswerCode(wrong));
        QVERIFY(cellShowsGlyph(w, size, wrong));
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(shownQuestion(w), size);
        QVERIFY(highlighted(w, size));
        QVERIFY(MessageBox::shown().isEmpty());

        w->NavigateOrSubmit(0);
        QCOMPARE(position(w), size);
        QCOMPARE(shownQuestion(w), size);
    }

    void gridCellJumpsToItsQuestion()
    {
        frm_ks *w = open(50);
        clickCell(w, 33);
        QCOMPARE(position(w), 33);
        QCOMPARE(shownQuestion(w), 33);
        QVERIFY(highlighted(w, 33));
        QVERIFY(!highlighted(w, 1));
        w->NavigateOrSubmit(1);
        QVERIFY(highlighted(w, 34));
        QVERIFY(!highlighted(w, 33));
    }

    // A cell beyond the end of the paper is marked, the screen keeps its question and the
    // cursor stands after the last row.
    void gridCellBeyondThePaper()
    {
        frm_ks *w = open(50);
        clickCell(w, 5);
        clickCell(w, 51);
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(shownQuestion(w), 5);
        QVERIFY(highlighted(w, 51));
        QVERIFY(!highlighted(w, 5));
        w->NavigateOrSubmit(0);
        QCOMPARE(shownQuestion(w), 50);
        QVERIFY(highlighted(w, 50));
        QVERIFY(!highlighted(w, 51));
        // An answer given while the cell beyond stands marked is for the question shown.
        clickCell(w, 5);
        clickCell(w, 51);
        w->RecordAnswer(ScreenFixture::rightButton(5));
        QCOMPARE(m_fx->storedAnswers().value(4), ScreenFixture::standardAnswer(5));
        QCOMPARE(m_fx->storedAnswers().join(QString()), ScreenFixture::standardAnswer(5));
        QCOMPARE(shownQuestion(w), 6);
    }

    // With the grid focused a key moves once: a hotkey steps on its release and does not
    // also move the grid on its press (the supplied keys ← and → are the step hotkeys);
    // other keys walk the grid, 20 cells a row.
    void oneKeyPressMovesOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shown");
        QTest::newRow("→ is the next hotkey") << int(Qt::Key_Right) << 26;
        QTest::newRow("← is the previous hotkey") << int(Qt::Key_Left) << 24;
        QTest::newRow("↓ walks the grid") << int(Qt::Key_Down) << 45;
        QTest::newRow("↑ walks the grid") << int(Qt::Key_Up) << 5;
        QTest::newRow("A answers and moves on") << int(Qt::Key_A) << 26;
    }
    void oneKeyPressMovesOnce()
    {
        QFETCH(int, key);
        QFETCH(int, shown);
        HotKeys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82}; // the supplied hotkeys
        frm_ks *w = open(50);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickCell(w, 25);
        QVERIFY(w->MSHFlexGrid1->hasFocus());
        QTest::keyPress(w->MSHFlexGrid1, Qt::Key(key));
        if (key != Qt::Key_Down && key != Qt::Key_Up) { // a hotkey held down: its press repeats
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(w->MSHFlexGrid1, &repeat);
        }
        QTest::keyRelease(w->MSHFlexGrid1, Qt::Key(key));
        QCOMPARE(shownQuestion(w), shown);
        QCOMPARE(position(w), shown);
        QVERIFY(highlighted(w, shown));
        QCOMPARE(m_fx->storedAnswers().value(24), key == Qt::Key_A ? QStringLiteral("A") : QString());
    }

    // Typing into the grid searches no cell: with digit keys as answer hotkeys the answer
    // goes to the question on the screen, not to one whose number starts with that digit
    // further down the column (22 below 2).
    void digitHotKeyAnswersTheQuestionShown()
    {
        HotKeys[HotKeyA] = 50; // the "2" key
        HotKeys[HotKeyB] = 52; // the "4" key
        frm_ks *w = open(50);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->RecordAnswer(ScreenFixture::rightButton(1));
        QVERIFY(w->MSHFlexGrid1->hasFocus());
        QCOMPARE(shownQuestion(w), 2);
        QTest::keyClick(w->MSHFlexGrid1, Qt::Key_2);
        QVERIFY(!m_fx->storedAnswers().value(1).isEmpty());
        QCOMPARE(m_fx->storedAnswers().value(21), QString());
        QCOMPARE(shownQuestion(w), 3);
        // A digit that is no hotkey moves nothing either.
        QTest::keyClick(w->MSHFlexGrid1, Qt::Key_4);
        QVERIFY(!m_fx->storedAnswers().value(2).isEmpty());
        QTest::keyClick(w->MSHFlexGrid1, Qt::Key_3);
        QCOMPARE(shownQuestion(w), 4);
        QCOMPARE(m_fx->storedAnswers().value(22), QString());
    }

    // The mark follows the focus: the grid losing it (to the question text, say) unmarks
    // the cell until it has the focus again.
    void markFollowsGridFocus()
    {
        frm_ks *w = open();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->MSHFlexGrid1->setFocus();
        QVERIFY(highlighted(w, 1));
        w->Text3->setFocus();
        QVERIFY(!highlighted(w, 1));
        w->MSHFlexGrid1->setFocus();
        QVERIFY(highlighted(w, 1));
        // An answer gives the grid the focus back.
        w->Text3->setFocus();
        w->RecordAnswer(0);
        QVERIFY(w->MSHFlexGrid1->hasFocus());
        QVERIFY(highlighted(w, 2));
    }

    // An answer that does not reach the paper is reported (with the normal pointer, after
    // the hourglass of the wait on a locked bank) and leaves the question unanswered.
    void answerThatCannotBeStoredIsReported_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("named");
        QTest::newRow("no way to write it") << "trigger" << QString();
        QTest::newRow("bank locked by another program") << "lock" << QStringLiteral("另一个程序");
    }
    void answerThatCannotBeStoredIsReported()
    {
        QFETCH(QString, cause);
        QFETCH(QString, named);
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        frm_ks *w = open();
        std::unique_ptr<OtherProgramTransaction> other;
        if (cause == QLatin1String("lock")) {
            other =
                std::make_unique<OtherProgramTransaction>(m_fx->databasePath(), QStringLiteral("exclusive"));
            QVERIFY(other->held());
        } else {
            // The paper's answers can no longer be written through the query.
            QVERIFY(m_fx->exec({QStringLiteral("drop trigger 查询1_answer")}));
        }
        w->RecordAnswer(2);
        other.reset();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("未能保存")));
        QVERIFY(MessageBox::shown().first().text.contains(named));
        QVERIFY(!MessageBox::shown().first().busyCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(position(w), 1); // stays on the question to be answered again
        QCOMPARE(w->Label9[1]->text(), QString());
        QVERIFY(cell(w, 1)->icon().isNull());
        QCOMPARE(w->Adodc1->value(QStringLiteral("select_key")).toString(), QString());
        QCOMPARE(m_fx->storedAnswers().value(0), QString());
    }
};

QTEST_MAIN(TestExamAnswering)
#include "tst_exam_answering.moc"
