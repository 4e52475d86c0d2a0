// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>

class DataCursor;
class GlossButton;
class QLabel;
class QuestionGrid;
class UserControl1;

// The chapter list: shows the chapters' names and is bound to their codes.
class ChapterList final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterList)
public:
    explicit ChapterList(QWidget *parent = nullptr) : QComboBox(parent) {}

    // Fills the list from a cursor's rows: the shown field and the bound field of each row.
    void setRowSource(DataCursor &rows, const QString &listField, const QString &boundColumn);
    // The chosen chapter's code, or the empty text while none is chosen.
    QString BoundText() const;
    // Chooses the chapter with this code, or else the first whose code reads as the same
    // number; a code that matches none leaves no chapter chosen.
    void setBoundText(const QString &code);
};

// The question manager: the question bank one chapter at a time, where questions are added
// and modified (in the editor frmedit, opened modally over it) and deleted. Its construction
// is the window's load; the opener shows it modally and it deletes itself when it closes:
//     ShowModal(new frmManager(mainMenu));
class frmManager final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmManager)
public:
    explicit frmManager(QWidget *parent = nullptr);
    ~frmManager() override;

    // Formats the grid: headers and column widths, the running numbers, and option D of every
    // row restored to plain text. Call it exactly once after every loading of the grid's rows.
    void ms1REfresh();
    // Reopens the question cursor with its statement unchanged and loads its rows into the
    // grid (the empty layout when there are none); the caller formats the grid afterwards.
    void RefreshQuestionCursor();

    void LoadChapterQuestions();
    void AddQuestion();
    void ModifyQuestion();
    void DeleteQuestion();

    // Controls, named as the window's designer named them.
    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr; // content panel
    QLabel *Label1 = nullptr;
    ChapterList *DataCombo1 = nullptr;
    GlossButton *GlossButton1 = nullptr;
    GlossButton *GlossButton2 = nullptr;
    GlossButton *GlossButton3 = nullptr;
    QuestionGrid *MS1 = nullptr;
    DataCursor *Adodc1 = nullptr; // chapters
    DataCursor *Adodc2 = nullptr; // the chosen chapter's questions

private:
    void CreateControls();
    GlossButton *CreateButton(const QString &name, int left, int width);
    void PrepareManagerWindow();
    void OpenEditor(bool modify);
};
