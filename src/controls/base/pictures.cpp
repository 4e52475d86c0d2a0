// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "core/appfolder.h"
#include "core/regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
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

// The hidden working name a picture has between being written and being put in place.
const QString WorkingPrefix = QStringLiteral(".picture-");
constexpr int WorkingRandomChars = 6; // as mkstemp makes them
const char WorkingAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray workingName(const QByteArray &folder) {
    QByteArray name = folder + QFile::encodeName(QLatin1Char('/') + WorkingPrefix);
    for (int i = 0; i < WorkingRandomChars; ++i)
        name += WorkingAlphabet[QRandomGenerator::system()->bounded(int(sizeof WorkingAlphabet) - 1)];
    return name;
}

// Removes the working files an earlier save that was stopped midway left behind: plain
// files of this user under a working name, nothing else.
void removeLeftovers(const QByteArray &folder) {
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsPictureWorkingName(QFile::decodeName(entry->d_name)))
            continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Makes the new file and its name in the folder lasting.
void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool IsPictureWorkingName(const QString &name) {
    if (name.size() != WorkingPrefix.size() + WorkingRandomChars || !name.startsWith(WorkingPrefix))
        return false;
    for (qsizetype i = WorkingPrefix.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c == 0 || c > 0x7f || !std::strchr(WorkingAlphabet, char(c)))
            return false;
    }
    return true;
}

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
    const QString folder = resolvedImageFolder();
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

PendingPicture::~PendingPicture() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

std::unique_ptr<PendingPicture> PendingPicture::write(const QString &name, const QImage &picture,
                                                      QString *why) {
    if (QuestionPicturePath(name).isEmpty()) {
        *why = QStringLiteral("“%1”不是图片文件夹中的文件名").arg(name);
        return nullptr;
    }
    const QString folder = resolvedImageFolder();
    if (folder.isEmpty()) {
        *why = QStringLiteral("图片文件夹“%1”不存在").arg(QDir::toNativeSeparators(ImageFolder()));
        return nullptr;
    }
    std::unique_ptr<PendingPicture> p(new PendingPicture);
    p->m_folder = QFile::encodeName(folder);
    p->m_target = QFile::encodeName(folder + QLatin1Char('/') + name);
    struct stat old;
    const bool replacing = ::lstat(p->m_target.constData(), &old) == 0;
    if (replacing && S_ISLNK(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”是一个符号链接，图片不会经由链接写入").arg(name);
        return nullptr;
    }
    if (replacing && !S_ISREG(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”不是普通文件").arg(name);
        return nullptr;
    }

    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (picture.isNull() || !picture.save(&buffer, "BMP")) {
            *why = QStringLiteral("图片数据无法转换为位图");
            return nullptr;
        }
    }

    removeLeftovers(p->m_folder);
    // Unnamed until linked: a program killed while writing leaves nothing in the folder.
    // Where the file system has no unnamed files, a hidden working name stands in, which
    // the next save removes if it is left behind.
    p->m_fd = ::open(p->m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (p->m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        QByteArray temporary = p->m_folder + QFile::encodeName(QLatin1Char('/') + WorkingPrefix) + "XXXXXX";
        p->m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (p->m_fd >= 0)
            p->m_temporary = temporary;
    }
    if (p->m_fd < 0) {
        *why = describeFileError(errno);
        return nullptr;
    }
    // A replaced picture keeps its permissions, and its owner where the system lets this
    // user give it (only the superuser can give a file to someone else).
    mode_t mode;
    if (replacing) {
        if (::fchown(p->m_fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(p->m_fd, uid_t(-1), old.st_gid);
        mode = old.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    errno = 0;
    if (!writeAll(p->m_fd, data) || ::fchmod(p->m_fd, mode) != 0 || ::fsync(p->m_fd) != 0) {
        *why = describeFileError(errno ? errno : EIO);
        return nullptr;
    }
    return p;
}

bool PendingPicture::link(QString *why) {
    if (!m_temporary.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = workingName(m_folder);
        int result = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT) // no /proc: the superuser may still link it
            result = ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        if (result == 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *why = describeFileError(errno);
    return false;
}

bool PendingPicture::putInPlace(QString *why) {
    if (!link(why))
        return false;
    // rename replaces the name itself, whole: even a link put there meanwhile is replaced,
    // not written through.
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        *why = describeFileError(errno);
        return false;
    }
    m_temporary.clear();
    syncFolder(m_folder);
    return true;
}

QString WriteQuestionPicture(const QString &name, const QImage &picture) {
    QString why;
    const auto pending = PendingPicture::write(name, picture, &why);
    if (!pending || !pending->putInPlace(&why))
        return why;
    return {};
}
