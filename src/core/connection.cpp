// SPDX-License-Identifier: MIT
#include "connection.h"

#include "appfolder.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

static QAtomicInt s_counter;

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

std::shared_ptr<Connection> Connection::open(const QString &connectionString, QString *error)
{
    const QString path = DatabasePathFromConnectionString(connectionString);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("connection string names no database file");
        return nullptr;
    }
    const QString name = QStringLiteral("kestaro-%1").arg(s_counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // mode=rw: open an existing file only, never create one.
        d.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    }
    std::shared_ptr<Connection> c(new Connection(name));
    QSqlDatabase d = c->db();
    if (!d.open()) {
        if (error)
            *error = d.lastError().text();
        return nullptr;
    }
    // Answers and saved questions must survive a killed program or a power cut: a
    // rollback journal (one file at rest) synced in full at every commit.
    QSqlQuery q(d);
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    return c;
}

bool Connection::exec(const QString &statement, const QVariantList &values, QString *error)
{
    QSqlQuery q(db());
    if (!q.prepare(statement)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    BindValues(q, values);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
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
    QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("找不到题库数据库文件：\n%1").arg(shown);
    if (!fi.isFile() || !fi.isReadable())
        return QStringLiteral("无法读取题库数据库文件：\n%1").arg(shown);
    QString err;
    auto c = Connection::open(QStringLiteral("Data Source=") + path, &err);
    if (!c)
        return QStringLiteral("无法打开题库数据库文件：\n%1\n%2").arg(shown, err);
    QSqlQuery q(c->db());
    if (!q.exec(QStringLiteral("select name from sqlite_master where type in ('table','view')")))
        return QStringLiteral("题库数据库文件已损坏或不是题库文件：\n%1").arg(shown);
    QStringList have;
    while (q.next())
        have << q.value(0).toString().toLower();
    for (const char *t : {"test", "testsetup", "testciles", "syssetup", "查询1"}) {
        if (!have.contains(QString::fromUtf8(t)))
            return QStringLiteral("题库数据库文件缺少数据表“%1”：\n%2").arg(QString::fromUtf8(t), shown);
    }
    return {};
}
