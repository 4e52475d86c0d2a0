// SPDX-License-Identifier: MIT
// The end of the exam: the countdown, handing in and grading, the result panel and the
// ten hotkeys.
#include "frm_ks.h"

#include "frm_ks_parts.h"

#include "controls/base/busycursor.h"
#include "controls/base/messagebox.h"
#include "core/datacursor.h"
#include "core/execsql.h"
#include "core/recordset.h"
#include "core/sharedstate.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace ExamWindow;

namespace {
std::function<void(QWidget *)> s_reviewOpener;

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
} // namespace

void frm_ks::SetReviewOpener(std::function<void(QWidget *)> opener) { s_reviewOpener = std::move(opener); }

bool frm_ks::TimeIsUp() const
{
    return Label4[0]->text() == QLatin1String("00") && Label4[1]->text() == QLatin1String("00");
}

void frm_ks::TickCountdown()
{
    // The texts are the countdown's only state; each tick takes one second off, however
    // long it really was since the last.
    if (Label4[1]->text() != QLatin1String("00")) {
        setLabelText(Label4[1], twoDigits(Label4[1]->text().toInt() - 1));
    } else {
        setLabelText(Label4[1], QStringLiteral("59"));
        setLabelText(Label4[0], twoDigits(Label4[0]->text().toInt() - 1));
    }
    if (TimeIsUp()) {
        Timer1->stop();
        NavigateOrSubmit(2);
    }
}

void frm_ks::GradeExam()
{
    Timer1->stop();
    Frame11->setEnabled(false);

    BusyCursor busy; // a bank locked by another program holds the count for its busy time-out
    m_gradingQuery = GradingQuery;
    m_gradingResult = ExecSQL(m_gradingQuery);
    busy.release();
    // Without the count there is no score; never show one that was not counted. The exam
    // is not over then: it can be handed in again, and the time runs on.
    if (!m_gradingResult || LastExecSQLFailed() || !m_gradingResult->onRow()) {
        m_gradingResult.reset();
        const bool timeLeft = !TimeIsUp();
        QString text = QStringLiteral("试卷未能评分，无法给出成绩。\n已作答的答案已保存在试卷中，考试没有结束。\n");
        text += timeLeft ? QStringLiteral("考试继续计时。请稍后点击“交卷”按钮或按交卷键重新交卷；"
                                          "考试时间结束时也会再次交卷。\n")
                         : QStringLiteral("考试时间已到。请稍后点击“交卷”按钮或按交卷键重新交卷。\n");
        MessageBox::show(this, text + LastExecSQLError(), QStringLiteral("系统提示"), QMessageBox::Critical);
        // Only now: a tick during the message would hand in again under it.
        Frame11->setEnabled(true);
        if (timeLeft)
            Timer1->start();
        return;
    }
    const int correct = m_gradingResult->value(0).toInt();

    Picture2->show();
    Picture2->raise();
    const bool doubled = ExamClassCode == QStringLiteral("恢复驾驶资格") || ExamClassCode == QStringLiteral("DEF");
    const int score = doubled ? correct * 2 : correct;
    setLabelText(Label2, QString::number(score) + QStringLiteral("分"));
    if (score >= PassMark) {
        Image4->setPicture(Image5[0]->Picture());
        setLabelText(Label3, PassText);
    } else {
        Image4->setPicture(Image5[1]->Picture());
        setLabelText(Label3, FailText);
    }
    applyGeometry(Image4);
}

void frm_ks::HandleResultButton(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 2:
        // The review window is installed by its own code; until then there is none to open.
        if (!s_reviewOpener)
            return;
        Command2[2]->hide();
        s_reviewOpener(this);
        break;
    default:
        break;
    }
}

void frm_ks::ResultPanelClick() { close(); }

void frm_ks::HandleExamHotKey(int virtualKey, int /*shift: a key counts as itself with any modifier*/)
{
    const int slot = MatchHotKeySlot(virtualKey);
    if (slot < 0)
        return;
    const bool resultShown = !Picture2->isHidden();
    if (resultShown) {
        if (slot == HotKeySubmit)
            HandleResultButton(0);
        else if (slot == HotKeyReview)
            HandleResultButton(2);
        return;
    }
    switch (slot) {
    case HotKeyA:
        RecordAnswer(Command3[0]->isHidden() ? 4 : 0);
        break;
    case HotKeyB:
        RecordAnswer(Command3[1]->isHidden() ? 5 : 1);
        break;
    case HotKeyC:
        if (!Command3[2]->isHidden())
            RecordAnswer(2);
        break;
    case HotKeyD:
        if (!Command3[3]->isHidden())
            RecordAnswer(3);
        break;
    case HotKeyPrevious:
        // The button's own flag: disabling its frame at grading does not clear it.
        if (!Command4[0]->testAttribute(Qt::WA_ForceDisabled))
            NavigateOrSubmit(0);
        break;
    case HotKeyNext:
        if (!Command4[1]->testAttribute(Qt::WA_ForceDisabled))
            NavigateOrSubmit(1);
        break;
    case HotKeySubmit:
        NavigateOrSubmit(2);
        break;
    case HotKeyUnanswered:
        Adodc1->Find(QStringLiteral("select_key"), QString());
        break;
    default: // the start key has no action here, and no later slot is tried
        break;
    }
}
