// SPDX-License-Identifier: MIT
#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;
class UserControl1;

// The settings window: shows the settings row of syssetup and writes it back with one
// update. Its construction is the window's load (PrepareSettingsWindow): it fits itself
// into its frame and reads the row; a window that found the row starts in the viewing
// state (fields disabled, "修改" enabled, "保存" disabled), one that found none in its
// design state with everything enabled. "修改" enables the fields, "保存" stores them.
//
// Saved settings take effect at the next start: the shared state is never touched here.
class Frmsetup final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frmsetup)
public:
    explicit Frmsetup(QWidget *parent = nullptr);
    ~Frmsetup() override;

    // "修改": enables the fields and "保存", disables "修改".
    void EnableSettingsEdit();
    // "保存": one update of the row whose id is 1, every value a parameter. A hotkey box
    // without a key code, a failed update or a missing row is reported and nothing is taken
    // as saved: the window stays in the editing state with everything typed kept.
    void SaveSettings();
    // A key released in hotkey box `index` (0..9): the box shows the key's Windows
    // virtual-key code in decimal, and any other box showing the same code shows "未设定".
    // A key without a code changes nothing. The shift state is not used.
    void CaptureHotKey(int index, int keyCode, int shift = 0);
    // A character typed into the exam-time box: digits, Enter (13) and Backspace (8) pass;
    // anything else is dropped (KeyAscii set to 0) and the user is told.
    void AcceptDigitsOnly(int &KeyAscii);

    // The text of a hotkey box whose code has moved to another box.
    static QString UnsetHotKeyText();

    // Controls, named as the window's designer named them.
    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr; // content panel
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, 10> Label1{};
    std::array<QLineEdit *, 10> Text1{};
    QLabel *Label6 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QLabel *, 2> Label3{};
    std::array<QLineEdit *, 2> Text3{};
    QPushButton *Check1 = nullptr;   // graphical check box: a toggle button
    QPushButton *Command2 = nullptr; // 修改
    QPushButton *Command3 = nullptr; // 保存
    QPushButton *Command1 = nullptr; // 退出
    QLabel *Image1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void PrepareSettingsWindow();
    void setFieldsEnabled(bool enabled);

    // The keys (virtual-key codes) pressed in each hotkey box and not yet released there.
    std::array<QSet<int>, 10> m_pressedKeys;
    // The record set the load read, kept until a save or the window's end.
    std::unique_ptr<Recordset> m_settings;
};

// Opens the settings window over the main menu, modally; returns when it has closed.
void OpenSettingsWindow(QWidget *mainMenu);
