// SPDX-License-Identifier: MIT
// Times the paper generator (100 questions drawn from 10 chapters) on banks of 3,000 and
// 30,000 questions against the floor measured on the same file in the same run: one
// transaction of 100 prepared inserts into the paper table, synced in full. Targets: at
// most 3 times the floor at 30,000 questions, and at most 1.5 times the time at 3,000.
// Also the scrambler on 10,000 characters: under 1 ms median.
#include "bankbuilder.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/papergen.h"
#include "core/xortext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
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
// A bank of 10 chapters with perChapter questions each; every class draws 10 a chapter.
bool writeBank(const QString &path, int perChapter)
{
    BankSource bank;
    int id = 1;
    for (int c = 0; c < 10; ++c) {
        BankChapter ch;
        ch.numberid = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        ch.testname = QStringLiteral("第%1章").arg(c + 1);
        ch.counts = {10, 10, 10, 10, 5, 5};
        bank.chapters << ch;
        for (int i = 0; i < perChapter; ++i) {
            BankQuestion q;
            q.id = id++;
            q.numberid = ch.numberid;
            q.testname = QStringLiteral("%1.1.1.%2").arg(c + 1).arg(i + 1);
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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both banks and the floor measured in turn, so that a change of the machine's load
    // falls on all of them alike.
    const int sizes[2] = {300, 3000};
    QTemporaryDir dirs[2];
    for (int b = 0; b < 2; ++b) {
        if (!writeBank(dirs[b].path() + "/1004c.dat", sizes[b]))
            return 1;
        paperMs(dirs[b].path()); // the file in the page cache, as in a running program
    }
    std::vector<double> paper[2], floors[2];
    for (int r = 0; r < 61; ++r) {
        for (int b = 0; b < 2; ++b) {
            floors[b].push_back(floorMs(dirs[b].path()));
            paper[b].push_back(paperMs(dirs[b].path()));
        }
    }
    SetAppFolder({});
    double p[2], f[2];
    for (int b = 0; b < 2; ++b) {
        p[b] = median(paper[b]);
        f[b] = median(floors[b]);
        std::printf("GenerateExamPaper, 100 of %d: median %.2f ms; floor (100 prepared inserts, one synced "
                    "transaction) %.2f ms; %.2f x the floor\n",
                    sizes[b] * 10, p[b], f[b], p[b] / f[b]);
    }
    std::printf("at 30000: %.2f x the floor (target <= 3) %s; 30000 against 3000: %.2f x (target <= 1.5) %s\n",
                p[1] / f[1], p[1] <= 3 * f[1] ? "met" : "MISSED", p[1] / p[0], p[1] <= 1.5 * p[0] ? "met" : "MISSED");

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
