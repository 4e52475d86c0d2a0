// SPDX-License-Identifier: MIT
#include "papergen.h"

#include "appfolder.h"
#include "connection.h"
#include "recordset.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <numeric>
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

// Candidates are looked up this many at a time.
constexpr int LookupBatch = 64;
// What looking up one candidate costs, in rows of a chapter read whole.
constexpr double LookupCost = 6.0;
// Above this many ids in the bank's range candidates are not worth keeping.
constexpr int MaxShuffledRange = 1 << 20;

// The ids of the bank's range in random order, taken one at a time: a Fisher-Yates
// shuffle carried out only as far as it is needed. Restarting shuffles again from the
// order the last chapter left, which is as random as starting from the sorted range.
class IdShuffle {
public:
    IdShuffle(int first, int last) : m_ids(std::size_t(last - first + 1))
    {
        std::iota(m_ids.begin(), m_ids.end(), first);
    }
    void restart() { m_next = 0; }
    bool done() const { return m_next >= m_ids.size(); }
    std::size_t size() const { return m_ids.size(); }
    int next()
    {
        std::uniform_int_distribution<std::size_t> pick(m_next, m_ids.size() - 1);
        std::swap(m_ids[m_next], m_ids[pick(generator())]);
        return m_ids[m_next++];
    }

private:
    std::vector<int> m_ids;
    std::size_t m_next = 0;
};

// Draws one chapter's questions. A chapter's questions are those whose testid's first two
// characters equal the chapter's code, as everywhere else. Each draw is uniform over the
// chapter's questions not drawn yet, however it is made:
// - by candidates: ids of the bank's range in random order, kept when their question
//   belongs to the chapter. Its cost follows the paper, not the bank; it suits a chapter
//   that holds a good share of the bank's range;
// - by reading the chapter's ids whole and drawing from them, which a small chapter
//   (seen from the candidates' hit rate) makes cheaper.
class ChapterDraw {
public:
    explicit ChapterDraw(const Connection &db) : m_db(db), m_byPrefix(db.db()), m_byWhole(db.db()), m_lookup(db.db())
    {
        m_byPrefix.setForwardOnly(true);
        m_byWhole.setForwardOnly(true);
        m_lookup.setForwardOnly(true);
    }

    // chapters: how many chapters the bank has.
    bool prepare(int chapters, QString *why)
    {
        m_chapters = chapters;
        QStringList marks;
        for (int i = 0; i < LookupBatch; ++i)
            marks << QStringLiteral("?");
        // For a two-character code the chapter is exactly the texts from the code up to
        // the code followed by the byte 0xFF, which no text holds: a range the database
        // walks on its index over that chapter alone. A shorter code can only be a whole
        // testid.
        const std::array<std::pair<QSqlQuery *, QString>, 3> statements{{
            {&m_byPrefix, QStringLiteral("select id from test where testid >= ? and testid < (? || x'ff')")},
            {&m_byWhole, QStringLiteral("select id from test where testid = ?")},
            {&m_lookup, QStringLiteral("select id from test where id in (%1) and +testid >= ? and +testid < (? || x'ff')")
                            .arg(marks.join(','))},
        }};
        for (const auto &[query, statement] : statements) {
            if (!query->prepare(statement))
                return failed(*query, why);
        }
        // Each on its own: the database finds one end of the key at once, not both.
        QSqlQuery lowest(m_db.db()), highest(m_db.db());
        if (!lowest.exec(QStringLiteral("select min(id) from test")))
            return failed(lowest, why);
        if (!highest.exec(QStringLiteral("select max(id) from test")))
            return failed(highest, why);
        if (lowest.next() && highest.next() && !lowest.value(0).isNull() && !highest.value(0).isNull()) {
            const qint64 first = lowest.value(0).toLongLong(), last = highest.value(0).toLongLong();
            if (last - first < MaxShuffledRange && first > std::numeric_limits<int>::min() / 2
                && last < std::numeric_limits<int>::max() / 2)
                m_shuffle = std::make_unique<IdShuffle>(int(first), int(last));
        }
        return true;
    }

    // Up to count distinct ids of the chapter, in draw order.
    bool draw(const QString &code, int count, std::vector<int> &drawn, QString *why)
    {
        drawn.clear();
        const qsizetype characters = code.toUcs4().size();
        if (characters > 2) // no testid's first two characters
            return true;
        if (characters == 2 && m_shuffle && !byCandidates(code, count, drawn, why))
            return false;
        if (int(drawn.size()) >= count || (m_shuffle && characters == 2 && m_shuffle->done()))
            return true;
        return byReading(code, characters, count, drawn, why);
    }

private:
    bool failed(const QSqlQuery &query, QString *why) const
    {
        *why = m_db.errorText(query.lastError());
        return false;
    }

