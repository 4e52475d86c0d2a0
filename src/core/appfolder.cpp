// SPDX-License-Identifier: MIT
#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {
QString &folderOverride()
{
    static QString f;
    return f;
}

struct ProgramFolder {
    QString folder;
    bool faithful = true;
};

// The program's folder as the kernel names its file, every byte as it stands. Qt's own
// answer turns a name that is no UTF-8 text into "/", the root folder.
ProgramFolder findProgramFolder()
{
    QByteArray file(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", file.data(), size_t(file.size()));
        if (n < 0)
            return {QCoreApplication::applicationDirPath()};
        if (n < file.size()) {
            file.truncate(n);
            break;
        }
        file.resize(file.size() * 2);
    }
    ProgramFolder p;
    p.faithful = FolderOfProgramFile(file, &p.folder);
    return p;
}

const ProgramFolder &programFolder()
{
    static const ProgramFolder p = findProgramFolder();
    return p;
}
} // namespace

bool FolderOfProgramFile(const QByteArray &programFile, QString *folder)
{
    const qsizetype slash = programFile.lastIndexOf('/');
    const QByteArray bytes = slash > 0 ? programFile.left(slash) : QByteArray("/");
    *folder = QFile::decodeName(bytes);
    return QFile::encodeName(*folder) == bytes;
}

QString GetAppFolder()
{
    QString f = folderOverride().isEmpty() ? programFolder().folder : folderOverride();
    f = QDir::fromNativeSeparators(f);
    if (!f.endsWith('/'))
        f += '/';
    return f;
}

QString AppFolderProblem()
{
    if (!folderOverride().isEmpty() || programFolder().faithful)
        return {};
    return QStringLiteral("程序所在文件夹的名称含有系统无法识别的字符（不是 UTF-8 编码的文字）：\n%1\n"
                          "程序无法打开这个文件夹中的题库和图片。请将文件夹改用其他名称后再启动程序。")
        .arg(QDir::toNativeSeparators(programFolder().folder));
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
