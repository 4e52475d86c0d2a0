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
} // namespace

bool GenerateExamPaper(int vehicleClass, QString *error)
{
    // Window events wait here, before the paper's transaction takes the write lock: a
    // click handled now that reads or writes the database finds it free.
    QCoreApplication::processEvents();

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

    auto chapters = Recordset::open(db, QStringLiteral("select * from testsetup"), {}, &why);
    if (!chapters)
        return abort(QStringLiteral("无法读取章节设置。"));

    // A chapter's questions are those whose testid's first two characters equal the
    // chapter's code, as everywhere else. For a two-character code they are exactly the
    // texts from the code up to the code followed by the byte 0xFF, which no text holds:
    // a range the database walks on its index over that chapter alone. A shorter code
    // can only be a whole testid; a longer one is no testid's first two characters.
    QSqlQuery byPrefix(db->db());
    QSqlQuery byWhole(db->db());
    byPrefix.setForwardOnly(true);
    byWhole.setForwardOnly(true);
    QSqlQuery insert(db->db());
    for (auto [query, statement] : {std::pair{&byPrefix, "select id from test where testid >= ? and testid < (? || x'ff')"},
                                    std::pair{&byWhole, "select id from test where testid = ?"},
                                    std::pair{&insert, "insert into testciles(id,testid,select_key) values( ?,?,'')"}}) {
        if (!query->prepare(QString::fromLatin1(statement))) {
            why = db->errorText(query->lastError());
            return abort(QStringLiteral("无法读取章节试题。"));
        }
    }

    int position = 0;
    const int countColumn = vehicleClass + 2;
    std::vector<int> pool;
    for (chapters->MoveFirst(); !chapters->isEOF() && position < MaxPaperQuestions; chapters->MoveNext()) {
        const QVariant countValue = chapters->value(countColumn);
        const int count = countValue.isNull() ? 0 : countValue.toInt();
        const QVariant code = chapters->value(QStringLiteral("numberid"));
        // No testid begins with "no value".
        if (count <= 0 || code.isNull())
            continue;
        const QString chapter = code.toString();
        const qsizetype characters = chapter.toUcs4().size();
        if (characters > 2)
            continue;
        QSqlQuery &ids = characters == 2 ? byPrefix : byWhole;
        ids.bindValue(0, chapter);
        if (characters == 2)
            ids.bindValue(1, chapter);
        if (!ids.exec()) {
            why = db->errorText(ids.lastError());
            return abort(QStringLiteral("无法读取章节试题。"));
        }
        pool.clear();
        while (ids.next())
            pool.push_back(ids.value(0).toInt());
        if (ids.lastError().isValid()) {
            why = db->errorText(ids.lastError());
            return abort(QStringLiteral("无法读取章节试题。"));
        }
        ids.finish();
        // A count not below the chapter's size takes every question once; the paper
        // never holds more than its grid.
        for (int j = 0; j < count && !pool.empty() && position < MaxPaperQuestions; ++j) {
            std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
            const std::size_t i = pick(generator());
            ++position;
            // A failed insert leaves only its own position out.
            insert.bindValue(0, position);
            insert.bindValue(1, QString::number(pool[i]));
            insert.exec();
            pool.erase(pool.begin() + std::ptrdiff_t(i));
        }
    }
    insert.finish();
    if (!db->exec(QStringLiteral("commit"), {}, &why))
        return abort(QStringLiteral("无法保存试卷。"));
    return true;
}
