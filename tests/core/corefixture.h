// SPDX-License-Identifier: MIT
#pragma once

#include "bankbuilder.h"
#include "core/appfolder.h"

#include <QTemporaryDir>
#include <QtTest>

// A fresh program folder with a small database made from a bank described in code.
struct TempBank {
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/1004c.dat"; }

    // textEncoding as WriteBankDatabase takes it; empty is UTF-8.
    bool write(const BankSource &bank, const QString &textEncoding = QString())
    {
        QString error;
        if (!WriteBankDatabase(bank, path(), &error, textEncoding)) {
            qWarning() << error;
            return false;
        }
        SetAppFolder(dir.path());
        return true;
    }
};

// n questions per chapter, chapters "01".."0k", ids numbered through; counts per class
// given for each chapter.
inline BankSource makeBank(const QVector<int> &questionsPerChapter, const QVector<std::array<int, 6>> &counts)
{
    BankSource b;
    int id = 1;
    for (int c = 0; c < questionsPerChapter.size(); ++c) {
        BankChapter ch;
        ch.numberid = QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        ch.testname = QStringLiteral("第%1章").arg(c + 1);
        ch.counts = counts.value(c);
        b.chapters << ch;
        for (int i = 0; i < questionsPerChapter[c]; ++i) {
            BankQuestion q;
            q.id = id++;
            q.numberid = ch.numberid;
            q.testname = QStringLiteral("%1.1.1.%2").arg(c + 1).arg(i + 1);
            q.testtype = (i % 2) ? QStringLiteral("选择题") : QStringLiteral("判断题");
            q.testcontent = QStringLiteral("题目%1").arg(q.id);
            if (i % 2) {
                q.selecta = "a";
                q.selectb = "b";
                q.selectc = "c";
                q.selectd = QStringLiteral("选项D%1").arg(q.id);
                q.sdtjdg = "B";
            } else {
                q.sdtjdg = QStringLiteral("对");
            }
            b.questions << q;
        }
    }
    b.settings.keys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82};
    b.settings.school = QStringLiteral("测试驾校");
    b.settings.address = QStringLiteral("测试地址");
    return b;
}
