// SPDX-License-Identifier: MIT
#include "recordset.h"

#include "connection.h"
#include "dberror.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Recordset::~Recordset() = default;

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b" and SQLite
// reads it as one identifier.
static QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

std::unique_ptr<Recordset> Recordset::open(std::shared_ptr<Connection> connection, const QString &statement,
                                           const QVariantList &values, QString *error)
{
    // A null connection yields null and leaves *error untouched.
    if (!connection)
        return nullptr;
    QSqlQuery q(connection->db());
    // Forward-only is enough: every row is copied out once below, and all moves work on that copy.
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        if (error)
            *error = connection->errorText(q.lastError());
        return nullptr;
    }
    BindValues(q, values);
    // A statement that fails while it runs (a damaged page, a lock, a full disk) is no
    // select at all for the driver: its own error says what happened.
    if (!q.exec()) {
        if (error)
            *error = connection->errorText(q.lastError());
        return nullptr;
    }
    // A statement that ran but returns no rows is refused here, after it has already run.
    if (!q.isSelect()) {
        if (error)
            *error = NoResultText;
        return nullptr;
    }
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_connection = std::move(connection);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs->m_names << rec.fieldName(i);
    // Each row is copied into m_rows, so later moves and reads never go back to the database.
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        rs->m_rows.push_back(std::move(row));
    }
    // An error met while stepping through the rows discards the partial set rather than yield
    // fewer rows.
    if (q.lastError().isValid()) {
        if (error)
            *error = rs->m_connection->errorText(q.lastError());
        return nullptr;
    }
    // The update target comes only from the form select ... from NAME, with at most a trailing
    // where or order clause. A comma list or group by leaves m_table empty, and Update then fails
    // until setUpdateTarget names a table. For select * from "my table" where id=1 the quotes are
    // stripped, giving my table.
    static const QRegularExpression single(
        QStringLiteral(R"(^\s*select\s.+?\sfrom\s+("[^"]+"|[^\s,;()]+)\s*(where\s.*|order\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = single.match(statement);
    if (m.hasMatch() && !m.captured(1).startsWith('"'))
        rs->m_table = m.captured(1);
    else if (m.hasMatch())
        rs->m_table = m.captured(1).mid(1, m.captured(1).size() - 2);
    rs->m_pos = 0; // a record set opens on its first row
    return rs;
}

bool Recordset::MoveFirst()
{
    // Every move drops the list of assigned fields: values set with setValue stay in m_rows but
    // are no longer written by Update.
    m_dirty.clear();
    m_pos = 0;
    return !m_rows.isEmpty();
}

bool Recordset::MoveLast()
{
    m_dirty.clear();
    // On an empty set the cursor stays at 0, which isBOF and isEOF both treat as an end because
    // they also test for no rows.
    m_pos = m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1;
    return !m_rows.isEmpty();
}

bool Recordset::MoveNext()
{
    // From the last row this steps to m_pos == size(), the EOF position; only a further call is
    // refused.
    if (isEOF())
        return false;
    m_dirty.clear();
    ++m_pos;
    return true;
}

bool Recordset::MovePrevious()
{
    if (isBOF())
        return false;
    m_dirty.clear();
    --m_pos;
    return true;
}

void Recordset::MoveTo(int position)
{
    m_dirty.clear();
    // With 3 rows, MoveTo(2) gives m_pos 1, while MoveTo(0) or MoveTo(4) gives m_pos 3, the EOF
    // position.
    m_pos = (position >= 1 && position <= m_rows.size()) ? position - 1 : int(m_rows.size());
}

int Recordset::fieldIndex(const QString &name) const
{
    // Case-insensitive linear scan; where two columns share a name, the first one wins.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int index) const
{
    if (!onRow() || index < 0 || index >= m_names.size())
        return {};
    return m_rows[m_pos][index];
}

QVariant Recordset::value(const QString &name) const { return value(fieldIndex(name)); }

bool Recordset::setValue(const QString &name, const QVariant &v)
{
    const int i = fieldIndex(name);
    if (!onRow() || i < 0)
        return false;
    m_rows[m_pos][i] = v;
    // Each field is listed once, in the order it was first assigned, so the SET clause names it
    // only once.
    if (!m_dirty.contains(i))
        m_dirty.push_back(i);
    return true;
}

bool Recordset::Update(QString *error)
{
    if (!onRow() || m_table.isEmpty() || m_names.isEmpty()) {
        if (error)
            *error = NoRowToUpdateText;
        return false;
    }
    // With nothing assigned since the last move or write there is nothing to send, and that counts
    // as success.
    if (m_dirty.isEmpty())
        return true;
    QStringList sets;
    QVariantList values;
    for (int i : m_dirty) {
        sets << quoteIdent(m_names[i]) + QStringLiteral("=?");
        values << m_rows[m_pos][i];
    }
    // The key value goes last, matching the final placeholder. Assigning fields 2 and 4 of (id, a,
    // b, c, d) gives update "t" set "b"=?,"d"=? where "id"=?, bound to those three values in that
    // order.
    values << m_rows[m_pos][0];
    const QString stmt = QStringLiteral("update %1 set %2 where %3=?")
                             .arg(quoteIdent(m_table), sets.join(','), quoteIdent(m_names[0]));
    if (!m_connection->exec(stmt, values, error))
        return false;
    // Cleared only after a successful write, so a failed Update can be retried with the same
    // fields.
    m_dirty.clear();
    return true;
}

bool FieldValueEquals(const QVariant &a, const QVariant &b)
{
    // Null equals only null.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // Two texts are compared only as text, so "5" and "5.0" differ. When either side is not text,
    // both are tried as numbers, so an int 5 equals the text "5.0". A side that is no number falls
    // back to text.
    if (!aText || !bText) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA), db = b.toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    return a.toString() == b.toString();
}

bool Recordset::Find(const QString &field, const QVariant &v)
{
    m_dirty.clear();
    const int i = fieldIndex(field);
    // An unknown field (i == -1) skips the loop and leaves the cursor at EOF.
    for (int r = 0; i >= 0 && r < m_rows.size(); ++r) {
        if (FieldValueEquals(m_rows[r][i], v)) {
            m_pos = r;
            return true;
        }
    }
    m_pos = int(m_rows.size());
    return false;
}
