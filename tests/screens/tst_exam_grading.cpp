// SPDX-License-Identifier: MIT
// The end of the exam: the countdown, grading with its score rule, the result panel and the
// ten hotkeys.
#include "screenfixture.h"

#include "lockedbank.h"

#include "core/datacursor.h"
#include "core/dberror.h"
#include "screens/frm_ks.h"
#include "screens/frm_ks_parts.h"
#include "screens/startup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {
// The supplied default hotkeys.
enum Vk { VkA = 65, VkB = 66, VkC = 67, VkD = 68, VkLeft = 37, VkRight = 39, VkS = 83, VkF12 = 123, VkW = 87, VkR = 82 };
} // namespace

// Each test gets a new fixture and window from init and loses both in cleanup, so no answer,
// hotkey table or review count carries from one test to the next.
class TestExamGrading : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fx;
    // A QPointer becomes null once the window is deleted, so tests can wait for the window to
    // close itself, and cleanup's delete is then a no-op on null.
    QPointer<frm_ks> m_w;
    // Counts calls to the review opener installed in init, standing in for a real review window.
    int m_reviews = 0;

    // Writes a paper of the first `size` standard questions and sets the class code, minutes and
    // hotkey table before constructing the window, so the window is created with these values;
    // returns nullptr if the paper could not be written.
    frm_ks *open(const QString &code = QStringLiteral("C1 C2 C3 C4"), int size = 50, int minutes = 45)
    {
        if (!m_fx->setPaperOfFirst(size))
            return nullptr;
        ExamClassCode = code;
        ExamMinutes = minutes;
        // Ten Windows key codes, one per slot, in the order of the Vk enum: the four answers,
        // previous (←), next (→), start, hand-in (F12), unanswered (W) and review (R).
        HotKeys = {VkA, VkB, VkC, VkD, VkLeft, VkRight, VkS, VkF12, VkW, VkR};
        m_w = new frm_ks;
        return m_w;
    }

    // Takes the number before the first "。" of the question text, e.g. "2。第2道题的题干" gives 2.
    static int shownQuestion(frm_ks *w) { return w->questionText().section(QStringLiteral("。"), 0, 0).toInt(); }
    // A paper counts as graded once the result panel Picture2 is visible.
    static bool graded(frm_ks *w) { return !w->Picture2->isHidden(); }

    // Answers question 1..size, `correct` of them right and the rest wrong.
    static void answer(frm_ks *w, int size, int correct)
    {
        // Every answer moves the cursor one question on, so answering 1..size in turn never needs
        // a separate step; e.g. answer(w, 3, 3) leaves questions 1 to 3 right and the screen on
        // question 4.
        for (int n = 1; n <= size; ++n)
            w->RecordAnswer(n <= correct ? ScreenFixture::rightButton(n) : ScreenFixture::wrongButton(n));
    }

