// SPDX-License-Identifier: MIT
#include "datacursor.h"

#include "connection.h"

DataCursor::DataCursor(QObject *parent) : QObject(parent) {}

DataCursor::~DataCursor() = default;

void DataCursor::setRecordSource(const QString &source, const QVariantList &values)
{
    m_source = source;
    m_values = values;
}

bool DataCursor::Refresh()
{
    // The old rows go first, so a refresh that fails leaves the cursor with no rows, and isBOF()
    // and isEOF() are then true.
    m_rs.reset();
    m_error.clear();
    // The connection is opened once and kept for later refreshes. A failed open still announces a
    // move, so the window repaints its empty state.
    if (!m_connection) {
        m_connection = Connection::open(m_connectionString, &m_error);
        if (!m_connection) {
            emit moveComplete();
            return false;
        }
    }
    const QString src = m_source.trimmed();
    QString statement = src;
    QString table;
    if (!src.startsWith(QStringLiteral("select "), Qt::CaseInsensitive)) {
        QString quoted = src;
        quoted.replace('"', QStringLiteral("\"\""));
        // A bare name is quoted and its own quotes are doubled: my"t becomes select * from
        // "my""t".
        statement = QStringLiteral("select * from \"%1\"").arg(quoted);
        table = src;
    }
    m_rs = Recordset::open(m_connection, statement, m_values, &m_error);
    // Only a bare name becomes the target that rows are written back to.
    if (m_rs && !table.isEmpty())
        m_rs->setUpdateTarget(table);
    if (m_rs)
        m_rs->MoveFirst();
    emit moveComplete();
    return m_rs != nullptr;
}

void DataCursor::MoveFirst()
{
    if (m_rs) {
        m_rs->MoveFirst();
        emit moveComplete();
    }
}

void DataCursor::MoveLast()
{
    if (m_rs) {
        m_rs->MoveLast();
        emit moveComplete();
    }
}

void DataCursor::MoveNext()
{
    // Notifies only when the recordset reports that it moved.
    if (m_rs && m_rs->MoveNext())
        emit moveComplete();
}

void DataCursor::MovePrevious()
{
    if (m_rs && m_rs->MovePrevious())
        emit moveComplete();
}

bool DataCursor::Find(const QString &field, const QVariant &v)
{
    if (!m_rs)
        return false;
    const bool found = m_rs->Find(field, v);
    emit moveComplete();
    return found;
}

bool DataCursor::Update()
{
    m_error.clear();
    // With no open source this returns false and lastError() stays empty.
    return m_rs && m_rs->Update(&m_error);
}
