// SPDX-License-Identifier: MIT
#include "bankbuilder.h"

#include "core/connection.h"
#include "core/xortext.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Fills `doc` and returns true when the file opens and parses. Otherwise it writes the path and
// the reason into `error`, for example "path: offset 12: message", and returns false.
bool readJson(const QString &path, QJsonDocument *doc, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + ": " + f.errorString();
        return false;
    }
    QJsonParseError pe;
    *doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1: offset %2: %3").arg(path).arg(pe.offset).arg(pe.errorString());
        return false;
    }
    return true;
}

// Run in this order inside one transaction: the index needs its table, the view needs both joined
// tables, and the trigger needs the view. The view joins on test.id equal to testciles.testid read
// as an integer, and its dotted column names are quoted aliases.
const char *const kSchema[] = {
    // STRICT tables refuse a text where a number belongs instead of storing it.
    "create table test (id integer primary key check (id between 1 and 32767), testid text not null, "
    "testname text not null, testtype text not null, testcontent text not null, selecta text not null, "
    "selectb text not null, selectc text not null, selectd text not null, sdtjdg text not null, "
    "picture text not null) strict",
    // Chapter lookups go by the first two characters of testid.
    "create index test_testid on test(testid)",
    "create table testsetup (numberid text not null, testname text not null unique, class0 integer, "
    "class1 integer, class2 integer, class3 integer, class4 integer, class5 integer) strict",
    "create table testciles (id integer primary key, testid text not null, select_key text not null "
    "default '') strict",
    "create table syssetup (id integer primary key, lngtime integer not null, key1 integer not null, "
    "key2 integer not null, key3 integer not null, key4 integer not null, key5 integer not null, "
    "key6 integer not null, key7 integer not null, key8 integer not null, key9 integer not null, "
    "key10 integer not null, 驾校名称 text not null, 驾校地址 text not null, "
    "自动翻题 integer not null check (自动翻题 in (0, 1))) strict",
    // The paper joined with its questions, in paper order; the answer is writable through it.
    "create view 查询1 as select testciles.id as \"testciles.id\", testciles.testid as \"testciles.testid\", "
    "testciles.select_key as select_key, test.id as \"test.id\", test.testid as \"test.testid\", "
    "test.testname as testname, test.testtype as testtype, test.testcontent as testcontent, "
    "test.selecta as selecta, test.selectb as selectb, test.selectc as selectc, test.selectd as selectd, "
    "test.sdtjdg as sdtjdg, test.picture as picture from testciles inner join test "
    "on test.id = cast(testciles.testid as integer) order by testciles.id",
    "create trigger 查询1_answer instead of update of select_key on 查询1 begin "
    "update testciles set select_key = new.select_key where id = old.\"testciles.id\"; end",
};
} // namespace

// Any failure stops reading at once and returns false, leaving `bank` with what was read up to
// then. Missing JSON fields become empty strings or 0, and lngtime becomes 45. A `counts` or
// `keys` array shorter than 6 or 10 entries leaves the rest 0.
bool LoadBankSource(const QString &folder, BankSource *bank, QString *error)
{
    *bank = {};
    QJsonDocument doc;
    if (!readJson(folder + "/chapters.json", &doc, error))
        return false;
    // If chapters.json holds an object rather than an array, array() is empty, so no chapters are
    // read and no error is reported.
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        BankChapter c;
        c.numberid = o["numberid"].toString();
        c.testname = o["testname"].toString();
        const QJsonArray counts = o["counts"].toArray();
        for (int i = 0; i < 6; ++i)
            c.counts[i] = counts.at(i).toInt();
        bank->chapters << c;
    }
    if (!readJson(folder + "/settings.json", &doc, error))
        return false;
    const QJsonObject s = doc.object();
    bank->settings.lngtime = s["lngtime"].toInt(45);
    const QJsonArray keys = s["keys"].toArray();
    for (int i = 0; i < 10; ++i)
        bank->settings.keys[i] = keys.at(i).toObject()["code"].toInt();
    bank->settings.school = s["school"].toString();
    bank->settings.address = s["address"].toString();
    bank->settings.autoTurn = s["autoTurn"].toBool();

    const QDir qdir(folder + "/questions");
    // Files are read in name order, so question order follows the file names, then the order
    // inside each file. Every question takes its file's numberid.
    for (const QString &name : qdir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        if (!readJson(qdir.filePath(name), &doc, error))
            return false;
        const QJsonObject file = doc.object();
        const QString numberid = file["numberid"].toString();
        for (const QJsonValue &v : file["questions"].toArray()) {
            const QJsonObject o = v.toObject();
            BankQuestion q;
            q.id = o["id"].toInt();
            q.numberid = numberid;
            q.testname = o["testname"].toString();
            q.testtype = o["testtype"].toString();
            q.testcontent = o["testcontent"].toString();
            q.selecta = o["selecta"].toString();
            q.selectb = o["selectb"].toString();
            q.selectc = o["selectc"].toString();
            q.selectd = o["selectd"].toString();
            q.sdtjdg = o["sdtjdg"].toString();
            q.picture = o["picture"].toString();
            bank->questions << q;
        }
    }
    return true;
}

