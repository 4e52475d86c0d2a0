// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UserControl1;
class frmManager;
class PendingPicture;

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
    void tellSaveFailed(const QString &text);

    // The boxes that show a stored text, in the order of their columns in table test.
    enum Field {
        FieldNumber,
        FieldType,
        FieldText,
        FieldOptionA,
        FieldOptionB,
        FieldOptionC,
        FieldOptionD,
        FieldAnswer,
        FieldCount
    };
    QString fieldText(Field field) const;
    QString fieldName(Field field) const;
    // The values a save stores for the boxes, in field order: a box the user left alone
    // gives its column's stored value exactly. False, after telling the user, when a box
    // that could not hold its stored text was changed.
    bool TextsToStore(QStringList *values);
    // Stores the row of question id and puts the pending picture in place, as one change;
    // on failure neither happens and why says what went wrong.
    bool StoreRow(const QString &statement, const QVariantList &values, int id, PendingPicture *picture,
                  QString *why);

    // What a box was given from the stored row.
    struct LoadedText {
        QString stored;   // the column's value as stored (option D scrambled)
        QString shown;    // what the box held right after it was given the text
        bool held = true; // whether it held the stored text whole (line ends aside)
    };

    frmManager *m_manager;
    QImage m_picture;
    bool m_pictureChosen = false; // m_picture is a picture the user chose, to be written
    QString m_choiceFailed;       // why the last picture the user chose could not be read
    QString m_storedPicture;      // the picture name the modified question's row holds
    std::array<LoadedText, FieldCount> m_loaded{};
    bool m_modifying = false; // the boxes were filled from a stored question
    QString m_idError;        // why no id could be proposed, when the bank could not be read
};

// The number that continues a chapter's last question number ("1.2.3.9" gives
// "1.2.3.10"), or the empty text when it cannot be continued.
QString NextQuestionNumber(const QString &lastNumber);
