// SPDX-License-Identifier: MIT
// The question bank the program ships with: its readable source (data/bank) against the
// database and the pictures the build made from it (KESTARO_SUPPLIED_DIR: the build's own
// copy, apart from the program folder, whose bank and pictures are the user's).
#include "bankbuilder.h"
#include "controls/base/pictures.h"
#include "core/appfolder.h"
#include "core/papergen.h"
#include "core/xortext.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Checks the shipped question bank in three stages: the readable source loaded from data/bank, the
// database the build made from it, and papers drawn from that database. initTestCase loads the
// source into m_bank, takes the supplied folder from KESTARO_SUPPLIED_DIR and counts questions per
// chapter into m_chapterSize, which the count tests compare against. The source checks gather
// every problem into one list and fail once with all of them. The database tests open the built
// file read-only through withDatabase. The paper test first copies it to a temporary folder,
// because drawing a paper writes to it, and points the app folder there with SetAppFolder;
// cleanupTestCase clears that folder again.
const QString kChoice = QStringLiteral("选择题");
const QString kJudge = QStringLiteral("判断题");

// Runs fn with an open connection to the database file at path.
template <typename Fn> void withDatabase(const QString &path, Fn fn)
{
    // One fixed connection name, so a call expects no earlier connection of that name to be left
    // open.
    const QString name = QStringLiteral("tst_bank_supplied");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(db.open(), qPrintable(path));
        fn(db);
        db.close();
    }
    // Runs only after the block has closed, so no QSqlDatabase handle to the connection is still
    // alive when it is removed.
    QSqlDatabase::removeDatabase(name);
}
} // namespace

class TestBankSupplied : public QObject {
    Q_OBJECT
    BankSource m_bank;
    QString m_suppliedDir;
    // Filled once in initTestCase; a chapter with no questions is absent here and so reads as 0.
    QHash<QString, int> m_chapterSize; // numberid -> questions

    QString databasePath() const { return m_suppliedDir + "/1004c.dat"; }

private slots:
    void initTestCase()
    {
        const QString chapters = QFINDTESTDATA("../../data/bank/chapters.json");
        QVERIFY2(!chapters.isEmpty(), "data/bank not found beside the tests");
        QString error;
        QVERIFY2(LoadBankSource(QFileInfo(chapters).absolutePath(), &m_bank, &error), qPrintable(error));
        // If the variable is unset the folder is empty and databasePath() becomes "/1004c.dat",
        // which the check below then rejects as missing.
        m_suppliedDir = qEnvironmentVariable("KESTARO_SUPPLIED_DIR");
        QVERIFY2(QFileInfo::exists(databasePath()), "the built database is missing; build the project first");
        for (const BankQuestion &q : std::as_const(m_bank.questions))
            ++m_chapterSize[q.numberid];
    }

    void sourcePassesTheBuildersCheck() { QCOMPARE(ValidateBank(m_bank), QStringList()); }

    void bankIsLargeEnough()
    {
        const auto &qs = m_bank.questions;
        const auto judges = std::count_if(qs.begin(), qs.end(), [](const BankQuestion &q) { return q.testtype == kJudge; });
        const auto pictures = std::count_if(qs.begin(), qs.end(), [](const BankQuestion &q) { return !q.picture.isEmpty(); });
        QVERIFY2(qs.size() >= 400, qPrintable(QString::number(qs.size())));
        // Integer form of "at least 40% are true/false": 400 questions need at least 160.
        QVERIFY2(judges * 10 >= qs.size() * 4, qPrintable(QStringLiteral("%1 of %2").arg(judges).arg(qs.size())));
        QVERIFY2(pictures >= 60, qPrintable(QString::number(pictures)));
        QVERIFY(m_bank.chapters.size() >= 5);
        for (const BankChapter &c : std::as_const(m_bank.chapters))
            QVERIFY2(m_chapterSize.value(c.numberid) > 0, qPrintable(c.numberid));
    }

