// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Another program holding the bank's lock: a connection of its own with a transaction
// open, "immediate" (others may still read) or "exclusive" (nobody else may even read).
class OtherProgramTransaction {
public:
    OtherProgramTransaction(const QString &databasePath, const QString &kind)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(databasePath);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("begin ") + kind);
    }
    ~OtherProgramTransaction() { release(); }
    OtherProgramTransaction(const OtherProgramTransaction &) = delete;
    OtherProgramTransaction &operator=(const OtherProgramTransaction &) = delete;

    bool held() const { return m_held; }

    void release()
    {
        if (!QSqlDatabase::contains(Name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(Name, false);
            if (m_held)
                QSqlQuery(db).exec(QStringLiteral("rollback"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
        m_held = false;
    }

private:
    static constexpr const char *Name = "another-program";
    bool m_held = false;
};
