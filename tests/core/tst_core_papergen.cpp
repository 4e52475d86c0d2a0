// SPDX-License-Identifier: MIT
#include "corefixture.h"
#include "threadtimes.h"

#include "core/connection.h"
#include "core/execsql.h"
#include "core/papergen.h"
#include "core/recordset.h"
#include "fulldisk.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <optional>

namespace {
struct PaperRow {
    int position;
    int id;
    QString chapter;
};

QVector<PaperRow> readPaper()
{
    QVector<PaperRow> rows;
    auto rs = ExecSQL("select testciles.id, testciles.testid, test.testid, testciles.select_key "
                      "from testciles join test on test.id = cast(testciles.testid as integer) order by testciles.id");
    for (; rs && !rs->isEOF(); rs->MoveNext()) {
        // The first two characters as stored (the database's substr gives U+FFFF as U+FFFD).
        const QList<uint> testid = rs->value(2).toString().toUcs4();
        const QString chapter = QString::fromUcs4(reinterpret_cast<const char32_t *>(testid.data()), qMin(testid.size(), 2));
        rows.push_back({rs->value(0).toInt(), rs->value(1).toInt(), chapter});
        if (!rs->value(3).toString().isEmpty())
            qWarning() << "answer not empty";
    }
    return rows;
}
// A bank of chapters with the given codes and class 0 counts, and questions with the given
// testids (ids 1..). Built from the source's shape, then each question's testid set as
// given, so that any text can be one.
struct CodedBank {
    QStringList codes;
    QVector<int> counts; // class 0's, per chapter
    QVector<int> expected;
    QStringList testids;

    bool write(TempBank &to, const QString &encoding) const
    {
        BankSource source = makeBank({int(testids.size())}, {});
        source.chapters.clear();
        for (int c = 0; c < codes.size(); ++c) {
            BankChapter ch;
            ch.numberid = codes[c];
            ch.testname = QStringLiteral("第%1章").arg(c + 1);
            ch.counts = {counts[c], 0, 0, 0, 0, 0};
            source.chapters << ch;
        }
        if (!to.write(source, encoding))
            return false;
        for (int i = 0; i < testids.size(); ++i) {
            ExecSQL(QStringLiteral("update test set testid = ? where id = ?"), {testids[i], i + 1});
            if (LastExecSQLFailed())
                return false;
        }
        return true;
    }
};

QString fromUcs4(std::initializer_list<char32_t> characters)
{
    return QString::fromUcs4(characters.begin(), qsizetype(characters.size()));
}
} // namespace
Q_DECLARE_METATYPE(CodedBank)

