// SPDX-License-Identifier: MIT
// Times the paper generator (100 questions) on banks of 3,000 and 30,000 questions in ten
// equal chapters and on ones of 30,000 in the supplied bank's chapter shares (UTF-8 and
// UTF-16 texts), against floors measured on the same file in the same run:
//  - writing: one synced transaction of 100 prepared inserts into the paper table;
//  - reading and writing: the same transaction that first reads every drawn chapter's ids by
//    its range of the testid index, as a uniform draw must (each question of a chapter has
//    to be known to be drawn), then inserts 100 of them. The generator does this work and
//    little else, so this is its floor.
// Target: the generator at most 2 times the reading-and-writing floor on every bank. Also
// the first paper of a fresh process (its connection, statements and page cache new), and
// the scrambler on 10,000 characters: under 1 ms median.
#include "bankbuilder.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/papergen.h"
#include "core/xortext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <utility>
#include <cstdio>
#include <vector>

template <typename F> double timeMs(F f)
{
    QElapsedTimer e;
    e.start();
    f();
    return double(e.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

template <typename F> double medianMs(int runs, F f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(timeMs(f));
    return median(t);
}

namespace {
QString chapterCode(std::size_t chapter)
{
    return QStringLiteral("%1").arg(int(chapter) + 1, 2, 10, QLatin1Char('0'));
}

// A bank of one chapter per entry of sizes, with the given class-0 counts; ids run through.
bool writeBank(const QString &path, const std::vector<int> &sizes, const std::vector<int> &counts,
               const QString &textEncoding)
{
    BankSource bank;
    int id = 1;
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        BankChapter ch;
        ch.numberid = chapterCode(c);
        ch.testname = QStringLiteral("第%1章").arg(int(c) + 1);
        ch.counts = {counts[c], counts[c], counts[c], counts[c], counts[c], counts[c]};
        bank.chapters << ch;
        for (int i = 0; i < sizes[c]; ++i) {
            BankQuestion q;
            q.id = id++;
            q.numberid = ch.numberid;
            q.testname = QStringLiteral("%1.1.1.%2").arg(int(c) + 1).arg(i + 1);
            q.testtype = QStringLiteral("判断题");
            q.testcontent = QStringLiteral("题目%1").arg(q.id);
            q.sdtjdg = QStringLiteral("对");
            bank.questions << q;
        }
    }
    QString error;
    if (!WriteBankDatabase(bank, path, &error, textEncoding)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// Writing a paper and nothing else: one transaction of 100 prepared inserts, synced in full
// (the previous paper's rows go in the same transaction, as a paper replaces them).
// With counts, the transaction first reads the ids of every chapter that has a count, by
// its range of the index (from its code up to the next code), and inserts the first ones.
double floorMs(const QString &folder, const std::vector<int> &counts = {})
{
    SetAppFolder(folder);
    auto c = Connection::open(GetConnectionString());
    QSqlQuery insert(c->db());
    insert.prepare(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"));
    QSqlQuery read(c->db());
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("select id from test where testid >= ? and testid < ?"));
    std::vector<int> ids;
    const double ms = timeMs([&] {
        c->exec(QStringLiteral("begin immediate"), {});
        c->exec(QStringLiteral("delete from testciles"), {});
        ids.clear();
        for (std::size_t ch = 0; ch < counts.size(); ++ch) {
            if (counts[ch] <= 0)
                continue;
            read.bindValue(0, chapterCode(ch));
            read.bindValue(1, chapterCode(ch + 1));
            read.exec();
            const std::size_t from = ids.size();
            while (read.next())
                ids.push_back(read.value(0).toInt());
            read.finish();
            ids.resize(std::min(ids.size(), from + std::size_t(counts[ch])));
        }
        for (int i = 1; i <= 100; ++i) {
            insert.bindValue(0, i);
            insert.bindValue(1, QString::number(ids.empty() ? i * 7 : ids[std::size_t(i - 1) % ids.size()]));
            insert.exec();
        }
        c->exec(QStringLiteral("commit"), {});
    });
    return ms;
}

double paperMs(const QString &folder)
{
    SetAppFolder(folder);
    return timeMs([] { GenerateExamPaper(0); });
}

struct Bank {
    const char *name;
    std::vector<int> sizes;
    std::vector<int> counts;
    QString textEncoding;
    QTemporaryDir dir;
    std::vector<double> writing, reading, paper;
};

// The supplied bank's chapters (231, 116, 84, 61, 59 and 69 questions; class 0 draws 34,
// 26, 20, 10, 0 and 10) scaled to a bank of `total` questions.
std::vector<int> suppliedShares(int total)
{
    const std::vector<int> supplied{231, 116, 84, 61, 59, 69};
    const int all = std::accumulate(supplied.begin(), supplied.end(), 0);
    std::vector<int> sizes;
    int given = 0;
    for (std::size_t c = 0; c < supplied.size(); ++c) {
        sizes.push_back(c + 1 < supplied.size() ? supplied[c] * total / all : total - given);
        given += sizes.back();
    }
    return sizes;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // One paper in a process of its own: bench_core --first <folder>.
    if (argc == 3 && QByteArray(argv[1]) == "--first") {
        std::printf("%.3f\n", paperMs(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    const std::vector<int> suppliedCounts{34, 26, 20, 10, 0, 10};
    Bank banks[] = {
        {"10 equal chapters, 3000", std::vector<int>(10, 300), std::vector<int>(10, 10), {}, {}, {}, {}, {}},
        {"10 equal chapters, 30000", std::vector<int>(10, 3000), std::vector<int>(10, 10), {}, {}, {}, {}, {}},
        {"supplied shares, 30000", suppliedShares(30000), suppliedCounts, {}, {}, {}, {}, {}},
        {"supplied shares, 30000, UTF-16le", suppliedShares(30000), suppliedCounts, QStringLiteral("UTF-16le"), {}, {}, {}, {}},
    };
    for (Bank &b : banks) {
        if (!writeBank(b.dir.path() + "/1004c.dat", b.sizes, b.counts, b.textEncoding))
            return 1;
        paperMs(b.dir.path()); // the file in the page cache, as in a running program
    }
    // Every bank and its floors measured in turn, so that a change of the machine's load
    // falls on all of them alike.
    for (int r = 0; r < 61; ++r) {
        for (Bank &b : banks) {
            b.writing.push_back(floorMs(b.dir.path()));
            b.reading.push_back(floorMs(b.dir.path(), b.counts));
            b.paper.push_back(paperMs(b.dir.path()));
        }
    }
    SetAppFolder({});
    std::printf("Medians of 61 runs, each one synced transaction on the bank's file:\n"
                "  writing  = the floor of writing a paper alone: 100 prepared inserts\n"
                "  floor    = the floor of a paper: every drawn chapter's ids read by their index range, "
                "then 100 inserts\n"
                "  paper    = GenerateExamPaper (class 0, 100 questions)\n"
                "  fresh    = GenerateExamPaper as the first paper of a fresh process (median of 21)\n");
    bool met = true;
    for (Bank &b : banks) {
        const double w = median(b.writing), f = median(b.reading), p = median(b.paper);
        std::vector<double> first;
        for (int r = 0; r < 21; ++r) {
            QProcess run;
            run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), b.dir.path()});
            run.waitForFinished();
            first.push_back(run.readAllStandardOutput().trimmed().toDouble());
        }
        const bool ok = p <= 2 * f;
        met = met && ok;
        std::printf("%-34s writing %6.2f ms  floor %6.2f ms  paper %6.2f ms = %.2f x the floor (target <= 2) %s  "
                    "fresh %6.2f ms\n",
                    b.name, w, f, p, p / f, ok ? "met" : "MISSED", median(first));
    }
    std::printf("GenerateExamPaper against its floor: %s\n", met ? "met on every bank" : "MISSED");

    // Option-D text as the bank holds it, and a text of rarer characters whose changed
    // codes partly fall outside the code page (the slower road).
    const QString sentence = QStringLiteral("在高速公路上行驶，遇有雾、雨等低能见度气象条件时，应当降低速度。ABC123");
    QString common;
    while (common.size() < 10000)
        common += sentence;
    common.truncate(10000);
    QString rare;
    for (int i = 0; i < 10000; ++i)
        rare += (i % 3) ? QChar(0x4E00 + i % 2000) : QChar('a' + i % 26);
    for (const auto &[name, text] : {std::pair{"common", common}, std::pair{"rare", rare}}) {
        const double xorMs = medianMs(101, [&] {
            const QString s = XorText(ScrambleKey, text);
            Q_UNUSED(s);
        });
        std::printf("XorText, 10000 %s characters: median %.3f ms (target < 1 ms)\n", name, xorMs);
    }
    return 0;
}
