// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "core/appfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void InitAssets() { Q_INIT_RESOURCE(kestaro_assets); }

QPixmap ProgramPicture(const QString &name) { return QPixmap(QStringLiteral(":/") + name); }

QString ImageFolder() { return GetAppFolder() + QStringLiteral("image/"); }

QString QuestionPicturePath(const QString &name)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == ".." || name == ".")
        return {};
    return ImageFolder() + name;
}

namespace {
// The image folder with every link in its own path resolved (it may itself be a link to
// where the pictures are kept); empty when it is not there.
QString resolvedImageFolder()
{
    const QString folder = QDir(ImageFolder()).canonicalPath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

// What a failed file operation means, in Chinese, with the system's own text after it.
QString describeFileError(int error)
{
    QString what;
    switch (error) {
    case EACCES:
    case EPERM:
        what = QStringLiteral("没有写入图片文件夹的权限");
        break;
    case EROFS:
        what = QStringLiteral("图片文件夹所在的磁盘是只读的");
        break;
    case ENOSPC:
    case EDQUOT:
        what = QStringLiteral("磁盘已满");
        break;
    case ENOENT:
    case ENOTDIR:
        what = QStringLiteral("图片文件夹不存在");
        break;
    case EISDIR:
        what = QStringLiteral("该名称已被一个文件夹占用");
        break;
    case EIO:
        what = QStringLiteral("磁盘读写出错");
        break;
    default:
        what = QStringLiteral("文件无法写入");
        break;
    }
    return error ? what + QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(error))) : what;
}

bool writeAll(int fd, const QByteArray &data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

QImage QuestionPictureImage(const QString &name)
{
    const QString path = QuestionPicturePath(name);
    const QString folder = resolvedImageFolder();
    if (path.isEmpty() || folder.isEmpty())
        return {};
    // Links are followed only as far as they stay inside the image folder.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.startsWith(folder + QLatin1Char('/')))
        return {};
    // The resolved name is no link; should one take its place now, it is not followed. A pipe
    // or device of that name is not waited on.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st;
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // The content decides the format: a ".jpg" may hold bitmap data.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QPixmap QuestionPicture(const QString &name)
{
    const QImage img = QuestionPictureImage(name);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QString WriteQuestionPicture(const QString &name, const QImage &picture)
{
    if (QuestionPicturePath(name).isEmpty())
        return QStringLiteral("“%1”不是图片文件夹中的文件名").arg(name);
    const QString folder = resolvedImageFolder();
    if (folder.isEmpty())
        return QStringLiteral("图片文件夹“%1”不存在").arg(QDir::toNativeSeparators(ImageFolder()));
    const QString target = folder + QLatin1Char('/') + name;
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st;
    if (::lstat(targetName.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("图片文件夹中的“%1”是一个符号链接，图片不会经由链接写入").arg(name);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("图片文件夹中的“%1”不是普通文件").arg(name);
    }

    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (picture.isNull() || !picture.save(&buffer, "BMP"))
            return QStringLiteral("图片数据无法转换为位图");
    }

    // A fresh file beside the target, renamed over it once complete: rename replaces the
    // name itself, so even a link put there meanwhile is replaced, not written through.
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.picture-XXXXXX"));
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return describeFileError(errno);
    int error = 0;
    errno = 0;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (!writeAll(fd, data) || ::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0)
        error = errno ? errno : EIO;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return describeFileError(error);
    }
    return {};
}