class TestPaperGen : public QObject {
    Q_OBJECT
private slots:
    void positionsRunAcrossChapters()
    {
        TempBank bank;
        QVERIFY(bank.write(makeBank({5, 6}, {{2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}})));
        QVERIFY(GenerateExamPaper(0));
        const auto paper = readPaper();
        QCOMPARE(paper.size(), 5);
        QSet<int> ids;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(paper[i].position, i + 1);
            QCOMPARE(paper[i].chapter, i < 2 ? QStringLiteral("01") : QStringLiteral("02"));
            ids.insert(paper[i].id);
        }
        QCOMPARE(ids.size(), 5);
        // The paper is the one the exam reads through the stored query, in order.
        auto q = ExecSQL("select \"testciles.id\" from 查询1");
        QCOMPARE(q->RecordCount(), 5);
    }

    void countsPerClass_data()
    {
        QTest::addColumn<int>("vehicleClass");
        QTest::addColumn<int>("expected");
        // Class 0 draws 9 of 10; class 1 nothing; class 2 only from a chapter without
        // questions; class 3 more than the chapter has; class 4 a negative count.
        QTest::newRow("9 of 10") << 0 << 9;
        QTest::newRow("all zero") << 1 << 0;
        QTest::newRow("empty chapter") << 2 << 0;
        QTest::newRow("count above chapter size") << 3 << 10;
        QTest::newRow("negative") << 4 << 0;
    }
    void countsPerClass()
    {
        QFETCH(int, vehicleClass);
        QFETCH(int, expected);
        TempBank bank;
        QVERIFY(bank.write(makeBank({10, 0}, {{9, 0, 0, 15, -2, 0}, {0, 0, 4, 0, 0, 0}})));
        ExecSQL("insert into testciles(id,testid,select_key) values( 1,'1','A')"); // an old paper
        QVERIFY(GenerateExamPaper(vehicleClass));
        const auto paper = readPaper();
        QCOMPARE(paper.size(), expected);
        QSet<int> ids;
        for (const auto &r : paper) {
            QCOMPARE(r.chapter, QStringLiteral("01"));
            ids.insert(r.id);
        }
        QCOMPARE(ids.size(), expected);
        QCOMPARE(ExecSQL("select count(*) from testciles")->value(0).toInt(), expected);
    }

    // Each chapter, in order, gives the least of its questions, its count and the room the
    // grid (100) has left after the chapters before it: a chapter with fewer questions than
    // its count leaves its room to the chapters after it. Banks that fit in one lookup of
    // the generator and banks far larger than a paper alike.
    void paperFillsTheGridInChapterOrder_data()
    {
        QTest::addColumn<QVector<int>>("sizes");
        QTest::addColumn<QVector<int>>("counts");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("second chapter cut") << QVector<int>{80, 80} << QVector<int>{70, 70} << QVector<int>{70, 30};
        QTest::newRow("short first chapter") << QVector<int>{5, 100} << QVector<int>{60, 60} << QVector<int>{5, 60};
        QTest::newRow("short first, third cut")
            << QVector<int>{5, 100, 100} << QVector<int>{60, 60, 60} << QVector<int>{5, 60, 35};
        QTest::newRow("chapter past the grid")
            << QVector<int>{100, 100, 100} << QVector<int>{60, 60, 60} << QVector<int>{60, 40, 0};
        QTest::newRow("short first asks nearly all, small bank")
            << QVector<int>{5, 40} << QVector<int>{98, 10} << QVector<int>{5, 10};
        QTest::newRow("short first asks nearly all, large bank")
            << QVector<int>{5, 2000} << QVector<int>{98, 10} << QVector<int>{5, 10};
        QTest::newRow("short first asks nearly all, then two large")
            << QVector<int>{5, 1500, 1500} << QVector<int>{98, 10, 10} << QVector<int>{5, 10, 10};
        QTest::newRow("two short, the last takes the room")
            << QVector<int>{2, 3, 200} << QVector<int>{50, 50, 99} << QVector<int>{2, 3, 95};
        QTest::newRow("a chapter without questions")
            << QVector<int>{0, 30} << QVector<int>{90, 20} << QVector<int>{0, 20};
        QTest::newRow("count equal to the chapter") << QVector<int>{40, 60} << QVector<int>{40, 60} << QVector<int>{40, 60};
        QTest::newRow("one chapter asks more than the grid") << QVector<int>{300} << QVector<int>{120} << QVector<int>{100};
    }
    void paperFillsTheGridInChapterOrder()
    {
        QFETCH(QVector<int>, sizes);
        QFETCH(QVector<int>, counts);
        QFETCH(QVector<int>, expected);
        TempBank bank;
        QVector<std::array<int, 6>> perClass;
        for (const int count : counts)
            perClass << std::array<int, 6>{count, 0, 0, 0, 0, 0};
        QVERIFY(bank.write(makeBank(sizes, perClass)));
        // Not by chance: every draw gives the same numbers.
        for (int draw = 0; draw < 5; ++draw) {
            QVERIFY(GenerateExamPaper(0));
            const auto paper = readPaper();
            QVector<int> perChapter(sizes.size(), 0);
            QSet<int> ids;
            for (int i = 0; i < paper.size(); ++i) {
                QCOMPARE(paper[i].position, i + 1);
                const int chapter = paper[i].chapter.toInt() - 1;
                // Chapters follow one another: none comes back after the next has begun.
                for (int later = chapter + 1; later < sizes.size(); ++later)
                    QCOMPARE(perChapter[later], 0);
                ++perChapter[chapter];
                ids.insert(paper[i].id);
            }
            QCOMPARE(perChapter, expected);
            QCOMPARE(ids.size(), paper.size());
        }
    }

    void secondLaunchReplacesTheFirst()
    {
        TempBank bank;
        QVERIFY(bank.write(makeBank({30}, {{10, 0, 0, 0, 0, 0}})));
        QVERIFY(GenerateExamPaper(0));
        ExecSQL("update testciles set select_key='A'");
        const auto first = readPaper();
        QVERIFY(GenerateExamPaper(0));
        const auto second = readPaper();
        QCOMPARE(second.size(), 10);
        QCOMPARE(ExecSQL("select count(*) from testciles where select_key<>''")->value(0).toInt(), 0);
        // Two independent draws of 10 from 30 agree in order only by a very rare chance.
        QVector<int> a, b;
        for (int i = 0; i < 10; ++i) {
            a << first[i].id;
            b << second[i].id;
        }
        QVERIFY(a != b);
    }

    // Every question, every pair of questions and every order of the first two places is
    // equally likely: a draw whose single questions are each as likely as the others but
    // whose papers are not a uniform choice (neighbouring ids from a random start) fails.
    void drawsAreUniform()
    {
        // 3 of 6 drawn 1200 times: every id expected 600 times.
        TempBank bank;
        QVERIFY(bank.write(makeBank({6}, {{3, 0, 0, 0, 0, 0}})));
        QMap<int, int> seen;
        QMap<int, int> firstPlace;
        QMap<QPair<int, int>, int> together; // the two ids, lower first
        QMap<QPair<int, int>, int> firstTwo; // the ids in places 1 and 2, in that order
        const int runs = 1200;
        for (int r = 0; r < runs; ++r) {
            QVERIFY(GenerateExamPaper(0));
            const auto paper = readPaper();
            QCOMPARE(paper.size(), 3);
            for (int i = 0; i < paper.size(); ++i) {
                ++seen[paper[i].id];
                for (int j = i + 1; j < paper.size(); ++j)
                    ++together[{qMin(paper[i].id, paper[j].id), qMax(paper[i].id, paper[j].id)}];
            }
            ++firstPlace[paper[0].id];
            ++firstTwo[{paper[0].id, paper[1].id}];
        }
        QCOMPARE(seen.size(), 6);
        for (int id = 1; id <= 6; ++id) {
            // Binomial(1200, 0.5): sd ~17; 600 +- 90 is over 5 sd.
            QVERIFY2(qAbs(seen[id] - 600) < 90, qPrintable(QString::number(seen[id])));
            // First place: 200 +- 65 (over 4.5 sd).
            QVERIFY2(qAbs(firstPlace[id] - 200) < 65, qPrintable(QString::number(firstPlace[id])));
        }
        for (int a = 1; a <= 6; ++a) {
            for (int b = 1; b <= 6; ++b) {
                if (a < b) {
                    // A pair is in 4 of the 20 choices: Binomial(1200, 0.2), 240 +- 85 (over
                    // 6 sd). Neighbours from a random start give 400, 200 or none.
                    const int n = together.value({a, b});
                    QVERIFY2(qAbs(n - 240) < 85, qPrintable(QStringLiteral("%1 and %2: %3").arg(a).arg(b).arg(n)));
                }
                if (a != b) {
                    // One of 30 orders: Binomial(1200, 1/30), 40; outside 9..79 has a chance
                    // below 1e-8. Neighbours from a random start give 200 or none.
                    const int n = firstTwo.value({a, b});
                    QVERIFY2(n > 8 && n < 80, qPrintable(QStringLiteral("%1 then %2: %3").arg(a).arg(b).arg(n)));
                }
            }
        }
    }

    // A chapter that holds a large share of the bank and one that holds a tiny share:
    // every question stays equally likely, and a count above a chapter's size takes it
    // whole.
    void drawsAreUniformInLargeAndSmallChapters()
    {
        TempBank bank;
        QVERIFY(bank.write(makeBank({200, 4, 3}, {{5, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}})));
        QMap<int, int> seen;
        const int runs = 400;
        for (int r = 0; r < runs; ++r) {
            QVERIFY(GenerateExamPaper(0));
            const auto paper = readPaper();
            QCOMPARE(paper.size(), 10);
            QSet<int> ids;
            for (int i = 0; i < paper.size(); ++i) {
                QCOMPARE(paper[i].chapter, i < 5 ? QStringLiteral("01") : i < 7 ? QStringLiteral("02") : QStringLiteral("03"));
                ids.insert(paper[i].id);
                ++seen[paper[i].id];
            }
            QCOMPARE(ids.size(), 10);
        }
        // The large chapter: 2000 draws over 200 questions, halves 1000 each (sd ~22).
        int firstHalf = 0;
        for (int id = 1; id <= 100; ++id)
            firstHalf += seen.value(id);
        QVERIFY2(qAbs(firstHalf - 1000) < 130, qPrintable(QString::number(firstHalf)));
        QVERIFY(seen.size() > 190 + 4 + 3);
        // The small chapter: 2 of 4, each question 200 times (sd 10).
        for (int id = 201; id <= 204; ++id)
            QVERIFY2(qAbs(seen.value(id) - 200) < 50, qPrintable(QStringLiteral("%1: %2").arg(id).arg(seen.value(id))));
        // The chapter of 3 with a count of 5: every question in every paper.
        for (int id = 205; id <= 207; ++id)
            QCOMPARE(seen.value(id), runs);
    }

    void refusedWritesAreReported()
    {
        // A database that refuses writes (as a read-only file does; permissions do not stop
        // a privileged user, so the refusal is made by a trigger here).
        TempBank bank;
        QVERIFY(bank.write(makeBank({5}, {{2, 0, 0, 0, 0, 0}})));
        QVERIFY(GenerateExamPaper(0));
        ExecSQL("create trigger no_delete before delete on testciles begin select raise(abort, 'read-only'); end");
        QString error;
        QVERIFY(!GenerateExamPaper(0, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("无法清除上一次的试卷")), qPrintable(error));
        QCOMPARE(readPaper().size(), 2); // the earlier paper is untouched

        ExecSQL("drop trigger no_delete");
        ExecSQL("create trigger no_insert before insert on testciles begin select raise(abort, 'read-only'); end");
        // A refused insert fails the whole paper: no paper with gaps, and the earlier one stays.
        error.clear();
        QVERIFY(!GenerateExamPaper(0, &error));
        QVERIFY2(error.contains(QStringLiteral("无法写入试卷")), qPrintable(error));
        QCOMPARE(readPaper().size(), 2);
    }

    // A paper the bank cannot take fails whole: the earlier paper stays, and the reason
    // names the cause. A bank made read-only while the program has it open (its header
    // says so: file modes would not stop a test run as root), and a disk that fills up
    // while the paper's rows go in.
    void paperTheBankCannotTakeLeavesTheOldOne_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only after opening") << false << QStringLiteral("只读");
        QTest::newRow("disk full during the inserts") << true << QStringLiteral("磁盘已满");
    }
    void paperTheBankCannotTakeLeavesTheOldOne()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, cause);
        TempBank bank;
        QVERIFY(bank.write(makeBank({150}, {{100, 0, 0, 0, 0, 0}})));
        auto held = Connection::open(GetConnectionString());
        QVERIFY(held);
        for (const char *s : SmallPagesStatements)
            QVERIFY2(held->exec(QString::fromLatin1(s), {}), s);
        for (const char *s : {"insert into testciles(id,testid,select_key) values(1,'7','A')",
                              "insert into testciles(id,testid,select_key) values(2,'9','')"})
            QVERIFY2(held->exec(QString::fromLatin1(s), {}), s);
        // Open as the main menu keeps its settings open.
        auto settings = Recordset::open(held, QStringLiteral("select * from syssetup"), {});
        QVERIFY(settings);
        std::optional<FullDisk> full;
        if (fullDisk) {
            full.emplace();
        } else {
            QFile f(bank.path());
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(18) && f.write("\x03", 1) == 1);
        }
        QString error;
        QVERIFY(!GenerateExamPaper(0, &error));
        if (fullDisk)
            QVERIFY2(FullDisk::opened() > 0, "the driver's SQLite is not the one the test reaches");
        QVERIFY2(error.contains(cause), qPrintable(error));
        full.reset();
        QStringList rows;
        for (auto rs = ExecSQL("select id, testid, select_key from testciles order by id"); rs && !rs->isEOF(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3").arg(rs->value(0).toInt()).arg(rs->value(1).toString(), rs->value(2).toString());
        QCOMPARE(rows, (QStringList{QStringLiteral("1 7 A"), QStringLiteral("2 9 ")}));
    }

    // A chapter's questions are those whose testid's first two characters equal its code,
    // for any code: one that is not two characters long draws nothing of other chapters.
    void chapterCodeSelectsExactlyItsQuestions_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<int>("expected");
        QTest::newRow("its own code") << QVariant(QStringLiteral("02")) << 3;
        QTest::newRow("empty") << QVariant(QString("")) << 0;
        QTest::newRow("no value") << QVariant() << 0;
        QTest::newRow("one character") << QVariant(QStringLiteral("0")) << 0;
        QTest::newRow("three characters") << QVariant(QStringLiteral("012")) << 0;
        QTest::newRow("wildcards") << QVariant(QStringLiteral("0*")) << 0;
        QTest::newRow("like wildcards") << QVariant(QStringLiteral("0_")) << 0;
    }
    void chapterCodeSelectsExactlyItsQuestions()
    {
        QFETCH(QVariant, code);
        QFETCH(int, expected);
        TempBank bank;
        QVERIFY(bank.write(makeBank({5, 4}, {{0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}})));
        // A question of chapter 01 whose testid also begins with "012".
        QVERIFY(!ExecSQL("update test set testid='0120001' where id=1") && !LastExecSQLFailed());
        // The chapter row without its constraints, so that it can hold no value at all.
        auto c = Connection::open(GetConnectionString());
        QVERIFY(c);
        for (const char *s : {"create table t as select * from testsetup", "drop table testsetup",
                              "alter table t rename to testsetup"})
            QVERIFY2(c->exec(QString::fromLatin1(s), {}), s);
        QSqlQuery set(c->db());
        QVERIFY(set.prepare("update testsetup set numberid=? where numberid='02'"));
        set.addBindValue(code);
        QVERIFY(set.exec());
        set = QSqlQuery();
        c.reset();
        QVERIFY(GenerateExamPaper(0));
        const auto paper = readPaper();
        QCOMPARE(paper.size(), expected);
        for (const auto &r : paper)
            QCOMPARE(r.chapter, QStringLiteral("02"));
    }

    // A chapter's questions are those whose testid's first two characters equal its code in
    // every text encoding the bank may store, each chapter all of its own and none of
    // another's: codes whose stored bytes end in 0xFF or are all 0xFF, characters stored in
    // four bytes or two units, testids shorter than two characters, testids equal to the
    // code, and the codes whose bytes follow a chapter's last possible testid.
    void chaptersAreFoundInEveryTextEncoding_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<CodedBank>("bank");
        QVector<QPair<const char *, CodedBank>> shapes;
        shapes.append({"digit codes", {{"01", "02", "03", "0", ""},
                                       {4, 2, 1, 1, 1},
                                       {4, 2, 1, 1, 1},
                                       {"0100001", "01", "0200001", "0199999", "0", "02", "0312345", "",
                                        "1", "04000", "00001", "0100002", "0/", "0:"}}});
        const QString ff(QChar(0xFFFF)), top = fromUcs4({0x10FFFF});
        const QStringList codes{QStringLiteral("0ÿ"),       QStringLiteral("0ǿ"),  QStringLiteral("0０"),
                                QStringLiteral("0\u0011"), QStringLiteral("0１"), fromUcs4({'0', 0x1F600}),
                                QStringLiteral("0\uE000"), QStringLiteral("第一"), top + top};
        shapes.append({"codes next to each other in their bytes",
                       {codes,
                        {3, 1, 2, 1, 1, 2, 1, 2, 2},
                        {3, 1, 2, 1, 1, 2, 1, 2, 2},
                        {codes[0] + "1", codes[0] + QStringLiteral("ÿ"), codes[0] + ff, codes[1] + "1", codes[2] + "1",
                         codes[2] + ff, codes[3] + "1", codes[4] + "1", codes[5] + "1", codes[5] + fromUcs4({0x1F600}),
                         codes[6] + "1", codes[7] + "00001", codes[7], codes[8], codes[8] + top,
                         // Of no chapter.
                         top, "0", QStringLiteral("0Ā1"), QStringLiteral("0\uD7FF1"), QStringLiteral("0\u00FE1")}}});
        // The code whose UTF-16 bytes are all 0xFF: no bytes lie above its questions. (A
        // UTF-8 bank gives this code back as two U+FFFD, and no UTF-8 bytes are 0xFF.)
        const CodedBank last{{ff + ff}, {3}, {3}, {ff + ff, ff + ff + "1", ff + ff + ff, ff, ff + QChar(0xFFFE) + "1"}};
        // The supplied bank's chapters and testids, with its class 0 counts.
        BankSource supplied;
        QString error;
        QVERIFY2(LoadBankSource(QFileInfo(QFINDTESTDATA("../../data/bank/chapters.json")).absolutePath(), &supplied,
                                &error),
                 qPrintable(error));
        CodedBank shape;
        int room = MaxPaperQuestions;
        for (const BankChapter &c : std::as_const(supplied.chapters)) {
            const auto size = std::count_if(supplied.questions.begin(), supplied.questions.end(),
                                            [&](const BankQuestion &q) { return q.numberid == c.numberid; });
            shape.codes << c.numberid;
            shape.counts << c.counts[0];
            shape.expected << int(std::min<qsizetype>({c.counts[0], size, room}));
            room -= shape.expected.back();
        }
        for (const BankQuestion &q : std::as_const(supplied.questions))
            shape.testids << q.testid();
        shapes.append({"the supplied bank", shape});
        for (const auto &[name, bank] : std::as_const(shapes))
            for (const char *encoding : {"UTF-8", "UTF-16le", "UTF-16be"})
                QTest::addRow("%s, %s", name, encoding) << QString::fromLatin1(encoding) << bank;
        for (const char *encoding : {"UTF-16le", "UTF-16be"})
            QTest::addRow("the last code, %s", encoding) << QString::fromLatin1(encoding) << last;
    }
    void chaptersAreFoundInEveryTextEncoding()
    {
        QFETCH(QString, encoding);
        QFETCH(CodedBank, bank);
        TempBank folder;
        QVERIFY(bank.write(folder, encoding));
        QCOMPARE(ExecSQL("pragma encoding")->value(0).toString(), encoding);
        for (int draw = 0; draw < 3; ++draw) {
            QVERIFY(GenerateExamPaper(0));
            const auto paper = readPaper();
            QVector<int> perChapter(bank.codes.size(), 0);
            QSet<int> ids;
            int chapter = 0;
            for (const auto &row : paper) {
                // In chapter order, each question of the chapter in that place.
                while (chapter < bank.codes.size() && row.chapter != bank.codes[chapter])
                    ++chapter;
                QVERIFY2(chapter < bank.codes.size(), qPrintable(QStringLiteral("%1: %2").arg(row.position).arg(row.chapter)));
                ++perChapter[chapter];
                ids.insert(row.id);
            }
            QCOMPARE(perChapter, bank.expected);
            QCOMPARE(ids.size(), paper.size());
        }
    }

    // Window events that arrive while the paper is drawn are handled before its
    // transaction: a write they make finds the database free, without waiting.
    void eventsDuringGenerationDoNotWaitOnTheDatabase()
    {
        TempBank bank;
        QVERIFY(bank.write(makeBank({10}, {{5, 0, 0, 0, 0, 0}})));
        bool wrote = false;
        qint64 took = -1;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                const OwnStopwatch t;
                ExecSQL("update syssetup set lngtime=50 where id=1");
                took = t.ownMs();
                wrote = !LastExecSQLFailed();
            },
            Qt::QueuedConnection);
        QVERIFY(GenerateExamPaper(0));
        QVERIFY(wrote);
        QVERIFY2(took >= 0 && took < 1000, qPrintable(QString::number(took)));
        QCOMPARE(readPaper().size(), 5);
    }

    void missingDatabaseIsReported()
    {
        TempBank bank;
        SetAppFolder(bank.dir.path());
        QString error;
        QVERIFY(!GenerateExamPaper(0, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(bank.path()));
    }
};

QTEST_GUILESS_MAIN(TestPaperGen)
#include "tst_core_papergen.moc"
