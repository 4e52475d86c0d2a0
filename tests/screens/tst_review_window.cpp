// SPDX-License-Identifier: MIT
// The wrong-answer review: which questions it lists and in what order, what it shows of
// each, the walks past either end, the keys that act in it, that it writes nothing, and how
// it opens over the exam window.
#include "paintcheck.h"
#include "screenfixture.h"

#include "controls/frame/frameimage.h"
#include "controls/frame/usercontrol1.h"
#include "core/datacursor.h"
#include "screens/frm_ks_parts.h"
#include "screens/frm_wrong.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {
// The supplied default hotkeys.
constexpr int VkA = 65, VkB = 66, VkC = 67, VkD = 68, VkLeft = 37, VkRight = 39, VkS = 83, VkF12 = 123,
              VkW = 87, VkR = 82;

// What one listed question shows: counter, number, type, standard and given answer.
struct Shown {
    // Each field holds the text of one Label2 entry. shown() reads them from indices 0, 2, 4, 6
    // and 8 in this order.
    QString counter, number, type, standard, given;
    // QCOMPARE on two Shown values needs this. Two values are equal only when all five texts
    // match.
    bool operator==(const Shown &o) const {
        return counter == o.counter && number == o.number && type == o.type && standard == o.standard &&
               given == o.given;
    }
};
} // namespace

namespace QTest {
// QCOMPARE prints this text for both sides when they differ, so a failing row shows all five
// fields. QTest takes the qstrdup'd buffer and frees it.
template <> inline char *toString(const Shown &s) {
    return qstrdup(qPrintable(
        QStringLiteral("[%1 | %2 | %3 | %4 | %5]").arg(s.counter, s.number, s.type, s.standard, s.given)));
}
} // namespace QTest

// init gives each test a fresh fixture and database. cleanup deletes any window that is still open
// before it drops the fixture.
class TestReviewWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    // This turns null once the window deletes itself on closing, so cleanup's delete then acts on
    // null and does nothing.
    QPointer<frm_wrong> m_w;

    // A paper of these questions with these answers ("" unanswered), then the review.
    frm_wrong *open(const QVector<int> &paper, const QStringList &answers) {
        // The answers line up with the paper position by position. If the fixture cannot store
        // either list, the result is null and no window is built.
        if (!m_fx->setPaper(paper) || !m_fx->setAnswers(answers))
            return nullptr;
        // HotKeys is shared global state, and hotKeys() overwrites it. Each opening therefore
        // resets it to the supplied defaults before the window reads it.
        HotKeys = {VkA, VkB, VkC, VkD, VkLeft, VkRight, VkS, VkF12, VkW, VkR};
        // The constructor runs the load, including any message box. The window stays hidden until
        // a test shows it.
        m_w = new frm_wrong;
        return m_w;
    }

    // A paper of questions 1..size, the positions listed answered wrongly, the rest right.
    frm_wrong *openWithWrong(int size, const QVector<int> &wrongPositions) {
        // Question n stands at position n, so a position here is also the question id. For
        // example, openWithWrong(6, {2, 4, 6}) gives wrong answers at 2, 4 and 6 and right ones at
        // 1, 3 and 5, so the review lists three rows.
        QVector<int> paper;
        QStringList answers;
        for (int n = 1; n <= size; ++n) {
            paper << n;
            answers << (wrongPositions.contains(n) ? wrongAnswer(n) : ScreenFixture::standardAnswer(n));
        }
        return open(paper, answers);
    }

    // This is the code of the button the fixture names as wrong for the question, so the stored
    // answer differs from the standard one.
    static QString wrongAnswer(int id) { return ExamWindow::AnswerCode(ScreenFixture::wrongButton(id)); }

    // The five even-indexed labels are read in the order that Shown declares its fields.
    static Shown shown(frm_wrong *w) {
        return {w->Label2[0]->text(), w->Label2[2]->text(), w->Label2[4]->text(), w->Label2[6]->text(),
                w->Label2[8]->text()};
    }
    static QString counterOf(frm_wrong *w) { return w->Label2[0]->text(); }

