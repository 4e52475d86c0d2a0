// SPDX-License-Identifier: MIT
// The exam window while the candidate works: every move of the paper's cursor shows the
// question it lands on; answers are written to the paper at once and move on; the answer
// grid jumps to a question and marks the one on the screen.
#include "frm_ks.h"

#include "frm_ks_parts.h"

#include "controls/base/busycursor.h"
#include "controls/base/messagebox.h"
#include "controls/base/pictures.h"
#include "core/datacursor.h"
#include "core/xortext.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ExamWindow;

namespace {
const QString LineBreak = QStringLiteral("\r\n");
} // namespace

bool frm_ks::onQuestion() const { return !Adodc1->isBOF() && !Adodc1->isEOF(); }

void frm_ks::setGridCellBackground(int row, int col, const QBrush &brush)
{
    if (QTableWidgetItem *item = MSHFlexGrid1->item(row, col))
        item->setBackground(brush);
}

void frm_ks::setGridCurrentCell(int row, int col)
{
    // Moving the current cell from code is not the candidate choosing a cell.
    m_gridByCode = true;
    MSHFlexGrid1->setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
    m_gridByCode = false;
}

void frm_ks::ShowExamQuestion()
{
    if (!onQuestion())
        return;
    setGridCellBackground(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn(), QBrush());

    const int n = qint16(Adodc1->value(QStringLiteral("testciles.id")).toInt());
    m_shownPosition = n;
    QString text = QString::number(n) + QStringLiteral("。") + Adodc1->value(QStringLiteral("testcontent")).toString() +
                   LineBreak + LineBreak;
    QString hint;
    if (Adodc1->value(QStringLiteral("testtype")).toString() == MultipleChoice) {
        text += QStringLiteral("A.") + Adodc1->value(QStringLiteral("selectA")).toString() + LineBreak;
        text += QStringLiteral("B.") + Adodc1->value(QStringLiteral("selectB")).toString() + LineBreak;
        text += QStringLiteral("C.") + Adodc1->value(QStringLiteral("selectC")).toString() + LineBreak;
        text += QStringLiteral("D.") + XorText(ScrambleKey, Adodc1->value(QStringLiteral("selectD")).toString());
        Command3[4]->hide();
        Command3[5]->hide();
        for (int i = 0; i < 4; ++i)
            Command3[i]->show();
        hint = MultipleChoiceHint;
    } else {
        Command3[4]->show();
        Command3[5]->show();
        for (int i = 0; i < 4; ++i)
            Command3[i]->hide();
        hint = TrueFalseHint;
    }
    m_questionText = text;
    Text3->setPlainText(QString(text).replace(LineBreak, QStringLiteral("\n")));
    setLabelText(Label8[5], hint);

    // A missing or unreadable picture, or a name that leads out of the image folder, shows
    // no picture.
    const QString picture = Adodc1->value(QStringLiteral("picture")).toString();
    Image6->setPicture(picture.isEmpty() ? QPixmap() : QuestionPicture(picture));
    applyGeometry(Image6);

    setLabelText(Label9[1], Adodc1->value(QStringLiteral("select_key")).toString());

    // Positions beyond the grid's 100 cells have no cell to mark.
    if (n >= 1 && n <= GridRows * GridCols) {
        setGridCurrentCell((n - 1) / GridCols, (n - 1) % GridCols);
        setGridCellBackground((n - 1) / GridCols, (n - 1) % GridCols, CurrentCellColour);
    }
}

void frm_ks::RecordAnswer(int index)
{
    if (index < 0 || index > 5)
        return;
    // Past either end of the paper the cursor has no row while the screen still shows the
    // question seen last: an answer given now is meant for that question.
    if (!onQuestion() && m_shownPosition > 0)
        Adodc1->Find(QStringLiteral("testciles.id"), QString::number(m_shownPosition));
    if (!onQuestion()) {
        if (m_shownPosition > 0)
            MessageBox::show(this, QStringLiteral("第%1题的答案未能保存，请重新作答。").arg(m_shownPosition),
                             QStringLiteral("系统提示"), QMessageBox::Warning);
        return;
    }
    const int n = qint16(Adodc1->value(QStringLiteral("testciles.id")).toInt());
    const QString code = AnswerCode(index);

    // The answer goes to the paper before anything shows it as given: an answer that did
    // not reach the database would otherwise look stored and be lost without a word.
    const QVariant before = Adodc1->value(QStringLiteral("select_key"));
    Adodc1->setValue(QStringLiteral("select_key"), code);
    BusyCursor busy; // the answer waits for a bank that another program holds locked
    const bool stored = Adodc1->Update();
    busy.release();
    if (!stored) {
        const QString reason = Adodc1->lastError();
        Adodc1->setValue(QStringLiteral("select_key"), before);
        MessageBox::show(this, QStringLiteral("第%1题的答案未能保存，请重新作答。\n%2").arg(n).arg(reason),
                         QStringLiteral("系统提示"), QMessageBox::Warning);
        return;
    }
    setLabelText(Label9[1], code);
    if (n >= 1 && n <= GridRows * GridCols) {
        const int row = (n - 1) / GridCols, col = (n - 1) % GridCols;
        setGridCurrentCell(row, col);
        MSHFlexGrid1->item(row, col)->setIcon(QIcon(m_glyphs[index]));
    }
    const bool hadFocus = MSHFlexGrid1->hasFocus();
    MSHFlexGrid1->setFocus();
    if (!hadFocus && !MSHFlexGrid1->hasFocus())
        GridGotFocus(); // the focus arrives with the window's activation; mark the cell now
    Adodc1->MoveNext();
}

void frm_ks::NavigateOrSubmit(int index)
{
    switch (index) {
    case 0:
        if (!Adodc1->isBOF())
            Adodc1->MovePrevious();
        break;
    case 1:
        if (!Adodc1->isEOF())
            Adodc1->MoveNext();
        break;
    case 2:
        GradeExam();
        break;
    default:
        break;
    }
}

void frm_ks::GoToGridQuestion()
{
    QTableWidgetItem *cell = MSHFlexGrid1->currentItem();
    if (!cell)
        return;
    // Not found leaves the cursor after the last row and the screen as it was.
    Adodc1->Find(QStringLiteral("testciles.id"), cell->text());
    setGridCellBackground(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn(), CurrentCellColour);
}

void frm_ks::gridCurrentCellChanged(int row, int col, int previousRow, int previousCol)
{
    if (m_gridByCode)
        return;
    if (previousRow >= 0 && previousCol >= 0)
        GridLeaveCell(previousRow, previousCol);
    if (row >= 0 && col >= 0)
        GoToGridQuestion();
}

void frm_ks::GridLeaveCell(int row, int col) { setGridCellBackground(row, col, QBrush()); }

void frm_ks::GridGotFocus()
{
    setGridCellBackground(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn(), CurrentCellColour);
}

void frm_ks::GridLostFocus()
{
    setGridCellBackground(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn(), QBrush());
}
