// SPDX-License-Identifier: MIT
// The settings window: what its load shows, the viewing and editing states, hotkey
// capture, the digits-only exam time, and saving: values stored unchanged as parameters,
// the shared state left alone, and saves that store nothing reported as such.
#include "paintcheck.h"
#include "screenfixture.h"
#include "lockedbank.h"
#include "pointeratstatements.h"

#include "controls/frame/usercontrol1.h"
#include "controls/base/windowlook.h"
#include "core/connection.h"
#include "screens/frmsetup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// This is the exact text of a successful save, CRLF included.
const QString SavedText = QStringLiteral("数据修改成功！\r\n请您关闭软件重新打开");
// Every failed save's message begins with this.
const QString NotSavedStart = QStringLiteral("数据没有保存！");
// These are the fixture's stored codes in slot order: A to D as 65 to 68, left 37, right 39, S 83,
// F12 123, W 87 and R 82.
const QList<int> DefaultKeys{65, 66, 67, 68, 37, 39, 83, 123, 87, 82};
} // namespace

class TestSetupWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    // This turns null once the window deletes itself after exit, so cleanup's delete then does
    // nothing.
    QPointer<Frmsetup> m_window;

    Frmsetup *load() {
        // The constructor reads the settings row, and any message it raises comes before the show.
        m_window = new Frmsetup;
        m_window->show();
        return m_window;
    }

    // The settings row as the database holds it, every column in table order.
    QVariantList storedRow() {
        // The list is empty when the row is missing or the query fails. Columns are 0 id, 1
        // lngtime, 2 to 11 the hotkeys, 12 name, 13 address and 14 the flag.
        QVariantList out;
        auto rs = ExecSQL(QStringLiteral("select * from syssetup where id=1"));
        if (rs && rs->onRow())
            for (int i = 0; i < rs->fieldCount(); ++i)
                out << rs->value(i);
        return out;
    }

    static QStringList hotKeyTexts(const Frmsetup *w) {
        // The ten hotkey boxes, in slot order.
        QStringList out;
        for (const QLineEdit *box : w->Text1)
            out << box->text();
        return out;
    }

    static void setHotKeyTexts(Frmsetup *w, const QStringList &texts) {
        // value(i) yields an empty text for entries the list does not have.
        for (int i = 0; i < 10; ++i)
            w->Text1[std::size_t(i)]->setText(texts.value(i));
    }

    static QStringList numbers(const QList<int> &codes) {
        QStringList out;
        for (int c : codes)
            out << QString::number(c);
        return out;
    }

    // Whether every field, and which of the two buttons, is enabled.
    static void checkState(const Frmsetup *w, bool fields, bool edit, bool save) {
        // fields covers every input. edit covers Command2 and save covers Command3. Command1,
        // exit, must be enabled in every state.
        for (const QLineEdit *box : w->Text1)
            QCOMPARE(box->isEnabled(), fields);
        QCOMPARE(w->Text2->isEnabled(), fields);
        QCOMPARE(w->Text3[0]->isEnabled(), fields);
        QCOMPARE(w->Text3[1]->isEnabled(), fields);
        QCOMPARE(w->Check1->isEnabled(), fields);
        QCOMPARE(w->Command2->isEnabled(), edit);
        QCOMPARE(w->Command3->isEnabled(), save);
        QVERIFY(w->Command1->isEnabled());
    }

