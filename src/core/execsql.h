// SPDX-License-Identifier: MIT
#pragma once

#include "recordset.h"

#include <QString>
#include <QVariantList>

#include <memory>

// Runs one statement on a connection of its own. A statement whose first word is
// INSERT, DELETE or UPDATE (any letter case) is a command and yields nothing; any other
// statement yields a record set that keeps the connection. A failure yields nothing and
// shows nothing; LastExecSQLFailed() tells a caller that needs to know.
std::unique_ptr<Recordset> ExecSQL(const QString &statement, const QVariantList &values = {});

// Whether the last ExecSQL call failed, and its reason for the user (the cause in
// Chinese, then the database's own text).
bool LastExecSQLFailed();
QString LastExecSQLError();

// The first word of a statement as ExecSQL sees it: after any blanks in front, the text
// up to the next blank.
QString StatementFirstWord(const QString &statement);
bool IsCommandStatement(const QString &statement);
