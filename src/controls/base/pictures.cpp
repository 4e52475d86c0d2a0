// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "core/appfolder.h"
#include "core/regularfile.h"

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

QString ResolvedImageFolder() {
    const QString folder = QDir(ImageFolder()).canonicalPath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

namespace {
// Why a picture file could not be opened for reading.
QString describeOpenError(int error) {
    QString what;
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        what = QStringLiteral("文件不存在");
        break;
    case EACCES:
    case EPERM:
        what = QStringLiteral("没有读取该文件的权限");
        break;
    default:
        what = QStringLiteral("文件无法打开");
        break;
    }
    return what + QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Opens a picture file for reading only when it is a plain file that holds something.
// -1 with why otherwise.
int openPlainFile(const QByteArray &path, int extraFlags, QString *why) {
    struct stat st;
    int error = 0;
    const int fd = OpenRegularFile(path, O_RDONLY | extraFlags, &st, &error);
    if (fd < 0) {
        if (error)
            *why = describeOpenError(error);
        else if (S_ISDIR(st.st_mode))
            *why = QStringLiteral("这是一个文件夹，不是图片文件");
        else
            *why = QStringLiteral("该文件不是普通文件（而是管道、设备等），不能作为图片");
        return -1;
    }
    if (st.st_size == 0) {
        *why = QStringLiteral("该文件是空的（0 字节），其中没有图片");
        ::close(fd);
        return -1;
    }
    return fd;
}

// Decodes the picture an open plain file holds; the reader takes the descriptor.
QImage readOpenedPicture(int fd, QString *why) {
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *why = QStringLiteral("文件无法读取");
        return {};
    }
    // The content decides the format: a ".jpg" may hold bitmap data.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(PictureAllocationLimitMB);
    // The size from the header settles "too large" before anything is decoded; at least
    // four bytes a pixel, as the picture is shown.
    const QSize size = reader.size();
    if (size.isValid()) {
        const QImage::Format format = reader.imageFormat();
        const qint64 bytesPerPixel =
            format == QImage::Format_Invalid ? 4 : qMax(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
        if (qint64(size.width()) * size.height() * bytesPerPixel > qint64(PictureAllocationLimitMB) << 20) {
            *why = QStringLiteral("图片太大（%1×%2 像素），无法载入：最多只能载入约 %3 万像素的图片")
                       .arg(size.width())
                       .arg(size.height())
                       .arg((qint64(PictureAllocationLimitMB) << 20) / 4 / 10000);
            return {};
        }
    }
    QImage picture = reader.read();
    if (!picture.isNull())
        return picture;
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        *why = QStringLiteral("该文件不是图片，或是无法识别的图片格式");
        break;
    case QImageReader::InvalidDataError:
        *why = QStringLiteral("图片数据已损坏");
        break;
    default:
        *why = QStringLiteral("文件无法读取");
        break;
    }
    *why += QStringLiteral("（%1）").arg(reader.errorString());
    return {};
}

} // namespace

QImage ReadPictureFile(const QString &path, QString *why) {
    QString reason;
    const int fd = openPlainFile(QFile::encodeName(path), 0, &reason);
    QImage picture = fd < 0 ? QImage() : readOpenedPicture(fd, &reason);
    if (why)
        *why = picture.isNull() ? reason : QString();
    return picture;
}

QImage QuestionPictureImage(const QString &name)
{
    const QString path = QuestionPicturePath(name);
    const QString folder = ResolvedImageFolder();
    if (path.isEmpty() || folder.isEmpty())
        return {};
    // Links are followed only as far as they stay inside the image folder.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.startsWith(folder + QLatin1Char('/')))
        return {};
    // The resolved name is no link; should one take its place now, it is not followed.
    QString why;
    const int fd = openPlainFile(QFile::encodeName(target), O_NOFOLLOW, &why);
    return fd < 0 ? QImage() : readOpenedPicture(fd, &why);
}

QPixmap QuestionPicture(const QString &name)
{
    const QImage img = QuestionPictureImage(name);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}
