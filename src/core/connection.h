// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

// One open connection to the database file. The file is never created: a missing file
// is an error, so a wrong folder can never leave an empty database behind.
class Connection final {
public:
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file a connection string names. On failure yields null and says why.
    static std::shared_ptr<Connection> open(const QString &connectionString, QString *error = nullptr);

    QSqlDatabase db() const;
    // Runs a command with bound values; false with the database's reason on failure.
    bool exec(const QString &statement, const QVariantList &values, QString *error = nullptr);

private:
    explicit Connection(QString name) : m_name(std::move(name)) {}
    QString m_name;
};

// Binds values in order. A null text is bound as the empty text: text columns hold the
// empty text rather than no value.
class QSqlQuery;
void BindValues(QSqlQuery &query, const QVariantList &values);

// Checks that a file is a question-bank database the program can work with. Yields an
// empty text when it is, otherwise a message for the user that names the file.
QString CheckDatabaseFile(const QString &path);
