// SPDX-License-Identifier: MIT
// Chapter practice: the chapter list, a chapter's questions in question-code order, the
// immediate judgement of an answer, the walks past either end, the clock, that nothing is
// recorded, and how it opens over the main menu.
#include "paintcheck.h"
#include "screenfixture.h"

#include "controls/frame/frameimage.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "screens/frm_ks_parts.h"
#include "screens/frmstudy.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <memory>

namespace {
const QString Chapter1 = QStringLiteral("道路交通安全法律、法规和规章");
// Questions given to the bank out of code order, with a type neither of the two.
const QString Chapter2 = QStringLiteral("交通信号及其含义");
// A chapter whose name would break a spliced statement.
const QString Chapter3 = QStringLiteral("驾驶员's \"安全\" 行车 -- 常识");
const QString EmptyChapter = QStringLiteral("没有试题的章节");

// The standard bank's chapter 01 (questions 1..20) and three more chapters.
BankSource practiceBank() {
    BankSource b = ScreenFixture::standardBank(20);
    const auto chapter = [&b](const QString &code, const QString &name) {
        BankChapter ch;
        ch.numberid = code;
        ch.testname = name;
        b.chapters << ch;
    };
    chapter(QStringLiteral("02"), Chapter2);
    chapter(QStringLiteral("03"), EmptyChapter);
    chapter(QStringLiteral("04"), Chapter3);
    const auto question = [&b](const QString &code, int id, const QString &type, const QString &answer) {
        BankQuestion q;
        q.id = id;
        q.numberid = code;
        q.testname = QStringLiteral("2.1.%1.1").arg(id);
        q.testtype = type;
        q.testcontent = QStringLiteral("第%1道题的题干").arg(id);
        if (type == QStringLiteral("选择题")) {
            q.selecta = QStringLiteral("甲");
            q.selectb = QStringLiteral("乙");
            q.selectc = QStringLiteral("丙");
            q.selectd = QStringLiteral("丁");
        }
        q.sdtjdg = answer;
        b.questions << q;
    };
    question(QStringLiteral("02"), 150, QStringLiteral("选择题"), QStringLiteral("B"));
    question(QStringLiteral("02"), 120, QStringLiteral("判断题"), QStringLiteral("对"));
    question(QStringLiteral("02"), 130, QStringLiteral("多选题"), QStringLiteral("C"));
    question(QStringLiteral("04"), 401, QStringLiteral("判断题"), QStringLiteral("错"));
    return b;
}
} // namespace

class TestStudyWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    QPointer<frmstudy> m_w;

    frmstudy *open() {
        m_w = new frmstudy;
        return m_w;
    }

    // The user picks a chapter from the list.
    static void choose(frmstudy *w, const QString &chapter) {
        const int index = w->Combo1->findText(chapter);
        QVERIFY(index >= 0);
        w->Combo1->setCurrentIndex(index);
        emit w->Combo1->activated(index);
    }

    static QString counterOf(frmstudy *w) { return w->Label2[6]->text(); }
    static QString codeOf(frmstudy *w) { return w->Label2[3]->text(); }
    static bool multipleChoiceButtons(frmstudy *w) {
        return !w->Option1[0]->isHidden() && !w->Option1[1]->isHidden() && !w->Option1[2]->isHidden() &&
               !w->Option1[3]->isHidden() && w->Option1[4]->isHidden() && w->Option1[5]->isHidden();
    }
    static bool trueFalseButtons(frmstudy *w) {
        return w->Option1[0]->isHidden() && w->Option1[1]->isHidden() && w->Option1[2]->isHidden() &&
               w->Option1[3]->isHidden() && !w->Option1[4]->isHidden() && !w->Option1[5]->isHidden();
    }
    static bool noneChosen(frmstudy *w) {
        for (QRadioButton *o : w->Option1)
            if (o->isChecked())
                return false;
        return true;
    }
    static bool verdictHidden(frmstudy *w) { return w->Image3->isHidden() && w->Label4->isHidden(); }
    // The verdict shown, and whether its icon is the right (true) or the wrong one.
    static bool verdictIs(frmstudy *w, bool right) {
        const QPixmap expected =
            ProgramPicture(right ? QStringLiteral("study/right.png") : QStringLiteral("study/wrong.png"));
        return !w->Image3->isHidden() && !w->Label4->isHidden() &&
               w->Label4->text() == (right ? QStringLiteral("回答正确！") : QStringLiteral("错误！")) &&
               w->Image3->pixmap().toImage() == expected.toImage();
    }

