// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

class DataCursor;
class ExamFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class UserControl1;

// Chapter practice: the questions of one chapter in ascending question code, each answer
// judged at once ("回答正确！" or "错误！"), nothing recorded; a clock shows the time of day.
//
// Opening. The constructor is the window's load: centred on the screen, caption, the main
// menu's icon, fitted into its frame, the chapter list filled (nothing chosen) and the clock
// running. The window deletes itself when it closes. OpenChapterPracticeWindow() does all of
// this over the main menu and waits until the window is closed.
class frmstudy final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmstudy)
public:
    explicit frmstudy(QWidget *parent = nullptr);
    ~frmstudy() override;

    // An entry of the chapter list was chosen: its questions, first one shown.
    void SelectChapter();
    // Shows the cursor's current question; nothing changes before the first row or after
    // the last.
    void ShowCurrentQuestion();
    // Answer button 0..5 ("A", "B", "C", "D", "对", "错") became chosen: judge it.
    void CheckAnswer(int index);
    // "结束", "上一题", "下一题".
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // The clock's tick: the time of day as hh:mm:ss.
    void UpdateClock();

    // The text the question box shows, with its line breaks as carriage return + line feed.
    QString questionText() const { return m_questionText; }

    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr; // content panel
    QTimer *Timer1 = nullptr;
    QLabel *Label1[1] = {};
    QComboBox *Combo1 = nullptr; // index 1 of its control array
    QLineEdit *Text2 = nullptr;
    ExamFrame *Frame2 = nullptr;
    QLabel *Label2[7] = {};
    QPlainTextEdit *Text3 = nullptr;
    QLabel *Image2 = nullptr; // stretched picture
    QLabel *Image3 = nullptr; // verdict icon
    QLabel *Label4 = nullptr; // verdict text
    QLabel *Image4 = nullptr; // holds the right icon
    QLabel *Image5 = nullptr; // holds the wrong icon
    QLabel *Label3 = nullptr; // holds the standard answer
    ExamFrame *Frame1 = nullptr;
    QRadioButton *Option1[6] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    DataCursor *Adodc1 = nullptr;

private:
    void CreateControls();
    void PreparePracticeWindow();
    void setLabelText(QLabel *label, const QString &text);
    void clearAnswerButtons();

    QString m_questionText;
};

// The chapter list in the table's own order, the order in which the exam paper takes the
// chapters (a bare selection of the name column would come back in the order of the names'
// unique index); and a chapter's questions by the chapter's code (a bound parameter).
inline const QString ChapterListQuery = QStringLiteral("select testname from testsetup order by rowid");
inline const QString ChapterCodeQuery = QStringLiteral("select numberid from testsetup where testname=?");
inline const QString ChapterQuestionsQuery =
    QStringLiteral("select * from test where substr(testid,1,2)=? order by testid");

// Opens the practice window over the main menu, modally, and returns when it has closed.
void OpenChapterPracticeWindow(QWidget *mainMenu);
