// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class Connection;

// The rows of one select statement, with a current row that moves between a position
// before the first row (BOF) and one after the last (EOF). The rows are read when the
// record set opens, so the row count is known at once. It keeps its connection open
// for as long as it lives, and can write changed fields of the current row back.
class Recordset final {
public:
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs a select statement; null with the reason when the database rejects it.
    static std::unique_ptr<Recordset> open(std::shared_ptr<Connection> connection, const QString &statement,
                                           const QVariantList &values, QString *error = nullptr);

    int RecordCount() const { return int(m_rows.size()); }
    bool isBOF() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool isEOF() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    // 1-based position of the current row; 0 before the first or after the last row.
    int AbsolutePosition() const { return onRow() ? m_pos + 1 : 0; }
    bool onRow() const { return m_pos >= 0 && m_pos < m_rows.size(); }

    // Each move yields false (and does not move) where a move is impossible: moving
    // forward from EOF or back from BOF.
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    // Moves to a 1-based row; anything else leaves the cursor at EOF.
    void MoveTo(int position);

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const { return m_names.value(index); }
    // The column with this name in any letter case, or -1.
    int fieldIndex(const QString &name) const;
    // Values of the current row; an invalid QVariant when not on a row or no such field.
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    // Assigns a field of the current row; written by Update().
    bool setValue(const QString &name, const QVariant &value);
    // Writes the assigned fields of the current row back, keyed by its first column.
    bool Update(QString *error = nullptr);

    // The table or view that Update() writes to; found from the statement when it
    // selects from one name, or set by the owner.
    void setUpdateTarget(const QString &table) { m_table = table; }

    // Finds the first row, from the first row forward, whose field equals the value
    // (numbers compared as numbers, anything else as text). Not found: EOF.
    bool Find(const QString &field, const QVariant &value);

private:
    Recordset() = default;
    std::shared_ptr<Connection> m_connection;
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_dirty;
    QString m_table;
    int m_pos = -1;
};

// Equality as a record set's Find uses it.
bool FieldValueEquals(const QVariant &a, const QVariant &b);
