// SPDX-License-Identifier: MIT
// Times the paper generator (100 questions) on banks of 3,000 and 30,000 questions in ten
// equal chapters and on one of 30,000 in the supplied bank's chapter shares, against the
// floor measured on the same file in the same run: one transaction of 100 prepared inserts
// into the paper table, synced in full; also the first paper of a fresh process. Targets:
// at most 3 times the floor at 30,000 questions, and at most 1.5 times the time at 3,000.
// Also the scrambler on 10,000 characters: under 1 ms median.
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
// A bank of one chapter per entry of sizes, with the given class-0 counts; ids run through.
bool writeBank(const QString &path, const std::vector<int> &sizes, const std::vector<int> &counts)
{
    BankSource bank;
    int id = 1;
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        BankChapter ch;
        ch.numberid = QStringLiteral("%1").arg(int(c) + 1, 2, 10, QLatin1Char('0'));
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
    if (!WriteBankDatabase(bank, path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// The least a paper can cost: one transaction of 100 prepared inserts, synced in full
// (the previous paper's rows go in the same transaction, as a paper replaces them).
double floorMs(const QString &folder)
{
    SetAppFolder(folder);
    auto c = Connection::open(GetConnectionString());
    QSqlQuery insert(c->db());
    insert.prepare(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"));
    const double ms = timeMs([&] {
        c->exec(QStringLiteral("begin immediate"), {});
        c->exec(QStringLiteral("delete from testciles"), {});
        for (int i = 1; i <= 100; ++i) {
            insert.bindValue(0, i);
            insert.bindValue(1, QString::number(i * 7));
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
    QTemporaryDir dir;
    std::vector<double> floor, paper;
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
    Bank banks[] = {
        {"10 equal chapters, 3000", std::vector<int>(10, 300), std::vector<int>(10, 10), {}, {}, {}},
        {"10 equal chapters, 30000", std::vector<int>(10, 3000), std::vector<int>(10, 10), {}, {}, {}},
        {"supplied shares, 30000", suppliedShares(30000), {34, 26, 20, 10, 0, 10}, {}, {}, {}},
    };
    for (Bank &b : banks) {
        if (!writeBank(b.dir.path() + "/1004c.dat", b.sizes, b.counts))
            return 1;
        paperMs(b.dir.path()); // the file in the page cache, as in a running program
    }
    // Every bank and its floor measured in turn, so that a change of the machine's load
    // falls on all of them alike.
    for (int r = 0; r < 61; ++r) {
        for (Bank &b : banks) {
            b.floor.push_back(floorMs(b.dir.path()));
            b.paper.push_back(paperMs(b.dir.path()));
        }
    }
    SetAppFolder({});
    for (Bank &b : banks) {
        const double f = median(b.floor), p = median(b.paper);
        // The first paper of a fresh process: its connection, statements and page cache new.
        std::vector<double> first;
        for (int r = 0; r < 21; ++r) {
            QProcess run;
            run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), b.dir.path()});
            run.waitForFinished();
            first.push_back(run.readAllStandardOutput().trimmed().toDouble());
        }
        std::printf("GenerateExamPaper, %s: median %.2f ms; floor (100 prepared inserts, one synced transaction) "
                    "%.2f ms; %.2f x the floor; first paper of a fresh process %.2f ms\n",
                    b.name, p, f, p / f, median(first));
    }
    const double p3000 = median(banks[0].paper), p30000 = median(banks[1].paper), f30000 = median(banks[1].floor);
    std::printf("at 30000: %.2f x the floor (target <= 3) %s; 30000 against 3000: %.2f x (target <= 1.5) %s\n",
                p30000 / f30000, p30000 <= 3 * f30000 ? "met" : "MISSED", p30000 / p3000,
                p30000 <= 1.5 * p3000 ? "met" : "MISSED");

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