private slots:
    // If the fixture cannot build its database, the test fails here before any window is made.
    void init() {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
    }

    // The window is deleted before the fixture, so it and its cursor are gone before the database
    // they read is torn down.
    void cleanup() {
        delete m_w;
        m_fx.reset();
    }

    // Only wrong and unanswered questions, in paper order (not question order), each with
    // its paper position, number, type and both answers.
    void listsWrongAndUnansweredInPaperOrder() {
        // Positions 1 (question 40) and 5 (question 25) are answered wrongly. Position 3 (question
        // 17) is unanswered. Positions 2, 4 and 6 are right, so three rows are expected, with
        // counters 1, 3 and 5.
        const QVector<int> paper{40, 3, 17, 8, 25, 12};
        const QStringList answers{wrongAnswer(40), ScreenFixture::standardAnswer(3),
                                  QString(),       ScreenFixture::standardAnswer(8),
                                  wrongAnswer(25), ScreenFixture::standardAnswer(12)};
        frm_wrong *w = open(paper, answers);
        QVERIFY(w && w->reviewLoaded());
        QVERIFY(MessageBox::shown().isEmpty());
        // Two wrong rows and one unanswered row make three. The three right answers drop out.
        QCOMPARE(w->Adodc1->RecordCount(), 3);
        const QVector<Shown> expected{
            {QStringLiteral("第1题，共3道"), QStringLiteral("1.1.40.1"), QStringLiteral("判断题"),
             ScreenFixture::standardAnswer(40), wrongAnswer(40)},
            {QStringLiteral("第3题，共3道"), QStringLiteral("1.1.17.1"), QStringLiteral("选择题"),
             ScreenFixture::standardAnswer(17), QString()},
            {QStringLiteral("第5题，共3道"), QStringLiteral("1.1.25.1"), QStringLiteral("选择题"),
             ScreenFixture::standardAnswer(25), wrongAnswer(25)},
        };
        // The load already shows the first row, so next is clicked only before the second and
        // third comparisons.
        for (int i = 0; i < expected.size(); ++i) {
            if (i > 0)
                w->Command2_Click();
            QCOMPARE(shown(w), expected[i]);
        }
    }

    // Every unanswered question counts as a review row. The given-answer label stays empty, and
    // the standard answer still shows for each. The fifth next click runs past the end.
    void nothingAnswered() {
        frm_wrong *w = open({1, 2, 3, 4}, {QString(), QString(), QString(), QString()});
        QCOMPARE(w->Adodc1->RecordCount(), 4);
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(counterOf(w), QStringLiteral("第%1题，共4道").arg(n));
            QCOMPARE(w->Label2[8]->text(), QString());
            QCOMPARE(w->Label2[6]->text(), ScreenFixture::standardAnswer(n));
            w->Command2_Click();
        }
    }

    // The first number is the paper position, not the place in the review list.
    void counterShowsPaperPosition() {
        frm_wrong *w =
            open({1, 2, 3, 4, 5},
                 {ScreenFixture::standardAnswer(1), ScreenFixture::standardAnswer(2), wrongAnswer(3),
                  ScreenFixture::standardAnswer(4), ScreenFixture::standardAnswer(5)});
        // Only position 3 is wrong. The counter reads 3 for the paper position and 1 for the list
        // size.
        QCOMPARE(counterOf(w), QStringLiteral("第3题，共1道"));
    }

    // Odd ids default to 选择题 in the fixture bank and even ids to 判断题. Options are joined with CRLF
    // after one blank line, and a row of type 多选题 drops them even for odd question 3.
    void questionText_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("type"); // stored type; empty keeps the bank's
        QTest::addColumn<QString>("text");
        QTest::newRow("multiple choice, option D restored")
            << 1 << QString()
            << QStringLiteral("第1道题的题干\r\n\r\nA.选项A1\r\nB.选项B1\r\nC.选项C1\r\nD.选项D1");
        QTest::newRow("true/false: the text alone, no trailing breaks")
            << 2 << QString() << QStringLiteral("第2道题的题干");
        QTest::newRow("empty option B shows its letter alone")
            << 11 << QString()
            << QStringLiteral("第11道题的题干\r\n\r\nA.选项A11\r\nB.\r\nC.选项C11\r\nD.选项D11");
        QTest::newRow("other type: the text alone")
            << 3 << QStringLiteral("多选题") << QStringLiteral("第3道题的题干");
    }
    void questionText() {
        QFETCH(int, question);
        QFETCH(QString, type);
        QFETCH(QString, text);
        // The stored type is changed before opening because the review reads the bank during its
        // load.
        if (!type.isEmpty())
            QVERIFY(m_fx->exec({QStringLiteral("update test set testtype = ? where id = ?")},
                               {{type, question}}));
        frm_wrong *w = open({question}, {QString()});
        QCOMPARE(w->questionText(), text);
        // The plain text box hands its line breaks back as LF, so the expected CRLF text is
        // converted before the comparison.
        QCOMPARE(w->Text1->toPlainText(),
                 QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // For example, question 2 with no override shows 判断题, while question 3 with the override
        // shows 多选题.
        QCOMPARE(w->Label2[4]->text(),
                 type.isEmpty() ? (question % 2 ? QStringLiteral("选择题") : QStringLiteral("判断题"))
                                : type);
    }

    // The picture fills the image box (stretched); a question without a readable picture
    // file clears the one shown before.
    void questionPicture_data() {
        // Every row opens question 3 first. Question 3 has a picture, so the step to the row's
        // question shows whether an earlier picture is cleared.
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bitmap data named .jpg") << 1 << true;
        QTest::newRow("PNG data named .jpg") << 3 << true;
        QTest::newRow("no picture") << 2 << false;
        QTest::newRow("file missing") << 5 << false;
        QTest::newRow("name outside the image folder") << 7 << false;
        QTest::newRow("file is no picture") << 9 << false;
    }
    void questionPicture() {
        QFETCH(int, question);
        QFETCH(bool, shown);
        frm_wrong *w = open({3, question}, {QString(), QString()});
        // Without a picture on the first question, the clearing rows would prove nothing.
        QVERIFY(!w->Image1->pixmap().isNull());
        w->Command2_Click();
        QCOMPARE(w->Label2[2]->text(), QStringLiteral("1.1.%1.1").arg(question));
        QCOMPARE(!w->Image1->pixmap().isNull(), shown);
        QVERIFY(w->Image1->hasScaledContents());
        // The twips give left 5520, top 720, width 3015 and height 2295. These are converted to
        // pixels for the comparison.
        QCOMPARE(w->Image1->geometry(), Twips::toPixels(5520, 720, 3015, 2295));
    }

    // The message box comes during the load, before the window is shown; the window then
    // shows that nothing was found and only closing acts.
    void noWrongAnswer() {
        // All three answers are right, so the review has no rows.
        frm_wrong *w = open({1, 2, 3}, {ScreenFixture::standardAnswer(1), ScreenFixture::standardAnswer(2),
                                        ScreenFixture::standardAnswer(3)});
        QVERIFY(w->reviewLoaded());
        // Exactly one message appears, and it came during the load, since the window is still
        // hidden at the check below.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("本次测试全部通过，没有错题，恭喜您！"));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("错题回顾"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::NoIcon);
        QVERIFY(!w->isVisible());
        QCOMPARE(counterOf(w), QStringLiteral("完全正确，没有错题被查到"));
        // The number, type and both answer labels are all empty.
        for (int i : {2, 4, 6, 8})
            QCOMPARE(w->Label2[i]->text(), QString());
        QCOMPARE(w->Text1->toPlainText(), QString());
        QVERIFY(w->Image1->pixmap().isNull());
        // Previous and next are disabled. Only 结束 stays enabled.
        QVERIFY(!w->Command1->isEnabled());
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Command3->isEnabled());
        // The keys act directly, whatever the buttons' state; nothing changes or breaks.
        w->HandleReviewHotKey(VkLeft);
        w->HandleReviewHotKey(VkRight);
        QCOMPARE(counterOf(w), QStringLiteral("完全正确，没有错题被查到"));
        w->show();
        // Esc on the enabled 结束 button hides the window.
        QTest::keyClick(w->Command3, Qt::Key_Escape);
        QVERIFY(w->isHidden());
    }

    // Past either end the screen keeps the question last shown; the next step the other way
    // shows that end question again.
    void walkPastTheEnds() {
        // Three rows at positions 2, 4 and 6. The first is shown on load.
        frm_wrong *w = openWithWrong(6, {2, 4, 6});
        QCOMPARE(counterOf(w), QStringLiteral("第2题，共3道"));
        // Previous from the first row moves the cursor to BOF, but the screen keeps question 2.
        w->Command1_Click();
        QVERIFY(w->Adodc1->isBOF());
        QCOMPARE(counterOf(w), QStringLiteral("第2题，共3道"));
        // From BOF, one next lands on the first row (position 1), not the second.
        w->Command1_Click(); // still before the first row
        w->Command2_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第2题，共3道"));
        QCOMPARE(w->Adodc1->AbsolutePosition(), 1);
        w->Command2_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第4题，共3道"));
        // Two nexts go from 4 to 6 and then to EOF. The counter keeps showing 6.
        w->Command2_Click();
        w->Command2_Click();
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(counterOf(w), QStringLiteral("第6题，共3道"));
        // A further next stays at EOF. One previous then returns to the last row, position 3.
        w->Command2_Click();
        w->Command1_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第6题，共3道"));
        QCOMPARE(w->Adodc1->AbsolutePosition(), 3);
        w->Command1_Click();
        QCOMPARE(counterOf(w), QStringLiteral("第4题，共3道"));
    }

    // Slot order decides; only previous, next and hand-in act.
    void hotKeys_data() {
        // Slot order, as in the defaults: A, B, C, D, previous, next, start, hand-in, first
        // unanswered, review. Index 4 is previous, 5 is next and 7 is hand-in.
        QTest::addColumn<QVector<int>>("keys"); // the ten slots
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("position"); // cursor position afterwards (starts on 2)
        QTest::addColumn<bool>("closed");
        const QVector<int> defaults{VkA, VkB, VkC, VkD, VkLeft, VkRight, VkS, VkF12, VkW, VkR};
        QTest::newRow("previous") << defaults << VkLeft << 1 << false;
        QTest::newRow("next") << defaults << VkRight << 3 << false;
        QTest::newRow("hand-in closes") << defaults << VkF12 << 2 << true;
        QTest::newRow("answer A") << defaults << VkA << 2 << false;
        QTest::newRow("answer B") << defaults << VkB << 2 << false;
        QTest::newRow("answer C") << defaults << VkC << 2 << false;
        QTest::newRow("answer D") << defaults << VkD << 2 << false;
        QTest::newRow("start") << defaults << VkS << 2 << false;
        QTest::newRow("first unanswered") << defaults << VkW << 2 << false;
        QTest::newRow("review") << defaults << VkR << 2 << false;
        // Code 81 stands in no slot, so nothing moves or closes.
        QTest::newRow("no slot") << defaults << 81 << 2 << false;
        // Slot 5 (next) is given the previous key too. The earlier slot, previous, wins and the
        // cursor moves to 1.
        QVector<int> same = defaults;
        same[5] = VkLeft;
        QTest::newRow("previous and next on one key: previous") << same << VkLeft << 1 << false;
        // Only the three slots are tested here: a key that also stands in a lower slot acts.
        QVector<int> startSubmit = defaults;
        startSubmit[6] = VkF12;
        QTest::newRow("start and hand-in on one key: closes") << startSubmit << VkF12 << 2 << true;
        // Slot 0 (answer A) holds the right-arrow key. Answering does nothing here, so next acts
        // and moves to 3.
        QVector<int> answerNext = defaults;
        answerNext[0] = VkRight;
        QTest::newRow("answer A and next on one key: next") << answerNext << VkRight << 3 << false;
    }
    void hotKeys() {
        QFETCH(QVector<int>, keys);
        QFETCH(int, pressed);
        QFETCH(int, position);
        QFETCH(bool, closed);
        // Four rows, so from position 2 there is room to move one step either way.
        frm_wrong *w = openWithWrong(8, {2, 4, 6, 8});
        // These overwrite the defaults that open() just set. The cast fits the qint16 entries that
        // HotKeys holds.
        for (int i = 0; i < 10; ++i)
            HotKeys[i] = qint16(keys[i]);
        // The window is shown so that isHidden() can tell a hand-in close apart from a window that
        // was never shown.
        w->show();
        w->Command2_Click();
        QCOMPARE(w->Adodc1->AbsolutePosition(), 2);
        w->HandleReviewHotKey(pressed);
        QCOMPARE(w->isHidden(), closed);
        QCOMPARE(w->Adodc1->AbsolutePosition(), position);
    }

    // Real key releases reach the window first whatever has the focus, and act once.
    void keyReleasesActOnce() {
        // Four rows, starting on position 1.
        frm_wrong *w = openWithWrong(8, {2, 4, 6, 8});
        w->show();
        // A release of Right in the text box reaches the window and moves exactly one row, from 1
        // to 2.
        QTest::keyRelease(w->Text1, Qt::Key_Right);
        QCOMPARE(w->Adodc1->AbsolutePosition(), 2);
        // With Shift held, Right still counts as next, and the position goes to 3.
        QTest::keyRelease(w->Command1, Qt::Key_Right, Qt::ShiftModifier); // shift ignored
        QCOMPARE(w->Adodc1->AbsolutePosition(), 3);
        // Left released on the window itself goes back to 2.
        QTest::keyRelease(w, Qt::Key_Left);
        QCOMPARE(w->Adodc1->AbsolutePosition(), 2);
        // F12 released in the text box acts as hand-in and hides the window.
        QTest::keyRelease(w->Text1, Qt::Key_F12);
        QVERIFY(w->isHidden());
    }

    void closing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("结束") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("frame's close image") << 2;
    }
    // 0 clicks 结束, 1 presses Esc in the text box, and 2 emits the click of the frame's close
    // image.
    void closing() {
        QFETCH(int, how);
        frm_wrong *w = openWithWrong(4, {1, 3});
        w->show();
        if (how == 0)
            QTest::mouseClick(w->Command3, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(w->Text1, Qt::Key_Escape);
        else
            emit w->UserControl11->Image21->clicked();
        QVERIFY(w->isHidden());
        // The window deletes itself through the event loop, so QTRY spins events until the guarded
        // pointer turns null.
        QTRY_VERIFY(m_w.isNull()); // unloaded: the window goes with its cursor
    }

    // Reading, walking and closing leave the database exactly as it was.
    void writesNothing() {
        // The window is built directly rather than through open(), so m_w is set by hand.
        QVERIFY(m_fx->setPaper({1, 2, 3, 4, 5}));
        QVERIFY(m_fx->setAnswers(
            {wrongAnswer(1), QString(), ScreenFixture::standardAnswer(3), wrongAnswer(4), QString()}));
        // The digest covers the whole database. It must not be empty, or the later comparison
        // would prove nothing.
        const QByteArray before = m_fx->databaseDigest();
        QVERIFY(!before.isEmpty());
        m_w = new frm_wrong;
        // Five steps each way, over three rows, run past both ends. An answer key and the close
        // follow.
        for (int i = 0; i < 5; ++i)
            m_w->Command2_Click();
        for (int i = 0; i < 5; ++i)
            m_w->Command1_Click();
        m_w->HandleReviewHotKey(VkA);
        m_w->Command3_Click();
        QTRY_VERIFY(m_w.isNull());
        QCOMPARE(m_fx->databaseDigest(), before);
        // The answers are also checked position by position, beyond the digest.
        QCOMPARE(m_fx->storedAnswers(),
                 (QStringList{wrongAnswer(1), QString(), ScreenFixture::standardAnswer(3), wrongAnswer(4),
                              QString()}));
    }

    // A paper that cannot be read is reported, not congratulated, and no window is shown.
    void unreadablePaper() {
        // With the view 查询1 dropped, the paper cannot be read.
        QVERIFY(m_fx->exec({QStringLiteral("drop view 查询1")}));
        int modal = 0;
        // The runner counts modal openings instead of running them. Zero shows that no window was
        // opened.
        SetModalRunner([&modal](QWidget *) { ++modal; });
        QWidget exam;
        OpenReviewWindow(&exam);
        QCOMPARE(modal, 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.startsWith(QStringLiteral("无法读取本次考试的错题")));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        // No review window is left as a child of the exam window.
        QVERIFY(exam.findChildren<frm_wrong *>().isEmpty());
    }

    // Question number, type and both answers holding markup show their characters; nothing
    // is rendered from them.
    void storedMarkupShowsAsText_data() { PaintCheck::addMarkupRows(QStringLiteral("判断题")); }
    void storedMarkupShowsAsText() {
        QFETCH(QString, markup);
        // The row's markup is combined by PaintCheck with the path of the fixture's PNG picture.
        const QString stored =
            PaintCheck::withPicture(markup, m_fx->imagePath(QString::fromLatin1(ScreenFixture::PngPicture)));
        const QString given = QStringLiteral("<b>") + stored;
        // Question 2's number, type and standard answer all hold the same markup. The given answer
        // prefixes <b> so that it differs.
        QVERIFY(m_fx->exec({QStringLiteral("update test set testname=?, testtype=?, sdtjdg=? where id=2")},
                           {{stored, stored, stored}}));
        frm_wrong *w = open({2}, {given});
        QVERIFY(w && w->reviewLoaded());
        w->show();
        // The paint checks need a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        PaintCheck::verifyShownAsText(w->Label2[2], stored);
        PaintCheck::verifyShownAsText(w->Label2[4], stored);
        PaintCheck::verifyShownAsText(w->Label2[6], stored);
        PaintCheck::verifyShownAsText(w->Label2[8], given);
    }

    // Flat faces in the button colour; a pressed button sinks, and the focused one shows a
    // dotted rectangle inside its face.
    void buttonsPaintAFlatFace() {
        // Three questions, with 1 and 2 wrong, so the review has rows and all three buttons are
        // present.
        frm_wrong *w = openWithWrong(3, {1, 2});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (QPushButton *button : {w->Command1, w->Command2, w->Command3})
            PaintCheck::verifyFlatFace(button, ButtonFaceColour, false);
        // The press is held without a release, so the sunken face is checked mid-press.
        QTest::mousePress(w->Command1, Qt::LeftButton);
        PaintCheck::verifyFlatFace(w->Command1, ButtonFaceColour, true);
        QTest::mouseRelease(w->Command1, Qt::LeftButton);

        // Keyboard focus, and with it the focus rectangle, needs the active window.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Command2->setFocus();
        QVERIFY(w->Command2->hasFocus());
        const QImage focused = PaintCheck::grabbed(w->Command2);
        w->Command1->setFocus();
        const QImage unfocused = PaintCheck::grabbed(w->Command2);
        // Four logical pixels are scaled to device pixels and rounded up. For example, a ratio of
        // 1.5 gives an inset of 6.
        const int inset = qCeil(4 * w->devicePixelRatioF());
        // This is a one-pixel row at the inset, spanning the face's width less both insets.
        const QRect dots(inset, inset, focused.width() - 2 * inset, 1);
        // Focused, the row holds two colours: the face and the dots.
        QVERIFY(PaintCheck::coloursInRect(focused, dots).size() == 2);
        // Unfocused, the row holds only the face colour. That colour is compared with its alpha
        // byte masked off.
        QCOMPARE(PaintCheck::coloursInRect(unfocused, dots), QSet<QRgb>{ButtonFaceColour.rgb() & 0xffffffu});
    }

    // Opened over the exam window, modally, with its caption, icon, size and centred place.
    void opensOverTheExamWindow() {
        // Both questions are left unanswered, so the review has two rows and opens, unlike an
        // all-right paper.
        QVERIFY(m_fx->setPaper({1, 2}));
        QWidget exam;
        QPointer<frm_wrong> opened;
        // The runner keeps the window instead of running it modally.
        SetModalRunner([&opened](QWidget *window) { opened = qobject_cast<frm_wrong *>(window); });
        OpenReviewWindow(&exam);
        QVERIFY(opened);
        // Handing the window to m_w lets cleanup delete it.
        m_w = opened;
        QCOMPARE(opened->parentWidget(), &exam);
        QVERIFY(opened->isWindow());
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(opened->windowTitle(), QStringLiteral("机动车Kestaro（2010.4.1）-----错题回顾"));
        QCOMPARE(opened->UserControl11->Caption(), opened->windowTitle());
        QVERIFY(!opened->windowIcon().isNull());
        QCOMPARE(opened->size(), QSize(637, 432));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window is centred on the primary screen. For example, a 1920x1080 screen gives (641,
        // 324).
        QCOMPARE(opened->pos(), QPoint((screen.width() - 637) / 2, (screen.height() - 432) / 2));
        // The panel is inset 19 on the left, 55 at the top, 20 on the right and 15 at the bottom,
        // which makes it 598x362.
        QCOMPARE(opened->Picture1->geometry(), QRect(19, 55, 637 - 19 - 20, 432 - 55 - 15));
        QCOMPARE(opened->Picture1->palette().color(QPalette::Window), PanelColour);
        QCOMPARE(opened->Frame1->palette().color(QPalette::Window), PanelColour);
        QCOMPARE(opened->Command1->text(), QStringLiteral("上一题"));
        QCOMPARE(opened->Command2->text(), QStringLiteral("下一题"));
        QCOMPARE(opened->Command3->text(), QStringLiteral("结束"));
        QCOMPARE(opened->Command3->palette().color(QPalette::Button), ButtonFaceColour);
        QCOMPARE(opened->Frame1->Caption(), QStringLiteral("错题答案"));
        QCOMPARE(opened->Label1->text(), QStringLiteral("错    题    回    顾"));
    }
};

QTEST_MAIN(TestReviewWindow)
#include "tst_review_window.moc"