private slots:
    // The review opener only counts, so the review key and button can be tested without opening a
    // window.
    void init()
    {
        m_fx = std::make_unique<ScreenFixture>();
        QVERIFY(m_fx->setUp());
        m_reviews = 0;
        frm_ks::SetReviewOpener([this](QWidget *) { ++m_reviews; });
    }

    // The opener is cleared before the window is deleted so no test's lambda, which captures this
    // test object, outlives it.
    void cleanup()
    {
        frm_ks::SetReviewOpener({});
        delete m_w;
        m_fx.reset();
    }

    // A 45-minute exam starts at 45:00; one tick gives 44:59 and 50 more give 44:09, so each tick
    // is one second and both labels are zero-padded to two digits.
    void firstTick()
    {
        frm_ks *w = open();
        w->TickCountdown();
        QCOMPARE(w->Label4[0]->text(), QStringLiteral("44"));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("59"));
        for (int i = 0; i < 50; ++i)
            w->TickCountdown();
        QCOMPARE(w->Label4[0]->text(), QStringLiteral("44"));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("09"));
        QVERIFY(w->Timer1->isActive());
    }

    // The countdown reaching 00:00 grades exactly as handing in does, and stays there.
    void countdownToZeroGrades_data()
    {
        // Each ticks value is minutes × 60: 45 × 60 = 2700 and 30 × 60 = 1800.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ticks");
        QTest::newRow("45 minutes") << QStringLiteral("C1 C2 C3 C4") << 45 << 2700;
        QTest::newRow("30 minutes") << QStringLiteral("恢复驾驶资格") << 30 << 1800;
    }
    void countdownToZeroGrades()
    {
        QFETCH(QString, code);
        QFETCH(int, minutes);
        QFETCH(int, ticks);
        frm_ks *w = open(code, 50, minutes);
        answer(w, 3, 3);
        // ticks − 1 ticks leave 00:01 with the exam still open; the final tick is the one that
        // must grade.
        for (int i = 1; i < ticks; ++i)
            w->TickCountdown();
        QCOMPARE(w->Label4[0]->text(), QStringLiteral("00"));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("01"));
        QVERIFY(!graded(w));
        w->TickCountdown();
        QVERIFY(graded(w));
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->Frame11->isEnabled());
        QCOMPARE(w->Label4[0]->text(), QStringLiteral("00"));
        QCOMPARE(w->Label4[1]->text(), QStringLiteral("00"));
        // Three right answers score 3分 under the plain rule and 6分 for the restore class, whose
        // score is doubled.
        QCOMPARE(w->Label2->text(), code == QStringLiteral("恢复驾驶资格") ? QStringLiteral("6分") : QStringLiteral("3分"));
    }

    // The plain rule gives one point per right answer out of 100; the DEF and restore classes take
    // 50 questions at two points each; 90 points pass in both, so 45 × 2 = 90 passes and 44 × 2 =
    // 88 fails, while A2 B2 and the spaced "D E F" score 45 and fail.
    void score_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("pass");
        QTest::newRow("C1 90 of 100") << QStringLiteral("C1 C2 C3 C4") << 100 << 90 << QStringLiteral("90分") << true;
        QTest::newRow("C1 89 of 100") << QStringLiteral("C1 C2 C3 C4") << 100 << 89 << QStringLiteral("89分") << false;
        QTest::newRow("C1 all right") << QStringLiteral("C1 C2 C3 C4") << 100 << 100 << QStringLiteral("100分") << true;
        QTest::newRow("DEF 45 doubled") << QStringLiteral("DEF") << 50 << 45 << QStringLiteral("90分") << true;
        QTest::newRow("DEF 44 doubled") << QStringLiteral("DEF") << 50 << 44 << QStringLiteral("88分") << false;
        QTest::newRow("restore 45 doubled") << QStringLiteral("恢复驾驶资格") << 50 << 45 << QStringLiteral("90分") << true;
        QTest::newRow("restore 44 doubled") << QStringLiteral("恢复驾驶资格") << 50 << 44 << QStringLiteral("88分") << false;
        QTest::newRow("A2 B2 not doubled") << QStringLiteral("A2 B2") << 50 << 45 << QStringLiteral("45分") << false;
        QTest::newRow("D E F spelt as caption") << QStringLiteral("D E F") << 50 << 45 << QStringLiteral("45分") << false;
    }
    void score()
    {
        QFETCH(QString, code);
        QFETCH(int, size);
        QFETCH(int, correct);
        QFETCH(QString, score);
        QFETCH(bool, pass);
        frm_ks *w = open(code, size);
        // Answers are written straight to the paper rather than through RecordAnswer, so a
        // 100-question paper needs no screen walk; right answers use the standard code, wrong ones
        // the code of the wrong button.
        QStringList answers;
        for (int n = 1; n <= size; ++n)
            answers << (n <= correct ? ScreenFixture::standardAnswer(n)
                                     : ExamWindow::AnswerCode(ScreenFixture::wrongButton(n)));
        QVERIFY(m_fx->setAnswers(answers));
        // The count the grading relies on is in the paper itself.
        QCOMPARE(m_fx->column(QStringLiteral("select count(*) from testciles join test on test.id = testciles.testid "
                                             "where select_key = sdtjdg")).value(0).toInt(),
                 correct);
        // Argument 2 to NavigateOrSubmit hands in; 0 and 1 step back and forward in the other
        // tests.
        w->NavigateOrSubmit(2);
        QVERIFY(graded(w));
        QCOMPARE(w->Label2->text(), score);
        QCOMPARE(w->Label3->text(), pass ? ExamWindow::PassText : ExamWindow::FailText);
        // The result picture is the pass picture Image5[0] or the fail picture Image5[1]; equal
        // cache keys show the same pixmap was assigned.
        QCOMPARE(w->Image4->Picture().cacheKey(), w->Image5[pass ? 0 : 1]->Picture().cacheKey());
        QVERIFY(!w->Image4->Picture().isNull());
    }

    // Handing in with every answer empty still grades: 0分, fail, and no message box.
    void handedInWithoutAnswers()
    {
        frm_ks *w = open();
        w->NavigateOrSubmit(2);
        QCOMPARE(w->Label2->text(), QStringLiteral("0分"));
        QCOMPARE(w->Label3->text(), ExamWindow::FailText);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // No score is shown that was not counted; the exam is not over then, and says so.
    void gradingFailureIsReported()
    {
        // Dropping the view 查询1 makes the count fail; the window then shows one critical message
        // asking for a new hand-in, and the timer and answer frame stay live.
        frm_ks *w = open();
        answer(w, 5, 5);
        QVERIFY(m_fx->exec({QStringLiteral("drop view 查询1")}));
        w->NavigateOrSubmit(2);
        QVERIFY(!graded(w));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("未能评分")));
        QVERIFY(MessageBox::shown().first().text.contains(QStringLiteral("重新交卷")));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Critical);
        QVERIFY(w->Timer1->isActive());
        QVERIFY(w->Frame11->isEnabled());
    }

    // Another program holds the bank's lock as the paper is handed in: the user is told,
    // with the normal pointer, and the exam goes on; once the lock is gone, handing in
    // again by the button, the hotkey or the end of time grades it. A hand-in at the end
    // of time leaves the countdown at 00:00.
    void handedInAgainAfterALockedBank_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("again");
        QTest::newRow("button, then button") << "button" << "button";
        QTest::newRow("hotkey, then hotkey") << "hotkey" << "hotkey";
        QTest::newRow("button, then the end of time") << "button" << "time";
        QTest::newRow("end of time, then button") << "time" << "button";
        QTest::newRow("end of time, then hotkey") << "time" << "hotkey";
    }
    // The 200 ms busy timeout keeps the locked-bank wait short; the scope guard puts it back to 0
    // even when a QVERIFY returns early.
    void handedInAgainAfterALockedBank()
    {
        QFETCH(QString, first);
        QFETCH(QString, again);
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        frm_ks *w = open();
        w->show();
        answer(w, 3, 3);
        // Hands in one of three ways: the hand-in button Command4[2], an F12 release on the grid,
        // or ticking until the timer stops, at most 2700 ticks for the 45 minutes.
        const auto handIn = [w](const QString &how) {
            if (how == QLatin1String("button")) {
                QTest::mouseClick(w->Command4[2], Qt::LeftButton);
            } else if (how == QLatin1String("hotkey")) {
                QTest::keyRelease(w->MSHFlexGrid1, Qt::Key_F12);
            } else {
                for (int tick = 0; tick < 2700 && w->Timer1->isActive(); ++tick)
                    w->TickCountdown();
            }
        };
        // 2699 ticks leave 00:01, so a "time" first hand-in is the single last tick, made while
        // the lock is held.
        if (first == QLatin1String("time")) {
            for (int tick = 1; tick < 2700; ++tick)
                w->TickCountdown();
        }
        // Read before the lock so a failed hand-in by button or hotkey can be shown to leave the
        // countdown untouched.
        const QString countdown = w->Label4[0]->text() + w->Label4[1]->text();
        {
            // The exclusive transaction of another connection exists only for this block; leaving
            // it releases the lock before the second hand-in.
            OtherProgramTransaction lock(m_fx->databasePath(), QStringLiteral("exclusive"));
            QVERIFY(lock.held());
            handIn(first);
        }
        QVERIFY(!graded(w));
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown &told = MessageBox::shown().first();
        QVERIFY2(told.text.contains(QStringLiteral("重新交卷")), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("另一个程序")), qPrintable(told.text));
        QVERIFY(!told.busyCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(w->Frame11->isEnabled());
        // If the first hand-in was the end of time, the timer has stopped at 00:00 and the message
        // says time is up; otherwise the timer keeps running and the message has no such phrase.
        const bool timeUp = first == QLatin1String("time");
        QCOMPARE(w->Timer1->isActive(), !timeUp);
        QCOMPARE(w->Label4[0]->text() + w->Label4[1]->text(), timeUp ? QStringLiteral("0000") : countdown);
        QCOMPARE(told.text.contains(QStringLiteral("时间已到")), timeUp);

        // Without the lock the second hand-in grades the three right answers as 3分 and shows no
        // further message.
        handIn(again);
        QVERIFY(graded(w));
        QCOMPARE(w->Label2->text(), QStringLiteral("3分"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(!w->Frame11->isEnabled());
        // The countdown ends at 0000 if either hand-in came from the end of time; otherwise it is
        // still the value read before the lock.
        QCOMPARE(w->Label4[0]->text() + w->Label4[1]->text(),
                 again == QLatin1String("time") || timeUp ? QStringLiteral("0000") : countdown);
    }

    // A restore or a sync tool puts another bank in place while the exam runs (one where a
    // second copy of the program has taken a paper of its own), or moves the bank away:
    // answering and handing in say that the program must be restarted, store nothing, grade
    // and show no other paper, and leave the exam open as after a failed grading. With the
    // bank put back, the same exam is graded.
    void bankReplacedDuringTheExam_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another bank renamed into place") << "rename";
        QTest::newRow("bank moved away") << "move";
        QTest::newRow("a link to another bank in its place") << "link";
    }
    // The single-instance hold is taken for the test and released by the guard on every way out.
    void bankReplacedDuringTheExam()
    {
        QFETCH(QString, change);
        QVERIFY(CheckSingleInstance());
        const auto release = qScopeGuard([] { ReleaseSingleInstance(); });
        frm_ks *w = open();
        w->show();
        answer(w, 10, 10);
        const QString bank = m_fx->databasePath();
        const QByteArray b = QFile::encodeName(bank);
        const QString kept = bank + QStringLiteral(".kept");
        const QString other = bank + QStringLiteral(".other");
        // The copy at .other has every answer cleared, so grading it would give a different score
        // from the exam's own paper.
        QVERIFY(QFile::copy(bank, other));
        {
            // The named connection is opened and closed inside this block so no QSqlDatabase
            // handle is alive when removeDatabase runs.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("second-copy"));
            db.setDatabaseName(other);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("update testciles set select_key = ''")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("second-copy"));
        // The hard link .kept keeps the original bank's data on disk under a second name while the
        // bank's own name is replaced or removed.
        QCOMPARE(::link(b.constData(), QFile::encodeName(kept).constData()), 0);
        // rename swaps the cleared copy in under the bank's name in one step; move only removes
        // the name; link removes it and puts a symbolic link to .other there.
        if (change == QLatin1String("rename")) {
            QVERIFY(QFile::copy(other, bank + QStringLiteral(".new")));
            QCOMPARE(::rename(QFile::encodeName(bank + QStringLiteral(".new")).constData(), b.constData()), 0);
        } else {
            QCOMPARE(::unlink(b.constData()), 0);
            if (change == QLatin1String("link"))
                QCOMPARE(::symlink(QFile::encodeName(other).constData(), b.constData()), 0);
        }
        // Digests of all three files, taken before the window acts, show afterwards that nothing
        // was written to any of them.
        const QByteArray keptBefore = ScreenFixture::fileDigest(kept);
        const QByteArray atNameBefore = ScreenFixture::fileDigest(bank);
        const QByteArray otherBefore = ScreenFixture::fileDigest(other);
        const QString countdown = w->Label4[0]->text() + w->Label4[1]->text();
        const QString scoreBefore = w->Label2->text();

        // Ten answers have moved the screen to question 11, the one this answer is for.
        QCOMPARE(shownQuestion(w), 11);
        // The answer and the hand-in each give one message saying the program must be restarted,
        // so two in all, with no score, the exam still running and the review opener never called.
        w->RecordAnswer(ScreenFixture::rightButton(11));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().last().text.contains(BankReplacedText), qPrintable(MessageBox::shown().last().text));
        QTest::mouseClick(w->Command4[2], Qt::LeftButton);
        QVERIFY(!graded(w));
        QCOMPARE(MessageBox::shown().size(), 2);
        const MessageBox::Shown &told = MessageBox::shown().last();
        QVERIFY2(told.text.contains(BankReplacedText), qPrintable(told.text));
        QCOMPARE(w->Label2->text(), scoreBefore); // no score was set
        QCOMPARE(told.icon, QMessageBox::Critical);
        QVERIFY(w->Frame11->isEnabled());
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Label4[0]->text() + w->Label4[1]->text(), countdown);
        QCOMPARE(m_reviews, 0);
        QCOMPARE(ScreenFixture::fileDigest(kept), keptBefore);
        QCOMPARE(ScreenFixture::fileDigest(bank), atNameBefore);
        QCOMPARE(ScreenFixture::fileDigest(other), otherBefore);

        // Renaming .kept back restores the original file under the bank's name; the hand-in then
        // counts its ten right answers as 10分 and adds no message.
        QCOMPARE(::rename(QFile::encodeName(kept).constData(), b.constData()), 0);
        QTest::mouseClick(w->Command4[2], Qt::LeftButton);
        QVERIFY(graded(w));
        QCOMPARE(w->Label2->text(), QStringLiteral("10分"));
        QCOMPARE(MessageBox::shown().size(), 2);
    }

    // On a true/false question A stores 对 and B stores 错, while C, D and the start key do nothing;
    // 90 is a key in no slot.
    void answerHotKeys_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored"); // empty: nothing happens
        QTest::newRow("A on multiple choice") << 1 << int(VkA) << QStringLiteral("A");
        QTest::newRow("B on multiple choice") << 1 << int(VkB) << QStringLiteral("B");
        QTest::newRow("C on multiple choice") << 1 << int(VkC) << QStringLiteral("C");
        QTest::newRow("D on multiple choice") << 1 << int(VkD) << QStringLiteral("D");
        QTest::newRow("A on true/false") << 2 << int(VkA) << QStringLiteral("对");
        QTest::newRow("B on true/false") << 2 << int(VkB) << QStringLiteral("错");
        QTest::newRow("C on true/false") << 2 << int(VkC) << QString();
        QTest::newRow("D on true/false") << 2 << int(VkD) << QString();
        QTest::newRow("start key") << 2 << int(VkS) << QString();
        QTest::newRow("key in no slot") << 1 << 90 << QString();
    }
    void answerHotKeys()
    {
        QFETCH(int, question);
        QFETCH(int, key);
        QFETCH(QString, stored);
        frm_ks *w = open();
        // The next hotkey moves from question 1, a multiple choice question, to question 2, a
        // true/false one.
        if (question == 2)
            w->HandleExamHotKey(VkRight);
        QCOMPARE(shownQuestion(w), question);
        w->HandleExamHotKey(key);
        QCOMPARE(m_fx->storedAnswers().value(question - 1), stored);
        // Every stored answer also moves the screen one question on; a key that stores nothing
        // leaves it.
        QCOMPARE(shownQuestion(w), stored.isEmpty() ? question : question + 1);
        QVERIFY(!graded(w));
    }

    // ← from question 1 moves the cursor before the first row while the screen keeps question 1; →
    // from there goes back to row 1, so question 1 is shown again rather than question 2.
    void stepHotKeys()
    {
        frm_ks *w = open();
        w->HandleExamHotKey(VkRight);
        w->HandleExamHotKey(VkRight);
        QCOMPARE(shownQuestion(w), 3);
        w->HandleExamHotKey(VkLeft);
        QCOMPARE(shownQuestion(w), 2);
        w->HandleExamHotKey(VkLeft);
        w->HandleExamHotKey(VkLeft); // before the first row: the screen stays
        QVERIFY(w->Adodc1->isBOF());
        QCOMPARE(shownQuestion(w), 1);
        w->HandleExamHotKey(VkRight);
        QCOMPARE(shownQuestion(w), 1);
    }

    // The lowest slot holding a key decides; no later slot is tried.
    void slotConflicts_data()
    {
        QTest::addColumn<int>("slot");      // gets the key of...
        QTest::addColumn<int>("sameAsSlot"); // ...this slot
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("expectedQuestion");
        QTest::addColumn<bool>("expectGraded");
        QTest::newRow("start and hand-in: nothing") << int(HotKeyStart) << int(HotKeySubmit) << 1 << 1 << false;
        QTest::newRow("C and previous on true/false: nothing") << int(HotKeyC) << int(HotKeyPrevious) << 2 << 2 << false;
        QTest::newRow("next and hand-in: next") << int(HotKeyNext) << int(HotKeySubmit) << 1 << 2 << false;
        QTest::newRow("hand-in and review: hand in") << int(HotKeySubmit) << int(HotKeyReview) << 1 << 1 << true;
    }
    void slotConflicts()
    {
        QFETCH(int, slot);
        QFETCH(int, sameAsSlot);
        QFETCH(int, question);
        QFETCH(int, expectedQuestion);
        QFETCH(bool, expectGraded);
        frm_ks *w = open();
        if (question == 2)
            w->NavigateOrSubmit(1);
        // After this copy two slots hold the same key, and pressing it must act for only one of
        // them.
        HotKeys[std::size_t(slot)] = HotKeys[std::size_t(sameAsSlot)];
        w->HandleExamHotKey(HotKeys[std::size_t(sameAsSlot)]);
        QCOMPARE(shownQuestion(w), expectedQuestion);
        QCOMPARE(graded(w), expectGraded);
        // No row stores an answer, whichever slot wins.
        QVERIFY(m_fx->storedAnswers().join(QString()).isEmpty());
    }

    // The first F12 grades and leaves the window open; F12 again after grading closes it, and
    // QTRY_VERIFY waits until the QPointer shows it deleted.
    void handInKeyTwice()
    {
        frm_ks *w = open();
        w->show();
        w->HandleExamHotKey(VkF12);
        QVERIFY(graded(w));
        QVERIFY(w->isVisible());
        w->HandleExamHotKey(VkF12);
        QTRY_VERIFY(m_w.isNull());
    }

    // The review key does nothing until the paper is graded; afterwards each press calls the
    // opener, the review button Command2[2] is hidden and the window stays open.
    void reviewKey()
    {
        frm_ks *w = open();
        w->HandleExamHotKey(VkR); // nothing before grading
        QCOMPARE(m_reviews, 0);
        w->HandleExamHotKey(VkF12);
        w->HandleExamHotKey(VkR);
        QCOMPARE(m_reviews, 1);
        QVERIFY(w->Command2[2]->isHidden());
        // Also after the button has gone.
        w->HandleExamHotKey(VkR);
        QCOMPARE(m_reviews, 2);
        QVERIFY(!m_w.isNull());
    }

    // With no opener installed, clicking the review button changes nothing: the button stays and
    // so does the window.
    void reviewWithoutReviewWindowDoesNothing()
    {
        frm_ks::SetReviewOpener({});
        frm_ks *w = open();
        w->NavigateOrSubmit(2);
        QTest::mouseClick(w->Command2[2], Qt::LeftButton);
        QVERIFY(!w->Command2[2]->isHidden());
        QVERIFY(!m_w.isNull());
    }

    // After grading only the hand-in and review keys act; a grid cell still shows its
    // question behind the result panel.
    void afterGradingAnswerAndStepKeysDoNothing()
    {
        // Graded after answering question 1, so the screen shows question 2; answer, step,
        // unanswered and start keys leave it there and store nothing.
        frm_ks *w = open();
        w->RecordAnswer(0);
        w->NavigateOrSubmit(2);
        for (int key : {int(VkA), int(VkB), int(VkLeft), int(VkRight), int(VkW), int(VkS)})
            w->HandleExamHotKey(key);
        QCOMPARE(shownQuestion(w), 2);
        QCOMPARE(m_fx->storedAnswers().value(1), QString());
        QVERIFY(!w->Command4[1]->isEnabled()); // in the disabled frame
        QTest::mouseClick(w->Command4[1], Qt::LeftButton);
        QCOMPARE(shownQuestion(w), 2);
        // Row 0, column 9 is question 0 × 20 + 9 + 1 = 10, since the grid holds 20 questions a
        // row.
        w->MSHFlexGrid1->setCurrentCell(0, 9);
        QCOMPARE(shownQuestion(w), 10);
        QVERIFY(graded(w));
    }

    // On a five-question paper, questions 1, 2 and 4 are answered and question 3 skipped, so W
    // goes to 3; once 3 is answered too, W goes to 5, the only question still unanswered.
    void unansweredKey()
    {
        frm_ks *w = open(QStringLiteral("C1 C2 C3 C4"), 5);
        w->RecordAnswer(0);
        w->RecordAnswer(4);
        w->HandleExamHotKey(VkRight);
        w->RecordAnswer(5); // question 4
        w->HandleExamHotKey(VkW);
        QCOMPARE(shownQuestion(w), 3);
        w->RecordAnswer(1);
        w->HandleExamHotKey(VkW);
        QCOMPARE(shownQuestion(w), 5);
        w->RecordAnswer(2);
        // Everything answered: the cursor goes past the end and the screen stays.
        w->NavigateOrSubmit(0);
        w->HandleExamHotKey(VkW);
        QVERIFY(w->Adodc1->isEOF());
        QCOMPARE(shownQuestion(w), 5);
        // An answer now is for the question on the screen.
        w->HandleExamHotKey(VkA);
        QCOMPARE(m_fx->storedAnswers().value(4), QStringLiteral("A"));
        QVERIFY(w->Adodc1->isEOF());
    }

    // Released keys reach the hotkeys whichever control has the focus, once each, as
    // Windows key codes, with or without modifiers.
    void releasedKeysReachTheHotKeys_data()
    {
        // Modifiers do not change a key's code, so Shift+B and Ctrl+D still answer B and D; slot A
        // is set to 97, keypad 1, which the top-row 1 key does not match.
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("stored");
        QTest::newRow("B") << int(Qt::Key_B) << int(Qt::NoModifier) << QStringLiteral("B");
        QTest::newRow("Shift+B") << int(Qt::Key_B) << int(Qt::ShiftModifier) << QStringLiteral("B");
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << QStringLiteral("D");
        QTest::newRow("keypad 1 as A") << int(Qt::Key_1) << int(Qt::KeypadModifier) << QStringLiteral("A");
        QTest::newRow("top-row 1 is not keypad 1") << int(Qt::Key_1) << int(Qt::NoModifier) << QString();
    }
    void releasedKeysReachTheHotKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, stored);
        frm_ks *w = open();
        HotKeys[HotKeyA] = 97; // numeric keypad 1
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The release goes first to the question text, then to the grid; once one answer is stored
        // the loop stops, since the screen has already moved on.
        for (QWidget *target : {static_cast<QWidget *>(w->Text3), static_cast<QWidget *>(w->MSHFlexGrid1)}) {
            target->setFocus();
            const int before = shownQuestion(w);
            QTest::keyRelease(target, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(m_fx->storedAnswers().value(before - 1), stored);
            QCOMPARE(shownQuestion(w), stored.isEmpty() ? before : before + 1); // acted on once
            if (!stored.isEmpty())
                break;
        }
    }

    // Clicks on the score label, the result picture and the hidden button leave the window open; a
    // click near the lower-left corner of the panel Picture2 closes it.
    void resultPanelClicks()
    {
        frm_ks *w = open();
        w->show();
        w->NavigateOrSubmit(2);
        // The labels and pictures on the panel take their own clicks.
        QTest::mouseClick(w->Label2, Qt::LeftButton);
        QTest::mouseClick(w->Image4, Qt::LeftButton);
        QTest::mouseClick(w->Command2[1], Qt::LeftButton); // hidden, no action anyway
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->Picture2, Qt::LeftButton, {}, QPoint(4, w->Picture2->height() - 4));
        QTRY_VERIFY(m_w.isNull());
    }

    // The back-to-menu button Command2[0] on the result panel closes the window after grading.
    void backToMainMenuButton()
    {
        frm_ks *w = open();
        w->show();
        w->NavigateOrSubmit(2);
        QTest::mouseClick(w->Command2[0], Qt::LeftButton);
        QTRY_VERIFY(m_w.isNull());
    }
};

QTEST_MAIN(TestExamGrading)
#include "tst_exam_grading.moc"
