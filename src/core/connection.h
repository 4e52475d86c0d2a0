// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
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

    // Opens the file a connection string names. On failure yields null and says why. A
    // statement that meets the file locked by another program waits up to busyTimeoutMs
    // (the bank's busy time-out when negative). Opening reads the file once, with the same
    // wait: a file still locked after it fails the open, so a step that opens a connection
    // and runs one statement keeps the user waiting once, not twice.
    static std::shared_ptr<Connection> open(const QString &connectionString, QString *error = nullptr,
                                            int busyTimeoutMs = -1);

    QSqlDatabase db() const;
    QString path() const { return m_path; }
    // The user's reason for an error of a statement on this connection.
    QString errorText(const QSqlError &error) const;
    // Runs a command with bound values; false with the database's reason on failure.
    bool exec(const QString &statement, const QVariantList &values, QString *error = nullptr);

private:
    Connection(QString name, QString path) : m_name(std::move(name)), m_path(std::move(path)) {}
    QString m_name;
    QString m_path;
};

// Binds values in order. A null text is bound as the empty text: text columns hold the
// empty text rather than no value.
class QSqlQuery;
void BindValues(QSqlQuery &query, const QVariantList &values);

// How long one statement waits for a bank that another program has locked before it fails:
// the longest a single database step of the program keeps the user waiting.
inline constexpr int DefaultBankBusyTimeoutMs = 5000;
int BankBusyTimeoutMs();
// Tests shorten the wait; 0 or less puts the default back.
void SetBankBusyTimeoutMs(int ms);

// How long the start-up check waits for a file that another program has locked.
inline constexpr int StartupBusyTimeoutMs = 500;

// Checks that a file is a question-bank database the program can work with. Yields an
// empty text when it is, otherwise a message for the user that names the file.
QString CheckDatabaseFile(const QString &path);
