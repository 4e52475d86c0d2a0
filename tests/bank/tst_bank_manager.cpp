// SPDX-License-Identifier: MIT
// The question manager: the chapter chosen at load, a chapter's questions in the grid
// (testid order, running numbers, hidden id columns, option D in plain text), the messages
// of the three buttons without a chapter or question, deleting a question, and opening the
// editor for adding and modifying.
#include "bankfixture.h"
#include "lockedbank.h"
#include "pointeratstatements.h"

#include "bank/frmedit.h"
#include "bank/frmmanager.h"
#include "bank/questiongrid.h"
#include "controls/button/glossbutton.h"
#include "controls/frame/usercontrol1.h"
#include "core/connection.h"
#include "core/datacursor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>

namespace {
// The title that both the window and its frame control are expected to carry; the add and delete
// messages shown without a chapter also use it as their title.
const QString Caption = QStringLiteral("机动车Kestaro（2010.4.1）-----题库管理");

// Reads one column from row 1 to the last row and skips header row 0, so a grid with Rows() of 4
// yields three strings and a grid with only the header row yields an empty list.
QStringList gridColumn(const QuestionGrid *grid, int col) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, col);
    return out;
}

// The chapters of a bank without the standard bank's chapter 01.
BankSource bankWithoutChapterOne() {
    BankSource b = BankFixture::standardBank();
    // Dropping the first chapter and the first three questions relies on the standard bank listing
    // chapter 01 first, with its three questions at the front; the tests then expect three
    // questions left in the bank instead of six.
    b.chapters.removeFirst();
    b.questions.remove(0, 3);
    return b;
}
} // namespace

class TestBankManager : public QObject {
    Q_OBJECT
    std::unique_ptr<BankFixture> m_fx;
    // A QPointer, so cleanup can delete the window through it; deleting null does nothing when a
    // test opened no manager.
    QPointer<frmManager> m_manager;

    // Each call builds a new manager with no parent and remembers only the latest, so a test that
    // called this twice would leave the first window to nobody.
    frmManager *openManager() {
        m_manager = new frmManager;
        return m_manager;
    }

private slots:
    // Every test function and every data row gets a fresh fixture with the standard bank; tests
    // that need another bank call setUp again with their own source.
    void init() {
        m_fx = std::make_unique<BankFixture>();
        QVERIFY(m_fx->setUp());
    }
    // The manager goes first, while the fixture and its bank still exist; the fixture is reset
    // after it.
    void cleanup() {
        delete m_manager.data();
        m_fx.reset();
    }

