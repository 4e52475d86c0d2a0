// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens question-bank management from the main menu: the administrator-password dialog,
// modally, which on the right password closes and opens the question manager modally.
// Returns when both have closed.
void OpenBankManagement(QWidget *mainMenu);

// The administrator-password dialog in front of question-bank management. It keeps the
// system's own title bar and has no default or cancel button: Enter and Esc do nothing
// special. Its construction is the window's load; it deletes itself when it closes.
class Dialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialog)
public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    // "确定": the right password closes the dialog and opens the question manager modally;
    // a wrong one says so and leaves the entry as it was typed.
    void CheckAdminPassword();

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The window's outer size, title bar and borders included.
    static QSize OuterSize();
    // Sizes the client area so that the window with this frame around it has the outer size,
    // keeps the entry box whole inside it and centres the window by its outer size.
    void fitOuterSize(const QMargins &frame);

protected:
    bool event(QEvent *event) override;

private:
    QMargins frameMargins() const;
    static constexpr int EntryMargin = 4; // pixels kept below the entry box
    QMargins m_frame;
};
