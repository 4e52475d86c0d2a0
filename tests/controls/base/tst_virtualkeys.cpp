// SPDX-License-Identifier: MIT
#include "controls/base/virtualkeys.h"

#include <QTest>

// Checks VirtualKeyFromQtKey against a table. Each row gives a Qt key, the modifiers held with it
// and the code the mapping must return.
class TestVirtualKeys : public QObject {
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
};

// The rows pin down the mapping's rules. Letters and digits give their uppercase character codes
// (A is 65, 0 is 48), and holding Shift does not change a letter.
void TestVirtualKeys::codes_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("vk");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;

    QTest::newRow("A") << int(Qt::Key_A) << none << 65;
    QTest::newRow("Z") << int(Qt::Key_Z) << none << 90;
    QTest::newRow("Shift+A is still A") << int(Qt::Key_A) << shift << 65;
    QTest::newRow("0") << int(Qt::Key_0) << none << 48;
    QTest::newRow("9") << int(Qt::Key_9) << none << 57;
    // The keypad modifier moves digits to their own run of ten codes, from 96 for 0 to 105 for 9.
    // It also gives the operators codes of their own (106 to 111).
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 105;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << keypad << 106;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 107;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 109;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << keypad << 110;
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << keypad << 111;
    // Keypad Enter shares 13 with Return. Keypad Home and Left, as Qt reports them with Num Lock
    // off, share 36 and 37 with the main keys. So the keypad flag changes only digits and
    // operators.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 13;
    QTest::newRow("keypad Home, Num Lock off") << int(Qt::Key_Home) << keypad << 36;
    QTest::newRow("keypad Left, Num Lock off") << int(Qt::Key_Left) << keypad << 37;
    // Function keys count up from 112: F12 is 112 + 11 = 123, and F24 is 112 + 23 = 135.
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 112;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 123;
    QTest::newRow("F24") << int(Qt::Key_F24) << none << 135;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 40;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 32;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 27;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 9;
    // Qt reports Shift+Tab as Key_Backtab, yet the mapping still gives 9, the same code as Tab.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << 9;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << 33;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << 34;
    QTest::newRow("End") << int(Qt::Key_End) << none << 35;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 36;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 46;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << 16;
    QTest::newRow("Control") << int(Qt::Key_Control) << none << 17;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << none << 18;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << none << 19;
    QTest::newRow("CapsLock") << int(Qt::Key_CapsLock) << none << 20;
    QTest::newRow("NumLock") << int(Qt::Key_NumLock) << none << 144;
    QTest::newRow("ScrollLock") << int(Qt::Key_ScrollLock) << none << 145;
    // A shifted symbol on the digit row maps back to the digit it is typed on. Key_Exclam with
    // Shift gives 49, the code for 1.
    QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << shift << 49;
    QTest::newRow("Shift+8") << int(Qt::Key_Asterisk) << shift << 56;
    QTest::newRow("Shift+0") << int(Qt::Key_ParenRight) << shift << 48;
    // A punctuation pair shares one code: ; and : both give 186, and = and main-key + both give
    // 187. Main-key - . / differ from their keypad forms, for example 189 against 109.
    QTest::newRow(";") << int(Qt::Key_Semicolon) << none << 186;
    QTest::newRow(":") << int(Qt::Key_Colon) << shift << 186;
    QTest::newRow("=") << int(Qt::Key_Equal) << none << 187;
    QTest::newRow("+ on the main keys") << int(Qt::Key_Plus) << shift << 187;
    QTest::newRow(",") << int(Qt::Key_Comma) << none << 188;
    QTest::newRow("- on the main keys") << int(Qt::Key_Minus) << none << 189;
    QTest::newRow(". on the main keys") << int(Qt::Key_Period) << none << 190;
    QTest::newRow("/ on the main keys") << int(Qt::Key_Slash) << none << 191;
    QTest::newRow("`") << int(Qt::Key_QuoteLeft) << none << 192;
    QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << 219;
    QTest::newRow("\\") << int(Qt::Key_Backslash) << none << 220;
    QTest::newRow("]") << int(Qt::Key_BracketRight) << none << 221;
    QTest::newRow("'") << int(Qt::Key_Apostrophe) << none << 222;
    // A key the table has no code for, and Key_unknown itself, give 0.
    QTest::newRow("no code") << int(Qt::Key_VolumeUp) << none << 0;
    QTest::newRow("unknown") << int(Qt::Key_unknown) << none << 0;
}

// Each data row makes one call with the Qt key as an int and the modifier flags.
void TestVirtualKeys::codes() {
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, vk);
    QCOMPARE(VirtualKeyFromQtKey(qtKey, modifiers), vk);
}

// The test runs without a GUI application, since it only calls the mapping function and creates no
// widgets.
QTEST_GUILESS_MAIN(TestVirtualKeys)
#include "tst_virtualkeys.moc"
