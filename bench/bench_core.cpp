// SPDX-License-Identifier: MIT
// Times the paper generator on a large bank (30,000 questions in 10 chapters, 100 drawn)
// and the scrambler on 10,000 characters. Targets: under 20 ms and under 1 ms median.
#include "bankbuilder.h"
#include "core/appfolder.h"
#include "core/papergen.h"
#include "core/xortext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

template <typename F> double medianMs(int runs, F f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BankSource bank;
    int id = 1;
    for (int c = 0; c < 10; ++c) {
        BankChapter ch;
        ch.numberid = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        ch.testname = QStringLiteral("第%1章").arg(c + 1);
        ch.counts = {10, 10, 10, 10, 5, 5};
        bank.chapters << ch;
        for (int i = 0; i < 3000; ++i) {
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
    if (!WriteBankDatabase(bank, dir.path() + "/1004c.dat", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    SetAppFolder(dir.path());
    const double paper = medianMs(41, [] { GenerateExamPaper(0); });
    std::printf("GenerateExamPaper, 100 of 30000: median %.2f ms (target < 20 ms)\n", paper);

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