    // Stops early, with fewer than count drawn, where reading the chapter costs less:
    // judged before each batch from the share of the bank's range the chapter holds. Until
    // candidates tell, a chapter is taken to hold an even share among the bank's chapters
    // (a pseudo-count of one hit among as many candidates as there are chapters).
    bool byCandidates(const QString &code, int count, std::vector<int> &drawn, QString *why)
    {
        m_shuffle->restart();
        double tried = std::max(1, m_chapters), hits = 1;
        std::vector<int> members;
        while (int(drawn.size()) < count && !m_shuffle->done()) {
            const double share = hits / tried;
            const double need = double(count - int(drawn.size()));
            if (LookupCost * need / share > share * double(m_shuffle->size()) + LookupBatch)
                break;
            // As many candidates as the share says are needed, and some more.
            const int size = std::clamp(int(1.3 * need / share) + 1, LookupBatch / 4, LookupBatch);
            std::array<int, LookupBatch> batch{};
            int n = 0;
            while (n < size && !m_shuffle->done())
                batch[std::size_t(n++)] = m_shuffle->next();
            // The places left over repeat a candidate: the same row again costs nothing.
            for (int i = 0; i < LookupBatch; ++i)
                m_lookup.bindValue(i, batch[std::size_t(i < n ? i : 0)]);
            m_lookup.bindValue(LookupBatch, code);
            m_lookup.bindValue(LookupBatch + 1, code);
            if (!m_lookup.exec())
                return failed(m_lookup, why);
            members.clear();
            while (m_lookup.next())
                members.push_back(m_lookup.value(0).toInt());
            if (m_lookup.lastError().isValid())
                return failed(m_lookup, why);
            m_lookup.finish();
            tried += n;
            hits += double(members.size());
            for (int i = 0; i < n && int(drawn.size()) < count; ++i) {
                if (std::find(members.begin(), members.end(), batch[std::size_t(i)]) != members.end())
                    drawn.push_back(batch[std::size_t(i)]);
            }
        }
        return true;
    }

    bool byReading(const QString &code, qsizetype characters, int count, std::vector<int> &drawn, QString *why)
    {
        QSqlQuery &ids = characters == 2 ? m_byPrefix : m_byWhole;
        ids.bindValue(0, code);
        if (characters == 2)
            ids.bindValue(1, code);
        if (!ids.exec())
            return failed(ids, why);
        m_pool.clear();
        std::vector<int> already(drawn);
        std::sort(already.begin(), already.end());
        while (ids.next()) {
            const int id = ids.value(0).toInt();
            if (!std::binary_search(already.begin(), already.end(), id))
                m_pool.push_back(id);
        }
        if (ids.lastError().isValid())
            return failed(ids, why);
        ids.finish();
        // A count not below the chapter's size takes every question once.
        while (int(drawn.size()) < count && !m_pool.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, m_pool.size() - 1);
            const std::size_t i = pick(generator());
            drawn.push_back(m_pool[i]);
            m_pool.erase(m_pool.begin() + std::ptrdiff_t(i));
        }
        return true;
    }

    const Connection &m_db;
    QSqlQuery m_byPrefix;
    QSqlQuery m_byWhole;
    QSqlQuery m_lookup;
    std::unique_ptr<IdShuffle> m_shuffle;
    int m_chapters = 1;
    std::vector<int> m_pool;
};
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
        ChapterDraw chapter(*db);
        QSqlQuery insert(db->db());
        if (!chapter.prepare(chapters->RecordCount(), &why))
            return abort(QStringLiteral("无法读取章节试题。"));
        if (!insert.prepare(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"))) {
            why = db->errorText(insert.lastError());
            return abort(QStringLiteral("无法写入试卷。"));
        }

        int position = 0;
        const int countColumn = vehicleClass + 2;
        std::vector<int> drawn;
        for (chapters->MoveFirst(); !chapters->isEOF() && position < MaxPaperQuestions; chapters->MoveNext()) {
            const QVariant countValue = chapters->value(countColumn);
            const int count = countValue.isNull() ? 0 : countValue.toInt();
            const QVariant code = chapters->value(QStringLiteral("numberid"));
            // No testid begins with "no value".
            if (count <= 0 || code.isNull())
                continue;
            // The paper never holds more than its grid.
            if (!chapter.draw(code.toString(), std::min(count, MaxPaperQuestions - position), drawn, &why))
                return abort(QStringLiteral("无法读取章节试题。"));
            for (const int id : drawn) {
                ++position;
                // A failed insert leaves only its own position out.
                insert.bindValue(0, position);
                insert.bindValue(1, QString::number(id));
                insert.exec();
            }
        }
    }
    if (!db->exec(QStringLiteral("commit"), {}, &why))
        return abort(QStringLiteral("无法保存试卷。"));
    return true;
}