    void opensWithChapterOneListed() {
        frmManager *m = openManager();
        QCOMPARE(m->windowTitle(), Caption);
        QCOMPARE(m->UserControl11->Caption(), Caption);
        // The standard bank has three chapters; each combo item's data holds the chapter code,
        // such as "03" at index 2.
        QCOMPARE(m->DataCombo1->count(), 3);
        QCOMPARE(m->DataCombo1->itemText(0), QStringLiteral("道路交通安全法律、法规和规章"));
        QCOMPARE(m->DataCombo1->itemData(2).toString(), QStringLiteral("03"));
        // "01" is chapter 1.
        QCOMPARE(m->DataCombo1->BoundText(), QStringLiteral("01"));
        QCOMPARE(m->DataCombo1->currentText(), QStringLiteral("道路交通安全法律、法规和规章"));
        const QuestionGrid *g = m->MS1;
        // Four rows are the header plus chapter 01's three questions, and twelve columns run from
        // the running number to the picture.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->Cols(), 12);
        // Column 0 is the running number and column 1 the id; column 2 shows the testid in
        // ascending order, so the grid follows testid order.
        QCOMPARE(gridColumn(g, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(gridColumn(g, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(gridColumn(g, 2), (QStringList{"0100001", "0100002", "0100003"}));
        QCOMPARE(gridColumn(g, 3), (QStringList{"1.1.1.1", "1.1.1.2", "1.1.1.9"}));
        // Option D restored to plain text; the other columns as stored.
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("选项D1"));
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("选项A1"));
        QCOMPARE(g->TextMatrix(1, 10), QStringLiteral("B"));
        QCOMPARE(g->TextMatrix(1, 11), QString::fromLatin1(BankFixture::Picture));
        QCOMPARE(g->TextMatrix(2, 4), QStringLiteral("判断题"));
        QCOMPARE(g->TextMatrix(2, 5), QStringLiteral("第2道题的题干"));
        // After loading, the current row is expected to be the first question, row 1.
        QCOMPARE(g->Row(), 1);
    }

    void gridHeadersAndWidths() {
        frmManager *m = openManager();
        const QuestionGrid *g = m->MS1;
        // Each header with its runs of blanks.
        const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
        // The headers are rebuilt here with their exact runs of blanks, because the column widths
        // are expected to follow from them.
        const QStringList headers{QStringLiteral("序号"),
                                  QStringLiteral("id"),
                                  QStringLiteral("testid"),
                                  QStringLiteral("试题编号"),
                                  QStringLiteral("题") + blanks(2) + QStringLiteral("型") + blanks(2),
                                  QStringLiteral("试") + blanks(10) + QStringLiteral("题") + blanks(14) +
                                      QStringLiteral("内") + blanks(9) + QStringLiteral("容") + blanks(11),
                                  QStringLiteral("答案A") + blanks(29),
                                  QStringLiteral("答案B") + blanks(29),
                                  QStringLiteral("答案C") + blanks(31),
                                  QStringLiteral("答案D") + blanks(28),
                                  QStringLiteral("正确答案"),
                                  QStringLiteral("图片") + blanks(6)};
        // Twelve headers and eleven separators must come to 220 characters, which catches a
        // miscounted run of blanks in the list above.
        QCOMPARE(headers.join(QLatin1Char('|')).size(), 220);
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(g->TextMatrix(0, c), headers[c]);
        // The id and testid columns are hidden by a width of zero while their cells still hold
        // values.
        QCOMPARE(g->ColWidth(1), 0);
        QCOMPARE(g->ColWidth(2), 0);
        // The blanks set the widths: option C's header has two blanks more than A's.
        QVERIFY(g->ColWidth(8) > g->ColWidth(6));
        QVERIFY(g->ColWidth(5) > g->ColWidth(3));
        // The column number goes into the failure message, so a failing row shows which column had
        // no width.
        for (int c : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            QVERIFY2(g->ColWidth(c) > 0, qPrintable(QString::number(c)));
    }

    void layoutAndButtons() {
        frmManager *m = openManager();
        // The window has a fixed outer size, and the geometries below are in pixels relative to
        // their parents.
        QCOMPARE(m->size(), QSize(952, 562));
        // Inside the frame's margins: 285, 825, 300 and 225 twips.
        QCOMPARE(m->Picture1->geometry(), QRect(19, 55, 913, 492));
        QCOMPARE(m->Picture1->palette().color(QPalette::Window), QColor(237, 246, 255));
        QCOMPARE(m->Label1->text(), QStringLiteral("选择章节"));
        QCOMPARE(m->Label1->pos(), QPoint(8, 4));
        QCOMPARE(m->DataCombo1->geometry(), QRect(80, 0, 489, 24));
        QCOMPARE(m->MS1->geometry(), QRect(0, 32, 905, 449));
        // A table of each button with its expected caption and place; the caption is kept as UTF-8
        // bytes and converted with fromUtf8.
        const struct {
            GlossButton *button;
            const char *caption;
            QRect place;
        } buttons[] = {{m->GlossButton1, "添加试题", QRect(616, 0, 89, 25)},
                       {m->GlossButton2, "修改试题", QRect(720, 0, 81, 25)},
                       {m->GlossButton3, "删除试题", QRect(816, 0, 81, 25)}};
        for (const auto &b : buttons) {
            QCOMPARE(b.button->Caption(), QString::fromUtf8(b.caption));
            QCOMPARE(b.button->geometry(), b.place);
            QCOMPARE(b.button->Style(), 0);
            QCOMPARE(b.button->ColorScheme(), 0);
            // All three buttons are expected to share the same style, colour scheme, three colours
            // and Tahoma font.
            QCOMPARE(b.button->ColorButtonUp(), OleColor(15309136));
            QCOMPARE(b.button->ColorButtonHover(), OleColor(16760976));
            QCOMPARE(b.button->ColorBright(), OleColor(16772528));
            QCOMPARE(b.button->Font().family(), QStringLiteral("Tahoma"));
        }
    }

    // Each row first moves the combo to index 1 and then to its own index; for "chapter 02" the
    // second move changes nothing, so that row checks the grid left by the first switch.
    void choosingAChapterListsItsQuestions_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("chapter 02") << 1 << QStringList{"4", "5", "6"};
        // An empty chapter still shows one data row, whose empty id cell gridColumn returns as a
        // single empty string.
        QTest::newRow("chapter 03, empty") << 2 << QStringList{""};
        QTest::newRow("back to 01") << 0 << QStringList{"1", "2", "3"};
    }
    void choosingAChapterListsItsQuestions() {
        QFETCH(int, index);
        QFETCH(QStringList, ids);
        frmManager *m = openManager();
        // Switching away first makes the final move to index 0 or 2 a real change of chapter.
        m->DataCombo1->setCurrentIndex(1);
        m->DataCombo1->setCurrentIndex(index);
        QCOMPARE(gridColumn(m->MS1, 1), ids);
        QCOMPARE(m->MS1->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(m->MS1->TextMatrix(0, 3), QStringLiteral("试题编号"));
        // Chapter 01 has now been loaded twice, at opening and on return, and option D is expected
        // to be plain text both times.
        if (index == 0)
            QCOMPARE(m->MS1->TextMatrix(1, 9), QStringLiteral("选项D1")); // restored once, not twice
    }

    // setBoundText("1") is expected to pick a chapter whose code means 1: "01" when it is the only
    // one, the exact "1" ahead of "01", and nothing (index -1 and an empty BoundText) when no code
    // qualifies or the list is empty.
    void chapterOneByCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("chosen");
        QTest::newRow("two digits") << QStringList{"01", "02"} << 0;
        QTest::newRow("exact code first") << QStringList{"01", "1"} << 1;
        QTest::newRow("no chapter 1") << QStringList{"02", "03"} << -1;
        QTest::newRow("not a number") << QStringList{"a1", "1a"} << -1;
        QTest::newRow("none at all") << QStringList{} << -1;
    }
    void chapterOneByCode() {
        QFETCH(QStringList, codes);
        QFETCH(int, chosen);
        // The list is built on its own, outside a manager; clearing the index first means the
        // chosen item comes from setBoundText alone.
        ChapterList list;
        for (const QString &code : codes)
            list.addItem(QStringLiteral("第%1章").arg(code), code);
        list.setCurrentIndex(-1);
        list.setBoundText(QStringLiteral("1"));
        QCOMPARE(list.currentIndex(), chosen);
        QCOMPARE(list.BoundText(), chosen < 0 ? QString() : codes[chosen]);
    }

    void withoutChapterOneNothingIsChosen() {
        // Without chapter 01 nothing is chosen, and the grid is expected to show the empty layout:
        // the header plus one blank row numbered 1.
        QVERIFY(m_fx->setUp(bankWithoutChapterOne()));
        frmManager *m = openManager();
        QCOMPARE(m->DataCombo1->count(), 2);
        QVERIFY(m->DataCombo1->currentText().isEmpty());
        QCOMPARE(m->MS1->Rows(), 2);
        QCOMPARE(m->MS1->TextMatrix(1, 0), QStringLiteral("1"));
        QVERIFY(m->MS1->TextMatrix(1, 1).isEmpty());
        QCOMPARE(m->MS1->TextMatrix(0, 0), QStringLiteral("序号"));
    }

    // The empty row's cells paint white; only the area without cells takes the panel colour.
    void emptyRowPaintsWhiteCells_data() {
        QTest::addColumn<bool>("chapterOne");
        QTest::newRow("empty chapter chosen") << true;
        QTest::newRow("no chapter chosen") << false;
    }
    void emptyRowPaintsWhiteCells() {
        QFETCH(bool, chapterOne);
        if (!chapterOne)
            QVERIFY(m_fx->setUp(bankWithoutChapterOne()));
        // Both ways to reach the empty row are covered: choosing empty chapter 03, or opening a
        // bank in which no chapter gets chosen.
        frmManager *m = openManager();
        if (chapterOne)
            m->DataCombo1->setCurrentIndex(2);
        // The window must be shown so that the viewport grab paints real pixels.
        m->show();
        QuestionGrid *g = m->MS1;
        QCOMPARE(g->Rows(), 2);
        const QImage shot = g->viewport()->grab().toImage();
        for (int col : {3, 4, 5, 6}) {
            const QRect cell = g->visualRect(g->model()->index(0, col));
            QCOMPARE(shot.pixelColor(cell.center()), QColor(Qt::white));
        }
        const QRect last = g->visualRect(g->model()->index(0, 5));
        // Twenty pixels below a cell of the empty row lies area with no cell, which is expected to
        // take the same colour as the panel behind the grid.
        QCOMPARE(shot.pixelColor(last.center().x(), last.bottom() + 20), QColor(237, 246, 255));
    }

    // The button number 1 to 3 selects GlossButton1 to GlossButton3; the icon is carried as an
    // int. The modify message has its own title and no icon, while add and delete use the caption
    // and Information.
    void buttonsWithoutAChapterOrQuestion_data() {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QString add = QStringLiteral("请选择要添加题目的章节");
        const QString modify = QStringLiteral("没有选择需要修改的试题");
        const QString remove = QStringLiteral("请先先择章节");
        const QString modifyTitle = QStringLiteral("修改提示");
        const int info = QMessageBox::Information, none = QMessageBox::NoIcon;
        // The empty chapter is tried only with modify: a chosen chapter lets add and delete go
        // past the chapter check.
        QTest::newRow("no chapter 1: add") << "no chapter 1" << 1 << add << Caption << info;
        QTest::newRow("no chapter 1: modify") << "no chapter 1" << 2 << modify << modifyTitle << none;
        QTest::newRow("no chapter 1: delete") << "no chapter 1" << 3 << remove << Caption << info;
        QTest::newRow("no chapters: add") << "no chapters" << 1 << add << Caption << info;
        QTest::newRow("no chapters: modify") << "no chapters" << 2 << modify << modifyTitle << none;
        QTest::newRow("no chapters: delete") << "no chapters" << 3 << remove << Caption << info;
        QTest::newRow("empty chapter: modify") << "empty chapter" << 2 << modify << modifyTitle << none;
    }
    void buttonsWithoutAChapterOrQuestion() {
        QFETCH(QString, bank);
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        BankSource source = BankFixture::standardBank();
        if (bank == QLatin1String("no chapter 1"))
            source = bankWithoutChapterOne();
        else if (bank == QLatin1String("no chapters"))
            source.chapters.clear();
        QVERIFY(m_fx->setUp(source));
        frmManager *m = openManager();
        if (bank == QLatin1String("empty chapter"))
            m->DataCombo1->setCurrentIndex(2);
        m->show();
        GlossButton *buttons[] = {m->GlossButton1, m->GlossButton2, m->GlossButton3};
        QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, text);
        QCOMPARE(MessageBox::shown()[0].title, title);
        QCOMPARE(int(MessageBox::shown()[0].icon), icon);
        // No editor or other modal window may open, and no question may be deleted: three remain
        // in the bank without chapter 01, six in the others.
        QVERIFY(m_fx->modalWindows.isEmpty());
        QCOMPARE(m_fx->questionCount(), bank == QLatin1String("no chapter 1") ? 3 : 6);
        // After refusing to add, focus is expected on the chapter combo.
        if (button == 1)
            QCOMPARE(m->focusWidget(), m->DataCombo1);
    }

    void deleteRemovesTheSelectedQuestionOnly_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 1 << QStringList{"2", "3"};
        QTest::newRow("middle") << 2 << QStringList{"1", "3"};
        QTest::newRow("last") << 3 << QStringList{"1", "2"};
    }
    void deleteRemovesTheSelectedQuestionOnly() {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        frmManager *m = openManager();
        // The grid row equals the question id here, because chapter 01's ids are 1 to 3; the
        // database query below uses row as the id for that reason.
        m->MS1->setRow(row);
        // No answer is set beforehand, and the test expects the row to be gone after the
        // confirmation is shown.
        m->DeleteQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("确实要删除该条记录吗？"));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("删除记录"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(gridColumn(m->MS1, 1), left);
        // After a deletion the running numbers start again from 1.
        QCOMPARE(gridColumn(m->MS1, 0), (QStringList{"1", "2"}));
        QCOMPARE(m_fx->questionCount(), 5); // the other chapter's questions stay
        QCOMPARE(
            m_fx->column(QStringLiteral("select count(*) from test where id = ?"), {row}).value(0).toInt(),
            0);
        // Pictures are never deleted.
        QVERIFY(QFile::exists(m_fx->imagePath(QString::fromLatin1(BankFixture::Picture))));
    }

