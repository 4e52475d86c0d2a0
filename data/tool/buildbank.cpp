// SPDX-License-Identifier: MIT
// buildbank BANKFOLDER OUT.dat: makes the database file the program ships with.
#include "bankbuilder.h"

#include <QCoreApplication>

#include <cstdio>

// Exits with 2 when not given exactly two arguments (args also holds the program name), with 1
// when loading, validation or writing fails, and with 0 after writing the file.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: buildbank BANKFOLDER OUT.dat\n");
        return 2;
    }
    BankSource bank;
    QString error;
    if (!LoadBankSource(args[1], &bank, &error)) {
        std::fprintf(stderr, "buildbank: %s\n", qPrintable(error));
        return 1;
    }
    // Every problem is printed before exiting, so one run lists all of them. The database is
    // written only when there are none.
    const QStringList problems = ValidateBank(bank);
    for (const QString &p : problems)
        std::fprintf(stderr, "buildbank: %s\n", qPrintable(p));
    if (!problems.isEmpty())
        return 1;
    if (!WriteBankDatabase(bank, args[2], &error)) {
        std::fprintf(stderr, "buildbank: %s\n", qPrintable(error));
        return 1;
    }
    // The sizes are cast to qlonglong to match %lld.
    std::printf("buildbank: %lld chapters, %lld questions -> %s\n", qlonglong(bank.chapters.size()),
                qlonglong(bank.questions.size()), qPrintable(args[2]));
    return 0;
}