    // Everything a reader of one question relies on; all problems are listed at once.
    void questionsAreWellFormed()
    {
        static const QRegularExpression number(QStringLiteral("^(\\d+)\\.\\d+\\.\\d+\\.\\d+$"));
        QStringList problems;
        QSet<QString> numbers, texts;
        for (const BankQuestion &q : std::as_const(m_bank.questions)) {
            const QString where = QStringLiteral("%1 (%2): ").arg(q.id).arg(q.testname);
            const QRegularExpressionMatch m = number.match(q.testname);
            if (!m.hasMatch() || m.captured(1).toInt() != q.numberid.toInt())
                problems << where + "number is not chapter.section.sub.item of its chapter";
            // Checked before inserting, so the first use of a number passes and each later use is
            // reported.
            if (numbers.contains(q.testname))
                problems << where + "number used twice";
            numbers.insert(q.testname);
            if (texts.contains(q.testcontent))
                problems << where + "text used twice";
            texts.insert(q.testcontent);
            const QStringList options{q.selecta, q.selectb, q.selectc, q.selectd};
            if (q.testtype == kChoice) {
                if (!QStringList{"A", "B", "C", "D"}.contains(q.sdtjdg))
                    problems << where + "answer " + q.sdtjdg;
                // Four non-empty options that collapse to a set of four, i.e. no two alike.
                if (options.contains(QString()) || QSet<QString>(options.begin(), options.end()).size() != 4)
                    problems << where + "needs four different options";
            } else if (q.testtype == kJudge) {
                if (q.sdtjdg != QStringLiteral("对") && q.sdtjdg != QStringLiteral("错"))
                    problems << where + "answer " + q.sdtjdg;
                // A true/false question must leave all four option fields empty.
                if (options != QStringList(4, QString()))
                    problems << where + "a true/false question has options";
            } else {
                problems << where + "type " + q.testtype;
            }
            if (!q.picture.isEmpty() && q.picture != q.testname + ".jpg")
                problems << where + "picture is not named after the question: " + q.picture;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void correctOptionIsSpreadOverTheLetters()
    {
        QHash<QString, int> letters;
        int choices = 0;
        for (const BankQuestion &q : std::as_const(m_bank.questions)) {
            if (q.testtype == kChoice) {
                ++letters[q.sdtjdg];
                ++choices;
            }
        }
        // Each letter must be right in at least a fifth of the choice questions: with 300, at
        // least 60 each.
        for (const QString &l : {"A", "B", "C", "D"})
            QVERIFY2(letters.value(l) * 5 >= choices, qPrintable(QStringLiteral("%1: %2 of %3").arg(l).arg(letters.value(l)).arg(choices)));
    }

    // vehicleClass indexes BankChapter::counts; total is how many questions a paper of that class
    // holds.
    void classCountsModelTheExam_data()
    {
        QTest::addColumn<int>("vehicleClass");
        QTest::addColumn<int>("total");
        QTest::newRow("C1 C2 C3 C4") << 0 << 100;
        QTest::newRow("A1 A3 B1") << 1 << 100;
        QTest::newRow("A2 B2") << 2 << 100;
        QTest::newRow("M") << 3 << 100;
        QTest::newRow("DEF") << 4 << 50;
        QTest::newRow("恢复驾驶资格") << 5 << 50;
    }
    // Every count stays below its chapter's size, so no two papers need be the same.
    void classCountsModelTheExam()
    {
        QFETCH(int, vehicleClass);
        QFETCH(int, total);
        int sum = 0;
        for (const BankChapter &c : std::as_const(m_bank.chapters)) {
            const int n = c.counts[vehicleClass];
            // Strictly below the chapter's size, never equal to it, so each draw leaves some
            // questions out.
            QVERIFY2(n >= 0 && n < m_chapterSize.value(c.numberid),
                     qPrintable(QStringLiteral("chapter %1 draws %2 of %3").arg(c.numberid).arg(n).arg(m_chapterSize.value(c.numberid))));
            sum += n;
        }
        QCOMPARE(sum, total);
    }

    void settingsRowIsUsable()
    {
        const BankSettings &s = m_bank.settings;
        QVERIFY(!s.school.trimmed().isEmpty());
        QVERIFY(!s.address.trimmed().isEmpty());
        // Ten keys, none repeated.
        QCOMPARE(QSet<int>(s.keys.begin(), s.keys.end()).size(), 10);
        for (int k : s.keys)
            QVERIFY2(k > 0 && k < 256, qPrintable(QString::number(k)));
    }

    // The database holds the source's questions, with option D scrambled so that it
    // restores to the readable text.
    void databaseHoldsTheSource()
    {
        // An id absent here yields a default BankQuestion, so that stored row then shows up as
        // differing from the source.
        QHash<int, BankQuestion> byId;
        for (const BankQuestion &q : std::as_const(m_bank.questions))
            byId.insert(q.id, q);
        QStringList problems;
        int rows = 0;
        withDatabase(databasePath(), [&](QSqlDatabase &db) {
            QSqlQuery q("select * from test", db);
            while (q.next()) {
                ++rows;
                const BankQuestion src = byId.value(q.value(0).toInt());
                const QString where = QStringLiteral("%1: ").arg(q.value(0).toInt());
                // Columns 1 to 7, 9 and 10 are compared in order with the source fields; column 0
                // is the id and column 8 is option D, checked on its own below.
                const QStringList stored{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                                         q.value(7).toString(), q.value(9).toString(), q.value(10).toString()};
                const QStringList expected{src.testid(), src.testname, src.testtype, src.testcontent, src.selecta,
                                           src.selectb, src.selectc, src.sdtjdg, src.picture};
                if (stored != expected)
                    problems << where + "differs from the source";
                const QString d = q.value(8).toString();
                // XorText with ScrambleKey must turn the stored D back into the source text.
                if (XorText(ScrambleKey, d) != src.selectd)
                    problems << where + "option D does not restore: " + XorText(ScrambleKey, d);
                // An empty D is exempt here, as true/false questions have no options.
                if (!src.selectd.isEmpty() && d == src.selectd)
                    problems << where + "option D is stored readable";
            }
            QSqlQuery s("select * from syssetup", db);
            QVERIFY(s.next());
            // The ten keys sit in columns 2 to 11 of the first syssetup row, in the source's
            // order.
            for (int i = 0; i < 10; ++i)
                QCOMPARE(s.value(i + 2).toInt(), m_bank.settings.keys[i]);
            QCOMPARE(s.value(QStringLiteral("驾校名称")).toString(), m_bank.settings.school);
        });
        // A failed check inside the lambda returns only from the lambda, so the failure is caught
        // here before comparing further.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rows, int(m_bank.questions.size()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Every picture exists in the image folder, loads, and fits the exam window's
    // picture box (225 x 225 pixels, shown unscaled).
    void picturesExistAndLoad()
    {
        SetAppFolder(m_suppliedDir);
        QStringList problems;
        for (const BankQuestion &q : std::as_const(m_bank.questions)) {
            if (q.picture.isEmpty())
                continue;
            // Besides loading, each picture must be 150 to 225 pixels wide and 100 to 225 high.
            const QPixmap pic = QuestionPicture(q.picture);
            if (pic.isNull())
                problems << q.picture + ": missing or unreadable in " + ImageFolder();
            else if (pic.width() > 225 || pic.height() > 225 || pic.width() < 150 || pic.height() < 100)
                problems << QStringLiteral("%1: %2 x %3").arg(q.picture).arg(pic.width()).arg(pic.height());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Same classes and paper sizes as classCountsModelTheExam.
    void everyClassDrawsItsPaper_data() { classCountsModelTheExam_data(); }
    void everyClassDrawsItsPaper()
    {
        QFETCH(int, vehicleClass);
        QFETCH(int, total);
        QTemporaryDir dir;
        // Works on a copy, so generating papers never alters the built database.
        QVERIFY(QFile::copy(databasePath(), dir.filePath("1004c.dat")));
        // Owner read and write, so the copy can be written even if the built file is read-only.
        QFile(dir.filePath("1004c.dat")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        SetAppFolder(dir.path());
        QString error;
        QVERIFY2(GenerateExamPaper(vehicleClass, &error), qPrintable(error));

        QHash<QString, int> perChapter;
        withDatabase(dir.filePath("1004c.dat"), [&](QSqlDatabase &db) {
            // Left join, so a paper entry naming no question gives a null test.testid, which the
            // check below reports.
            QSqlQuery q("select testciles.id, testciles.testid, test.testid from testciles "
                        "left join test on test.id = cast(testciles.testid as integer) order by testciles.id",
                        db);
            QSet<QString> ids;
            int position = 0;
            while (q.next()) {
                // Paper rows must be numbered 1, 2, 3 and so on without gaps.
                QCOMPARE(q.value(0).toInt(), ++position);
                ids.insert(q.value(1).toString());
                QVERIFY2(!q.value(2).isNull(), qPrintable(q.value(1).toString()));
                // The first two characters of the drawn question's testid are taken as its
                // chapter's numberid.
                ++perChapter[q.value(2).toString().left(2)];
            }
            QCOMPARE(position, total);
            // As many distinct question ids as rows: no question is drawn twice.
            QCOMPARE(int(ids.size()), total);
            // The 查询1 view must show the same number of rows as the paper.
            QSqlQuery view("select count(*) from 查询1", db);
            QVERIFY(view.next());
            QCOMPARE(view.value(0).toInt(), total);
        });
        if (QTest::currentTestFailed())
            return;
        for (const BankChapter &c : std::as_const(m_bank.chapters))
            QCOMPARE(perChapter.value(c.numberid), c.counts[vehicleClass]);
    }

    // Clears the app folder that the picture and paper tests pointed elsewhere.
    void cleanupTestCase() { SetAppFolder({}); }
};

QTEST_MAIN(TestBankSupplied)
#include "tst_bank_supplied.moc"
