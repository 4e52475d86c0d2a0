// SPDX-License-Identifier: MIT
#include "connection.h"

#include "appfolder.h"
#include "banklock.h"
#include "dberror.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

static QAtomicInt s_counter;
static int s_busyTimeoutMs = DefaultBankBusyTimeoutMs;

int BankBusyTimeoutMs() { return s_busyTimeoutMs; }
void SetBankBusyTimeoutMs(int ms) { s_busyTimeoutMs = ms > 0 ? ms : DefaultBankBusyTimeoutMs; }

namespace {
// SQLite's "busy" and "locked" result codes (the low byte of an extended code).
bool IsBusyError(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    return numeric && (code == 5 || code == 6);
}

sqlite3 *HandleOf(const QSqlDatabase &d)
{
    const QVariant v = d.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// Whether the file the engine opened for a connection is still the one at its name.
bool OpenedFileMoved(const QSqlDatabase &d)
{
    sqlite3 *handle = HandleOf(d);
    int moved = 1;
    return !handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
           moved != 0;
}

// The engine names a database by its full path, links resolved, and refuses one whose
// journal's name (the path and "-journal") would not fit its limit; it walks the path as
// given first. Yields the longer of the two in bytes where that is over the limit, else 0.
qsizetype PathBytesOverLimit(const QString &path, qsizetype *limit)
{
    const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    *limit = (vfs ? vfs->mxPathname : 512) - qsizetype(std::strlen("-journal"));
    const QFileInfo file(path);
    const qsizetype bytes = std::max(QFile::encodeName(file.absoluteFilePath()).size(),
                                     QFile::encodeName(file.canonicalFilePath()).size());
    return bytes > *limit ? bytes : 0;
}
} // namespace

Connection::~Connection()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isValid())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::db() const { return QSqlDatabase::database(m_name, false); }

std::shared_ptr<Connection> Connection::open(const QString &connectionString, QString *error, int busyTimeoutMs)
{
    const QString path = DatabasePathFromConnectionString(connectionString);
    if (path.isEmpty()) {
        if (error)
            *error = NoDatabaseNamedText;
        return nullptr;
    }
    // Another file at the bank's name is not opened at all: even opening it could roll back
    // another program's unfinished change in it.
    if (const QString moved = WorkingBankProblem(path); !moved.isEmpty()) {
        if (error)
            *error = moved;
        return nullptr;
    }
    if (busyTimeoutMs < 0)
        busyTimeoutMs = BankBusyTimeoutMs();
    const QString name = QStringLiteral("kestaro-%1").arg(s_counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: open an existing file only, never create one.
        d.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    }
    std::shared_ptr<Connection> c(new Connection(name, path));
    QSqlDatabase d = c->db();
    if (!d.open()) {
        if (error) {
            qsizetype limit = 0;
            const qsizetype bytes = PathBytesOverLimit(path, &limit);
            *error = bytes ? PathTooLongText(bytes, limit) : c->errorText(d.lastError());
        }
        return nullptr;
    }
    // The name may have been given to another file while the engine opened it. Opening reads
    // nothing yet: the check comes before the first statement, since any statement reads the
    // file and would roll back, into the file the engine holds, a journal left beside the
    // name by another file's unfinished change. The connection is kept only where the file
    // it opened is still at the name, and the name still leads to the working bank.
    if (OpenedFileMoved(d) || !WorkingBankProblem(path).isEmpty()) {
        if (error)
            *error = BankReplacedText;
        return nullptr;
    }
    // Answers and saved questions must survive a killed program or a power cut: a
    // rollback journal (one file at rest) synced in full at every commit.
    // Setting it reads the file, and so waits for a lock as any statement does. A file
    // still locked when the wait is over fails here: the statement that follows would only
    // wait as long again and fail the same way.
    QSqlError failed;
    {
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            failed = q.lastError();
    }
    if (IsBusyError(failed)) {
        if (error)
            *error = c->errorText(failed);
        return nullptr;
    }
    return c;
}

QString Connection::errorText(const QSqlError &error) const { return DatabaseErrorText(error, m_path); }

bool Connection::exec(const QString &statement, const QVariantList &values, QString *error)
{
    QSqlQuery q(db());
    if (!q.prepare(statement)) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    BindValues(q, values);
    if (!q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return true;
}

void BindValues(QSqlQuery &query, const QVariantList &values)
{
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(v);
    }
}

QString CheckDatabaseFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto problem = [&](const QString &cause) {
        return QStringLiteral("无法使用题库数据库文件：\n%1\n%2").arg(shown, cause);
    };
    QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("找不到题库数据库文件：\n%1").arg(shown);
    if (!fi.isFile() || !fi.isReadable())
        return QStringLiteral("无法读取题库数据库文件：\n%1").arg(shown);
    if (fi.size() == 0)
        return problem(EmptyDatabaseText);
    QString err;
    // Start-up waits here with no window on screen: a file that another program keeps
    // locked is reported at once rather than after a long wait.
    auto c = Connection::open(ConnectionStringFor(path), &err, StartupBusyTimeoutMs);
    if (!c)
        return problem(err);
    QSqlQuery q(c->db());
    if (!q.exec(QStringLiteral("select name from sqlite_master where type in ('table','view')")))
        return problem(c->errorText(q.lastError()));
    QStringList have;
    while (q.next())
        have << q.value(0).toString().toLower();
    if (q.lastError().isValid())
        return problem(c->errorText(q.lastError()));
    static const QStringList needed{QStringLiteral("test"), QStringLiteral("testsetup"), QStringLiteral("testciles"),
                                    QStringLiteral("syssetup"), QStringLiteral("查询1")};
    QStringList missing;
    for (const QString &name : needed) {
        if (!have.contains(name))
            missing << name;
    }
    if (missing.size() == needed.size())
        return problem(NotABankText);
    if (!missing.isEmpty())
        return problem(MissingObjectText(missing.first()));
    return {};
}
