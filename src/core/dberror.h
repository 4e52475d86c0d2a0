// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSqlError;

// Every reason the core layer gives for a database failure: the cause in Chinese words a
// user can act on (locked by another program, read-only, disk full, damaged, not a
// question-bank file, empty, a missing table or stored query...), then the database's own
// text on a line of its own. databasePath, where known, lets an empty file be told apart
// from a bank that lacks a table.
QString DatabaseErrorText(const QSqlError &error, const QString &databasePath = {});

// The cause for a table or stored query the bank lacks, named as what it is.
QString MissingObjectText(const QString &name);

// Causes the core finds itself, without a database error behind them.
inline const QString EmptyDatabaseText = QStringLiteral("题库数据库文件是空的（0 字节），其中没有任何数据。");
inline const QString NotABankText = QStringLiteral("该文件不是题库数据库文件。");
inline const QString NoResultText = QStringLiteral("该语句不返回记录。");
inline const QString EmptyStatementText = QStringLiteral("语句为空。");
inline const QString NoDatabaseNamedText = QStringLiteral("连接字符串中没有指明题库数据库文件。");
inline const QString NoRowToUpdateText = QStringLiteral("当前没有可以保存的记录。");
inline const QString BankReplacedText = QStringLiteral(
    "题库数据库文件在程序运行期间被替换或移走了，本程序不能再读写它。请退出程序，然后重新启动。");
// A path the database engine cannot take: it opens no database whose full name (the
// journal's included) is longer than its limit.
QString PathTooLongText(qsizetype bytes, qsizetype limit);
