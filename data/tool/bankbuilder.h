// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The question bank as its readable source holds it. Option D is plain text here; the
// builder scrambles it as the database stores it.
struct BankQuestion {
    int id = 0;
    QString numberid; // the chapter's code; testid is numberid + id in five digits
    QString testname, testtype, testcontent, selecta, selectb, selectc, selectd, sdtjdg, picture;
    QString testid() const { return numberid + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')); }
};

struct BankChapter {
    QString numberid;
    QString testname;
    std::array<int, 6> counts{}; // per vehicle class 0..5
};

struct BankSettings {
    int lngtime = 45;
    std::array<int, 10> keys{};
    QString school, address;
    bool autoTurn = false;
};

struct BankSource {
    QVector<BankChapter> chapters;
    QVector<BankQuestion> questions;
    BankSettings settings;
};

// Reads chapters.json, settings.json and questions/*.json of a bank folder.
bool LoadBankSource(const QString &folder, BankSource *bank, QString *error);
// Checks what the program relies on: unique ids in range, known chapters, valid types
// and answers. Yields the problems found.
QStringList ValidateBank(const BankSource &bank);
// Creates a new database file at path (replacing one there) with the tables, the
// stored query and the bank's rows. Written beside and renamed, so it is never half made.
// The texts are stored in textEncoding as the database engine names it ("UTF-8",
// "UTF-16le", "UTF-16be"); empty is UTF-8.
bool WriteBankDatabase(const BankSource &bank, const QString &path, QString *error,
                       const QString &textEncoding = QString());
