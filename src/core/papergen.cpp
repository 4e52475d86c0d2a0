// SPDX-License-Identifier: MIT
#include "papergen.h"

#include "appfolder.h"
#include "connection.h"
#include "recordset.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QStringTokenizer>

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

// Reads a chapter's question ids: those whose testid's first two characters equal the
// chapter's code, as everywhere else. For a two-character code these are exactly the texts
// from the code up to the code followed by the byte 0xFF, which no text holds: a range the
// database walks on its index over that chapter alone. A shorter code can only be a whole
// testid; a longer one is no testid's first two characters.
class ChapterIds {
public:
    explicit ChapterIds(const Connection &db) : m_db(db), m_byPrefix(db.db()), m_byWhole(db.db())
    {
        m_byPrefix.setForwardOnly(true);
        m_byWhole.setForwardOnly(true);
    }

    bool prepare(QString *why)
    {
        // The ids come as one text: a chapter holds thousands of them, and one value read
        // costs far less than a row each.
        return prepare(m_byPrefix, "select group_concat(id) from test where testid >= ? and testid < (? || x'ff')", why)
            && prepare(m_byWhole, "select group_concat(id) from test where testid = ?", why);
    }

    bool read(const QString &code, std::vector<int> &ids, QString *why)
    {
        ids.clear();
        const qsizetype characters = code.toUcs4().size();
        if (characters > 2)
            return true;
        QSqlQuery &query = characters == 2 ? m_byPrefix : m_byWhole;
        query.bindValue(0, code);
        if (characters == 2)
            query.bindValue(1, code);
        if (!query.exec())
            return failed(query, why);
        const QString all = query.next() ? query.value(0).toString() : QString();
        if (query.lastError().isValid())
            return failed(query, why);
        query.finish();
        for (const QStringView id : QStringTokenizer(all, u',', Qt::SkipEmptyParts))
            ids.push_back(id.toInt());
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
    QSqlQuery m_byPrefix;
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

// Candidates are looked up this many at a time.
constexpr int LookupBatch = 64;
// What looking up one candidate costs, in rows of a chapter read whole.
constexpr double LookupCost = 6.0;
// Above this many ids in the bank's range candidates are not worth keeping.
constexpr int MaxShuffledRange = 1 << 20;

// The ids of the bank's range in random order, taken one at a time: a Fisher-Yates
// shuffle carried out only as far as it is needed.
class IdShuffle {
public:
    IdShuffle(int first, int last) : m_ids(std::size_t(last - first + 1))
    {
        std::iota(m_ids.begin(), m_ids.end(), first);
    }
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

// One chapter row of testsetup and what has been drawn for it, in draw order.
struct ChapterDraw {
    QString code;
    int wanted = 0;          // the chapter's count for the class
    int count = 0;           // asked for: at most what the grid has left
    bool exhausted = false;  // every question of the chapter has been drawn
    std::vector<int> drawn;
};

// Draws every chapter's questions. A chapter's questions are those whose testid's first two
// characters equal the chapter's code, as everywhere else. Each chapter's draw is uniform
// over its questions not drawn yet, however it is made:
// - by candidates: the ids of the bank's range in one random order, each looked up once
//   and kept by the chapter it belongs to while that chapter still needs questions. The
//   first k questions of a chapter in a random order of the whole range are a uniform
//   k-draw of that chapter, and one pass serves all chapters at once, so the cost follows
//   the paper, not the bank;
// - by reading a chapter's ids whole and drawing from them, which a chapter that holds a
//   small share of the range (seen from its hit rate) makes cheaper.
class PaperDraw {
public:
    explicit PaperDraw(const Connection &db) : m_db(db), m_byPrefix(db.db()), m_byWhole(db.db()), m_lookup(db.db())
    {
        m_byPrefix.setForwardOnly(true);
        m_byWhole.setForwardOnly(true);
        m_lookup.setForwardOnly(true);
    }

    bool prepare(QString *why, bool candidates)
    {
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
            {&m_lookup, QStringLiteral("select id, substr(testid, 1, 2) from test where id in (%1)").arg(marks.join(','))},
        }};
        for (const auto &[query, statement] : statements) {
            if (!query->prepare(statement))
                return failed(*query, why);
        }
        if (!candidates)
            return true;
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

    // Completes one chapter's draw up to its count by reading the chapter whole.
    bool complete(ChapterDraw &chapter, QString *why)
    {
        return chapter.exhausted || int(chapter.drawn.size()) >= chapter.count || byReading(chapter, why);
    }

    // A chapter leaves the pass, to be read whole, where reading it costs less than the
    // candidates it still needs: judged before each batch from the share of the range it
    // holds. Until candidates tell, a chapter is taken to hold an even share among the
    // chapters of the pass (a pseudo-count of one hit among as many candidates as there
    // are such chapters). A code that two chapter rows share is drawn apart for each row
    // after the first, by reading, as each row's draw stands on its own.
    bool drawCandidates(std::vector<ChapterDraw> &chapters, QString *why)
    {
        if (!m_shuffle)
            return true;
        struct Member {
            ChapterDraw *chapter;
            double hits = 1;
            bool active = true;
        };
        QHash<QString, Member> pass;
        for (ChapterDraw &c : chapters) {
            if (c.count > 0 && c.code.toUcs4().size() == 2 && !pass.contains(c.code))
                pass.insert(c.code, {&c});
        }
        if (pass.isEmpty())
            return true;
        double tried = double(pass.size());
        const double range = double(m_shuffle->size());
        QHash<int, QString> found;
        while (!m_shuffle->done()) {
            bool anyActive = false;
            for (Member &m : pass) {
                if (!m.active)
                    continue;
                const double need = double(m.chapter->count - int(m.chapter->drawn.size()));
                const double share = m.hits / tried;
                if (need <= 0 || LookupCost * need / share > share * range + LookupBatch)
                    m.active = false;
                anyActive = anyActive || m.active;
            }
            if (!anyActive)
                return true;
            std::array<int, LookupBatch> batch{};
            int n = 0;
            while (n < LookupBatch && !m_shuffle->done())
                batch[std::size_t(n++)] = m_shuffle->next();
            // The places left over repeat a candidate: the same row again costs nothing.
            for (int i = 0; i < LookupBatch; ++i)
                m_lookup.bindValue(i, batch[std::size_t(i < n ? i : 0)]);
            if (!m_lookup.exec())
                return failed(m_lookup, why);
            found.clear();
            while (m_lookup.next())
                found.insert(m_lookup.value(0).toInt(), m_lookup.value(1).toString());
            if (m_lookup.lastError().isValid())
                return failed(m_lookup, why);
            m_lookup.finish();
            tried += n;
            for (int i = 0; i < n; ++i) {
                const auto f = found.constFind(batch[std::size_t(i)]);
                if (f == found.cend())
                    continue;
                const auto m = pass.find(*f);
                if (m == pass.end())
                    continue;
                m->hits += 1;
                if (m->active && int(m->chapter->drawn.size()) < m->chapter->count)
                    m->chapter->drawn.push_back(batch[std::size_t(i)]);
            }
        }
        // Every id of the range has been seen: what the pass kept is all there is, unless
        // the chapter reached its count and let later ones go.
        for (Member &m : pass) {
            if (m.active && int(m.chapter->drawn.size()) < m.chapter->count)
                m.chapter->exhausted = true;
        }
        return true;
    }

private:
    bool failed(const QSqlQuery &query, QString *why) const
    {
        *why = m_db.errorText(query.lastError());
        return false;
    }

    bool byReading(ChapterDraw &chapter, QString *why)
    {
        const qsizetype characters = chapter.code.toUcs4().size();
        chapter.exhausted = true;
        if (characters > 2) // no testid's first two characters
            return true;
        QSqlQuery &ids = characters == 2 ? m_byPrefix : m_byWhole;
        ids.bindValue(0, chapter.code);
        if (characters == 2)
            ids.bindValue(1, chapter.code);
        if (!ids.exec())
            return failed(ids, why);
        m_pool.clear();
        std::vector<int> already(chapter.drawn);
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
        while (int(chapter.drawn.size()) < chapter.count && !m_pool.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, m_pool.size() - 1);
            const std::size_t i = pick(generator());
            chapter.drawn.push_back(m_pool[i]);
            m_pool.erase(m_pool.begin() + std::ptrdiff_t(i));
        }
        chapter.exhausted = m_pool.empty();
        return true;
    }

    const Connection &m_db;
    QSqlQuery m_byPrefix;
    QSqlQuery m_byWhole;
    QSqlQuery m_lookup;
    std::unique_ptr<IdShuffle> m_shuffle;
    std::vector<int> m_pool;
};
} // namespace

