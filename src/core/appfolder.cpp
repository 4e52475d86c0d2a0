// SPDX-License-Identifier: MIT
#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &folderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString GetAppFolder()
{
    QString f = folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
    f = QDir::fromNativeSeparators(f);
    if (!f.endsWith('/'))
        f += '/';
    return f;
}

void SetAppFolder(const QString &folder) { folderOverride() = folder; }

static const QString kPrefix = QStringLiteral("Provider=SQLite;Data Source=");
static const QString kSuffix = QStringLiteral(";Persist Security Info=False");

QString GetConnectionString() { return kPrefix + GetAppFolder() + DatabaseFileName + kSuffix; }

QString DatabasePathFromConnectionString(const QString &cs)
{
    // The data source runs to the next ';' (file names with ';' are not supported).
    const QString key = QStringLiteral("Data Source=");
    const int at = cs.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const int from = at + key.size();
    const int end = cs.indexOf(';', from);
    return cs.mid(from, end < 0 ? -1 : end - from);
}