    void deleteKeepsOptionDPlain() {
        frmManager *m = openManager();
        // Deleting row 2 reloads the grid, and option D in the row that remains must still read as
        // plain text.
        m->MS1->setRow(2);
        m->DeleteQuestion();
        QCOMPARE(m->MS1->TextMatrix(1, 9), QStringLiteral("选项D1"));
    }

    void cancelledDeleteChangesNothing() {
        frmManager *m = openManager();
        m->MS1->setRow(2);
        // The answer is set before the call, so the confirmation takes Cancel and nothing is
        // deleted.
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        m->DeleteQuestion();
        QCOMPARE(m_fx->questionCount(), 6);
        QCOMPARE(gridColumn(m->MS1, 1), (QStringList{"1", "2", "3"}));
    }

    void deletingEveryQuestionLeavesTheEmptyLayout() {
        frmManager *m = openManager();
        // No row is set, so each call deletes whatever row is current; the test expects a question
        // to be current again after each deletion, so three calls empty the chapter.
        for (int i = 0; i < 3; ++i)
            m->DeleteQuestion();
        QCOMPARE(m->MS1->Rows(), 2);
        QCOMPARE(m->MS1->TextMatrix(1, 0), QStringLiteral("1"));
        QVERIFY(m->MS1->TextMatrix(1, 1).isEmpty());
        QCOMPARE(m_fx->questionCount(), 3);
        // Deleting in the empty chapter deletes nothing, and the grid stays empty.
        m->DeleteQuestion();
        QCOMPARE(m_fx->questionCount(), 3);
        QCOMPARE(m->MS1->Rows(), 2);
    }