bool GenerateExamPaper(int vehicleClass, QString *error, ChapterLookup how)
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
        PaperDraw draw(*db);
        QSqlQuery insert(db->db());
        if (!draw.prepare(&why, how == ChapterLookup::Candidates))
            return abort(QStringLiteral("无法读取章节试题。"));
        if (!insert.prepare(QStringLiteral("insert into testciles(id,testid,select_key) values( ?,?,'')"))) {
            why = db->errorText(insert.lastError());
            return abort(QStringLiteral("无法写入试卷。"));
        }

        int position = 0;
        auto put = [&](const std::vector<int> &drawn) {
            for (const int id : drawn) {
                ++position;
                insert.bindValue(0, position);
                insert.bindValue(1, QString::number(id));
                if (!insert.exec()) {
                    why = db->errorText(insert.lastError());
                    return false;
                }
            }
            return true;
        };
        const int countColumn = vehicleClass + 2;
        if (how == ChapterLookup::ReadWhole) {
            ChapterIds chapterIds(*db);
            if (!chapterIds.prepare(&why))
                return abort(QStringLiteral("无法读取章节试题。"));
            std::vector<int> pool;
            for (chapters->MoveFirst(); !chapters->isEOF() && position < MaxPaperQuestions; chapters->MoveNext()) {
                const QVariant countValue = chapters->value(countColumn);
                const int count = countValue.isNull() ? 0 : countValue.toInt();
                const QVariant code = chapters->value(QStringLiteral("numberid"));
                if (count <= 0 || code.isNull())
                    continue;
                if (!chapterIds.read(code.toString(), pool, &why))
                    return abort(QStringLiteral("无法读取章节试题。"));
                if (!put(DrawFrom(pool, std::min(count, MaxPaperQuestions - position))))
                    return abort(QStringLiteral("无法写入试卷。"));
            }
        } else {
        // Each chapter asks for its count, at most what the grid has left after the chapters
        // before it, taken as if they yield all they ask for.
        std::vector<ChapterDraw> plan;
        int asked = 0;
        for (chapters->MoveFirst(); !chapters->isEOF(); chapters->MoveNext()) {
            const QVariant countValue = chapters->value(countColumn);
            const int count = countValue.isNull() ? 0 : countValue.toInt();
            const QVariant code = chapters->value(QStringLiteral("numberid"));
            // No testid begins with "no value".
            if (count <= 0 || code.isNull())
                continue;
            plan.push_back({code.toString(), count, std::min(count, MaxPaperQuestions - asked), false, {}});
            asked += plan.back().count;
        }
        if (!draw.drawCandidates(plan, &why))
            return abort(QStringLiteral("无法读取章节试题。"));

        for (ChapterDraw &chapter : plan) {
            if (position >= MaxPaperQuestions)
                break;
            // Where a chapter before this one had fewer questions than it asked for, the
            // grid has room for more of this one, as far as its own count goes.
            chapter.count = std::min(chapter.wanted, MaxPaperQuestions - position);
            if (!draw.complete(chapter, &why))
                return abort(QStringLiteral("无法读取章节试题。"));
            if (!put(chapter.drawn))
                return abort(QStringLiteral("无法写入试卷。"));
        }
        }
    }
    if (!db->exec(QStringLiteral("commit"), {}, &why))
        return abort(QStringLiteral("无法保存试卷。"));
    return true;
}
