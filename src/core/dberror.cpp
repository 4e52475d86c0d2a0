// SPDX-License-Identifier: MIT
#include "dberror.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

namespace {
// SQLite's primary result codes (the low byte of an extended code).
enum : int {
    SqlError = 1,
    SqlPerm = 3,
    SqlBusy = 5,
    SqlLocked = 6,
    SqlReadOnly = 8,
    SqlIoErr = 10,
    SqlCorrupt = 11,
    SqlFull = 13,
    SqlCantOpen = 14,
    SqlConstraint = 19,
    SqlMismatch = 20,
    SqlAuth = 23,
    SqlNotADb = 26,
    // Extended: the file could be written, but its folder takes no journal file.
    SqlReadOnlyDirectory = SqlReadOnly | (6 << 8),
    // Extended: the file this connection opened is no longer the one at its name.
    SqlReadOnlyDbMoved = SqlReadOnly | (4 << 8),
};

// Names the bank keeps as stored queries rather than tables.
bool IsStoredQuery(const QString &name) { return name == QStringLiteral("查询1"); }

// The name after "no such table: " or "no such column: ", without a schema prefix.
QString NameAfter(const QString &text, const QString &lead)
{
    const int at = text.indexOf(lead, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QString name = text.mid(at + lead.size()).trimmed();
    if (name.startsWith(QStringLiteral("main."), Qt::CaseInsensitive))
        name = name.mid(5);
    return name;
}

// The name the bank's journal takes beside it, when something other than a plain file
// stands there (a folder of that name, say): the database can then write nothing, and may
// not even read, whatever the bank file itself allows.
QString BlockedJournal(const QString &path) {
    if (path.isEmpty())
        return {};
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (!journal.isSymLink() && (!journal.exists() || journal.isFile()))
        return {};
    return journal.fileName();
}

QString FolderOf(const QString &path) {
    return QFileInfo(path).absolutePath();
}

QString CauseOf(int extendedCode, const QString &text, const QString &path) {
    const int code = extendedCode < 0 ? extendedCode : extendedCode & 0xff;
    if (extendedCode == SqlReadOnlyDbMoved)
        return BankReplacedText;
    if (code == SqlIoErr || code == SqlCantOpen || code == SqlReadOnly) {
        const QString journal = BlockedJournal(path);
        if (!journal.isEmpty())
            return QStringLiteral("题库数据库文件夹中有一个名为“%1”的文件夹或其他非普通文件，"
                                  "挡住了题库的日志文件，无法读写题库。请将它移走或改名后再试。")
                .arg(journal);
    }
    // The bank file may be writable while its folder is not: SQLite then cannot make the
    // journal it writes through.
    if (extendedCode == SqlReadOnlyDirectory ||
        (code == SqlReadOnly && !path.isEmpty() && QFileInfo(path).isWritable() &&
         !QFileInfo(FolderOf(path)).isWritable()))
        return QStringLiteral("题库数据库所在的文件夹是只读的，无法在其中建立日志文件，所以不能写入题库。");
    switch (code) {
    case SqlBusy:
    case SqlLocked:
        return QStringLiteral("题库数据库文件正被另一个程序使用（已锁定），请关闭该程序后再试。");
    case SqlReadOnly:
        return QStringLiteral("题库数据库文件是只读的，无法写入。");
    case SqlFull:
        return QStringLiteral("磁盘已满，无法写入题库数据库文件。");
    case SqlCorrupt:
        return QStringLiteral("题库数据库文件已损坏。");
    case SqlNotADb:
        return NotABankText;
    case SqlIoErr:
        return QStringLiteral("读写题库数据库文件时出错（磁盘或文件系统故障）。");
    case SqlPerm:
    case SqlAuth:
        return QStringLiteral("没有访问题库数据库文件的权限。");
    case SqlCantOpen:
        if (!path.isEmpty() && !QFileInfo::exists(path))
            return QStringLiteral("找不到题库数据库文件。");
        return QStringLiteral("无法打开题库数据库文件。");
    case SqlConstraint:
        return QStringLiteral("数据不符合数据表的要求，未能写入。");
    case SqlMismatch:
        return QStringLiteral("数据类型与数据表的列不符，未能写入。");
    default:
        break;
    }
    const QString table = NameAfter(text, QStringLiteral("no such table:"));
    if (!table.isEmpty()) {
        // SQLite takes a zero-byte file for a database without tables.
        const QFileInfo file(path);
        if (!path.isEmpty() && file.exists() && file.size() == 0)
            return EmptyDatabaseText;
        return MissingObjectText(table);
    }
    const QString column = NameAfter(text, QStringLiteral("no such column:"));
    if (!column.isEmpty())
        return QStringLiteral("题库数据库中缺少数据列“%1”。").arg(column);
    if (code == SqlError)
        return QStringLiteral("数据库无法执行该语句。");
    return QStringLiteral("数据库操作失败。");
}
} // namespace

QString MissingObjectText(const QString &name)
{
    return IsStoredQuery(name) ? QStringLiteral("题库数据库中缺少查询“%1”。").arg(name)
                               : QStringLiteral("题库数据库中缺少数据表“%1”。").arg(name);
}

QString PathTooLongText(qsizetype bytes, qsizetype limit)
{
    return QStringLiteral("题库数据库文件的完整路径太长（%1 字节），数据库引擎只能打开不超过 %2 字节的路径。"
                          "请把程序文件夹移到路径较短的位置，或给文件夹改用较短的名称。")
        .arg(bytes)
        .arg(limit);
}

QString DatabaseErrorText(const QSqlError &error, const QString &databasePath)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    const QString cause = CauseOf(numeric ? code : -1, text, databasePath);
    return text.isEmpty() ? cause : cause + QLatin1Char('\n') + text;
}
