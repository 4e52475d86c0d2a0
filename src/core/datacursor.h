// SPDX-License-Identifier: MIT
#pragma once

#include "recordset.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

class Connection;

// A record cursor bound to a connection string and a record source (a table, a stored
// query or a select statement with its parameter values). It holds its own connection
// while it lives and announces every move, opening and refreshing included, with
// moveComplete(), so a window can repaint the current row there.
class DataCursor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataCursor)
public:
    explicit DataCursor(QObject *parent = nullptr);
    ~DataCursor() override;

    void setConnectionString(const QString &cs) { m_connectionString = cs; }
    QString connectionString() const { return m_connectionString; }
    // A bare name opens that table or stored query; anything starting with "select" is
    // run as it stands, with the values bound to its placeholders.
    void setRecordSource(const QString &source, const QVariantList &values = {});
    QString recordSource() const { return m_source; }

    // (Re)opens the source and stands on its first row. False, with lastError(), when
    // the source cannot be opened; the cursor then has no rows.
    bool Refresh();
    QString lastError() const { return m_error; }
    bool isOpen() const { return m_rs != nullptr; }

    // Moves that are impossible (forward from EOF, back from BOF) do not move and raise no
    // notification.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // From the first row forward; not found leaves the cursor at EOF.
    bool Find(const QString &field, const QVariant &value);

    bool isBOF() const { return !m_rs || m_rs->isBOF(); }
    bool isEOF() const { return !m_rs || m_rs->isEOF(); }
    int RecordCount() const { return m_rs ? m_rs->RecordCount() : 0; }
    int AbsolutePosition() const { return m_rs ? m_rs->AbsolutePosition() : 0; }
    QVariant value(const QString &field) const { return m_rs ? m_rs->value(field) : QVariant(); }
    QVariant value(int index) const { return m_rs ? m_rs->value(index) : QVariant(); }
    bool setValue(const QString &field, const QVariant &v) { return m_rs && m_rs->setValue(field, v); }
    // Writes the assigned fields of the current row; false with lastError() on failure.
    bool Update();
    Recordset *recordset() const { return m_rs.get(); }

signals:
    void moveComplete();

private:
    QString m_connectionString;
    QString m_source;
    QVariantList m_values;
    QString m_error;
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<Recordset> m_rs;
};
