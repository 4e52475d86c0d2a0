// SPDX-License-Identifier: MIT
#include "papergen.h"

#include "appfolder.h"
#include "connection.h"
#include "recordset.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringEncoder>

#include <algorithm>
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

// The least byte string in whole code units (unitBytes each) above every byte string that
// begins with prefix; null where there is none (the prefix is all 0xFF). The byte after the
// last one below 0xFF goes up by one, and the unit it ends in is filled with zero bytes: no
// stored text lies between the bare byte and that filling, as no text ends inside a unit.
QByteArray BytesAbove(QByteArray prefix, int unitBytes)
{
    while (!prefix.isEmpty() && uchar(prefix.back()) == 0xFF)
        prefix.chop(1);
    if (prefix.isEmpty())
        return {};
    prefix.back() = char(uchar(prefix.back()) + 1);
    while (prefix.size() % unitBytes)
        prefix.append('\0');
    return prefix;
}

// Reads a chapter's question ids: those whose testid's first two characters equal the
// chapter's code, as practice and the manager select them. The index on testid orders the
// texts by their bytes in the bank's text encoding (UTF-8, or UTF-16 in either byte order),
// and a text begins with the code's two characters exactly when its bytes begin with the
// code's bytes: a range of the index, from those bytes up to the least bytes above all that
// begin with them, over that chapter alone. A shorter code can only be a whole testid; a
// longer one is no testid's first two characters. Codes and bounds are bound as bytes and
// joined to the empty text, which makes them text in the bank's encoding as they are (a
// cast would take bound bytes as UTF-8 and convert them).
class ChapterIds {
public:
    explicit ChapterIds(const Connection &db)
        : m_db(db), m_byRange(db.db()), m_fromPrefix(db.db()), m_byWhole(db.db())
    {
        m_byRange.setForwardOnly(true);
        m_fromPrefix.setForwardOnly(true);
        m_byWhole.setForwardOnly(true);
    }

    bool prepare(QString *why)
    {
        QSqlQuery encoding(m_db.db());
        if (!encoding.exec(QStringLiteral("pragma encoding")) || !encoding.next())
            return failed(encoding, why);
        // How the bank stores its texts, fixed when it was made.
        const QString name = encoding.value(0).toString();
        if (name == QLatin1String("UTF-8")) {
            m_encoding = QStringConverter::Utf8;
        } else if (name == QLatin1String("UTF-16le")) {
            m_encoding = QStringConverter::Utf16LE;
        } else if (name == QLatin1String("UTF-16be")) {
            m_encoding = QStringConverter::Utf16BE;
        } else {
            *why = QStringLiteral("题库的文本编码未知：") + name;
            return false;
        }
        return prepare(m_byRange, "select id from test where testid >= ('' || ?) and testid < ('' || ?)", why)
            && prepare(m_fromPrefix, "select id from test where testid >= ('' || ?)", why)
            && prepare(m_byWhole, "select id from test where testid = ('' || ?)", why);
    }

    bool read(const QString &code, std::vector<int> &ids, QString *why)
    {
        ids.clear();
        const qsizetype characters = code.toUcs4().size();
        if (characters > 2)
            return true;
        const QByteArray bytes = QStringEncoder(m_encoding).encode(code);
        QSqlQuery *query = &m_byWhole;
        if (characters == 2) {
            const QByteArray above = BytesAbove(bytes, m_encoding == QStringConverter::Utf8 ? 1 : 2);
            query = above.isNull() ? &m_fromPrefix : &m_byRange;
            if (!above.isNull())
                query->bindValue(1, above);
        }
        query->bindValue(0, bytes);
        if (!query->exec())
            return failed(*query, why);
        while (query->next())
            ids.push_back(query->value(0).toInt());
        if (query->lastError().isValid())
            return failed(*query, why);
        query->finish();
        return true;
    }

private:
    bool prepare(QSqlQuery &query, const char *statement, QString *why)
    {
        return query.prepare(QString::fromLatin1(statement)) || failed(query, why);
    }
    bool failed(const QSqlQuery &query, QString *why) const
    {
        *why = m_db.errorText(query.lastError());
        return false;
    }

    const Connection &m_db;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    QSqlQuery m_byRange;
    QSqlQuery m_fromPrefix;
    QSqlQuery m_byWhole;
};

// Draws n of the pool's ids (all of them where it holds no more), each draw uniform over
// the ids not drawn yet; yields them in draw order. The pool's order is not kept.
std::vector<int> DrawFrom(std::vector<int> &pool, int n)
{
    const std::size_t take = std::min(pool.size(), std::size_t(std::max(n, 0)));
    for (std::size_t j = 0; j < take; ++j) {
        std::uniform_int_distribution<std::size_t> pick(j, pool.size() - 1);
        std::swap(pool[j], pool[pick(generator())]);
    }
    return {pool.begin(), pool.begin() + std::ptrdiff_t(take)};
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
    {
        ChapterIds chapterIds(*db);
        QSqlQuery insert(db->db());
        if (!chapterIds.prepare(&why))
            return abort(QStringLiteral("无法读取章节试题。"));
        if (!insert.prepare(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"))) {
            why = db->errorText(insert.lastError());
            return abort(QStringLiteral("无法写入试卷。"));
        }

        // Each chapter, in order, gives the least of its questions, its count and the room
        // the grid has left: a chapter short of its count leaves its room to the next.
        const int countColumn = vehicleClass + 2;
        int position = 0;
        std::vector<int> pool;
        for (chapters->MoveFirst(); !chapters->isEOF() && position < MaxPaperQuestions; chapters->MoveNext()) {
            const QVariant countValue = chapters->value(countColumn);
            const int count = countValue.isNull() ? 0 : countValue.toInt();
            const QVariant code = chapters->value(QStringLiteral("numberid"));
            // No testid begins with "no value".
            if (count <= 0 || code.isNull())
                continue;
            if (!chapterIds.read(code.toString(), pool, &why))
                return abort(QStringLiteral("无法读取章节试题。"));
            for (const int id : DrawFrom(pool, std::min(count, MaxPaperQuestions - position))) {
                ++position;
                insert.bindValue(0, position);
                insert.bindValue(1, QString::number(id));
                // A paper with a hole would be graded on fewer questions than it shows.
                if (!insert.exec()) {
                    why = db->errorText(insert.lastError());
                    return abort(QStringLiteral("无法写入试卷。"));
                }
            }
        }
    }
    if (!db->exec(QStringLiteral("commit"), {}, &why))
        return abort(QStringLiteral("无法保存试卷。"));
    return true;
}
