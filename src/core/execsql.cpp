// SPDX-License-Identifier: MIT
#include "execsql.h"

#include "appfolder.h"
#include "connection.h"
#include "dberror.h"

namespace {
struct LastStatus {
    bool failed = false;
    QString error;
};
// One status for the whole process, held in a function-local static; each ExecSQL call overwrites
// it, so it describes only the latest call.
LastStatus &last()
{
    static LastStatus s;
    return s;
}
} // namespace

QString StatementFirstWord(const QString &statement)
{
    // Blanks in front of the statement belong to no word.
    int from = 0;
    while (from < statement.size() && statement[from].isSpace())
        ++from;
    // Only a space ends the word: a tab or line break after the first word stays part of it.
    const int blank = statement.indexOf(' ', from);
    return statement.mid(from, blank < 0 ? -1 : blank - from);
}

bool IsCommandStatement(const QString &statement)
{
    const QString word = StatementFirstWord(statement).toUpper();
    return !word.isEmpty() && QStringLiteral("INSERT,DELETE,UPDATE").contains(word);
}

bool LastExecSQLFailed() { return last().failed; }
QString LastExecSQLError() { return last().error; }

std::unique_ptr<Recordset> ExecSQL(const QString &statement, const QVariantList &values)
{
    // Cleared first, so a success leaves no reason behind from an earlier failure.
    last() = {};
    auto fail = [](const QString &why) {
        last() = {true, why};
        return nullptr;
    };
    if (statement.trimmed().isEmpty())
        return fail(EmptyStatementText);
    QString error;
    auto connection = Connection::open(GetConnectionString(), &error);
    if (!connection)
        return fail(error);
    if (IsCommandStatement(statement)) {
        if (!connection->exec(statement, values, &error))
            return fail(error);
        // A command yields null on success as well as on failure; only LastExecSQLFailed tells the
        // two apart.
        return nullptr;
    }
    // The connection moves into the record set, which keeps it open for as long as the record set
    // lives.
    auto rs = Recordset::open(std::move(connection), statement.trimmed(), values, &error);
    if (!rs)
        return fail(error);
    return rs;
}