private slots:
    void init() {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp(practiceBank()));
    }

    void cleanup() {
        delete m_w;
        m_fx.reset();
    }

    // After the load: the chapters in table order, none chosen, the design texts, the four
    // multiple-choice buttons, no verdict, and the clock running but not yet ticked.
    void afterLoad() {
        frmstudy *w = open();
        QCOMPARE(w->Combo1->count(), 4);
        const QStringList expected{Chapter1, Chapter2, EmptyChapter, Chapter3};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(w->Combo1->itemText(i), expected[i]);
        // The same order as the exam paper's chapters.
        auto table = ExecSQL(QStringLiteral("select * from testsetup"));
        QVERIFY(table);
        for (int i = 0; table->onRow(); table->MoveNext(), ++i)
            QCOMPARE(w->Combo1->itemText(i), table->value(QStringLiteral("testname")).toString());
        QCOMPARE(w->Combo1->currentIndex(), -1);
        QCOMPARE(counterOf(w), QStringLiteral("第 道，共  道"));
        QCOMPARE(w->Label2[4]->text(), QStringLiteral("0.0.0.0"));
        QCOMPARE(w->Label2[5]->text(), QStringLiteral("判断题"));
        QCOMPARE(codeOf(w), QStringLiteral("0000000"));
        QCOMPARE(w->Text3->toPlainText(), QString());
        QVERIFY(w->Image2->pixmap().isNull());
        QVERIFY(multipleChoiceButtons(w));
        QVERIFY(noneChosen(w));
        QVERIFY(verdictHidden(w));
        QCOMPARE(w->Text2->text(), QStringLiteral("12:00:00"));
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 100);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A chapter's questions in ascending code, whatever order the bank holds them in.
    void chapterInCodeOrder() {
        frmstudy *w = open();
        choose(w, Chapter2);
        QCOMPARE(w->Adodc1->RecordCount(), 3);
        const QStringList codes{QStringLiteral("0200120"), QStringLiteral("0200130"),
                                QStringLiteral("0200150")};
        for (int i = 0; i < codes.size(); ++i) {
            if (i > 0)
                w->Command3_Click();
            QCOMPARE(counterOf(w), QStringLiteral("第%1道，共3道").arg(i + 1));
            QCOMPARE(codeOf(w), codes[i]);
        }
        // Choosing another chapter replaces the rows and shows its first question.
        choose(w, Chapter1);
        QCOMPARE(counterOf(w), QStringLiteral("第1道，共20道"));
        QCOMPARE(codeOf(w), QStringLiteral("0100001"));
        QCOMPARE(w->Label2[4]->text(), QStringLiteral("1.1.1.1"));
    }

    // The chapter's name reaches the database as a value, never as statement text.
    void chapterNameWithQuotes() {
        frmstudy *w = open();
        choose(w, Chapter3);
        QCOMPARE(counterOf(w), QStringLiteral("第1道，共1道"));
        QCOMPARE(codeOf(w), QStringLiteral("0400401"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void questionDisplay_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<int>("steps"); // "下一题" presses after choosing
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("trueFalse");
        QTest::addColumn<QString>("text");
        QTest::newRow("multiple choice, option D restored")
            << Chapter1 << 0 << QStringLiteral("选择题") << false
            << QStringLiteral("第1道题的题干\r\n\r\nA.选项A1\r\nB.选项B1\r\nC.选项C1\r\nD.选项D1");
        QTest::newRow("true/false: text alone, 正确 and 错误")
            << Chapter1 << 1 << QStringLiteral("判断题") << true << QStringLiteral("第2道题的题干");
        QTest::newRow("empty option B")
            << Chapter1 << 10 << QStringLiteral("选择题") << false
            << QStringLiteral("第11道题的题干\r\n\r\nA.选项A11\r\nB.\r\nC.选项C11\r\nD.选项D11");
        QTest::newRow("other type: 选择题 and A to D, text alone")
            << Chapter2 << 1 << QStringLiteral("选择题") << false << QStringLiteral("第130道题的题干");
    }
    void questionDisplay() {
        QFETCH(QString, chapter);
        QFETCH(int, steps);
        QFETCH(QString, type);
        QFETCH(bool, trueFalse);
        QFETCH(QString, text);
        frmstudy *w = open();
        choose(w, chapter);
        for (int i = 0; i < steps; ++i)
            w->Command3_Click();
        QCOMPARE(w->Label2[5]->text(), type);
        QVERIFY(trueFalse ? trueFalseButtons(w) : multipleChoiceButtons(w));
        QCOMPARE(w->questionText(), text);
        QCOMPARE(w->Text3->toPlainText(),
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void questionPicture_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bitmap data named .jpg") << 1 << true;
        QTest::newRow("PNG data named .jpg") << 3 << true;
        QTest::newRow("no picture") << 4 << false;
        QTest::newRow("file missing") << 5 << false;
        QTest::newRow("name outside the image folder") << 7 << false;
        QTest::newRow("file is no picture") << 9 << false;
    }
    void questionPicture() {
        QFETCH(int, question);
        QFETCH(bool, shown);
        frmstudy *w = open();
        choose(w, Chapter1);
        w->Command3_Click();
        w->Command3_Click(); // question 3 shows a picture: the next one must replace it
        QVERIFY(!w->Image2->pixmap().isNull());
        while (w->Adodc1->AbsolutePosition() > question)
            w->Command2_Click();
        while (w->Adodc1->AbsolutePosition() < question)
            w->Command3_Click();
        QCOMPARE(!w->Image2->pixmap().isNull(), shown);
        QVERIFY(w->Image2->hasScaledContents());
        QCOMPARE(w->Image2->geometry(), Twips::toPixels(7800, 600, 3135, 2175));
    }

    // Each chosen button is judged at once against the standard answer.
    void judgement_data() {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QVector<int>>("buttons"); // chosen in this order
        QTest::addColumn<QVector<bool>>("right");
        // Question 3 of chapter 01 has the standard answer B.
        QTest::newRow("B right, then C wrong")
            << Chapter1 << 2 << QVector<int>{1, 2} << QVector<bool>{true, false};
        QTest::newRow("A wrong, then B right")
            << Chapter1 << 2 << QVector<int>{0, 1} << QVector<bool>{false, true};
        // Question 4 of chapter 01 is true/false with the answer 对.
        QTest::newRow("正确 right, 错误 wrong")
            << Chapter1 << 3 << QVector<int>{4, 5} << QVector<bool>{true, false};
        // Question 2 of chapter 01: 错.
        QTest::newRow("错误 right") << Chapter1 << 1 << QVector<int>{5} << QVector<bool>{true};
        QTest::newRow("D wrong on a B question") << Chapter2 << 2 << QVector<int>{3} << QVector<bool>{false};
    }
    void judgement() {
        QFETCH(QString, chapter);
        QFETCH(int, steps);
        QFETCH(QVector<int>, buttons);
        QFETCH(QVector<bool>, right);
        frmstudy *w = open();
        choose(w, chapter);
        for (int i = 0; i < steps; ++i)
            w->Command3_Click();
        for (int i = 0; i < buttons.size(); ++i) {
            w->Option1[buttons[i]]->click();
            QVERIFY(w->Option1[buttons[i]]->isChecked());
            QVERIFY2(verdictIs(w, right[i]), qPrintable(w->Label4->text()));
        }
    }

    // Before a chapter, the stored standard answer is no answer code: every answer is wrong.
    void answerBeforeAnyChapter() {
        frmstudy *w = open();
        w->Option1[0]->click();
        QVERIFY(verdictIs(w, false));
    }

    // A verdict is forgotten when the question changes: no button chosen, nothing shown.
    void moveClearsVerdict() {
        frmstudy *w = open();
        choose(w, Chapter1);
        w->Option1[1]->click();
        QVERIFY(!verdictHidden(w));
        w->Command3_Click();
        QVERIFY(noneChosen(w));
        QVERIFY(verdictHidden(w));
        w->Option1[5]->click(); // question 2 is true/false, answer 错
        QVERIFY(verdictIs(w, true));
        w->Command2_Click();
        QVERIFY(noneChosen(w));
        QVERIFY(verdictHidden(w));
        QVERIFY(multipleChoiceButtons(w));
    }

    // Past either end the screen keeps the question last shown, with its choice and verdict;
    // the next step the other way shows that end question again.
    void walkPastTheEnds() {
        frmstudy *w = open();
        choose(w, Chapter2);
        w->Option1[0]->click();
        w->Command2_Click();
        QVERIFY(w->Adodc1->isBOF());
        QCOMPARE(codeOf(w), QStringLiteral("0200120"));
        QVERIFY(!verdictHidden(w));
        w->Command2_Click();
        w->Command3_Click();
        QCOMPARE(codeOf(w), QStringLiteral("0200120"));
        QCOMPARE(w->Adodc1->AbsolutePosition(), 1);
        QVERIFY(verdictHidden(w));
        w->Command3_Click();
        QCOMPARE(codeOf(w), QStringLiteral("0200130"));
        w->Command3_Click();
        w->Command3_Click();
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(counterOf(w), QStringLiteral("第3道，共3道"));
        w->Command3_Click();
        w->Command2_Click();
        QCOMPARE(codeOf(w), QStringLiteral("0200150"));
        QCOMPARE(w->Adodc1->AbsolutePosition(), 3);
    }

    // Before a chapter is chosen, and after an empty chapter, the steps have nothing to move.
    void stepsWithoutQuestions() {
        frmstudy *w = open();
        w->Command2_Click();
        w->Command3_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第 道，共  道"));
        choose(w, Chapter1);
        w->Command3_Click();
        w->Option1[4]->click();
        choose(w, EmptyChapter); // changes nothing on the screen
        QCOMPARE(counterOf(w), QStringLiteral("第2道，共20道"));
        QCOMPARE(codeOf(w), QStringLiteral("0100002"));
        QVERIFY(verdictIs(w, false));
        w->Command2_Click();
        w->Command3_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第2道，共20道"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The clock shows the time of day, two digits each, at every tick.
    void clockTick() {
        frmstudy *w = open();
        const QTime before = QTime::currentTime();
        w->UpdateClock();
        const QTime after = QTime::currentTime();
        static const QRegularExpression format(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
        QVERIFY2(format.match(w->Text2->text()).hasMatch(), qPrintable(w->Text2->text()));
        const QTime shown = QTime::fromString(w->Text2->text(), QStringLiteral("HH:mm:ss"));
        const QTime from(before.hour(), before.minute(), before.second());
        QVERIFY(before <= after ? shown >= from && shown <= after : shown >= from || shown <= after);
        w->Text2->setText(QStringLiteral("x")); // the box is editable; the next tick rewrites it
        w->UpdateClock();
        QVERIFY(format.match(w->Text2->text()).hasMatch());
    }

    // Esc and the exam's hotkeys do nothing here.
    void keysDoNothing() {
        frmstudy *w = open();
        choose(w, Chapter1);
        w->Command3_Click();
        w->show();
        for (Qt::Key key :
             {Qt::Key_Escape, Qt::Key_F12, Qt::Key_Right, Qt::Key_Left, Qt::Key_A, Qt::Key_W, Qt::Key_R})
            QTest::keyClick(w->Command1, key);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Adodc1->AbsolutePosition(), 2);
        QVERIFY(verdictHidden(w));
    }

    // Choosing, answering, walking and closing leave the database exactly as it was.
    void recordsNothing() {
        const QByteArray before = m_fx->databaseDigest();
        QVERIFY(!before.isEmpty());
        frmstudy *w = open();
        choose(w, Chapter1);
        for (int i = 0; i < 5; ++i) {
            w->Option1[i % 2 ? 5 : 1]->click();
            w->Command3_Click();
        }
        choose(w, Chapter2);
        w->Option1[0]->click();
        w->Command1_Click();
        QTRY_VERIFY(m_w.isNull());
        QCOMPARE(m_fx->databaseDigest(), before);
    }

    // A chapter list that cannot be read is reported; the window still opens, empty.
    void unreadableChapterList() {
        QVERIFY(m_fx->exec({QStringLiteral("drop table testsetup")}));
        frmstudy *w = open();
        QCOMPARE(w->Combo1->count(), 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.startsWith(QStringLiteral("无法读取章节列表")));
        w->Command2_Click();
        w->Command3_Click();
        w->Option1[1]->click();
        QVERIFY(verdictIs(w, false));
    }

    // A chapter whose row went away after the list was read changes nothing.
    void chapterGoneSinceLoad() {
        frmstudy *w = open();
        QVERIFY(m_fx->exec({QStringLiteral("delete from testsetup where numberid = '02'")}));
        choose(w, Chapter2);
        QCOMPARE(counterOf(w), QStringLiteral("第 道，共  道"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void closing_data() {
        QTest::addColumn<bool>("frameClose");
        QTest::newRow("结束") << false;
        QTest::newRow("frame's close image") << true;
    }
    void closing() {
        QFETCH(bool, frameClose);
        frmstudy *w = open();
        choose(w, Chapter1);
        w->show();
        QPointer<QTimer> clock = w->Timer1;
        if (frameClose)
            emit w->UserControl11->Image21->clicked();
        else
            QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(w->isHidden());
        QTRY_VERIFY(m_w.isNull());
        QVERIFY(clock.isNull()); // the clock went with the window
    }

    // The six answer buttons paint the panel colour beside their captions, as the frame they
    // stand in does, for both sets of buttons.
    void answerButtonsPaintThePanelColour() {
        frmstudy *w = open();
        choose(w, Chapter1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSet<QRgb> panel{PanelColour.rgb() & 0xffffffu};
        for (int question = 1; question <= 2; ++question) { // multiple choice, then true/false
            for (QRadioButton *option : w->Option1) {
                if (option->isHidden())
                    continue;
                const QImage image = PaintCheck::grabbed(option);
                // The strip right of the caption.
                const QRect strip(image.width() - 4, 0, 4, image.height());
                QVERIFY2(PaintCheck::coloursInRect(image, strip) == panel, qPrintable(option->text()));
            }
            w->Command3_Click();
        }
    }

    // Flat faces in the button colour; a pressed button sinks.
    void buttonsPaintAFlatFace() {
        frmstudy *w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (QPushButton *button : {w->Command1, w->Command2, w->Command3})
            PaintCheck::verifyFlatFace(button, ButtonFaceColour, false);
        QTest::mousePress(w->Command2, Qt::LeftButton);
        PaintCheck::verifyFlatFace(w->Command2, ButtonFaceColour, true);
        QTest::mouseRelease(w->Command2, Qt::LeftButton);
        PaintCheck::verifyFlatFace(w->Command2, ButtonFaceColour, false);
    }

    // A question number holding markup shows its characters; nothing is rendered from it.
    void storedMarkupShowsAsText_data() { PaintCheck::addMarkupRows(QStringLiteral("1.1.1.1")); }
    void storedMarkupShowsAsText() {
        QFETCH(QString, markup);
        const QString stored =
            PaintCheck::withPicture(markup, m_fx->imagePath(QString::fromLatin1(ScreenFixture::PngPicture)));
        QVERIFY(m_fx->exec({QStringLiteral("update test set testname=?, sdtjdg=? where id=1")}, {{stored, stored}}));
        frmstudy *w = open();
        choose(w, Chapter1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        PaintCheck::verifyShownAsText(w->Label2[4], stored);
        QCOMPARE(w->Label3->textFormat(), Qt::PlainText);
        // The stored answer is compared as typed: no answer code matches it.
        w->Option1[0]->click();
        PaintCheck::verifyShownAsText(w->Label4, QStringLiteral("错误！"));
    }

    // Opened over the main menu, modally, with the menu's icon, its caption, size and place.
    void opensOverTheMainMenu() {
        QWidget menu;
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        menu.setWindowIcon(QIcon(icon));
        SetMainMenuWindow(&menu);
        QPointer<frmstudy> opened;
        SetModalRunner([&opened](QWidget *window) { opened = qobject_cast<frmstudy *>(window); });
        OpenChapterPracticeWindow(&menu);
        SetMainMenuWindow(nullptr);
        QVERIFY(opened);
        m_w = opened;
        QCOMPARE(opened->parentWidget(), &menu);
        QVERIFY(opened->isWindow());
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(opened->windowTitle(), QStringLiteral("机动车Kestaro（2010.4.1）------试题学习"));
        QCOMPARE(opened->UserControl11->Caption(), opened->windowTitle());
        QCOMPARE(opened->windowIcon().pixmap(16, 16).toImage(), icon.toImage());
        QCOMPARE(opened->size(), QSize(832, 467));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(opened->pos(), QPoint((screen.width() - 832) / 2, (screen.height() - 467) / 2));
        QCOMPARE(opened->Picture1->geometry(), QRect(19, 55, 832 - 19 - 20, 467 - 55 - 15));
        for (QWidget *panel : {opened->Picture1, static_cast<QWidget *>(opened->Frame1),
                               static_cast<QWidget *>(opened->Frame2)})
            QCOMPARE(panel->palette().color(QPalette::Window), PanelColour);
        for (QRadioButton *o : opened->Option1)
            QCOMPARE(o->palette().color(QPalette::Window), PanelColour);
        QCOMPARE(opened->Command1->text(), QStringLiteral("结束"));
        QCOMPARE(opened->Command2->text(), QStringLiteral("上一题"));
        QCOMPARE(opened->Command3->text(), QStringLiteral("下一题"));
        QCOMPARE(opened->Command2->palette().color(QPalette::Button), ButtonFaceColour);
        const QStringList answers{QStringLiteral("选择A"), QStringLiteral("选择B"), QStringLiteral("选择C"),
                                  QStringLiteral("选择D"), QStringLiteral("正确"),  QStringLiteral("错误")};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(opened->Option1[i]->text(), answers[i]);
        QCOMPARE(opened->Frame1->Caption(), QStringLiteral("选择答案"));
    }
};

QTEST_MAIN(TestStudyWindow)
#include "tst_study_window.moc"