private slots:
    void init() {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
    }
    void cleanup() {
        // data() hands delete a raw pointer, which is null when the window has already gone.
        delete m_window.data();
        m_fx.reset();
    }

    void loadShowsTheRowForViewing() {
        // These values differ from the design defaults of 45 and unticked, so the check shows they
        // came from the row.
        QVERIFY(m_fx->exec({QStringLiteral("update syssetup set lngtime=50, 自动翻题=1")}));
        Frmsetup *w = load();
        QCOMPARE(w->windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(w->UserControl11->Caption(), QStringLiteral("系统设置"));
        QCOMPARE(w->Picture1->geometry(), Twips::toPixels(285, 825, 6255 - 585, 6765 - 1050));
        QCOMPARE(w->Text2->text(), QStringLiteral("50"));
        QCOMPARE(hotKeyTexts(w), numbers(DefaultKeys));
        QCOMPARE(w->Text3[0]->text(), QStringLiteral("平安驾驶培训学校"));
        QCOMPARE(w->Text3[1]->text(), QStringLiteral("地址：幸福路88号"));
        QVERIFY(w->Check1->isChecked());
        // The viewing state: inputs disabled, edit enabled, save disabled.
        checkState(w, false, true, false);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The two-character limit is on typing: a longer time already stored shows whole, and a
    // save that changes something else keeps it.
    void longerStoredExamTimeIsKept() {
        // The stored time is three digits, longer than typing allows.
        QVERIFY(m_fx->exec({QStringLiteral("update syssetup set lngtime=120")}));
        Frmsetup *w = load();
        QCOMPARE(w->Text2->text(), QStringLiteral("120"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        w->Text3[0]->setText(QStringLiteral("新驾校"));
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().constFirst().text, SavedText);
        // The time stays 120 while the name column changes.
        QCOMPARE(storedRow().value(1).toInt(), 120);
        QCOMPARE(storedRow().value(12).toString(), QStringLiteral("新驾校"));
    }

    void hotKeysAreReadByPosition() {
        // Renaming a key column leaves the boxes filled, since the codes are read by column
        // position and not by name.
        QVERIFY(m_fx->exec({QStringLiteral("alter table syssetup rename column key3 to hotkey_c")}));
        Frmsetup *w = load();
        QCOMPARE(hotKeyTexts(w), numbers(DefaultKeys));
    }

    void labelsNameTheirBoxes() {
        Frmsetup *w = load();
        const QStringList captions{QStringLiteral("选择A或正确："),    QStringLiteral("选择B或错误："),
                                   QStringLiteral("选择C："),          QStringLiteral("选择D："),
                                   QStringLiteral("上一题或换考生："), QStringLiteral("下一题或重考试："),
                                   QStringLiteral("开始："),           QStringLiteral("交卷："),
                                   QStringLiteral("未答题："),         QStringLiteral("错题回顾：")};
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(w->Label1[std::size_t(i)]->text(), captions[i]);
            // Each label stands level with its box, left of it.
            QCOMPARE(w->Text1[std::size_t(i)]->geometry(), Twips::toPixels(1680, 360 + 480 * i, 975, 375));
            QVERIFY(w->Label1[std::size_t(i)]->geometry().right() < w->Text1[std::size_t(i)]->x());
        }
        QCOMPARE(w->Frame1->title(), QStringLiteral("热键设置（在文本框中按下即可）"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("参数设置"));
        QCOMPARE(w->Image1->pixmap().size(), QSize(115, 106));
    }

    void withoutRowTheDesignStateStays() {
        // With no row, the design values stay: 45 minutes, empty hotkeys, no name and an unticked
        // flag, all editable, with no message.
        QVERIFY(m_fx->exec({QStringLiteral("delete from syssetup")}));
        Frmsetup *w = load();
        QCOMPARE(w->Text2->text(), QStringLiteral("45"));
        QCOMPARE(hotKeyTexts(w), QStringList(10, QString()));
        QVERIFY(w->Text3[0]->text().isEmpty());
        QVERIFY(!w->Check1->isChecked());
        checkState(w, true, true, true);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void unreadableSettingsAreReported() {
        // Without the table, the load warns once and leaves the design state.
        QVERIFY(m_fx->exec({QStringLiteral("drop table syssetup")}));
        Frmsetup *w = load();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("参数设置"));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::Warning);
        QCOMPARE(w->Text2->text(), QStringLiteral("45"));
        checkState(w, true, true, true);
    }

    void editEnablesTheFields() {
        Frmsetup *w = load();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        checkState(w, true, false, true);
    }

    void exitClosesWithoutSaving() {
        Frmsetup *w = load();
        const QVariantList before = storedRow();
        // This enters the same editing state that the Command2 click enters.
        w->EnableSettingsEdit();
        w->Text3[0]->setText(QStringLiteral("别的驾校"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Exit deletes the window later. Running the deferred deletes makes the guarded pointer
        // null at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
        QCOMPARE(storedRow(), before);
    }

    void keyReleaseCapturesItsCode_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("after");
        // This is the text a box shows once its code has been taken by another box.
        const QString unset = Frmsetup::UnsetHotKeyText();
        const QStringList defaults = numbers(DefaultKeys);
        // Box 0 holds 90 and box 7 holds A (65). Capturing A in box 2 moves the code there, leaves
        // box 7 unset and does not touch box 0.
        QStringList moved = defaults;
        moved[0] = QStringLiteral("90");
        moved[7] = QStringLiteral("65");
        QStringList movedAfter = moved;
        movedAfter[2] = QStringLiteral("65");
        movedAfter[7] = unset;
        QTest::newRow("A taken from another box") << moved << 2 << int(Qt::Key_A) << 0 << movedAfter;

        QTest::newRow("the box's own key again") << defaults << 0 << int(Qt::Key_A) << 0 << defaults;

        // Box 5 also holds 65. Capturing A again in box 0 keeps it there and unsets box 5.
        QStringList twice = defaults;
        twice[5] = QStringLiteral("65");
        QStringList twiceAfter = defaults;
        twiceAfter[5] = unset;
        QTest::newRow("own key, also in another box") << twice << 0 << int(Qt::Key_A) << 0 << twiceAfter;

        // F2 is captured as 113 in box 3. No other box held that code.
        QStringList f2 = defaults;
        f2[3] = QStringLiteral("113");
        QTest::newRow("F2 gives 113") << defaults << 3 << int(Qt::Key_F2) << 0 << f2;

        // Shift is ignored, so A lands as 65 in box 1, and box 0, which held 65, becomes unset.
        QStringList shifted = defaults;
        shifted[1] = QStringLiteral("65");
        shifted[0] = unset;
        QTest::newRow("shift is ignored")
            << defaults << 1 << int(Qt::Key_A) << int(Qt::ShiftModifier) << shifted;

        // Shift with 1 arrives as Key_Exclam but is stored as 49, the code of its key cap.
        QStringList digit = defaults;
        digit[9] = QStringLiteral("49");
        QTest::newRow("shifted digit: its key cap")
            << defaults << 9 << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << digit;

        // Empty boxes hold no code, so only box 4 gains 37. The others stay empty rather than
        // turning unset.
        QStringList empty(10, QString());
        QStringList emptyAfter = empty;
        emptyAfter[4] = QStringLiteral("37");
        QTest::newRow("empty boxes are no code") << empty << 4 << int(Qt::Key_Left) << 0 << emptyAfter;
    }
    void keyReleaseCapturesItsCode() {
        QFETCH(QStringList, before);
        QFETCH(int, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, after);
        Frmsetup *w = load();
        w->EnableSettingsEdit();
        setHotKeyTexts(w, before);
        // What the key would type never reaches the box, its release puts the code in. (A
        // held Shift is released after the key here; its own release would be captured too.)
        const QString typed = key == Qt::Key_A ? QStringLiteral("a") : QString();
        // Press then release are sent straight to the box, without going through the focus.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), typed);
            QCoreApplication::sendEvent(w->Text1[std::size_t(box)], &event);
        }
        QCOMPARE(hotKeyTexts(w), after);
    }

    // Tab and Shift+Tab in a hotkey box move the focus as anywhere else; neither their own
    // release nor that of a Shift held on into the next box is taken as a hotkey.
    void tabMovesOnWithoutCapture_data() {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Tab from box 3 reaches 4, then 5. Shift+Tab from box 5 reaches 4, then 3.
        QTest::newRow("Tab") << false << 3 << 4;
        QTest::newRow("Shift+Tab") << true << 5 << 4;
    }
    void tabMovesOnWithoutCapture() {
        QFETCH(bool, backwards);
        QFETCH(int, from);
        QFETCH(int, to);
        Frmsetup *w = load();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->EnableSettingsEdit();
        QLineEdit *start = w->Text1[std::size_t(from)];
        start->setFocus();
        QVERIFY(start->hasFocus());
        // Twice: the second tab starts in a box that the first one's keys went to.
        for (int step = 0; step < 2; ++step) {
            QWidget *box = QApplication::focusWidget();
            if (backwards) {
                // Shift goes down before Backtab. Both releases go to the box the focus has moved
                // to, so that box is the one that receives them.
                QTest::keyPress(box, Qt::Key_Shift, Qt::ShiftModifier);
                QTest::keyPress(box, Qt::Key_Backtab, Qt::ShiftModifier);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
            } else {
                QTest::keyPress(box, Qt::Key_Tab);
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
            }
            if (step == 0)
                QCOMPARE(QApplication::focusWidget(), w->Text1[std::size_t(to)]);
        }
        // to + (to - from) is 5 for Tab and 3 for Shift+Tab.
        QCOMPARE(QApplication::focusWidget(), w->Text1[std::size_t(to + (to - from))]);
        // No box gained a code from the tab or Shift releases.
        QCOMPARE(hotKeyTexts(w), numbers(DefaultKeys));
        // A key pressed and released in the box the focus reached is taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // F5 is taken as 116.
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("116"));
    }

    // Flat faces in the button colour; a pressed button and the ticked flag sink.
    void buttonsPaintAFlatFace() {
        Frmsetup *w = load();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The fixture's flag is unticked, so all four start flat and raised.
        QVERIFY(!w->Check1->isChecked());
        for (QPushButton *button : {w->Command1, w->Command2, w->Command3, w->Check1})
            PaintCheck::verifyFlatFace(button, ButtonFaceColour, false);
        QTest::mousePress(w->Command2, Qt::LeftButton);
        PaintCheck::verifyFlatFace(w->Command2, ButtonFaceColour, true);
        QTest::mouseRelease(w->Command2, Qt::LeftButton); // "修改"
        // Edit has enabled the flag, so this click ticks it.
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        QVERIFY(w->Check1->isChecked());
        PaintCheck::verifyFlatFace(w->Check1, ButtonFaceColour, true);
    }

    void disabledBoxesCaptureNothing() {
        Frmsetup *w = load();
        // In the viewing state the boxes are disabled, so Z changes nothing.
        QTest::keyClick(w->Text1[2], Qt::Key_Z);
        QCOMPARE(hotKeyTexts(w), numbers(DefaultKeys));
    }

    void examTimeTakesDigitsOnly_data() {
        // Each rejected character raises one warning. A third digit is dropped silently.
        QTest::addColumn<QString>("typed"); // \b is Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("messages");
        QTest::newRow("two digits") << QStringLiteral("60") << QStringLiteral("60") << 0;
        QTest::newRow("a letter") << QStringLiteral("a") << QString() << 1;
        // For example, "3x5" keeps 3 and 5, giving "35", and warns once for the x.
        QTest::newRow("digit, letter, digit") << QStringLiteral("3x5") << QStringLiteral("35") << 1;
        QTest::newRow("a third digit") << QStringLiteral("123") << QStringLiteral("12") << 0;
        QTest::newRow("backspace passes") << QStringLiteral("12\b7") << QStringLiteral("17") << 0;
        QTest::newRow("blank and minus") << QStringLiteral(" -") << QString() << 2;
        QTest::newRow("full-width digit") << QStringLiteral("１") << QString() << 1;
    }
    void examTimeTakesDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, messages);
        Frmsetup *w = load();
        w->EnableSettingsEdit();
        // The box is emptied first, so the typed characters alone make the text.
        w->Text2->clear();
        w->Text2->setFocus();
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(w->Text2, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::Click, w->Text2, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(w->Text2->text(), text);
        QCOMPARE(MessageBox::shown().size(), messages);
        for (const MessageBox::Shown &m : MessageBox::shown()) {
            QCOMPARE(m.text, QStringLiteral("输入字符必须是数字"));
            QCOMPARE(m.title, QStringLiteral("提示"));
            QCOMPARE(m.icon, QMessageBox::Warning);
        }
    }

    // Keys that type no character are no input for the digits rule: Tab and Shift+Tab move
    // the focus on as from any other box, Esc does nothing; none of them is told off.
    void examTimeLetsNonCharacterKeysPass_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // the box that has the focus afterwards
        // Tab from the time box goes to the name box. Shift+Tab goes back to the last hotkey box.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << QStringLiteral("Text3_0");
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("Text1_9");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << QStringLiteral("Text2");
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << QStringLiteral("Text2");
    }
    void examTimeLetsNonCharacterKeysPass() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        Frmsetup *w = load();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->EnableSettingsEdit();
        w->Text2->setFocus();
        QVERIFY(w->Text2->hasFocus());
        QTest::keyClick(w->Text2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(MessageBox::shown().isEmpty());
        // The fixture's 45 is untouched by any of these keys.
        QCOMPARE(w->Text2->text(), QStringLiteral("45"));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // At most two typed characters, also where the stored time is longer: that one shows
    // whole and is kept unless edited, but typing never makes the box longer than two.
    void examTimeTypingStopsAtTwo_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed"); // \b is Backspace, * selects all, < goes home
        QTest::addColumn<QString>("text");
        // One stored length per row, traced: "\b3" on 120 gives 12 and then refuses the 3;
        // "\b\b34" gives 1, then 13, and refuses the 4; "*759" replaces all with 7, then 75, and
        // refuses the 9.
        QTest::newRow("a digit onto two") << 45 << QStringLiteral("7") << QStringLiteral("45");
        QTest::newRow("a digit onto three") << 120 << QStringLiteral("7") << QStringLiteral("120");
        QTest::newRow("a digit in front of three") << 120 << QStringLiteral("<7") << QStringLiteral("120");
        QTest::newRow("shortened, then lengthened") << 120 << QStringLiteral("\b3") << QStringLiteral("12");
        QTest::newRow("shortened to one, then two more") << 120 << QStringLiteral("\b\b34") << QStringLiteral("13");
        QTest::newRow("replaced whole") << 120 << QStringLiteral("*759") << QStringLiteral("75");
    }
    void examTimeTypingStopsAtTwo() {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QVERIFY(m_fx->exec({QStringLiteral("update syssetup set lngtime=%1").arg(stored)}));
        Frmsetup *w = load();
        QCOMPARE(w->Text2->text(), QString::number(stored));
        w->EnableSettingsEdit();
        w->Text2->setFocus();
        // The cursor goes to the end without selecting, so typing appends.
        w->Text2->end(false);
        for (const QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(w->Text2, Qt::Key_Backspace);
            else if (c == QLatin1Char('*'))
                w->Text2->selectAll();
            else if (c == QLatin1Char('<'))
                QTest::keyClick(w->Text2, Qt::Key_Home);
            else
                QTest::keyClick(w->Text2, c.toLatin1());
        }
        QCOMPARE(w->Text2->text(), text);
        QVERIFY(MessageBox::shown().isEmpty());
        // Once shortened, a paste cannot lengthen it beyond two either.
        if (text.size() <= 2) {
            w->Text2->end(false);
            // insert() puts text in as a paste would, bypassing key handling.
            w->Text2->insert(QStringLiteral("99"));
            QVERIFY(w->Text2->text().size() <= 2);
        }
    }

    void saveStoresEveryValue_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("lngtime");
        // The texts are stored unchanged: apostrophes, quotes, statement-like text and blanks
        // included. An empty time is stored as 0.
        QTest::newRow("plain, flag ticked") << QStringLiteral("60") << QStringLiteral("安全驾校")
                                            << QStringLiteral("人民路1号") << true << 60;
        QTest::newRow("apostrophe, flag cleared") << QStringLiteral("45") << QStringLiteral("O'Brien's 驾校")
                                                  << QStringLiteral("It's here") << false << 45;
        QTest::newRow("statement characters")
            << QStringLiteral("9") << QStringLiteral("a\"b'; drop table syssetup; --")
            << QStringLiteral("?,?") << true << 9;
        QTest::newRow("blanks kept, empty texts")
            << QStringLiteral("7") << QStringLiteral("  平安  ") << QString() << false << 7;
        QTest::newRow("empty exam time is 0")
            << QString() << QStringLiteral("x") << QStringLiteral("y") << false << 0;
    }
    void saveStoresEveryValue() {
        QFETCH(QString, minutes);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, flag);
        QFETCH(int, lngtime);
        // The shared settings are set to values the save cannot produce, to show it leaves them
        // alone.
        HotKeys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        ExamMinutes = 33;
        AutoTurnPages = !flag;
        Frmsetup *w = load();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        w->Text2->setText(minutes);
        w->Text3[0]->setText(name);
        w->Text3[1]->setText(address);
        w->Check1->setChecked(flag);
        // F9 in box 7 (hand-in) gives 120, and Q in box 0 gives 81. These are the two changes in
        // the expected key list.
        QTest::keyClick(w->Text1[7], Qt::Key_F9);
        QTest::keyClick(w->Text1[0], Qt::Key_Q);
        QTest::mouseClick(w->Command3, Qt::LeftButton);

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).text, SavedText);
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("参数设置"));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::NoIcon);
        // A successful save returns to the viewing state.
        checkState(w, false, true, false);
        // Nothing is read back: the boxes keep what was typed.
        QCOMPARE(w->Text3[0]->text(), name);

        const QVariantList row = storedRow();
        // Fifteen columns are expected: id, time, ten keys, name, address and the flag.
        QCOMPARE(row.size(), 15);
        QCOMPARE(row[0].toInt(), 1);
        QCOMPARE(row[1].toInt(), lngtime);
        const QList<int> keys{81, 66, 67, 68, 37, 39, 83, 120, 87, 82};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(row[i + 2].toInt(), keys[i]);
        QCOMPARE(row[12].toString(), name);
        QCOMPARE(row[13].toString(), address);
        QCOMPARE(row[14].toInt(), flag ? 1 : 0);
        // Saved settings act from the next start only.
        QCOMPARE(HotKeys, (std::array<qint16, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(ExamMinutes, 33);
        QCOMPARE(AutoTurnPages, !flag);

        // A second opening shows what was stored.
        delete m_window.data();
        // The earlier success message is cleared so later checks see only what the second load
        // shows.
        MessageBox::clearShown();
        Frmsetup *again = load();
        QCOMPARE(again->Text3[0]->text(), name);
        QCOMPARE(again->Text3[1]->text(), address);
        QCOMPARE(again->Check1->isChecked(), flag);
        QCOMPARE(again->Text2->text(), QString::number(lngtime));
        QCOMPARE(again->Text1[0]->text(), QStringLiteral("81"));
    }

    void saveThatStoresNothingIsReported_data() {
        // Each breakage runs after the load, so the window holds a row and is editing when the
        // save meets the broken database.
        QTest::addColumn<QString>("breakage"); // run after the load
        QTest::newRow("the database refuses the update") << QStringLiteral(
            "create trigger refuse before update on syssetup begin select raise(abort, 'refused'); end");
        QTest::newRow("a column is missing")
            << QStringLiteral("alter table syssetup rename column key10 to k10");
        QTest::newRow("the row is gone") << QStringLiteral("delete from syssetup");
        QTest::newRow("the table is gone") << QStringLiteral("drop table syssetup");
    }
    void saveThatStoresNothingIsReported() {
        QFETCH(QString, breakage);
        Frmsetup *w = load();
        w->EnableSettingsEdit();
        w->Text3[0]->setText(QStringLiteral("新名称"));
        QVERIFY(m_fx->exec({breakage}));
        const QVariantList before = storedRow();
        QTest::mouseClick(w->Command3, Qt::LeftButton);

        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().at(0).text.startsWith(NotSavedStart),
                 qPrintable(MessageBox::shown().at(0).text));
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("参数设置"));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::Critical);
        // The row is unchanged. For the dropped table, both reads are empty.
        QCOMPARE(storedRow(), before);
        // Still editing, with nothing typed lost: the user can try again.
        checkState(w, true, false, true);
        QCOMPARE(w->Text3[0]->text(), QStringLiteral("新名称"));
    }

    // A save that waits on a bank another program holds locked shows the hourglass while it
    // waits, and the normal pointer again for the message that tells why it failed.
    void lockedBankWaitsUnderTheBusyCursor() {
        // A 200 ms busy timeout makes the save wait briefly on the lock and then fail. The guard
        // restores 0 afterwards.
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        Frmsetup *w = load();
        w->EnableSettingsEdit();
        w->Text3[0]->setText(QStringLiteral("新名称"));
        const QVariantList before = storedRow();
        // An immediate transaction on a second connection holds the database's write lock while
        // the save runs.
        OtherProgramTransaction other(m_fx->databasePath(), QStringLiteral("immediate"));
        QVERIFY(other.held());
        {
            // While in scope, this records the pointer shape at each statement. Every shape must
            // be the hourglass.
            PointerAtStatements pointer;
            QTest::mouseClick(w->Command3, Qt::LeftButton);
            QVERIFY(!PointerAtStatements::shapes().isEmpty());
            for (int shape : std::as_const(PointerAtStatements::shapes()))
                QCOMPARE(shape, int(Qt::WaitCursor));
        }
        // The override cursor has been removed by the time the message is shown.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().at(0).text.contains(QStringLiteral("另一个程序")),
                 qPrintable(MessageBox::shown().at(0).text));
        QVERIFY(!MessageBox::shown().at(0).busyCursor);
        // The lock is released before the final read, so the comparison can read the row.
        other.release();
        QCOMPARE(storedRow(), before);
    }

    void hotKeyBoxWithoutCodeStopsTheSave_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        // Box 3 is 选择D. Its text is unset, empty, not a number, or 40000, which lies above the
        // qint16 maximum of 32767.
        QTest::newRow("moved away") << Frmsetup::UnsetHotKeyText() << QStringLiteral("选择D");
        QTest::newRow("empty") << QString() << QStringLiteral("选择D");
        QTest::newRow("no number") << QStringLiteral("6x") << QStringLiteral("选择D");
        QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << QStringLiteral("选择D");
    }
    void hotKeyBoxWithoutCodeStopsTheSave() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        Frmsetup *w = load();
        const QVariantList before = storedRow();
        w->EnableSettingsEdit();
        w->Text3[1]->setText(QStringLiteral("改过的地址"));
        w->Text1[3]->setText(text);
        // The save is called directly, without the button click.
        w->SaveSettings();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().at(0).text.contains(named));
        QVERIFY(MessageBox::shown().at(0).text.contains(QStringLiteral("没有保存")));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::Warning);
        QCOMPARE(storedRow(), before);
        // The editing state stays, so the user can correct the box.
        checkState(w, true, false, true);
    }

    void windowWithoutRowCannotClaimASave() {
        QVERIFY(m_fx->exec({QStringLiteral("delete from syssetup")}));
        Frmsetup *w = load();
        // All ten codes are valid, so only the missing row can stop the save.
        for (int i = 0; i < 10; ++i)
            w->CaptureHotKey(i, DefaultKeys[i]);
        w->SaveSettings();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().at(0).text.startsWith(NotSavedStart));
        // The save did not insert a row.
        QVERIFY(storedRow().isEmpty());
    }

    void mainMenuOpensItModally() {
        QStringList opened;
        // The runner records the class of each window it is handed and deletes it instead of
        // running it.
        SetModalRunner([&](QWidget *w) {
            opened << QString::fromLatin1(w->metaObject()->className());
            delete w;
        });
        QWidget menu;
        OpenSettingsWindow(&menu);
        // Exactly one window was opened, and it was the settings window.
        QCOMPARE(opened, QStringList{QStringLiteral("Frmsetup")});
    }
};

QTEST_MAIN(TestSetupWindow)
#include "tst_setup_window.moc"