// Collects every problem instead of stopping at the first, and changes nothing. An empty list
// means the bank passed.
QStringList ValidateBank(const BankSource &bank)
{
    QStringList problems;
    QSet<QString> chapterCodes, chapterNames;
    for (const BankChapter &c : bank.chapters) {
        if (c.numberid.size() != 2)
            problems << QStringLiteral("chapter %1: code must have two characters").arg(c.numberid);
        // Only repeats are reported. The first chapter with a given code or name passes, and each
        // later one sharing either is reported.
        if (chapterCodes.contains(c.numberid) || chapterNames.contains(c.testname))
            problems << QStringLiteral("chapter %1: listed twice").arg(c.numberid);
        chapterCodes.insert(c.numberid);
        chapterNames.insert(c.testname);
    }
    QSet<int> ids;
    for (const BankQuestion &q : bank.questions) {
        const QString where = QStringLiteral("question %1 (%2)").arg(q.id).arg(q.testname);
        // The same range as the id check of the test table, so a bank that passes here is not
        // refused by that check.
        if (q.id < 1 || q.id > 32767)
            problems << where + ": id out of range";
        // Reported once per extra use: ids 5, 5, 5 give two problems.
        if (ids.contains(q.id))
            problems << where + ": id used twice";
        ids.insert(q.id);
        // Relies on chapterCodes from the loop above, so the chapters must be checked first.
        if (!chapterCodes.contains(q.numberid))
            problems << where + ": unknown chapter " + q.numberid;
        const bool choice = q.testtype == QStringLiteral("选择题");
        const bool judge = q.testtype == QStringLiteral("判断题");
        // A question of unknown type gets only this problem, because the answer check below needs
        // `choice` or `judge` to be true.
        if (!choice && !judge)
            problems << where + ": unknown type " + q.testtype;
        const QStringList choiceAnswers{"A", "B", "C", "D"};
        const QStringList judgeAnswers{QStringLiteral("对"), QStringLiteral("错")};
        if ((choice && !choiceAnswers.contains(q.sdtjdg)) || (judge && !judgeAnswers.contains(q.sdtjdg)))
            problems << where + ": answer does not fit its type: " + q.sdtjdg;
        // Refuses empty text and text with blanks at either end, so " Text" and "Text " both fail.
        if (q.testcontent.trimmed() != q.testcontent || q.testcontent.isEmpty())
            problems << where + ": text empty or with surrounding blanks";
    }
    return problems;
}

// Builds everything in path + ".new" and touches `path` only after the commit has succeeded. Any
// stale ".new" file is removed first, so the build always starts from an empty file.
bool WriteBankDatabase(const BankSource &bank, const QString &path, QString *error, const QString &textEncoding)
{
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    bool ok = true;
    const QString connName = QStringLiteral("bankbuilder");
    {
        // The database and every query live inside this block, so they are destroyed before
        // removeDatabase below. Qt warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
        db.setDatabaseName(temp);
        // Records the message and clears `ok`. Each later step is written as `ok && …` or checks
        // `ok` first, so the first failure skips all the rest.
        auto failed = [&](const QString &what) {
            *error = what;
            ok = false;
            return false;
        };
        auto run = [&](const QString &sql, const QVariantList &values = {}) {
            QSqlQuery q(db);
            if (!q.prepare(sql))
                return failed(sql + ": " + q.lastError().text());
            BindValues(q, values);
            if (!q.exec())
                return failed(sql + ": " + q.lastError().text());
            return true;
        };
        if (!db.open()) {
            *error = db.lastError().text();
            ok = false;
        }
        // The encoding holds only when set before the file has its first table.
        if (ok && !textEncoding.isEmpty())
            ok = run(QStringLiteral("pragma encoding='%1'").arg(textEncoding));
        // With the delete journal the rollback journal is removed at commit, so only the one file
        // remains to be renamed. Every insert then runs inside this one transaction.
        ok = ok && run(QStringLiteral("pragma journal_mode=delete")) && run(QStringLiteral("begin"));
        for (const char *stmt : kSchema)
            ok = ok && run(QString::fromUtf8(stmt));
        for (const BankChapter &c : bank.chapters) {
            if (!ok)
                break;
            QVariantList v{c.numberid, c.testname};
            for (int n : c.counts)
                v << n;
            // Eight values: the code, the name, and the six counts for vehicle classes 0 to 5.
            ok = run(QStringLiteral("insert into testsetup values(?,?,?,?,?,?,?,?)"), v);
        }
        for (const BankQuestion &q : bank.questions) {
            if (!ok)
                break;
            // Eleven values in column order. testid() pads the id to five digits, so chapter "01"
            // with id 42 gives "0100042".
            ok = run(QStringLiteral("insert into test values(?,?,?,?,?,?,?,?,?,?,?)"),
                     {q.id, q.testid(), q.testname, q.testtype, q.testcontent, q.selecta, q.selectb, q.selectc,
                      XorText(ScrambleKey, q.selectd), q.sdtjdg, q.picture});
        }
        const BankSettings &s = bank.settings;
        // The single settings row, with id 1. Its fifteen values are the id, lngtime, ten keys,
        // school, address and autoTurn as 0 or 1, matching the fifteen placeholders.
        QVariantList sv{1, s.lngtime};
        for (int k : s.keys)
            sv << k;
        sv << s.school << s.address << int(s.autoTurn);
        ok = ok && run(QStringLiteral("insert into syssetup values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), sv);
        ok = ok && run(QStringLiteral("commit"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connName);
    // On failure only the unfinished ".new" file is deleted, and a file already at `path` stays as
    // it was.
    if (!ok) {
        QFile::remove(temp);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old file is removed first.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        *error = QStringLiteral("cannot move %1 to %2").arg(temp, path);
        return false;
    }
    return true;
}
