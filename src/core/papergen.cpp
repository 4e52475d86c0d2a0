// SPDX-License-Identifier: MIT
#include "papergen.h"

#include "appfolder.h"
#include "connection.h"
#include "recordset.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <random>
#include <vector>

namespace {
// One generator for the whole run, seeded once: reseeding from the clock before every
// draw repeats values when draws fall within one clock tick.
std::mt19937 &generator()
{
    static std::mt19937 g{std::random_device{}()};
    return g;
}
// A GLOB pattern matching texts that start with prefix, its wildcard characters escaped.
QString GlobPrefix(const QString &prefix)
{
    QString p;
    for (QChar c : prefix) {
        if (c == '*' || c == '?' || c == '[')
            p += QLatin1Char('[') + c + QLatin1Char(']');
        else
            p += c;
    }
    return p + QLatin1Char('*');
}
} // namespace

bool GenerateExamPaper(int vehicleClass, QString *error)
{
    QString why;
    auto fail = [&](const QString &what) {
        if (error)
            *error = what + (why.isEmpty() ? QString() : QStringLiteral("\n") + why);
        return false;
    };
    auto db = Connection::open(GetConnectionString(), &why);
    if (!db)
        return fail(QStringLiteral("无法打开题库数据库。"));
    if (!db->exec(QStringLiteral("begin immediate"), {}, &why))
        return fail(QStringLiteral("无法写入题库数据库。"));
    // From here on a failure rolls the whole paper back, the old one included.
    auto abort = [&](const QString &what) {
        db->exec(QStringLiteral("rollback"), {});
        return fail(what);
    };
    if (!db->exec(QStringLiteral("delete  from testciles"), {}, &why))
        return abort(QStringLiteral("无法清除上一次的试卷。"));
    QCoreApplication::processEvents();

    auto chapters = Recordset::open(db, QStringLiteral("select * from testsetup"), {}, &why);
    if (!chapters)
        return abort(QStringLiteral("无法读取章节设置。"));

    int position = 0;
    const int countColumn = vehicleClass + 2;
    for (chapters->MoveFirst(); !chapters->isEOF() && position < MaxPaperQuestions; chapters->MoveNext()) {
        const QVariant countValue = chapters->value(countColumn);
        const int count = countValue.isNull() ? 0 : countValue.toInt();
        if (count <= 0)
            continue;
        // A prefix match on testid (the same rows as comparing its first two characters
        // with numberid) lets the database use its index instead of reading every question.
        auto ids = Recordset::open(db, QStringLiteral("select id from test where testid glob ?"),
                                   {GlobPrefix(chapters->value(QStringLiteral("numberid")).toString())}, &why);
        if (!ids)
            return abort(QStringLiteral("无法读取章节试题。"));
        std::vector<int> pool;
        pool.reserve(ids->RecordCount());
        for (ids->MoveFirst(); !ids->isEOF(); ids->MoveNext())
            pool.push_back(ids->value(0).toInt());
        // A count not below the chapter's size takes every question once; the paper
        // never holds more than its grid.
        for (int j = 0; j < count && !pool.empty() && position < MaxPaperQuestions; ++j) {
            std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
            const std::size_t i = pick(generator());
            ++position;
            // A failed insert leaves only its own position out.
            db->exec(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"),
                     {position, QString::number(pool[i])});
            pool.erase(pool.begin() + std::ptrdiff_t(i));
        }
    }
    if (!db->exec(QStringLiteral("commit"), {}, &why))
        return abort(QStringLiteral("无法保存试卷。"));
    return true;
}
