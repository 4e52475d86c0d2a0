// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UserControl1;
class frmManager;

// The question editor: adds a question to the manager's chosen chapter (EditMode false) or
// modifies the question in the manager's current grid row (EditMode true). It reads the
// manager's grid, chapter list and question cursor, writes one row of table test and at
// most one picture file, has the manager reload its grid and closes. Its construction is
// the window's load; the manager shows it modally and it deletes itself when it closes:
//     ShowModal(new frmedit(manager));
class frmedit final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmedit)
public:
    explicit frmedit(frmManager *manager);
    ~frmedit() override;

    void ChoosePicture();
    void SaveQuestion();

    // The picture the preview shows, at its own size (null: none).
    QImage previewPicture() const { return m_picture; }

    // Controls, named as the window's designer named them (unused indices stay null).
    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr;        // content panel
    QPlainTextEdit *Text1 = nullptr;    // question text
    std::array<QLabel *, 10> Label1{};  // 0..4 and 6..9
    std::array<QLineEdit *, 6> Text2{}; // 0 id, 1 question number, 5 picture path
    QComboBox *Combo1 = nullptr;        // question type
    QComboBox *Combo2 = nullptr;        // standard answer
    QLabel *Image1 = nullptr;           // picture preview
    std::array<QLineEdit *, 4> Text4{}; // options A..D
    QPushButton *Command1 = nullptr;    // choose a picture
    QLineEdit *Text3 = nullptr;         // picture name
    QPushButton *Command2 = nullptr;    // save

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    void PrepareEditor();
    void FillFromGridRow();
    void ProposeNewQuestion();
    void setPreview(const QImage &picture);
    // Writes the preview's picture as a bitmap into the image folder; false after telling
    // the user why it could not.
    bool WritePicture(const QString &fileName);

    frmManager *m_manager;
    QImage m_picture;
    QString m_idError; // why no id could be proposed, when the bank could not be read
};

// The number that continues a chapter's last question number ("1.2.3.9" gives
// "1.2.3.10"), or the empty text when it cannot be continued.
QString NextQuestionNumber(const QString &lastNumber);
