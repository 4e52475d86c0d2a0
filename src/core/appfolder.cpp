// SPDX-License-Identifier: MIT
#include "appfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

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
    int linkError = 0; // the system's error reading the link; the folder is then unknown
};

QByteArray &programFileLink()
{
    static QByteArray link("/proc/self/exe");
    return link;
}

// The program's folder as the kernel names its file, every byte as it stands. Qt's own
// answer turns a name that is no UTF-8 text into "/", the root folder, and one it cannot
// find into nothing: either would take the program to another folder's files.
ProgramFolder findProgramFolder()
{
    QByteArray file(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(programFileLink().constData(), file.data(), size_t(file.size()));
        if (n < 0) {
            ProgramFolder unknown;
            unknown.faithful = false;
            unknown.linkError = errno ? errno : EIO;
            return unknown;
        }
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

std::optional<ProgramFolder> &cachedProgramFolder()
{
    static std::optional<ProgramFolder> p;
    return p;
}

const ProgramFolder &programFolder()
{
    if (!cachedProgramFolder())
        cachedProgramFolder() = findProgramFolder();
    return *cachedProgramFolder();
}

QString linkFailure(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("系统没有提供 /proc 文件系统，无法读取 /proc/self/exe。");
    case ENAMETOOLONG:
        return QStringLiteral("程序文件的完整路径太长，系统无法给出。");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取 /proc/self/exe 的权限。");
    default:
        return QStringLiteral("无法读取 /proc/self/exe（%1）。").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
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
    if (programFolder().linkError)
        return QStringLiteral("无法确定程序所在的文件夹：%1\n"
                              "程序无法找到它的题库和图片，不能启动。")
            .arg(linkFailure(programFolder().linkError));
    return QStringLiteral("程序所在文件夹的名称含有系统无法识别的字符（不是 UTF-8 编码的文字）：\n%1\n"
                          "程序无法打开这个文件夹中的题库和图片。请将文件夹改用其他名称后再启动程序。")
        .arg(QDir::toNativeSeparators(programFolder().folder));
}

void SetAppFolder(const QString &folder) { folderOverride() = folder; }

void SetProgramFileLink(const QByteArray &link)
{
    programFileLink() = link.isEmpty() ? QByteArray("/proc/self/exe") : link;
    cachedProgramFolder().reset();
}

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