    void failedDeleteIsReported() {
        // An SQLite trigger aborts every delete on the test table; the second message, after the
        // confirmation, must carry the trigger's text with a Critical icon.
        QVERIFY(m_fx->exec({QStringLiteral("create trigger keep before delete on test "
                                           "begin select raise(abort, 'questions are locked'); end")}));
        frmManager *m = openManager();
        m->DeleteQuestion();
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(MessageBox::shown()[1].text.contains(QStringLiteral("questions are locked")));
        QCOMPARE(MessageBox::shown()[1].icon, QMessageBox::Critical);
        QCOMPARE(gridColumn(m->MS1, 1), (QStringList{"1", "2", "3"}));
    }

    // A delete that waits on a bank another program holds locked shows the hourglass while
    // it waits, and the normal pointer again for the message that tells why it failed.
    void lockedBankDeleteWaitsUnderTheBusyCursor() {
        // A short busy timeout keeps the wait on the lock brief; the scope guard sets it back even
        // when a QVERIFY returns early.
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        frmManager *m = openManager();
        // A second connection holds an immediate transaction, which in SQLite takes the write
        // lock; held() confirms the lock is in place before the delete is tried.
        OtherProgramTransaction other(m_fx->databasePath(), QStringLiteral("immediate"));
        QVERIFY(other.held());
        {
            // PointerAtStatements records the pointer shapes within its scope, and the first shape
            // recorded is expected to be the hourglass.
            PointerAtStatements pointer;
            m->DeleteQuestion();
            QVERIFY(!PointerAtStatements::shapes().isEmpty());
            QCOMPARE(PointerAtStatements::shapes().first(), int(Qt::WaitCursor));
        }
        // Once the delete returns, no override cursor may remain.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY2(MessageBox::shown()[1].text.contains(QStringLiteral("另一个程序")),
                 qPrintable(MessageBox::shown()[1].text));
        QVERIFY(!MessageBox::shown()[1].busyCursor);
        // After the lock is released all six questions are still there, so the delete never went
        // through.
        other.release();
        QCOMPARE(m_fx->questionCount(), 6);
    }

    void addAndModifyOpenTheEditor_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("editMode");
        QTest::newRow("add button") << "add" << false;
        QTest::newRow("modify button") << "modify" << true;
        QTest::newRow("double click") << "double click" << true;
    }
    void addAndModifyOpenTheEditor() {
        QFETCH(QString, how);
        QFETCH(bool, editMode);
        frmManager *m = openManager();
        m->show();
        // EditMode starts as the opposite of the expected value, so a match in modeSeen shows that
        // the manager set it before the editor opened.
        EditMode = !editMode;
        bool modeSeen = !editMode;
        QWidget *editorParent = nullptr;
        // The fixture calls this in place of running a modal window; it records the mode at that
        // moment and the editor's parent.
        m_fx->onModal = [&](QWidget *w) {
            modeSeen = EditMode;
            editorParent = w->parentWidget();
        };
        m->MS1->setRow(2);
        if (how == QLatin1String("add")) {
            QTest::mouseClick(m->GlossButton1, Qt::LeftButton);
        } else if (how == QLatin1String("modify")) {
            QTest::mouseClick(m->GlossButton2, Qt::LeftButton);
        } else {
            QWidget *vp = m->MS1->viewport();
            // The click and double click land on a visible cell in column 3, since columns 1 and 2
            // have no width to click on.
            const QRect cell = m->MS1->visualRect(m->MS1->model()->index(1, 3));
            QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(vp, Qt::LeftButton, {}, cell.center());
        }
        // Exactly one modal window is expected, the editor, and no message, because a chapter is
        // chosen and a question is selected.
        QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("frmedit")});
        QCOMPARE(modeSeen, editMode);
        QCOMPARE(editorParent, m);
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

// QTEST_MAIN provides main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestBankManager)
#include "tst_bank_manager.moc"
