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

QString ConnectionStringFor(const QString &databasePath)
{
    // The path is quoted, its own quotes doubled, so that no character of a folder name
    // (';' above all) can end the value early.
    QString quoted = databasePath;
    quoted.replace('"', QStringLiteral("\"\""));
    return kPrefix + '"' + quoted + '"' + kSuffix;
}

QString GetConnectionString() { return ConnectionStringFor(GetAppFolder() + DatabaseFileName); }

QString DatabasePathFromConnectionString(const QString &cs)
{
    // key=value pairs separated by ';'; a value may stand in double or single quotes, in
    // which a doubled quote stands for itself.
    int i = 0;
    const int n = int(cs.size());
    while (i < n) {
        const int eq = cs.indexOf('=', i);
        if (eq < 0)
            return {};
        const QString key = cs.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < n && cs[j] == ' ')
            ++j;
        QString value;
        if (j < n && (cs[j] == '"' || cs[j] == '\'')) {
            const QChar quote = cs[j++];
            for (; j < n; ++j) {
                if (cs[j] != quote) {
                    value += cs[j];
                } else if (j + 1 < n && cs[j + 1] == quote) {
                    value += quote;
                    ++j;
                } else {
                    ++j;
                    break;
                }
            }
            const int semi = cs.indexOf(';', j);
            j = semi < 0 ? n : semi;
        } else {
            const int semi = cs.indexOf(';', j);
            const int end = semi < 0 ? n : semi;
            value = cs.mid(j, end - j).trimmed();
            j = end;
        }
        if (key.compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0)
            return value;
        i = j + 1;
    }
    return {};
}
