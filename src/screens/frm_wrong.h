// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include "controls/base/keypreview.h"

class DataCursor;
class ExamFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class UserControl1;

// The wrong-answer review: after grading, the questions of the paper that were answered
// wrongly or not at all, one at a time, with their picture, the standard answer and the
// answer given. It only reads the paper.
//
// Opening. The constructor is the window's load: caption, centred on the screen, fitted
// into its frame, the review list opened (WrongAnswerQuery on DbConnectionString) and its
// first question shown. A paper without a wrong answer is announced in a message box during
// the load, and the window then shows that it found none. The window deletes itself when it
// closes. OpenReviewWindow() does all of this over the exam window and waits until the
// review is closed.
//
// A review list that cannot be read (the database or the paper's query unreachable) is
// reported in a message box; the window then refuses to be shown.
class frm_wrong final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frm_wrong)
public:
    explicit frm_wrong(QWidget *parent = nullptr);
    ~frm_wrong() override;

    // Whether the load could open the review list (empty or not).
    bool reviewLoaded() const { return m_loaded; }

    // Shows the cursor's current question; nothing changes before the first row or after
    // the last.
    void ShowWrongQuestion();
    // "上一题", "下一题", "结束".
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // A released key as a Windows virtual-key code: only the previous, next and hand-in
    // hotkeys act (hand-in closes the review). The shift state is not used.
    void HandleReviewHotKey(int virtualKey, int shift = 0);

    // The text the question box shows, with its line breaks as carriage return + line feed.
    QString questionText() const { return m_questionText; }

    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr; // content panel
    QLabel *Label1 = nullptr;
    QWidget *Line1 = nullptr;
    ExamFrame *Frame1 = nullptr;
    QLabel *Label2[9] = {};
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Image1 = nullptr; // stretched picture
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    DataCursor *Adodc1 = nullptr;

protected:
    void setVisible(bool visible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void PrepareReviewWindow();
    void setLabelText(QLabel *label, const QString &text);

    bool m_loaded = false;
    QString m_questionText;
    KeyPreview m_keyPreview;
};

// Every wrongly answered and every unanswered question of the current paper, in paper order.
inline const QString WrongAnswerQuery = QStringLiteral("select * from 查询1 where select_key<> sdtjdg");

// Opens the review over the exam window, modally, and returns when it has closed. The exam
// window installs it with frm_ks::SetReviewOpener(OpenReviewWindow).
void OpenReviewWindow(QWidget *examWindow);
