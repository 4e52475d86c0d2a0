// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "core/appfolder.h"
#include "core/regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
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
        what = QStringLiteral("没有写入图片文件夹的权限");
        break;
    case EPERM:
        what = QStringLiteral("系统不允许更改图片文件夹中的这个文件");
        break;
    case ENAMETOOLONG:
        what = QStringLiteral("文件名太长");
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

// The hidden working names of the program's own files in the image folder.
const QString WorkingPrefix = QStringLiteral(".picture-");
constexpr int WorkingRandomChars = 6; // as mkstemp makes them
const char WorkingAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<bool(PictureSaveStep)> s_stop;
bool s_noUnnamedFiles = false;

QByteArray inFolder(const QByteArray &folder, const QByteArray &name) {
    return folder + '/' + name;
}

// A working name that nothing in the folder has now.
QByteArray freeWorkingName(const QByteArray &folder) {
    for (;;) {
        QByteArray name = QFile::encodeName(WorkingPrefix);
        for (int i = 0; i < WorkingRandomChars; ++i)
            name += WorkingAlphabet[QRandomGenerator::system()->bounded(int(sizeof WorkingAlphabet) - 1)];
        struct stat st;
        if (::lstat(inFolder(folder, name).constData(), &st) != 0 && errno == ENOENT)
            return name;
    }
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

// Makes the folder's names as they are now lasting.
void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Why the file of that name in the folder may not be replaced by this user, or the empty
// text when it may: in a folder with the sticky bit only the file's or the folder's owner
// (or the superuser) may rename or remove a file.
QString replaceRefusal(const QByteArray &folder, const struct stat &old, const QString &name) {
    struct stat dir;
    const uid_t me = ::geteuid();
    if (::stat(folder.constData(), &dir) != 0 || !(dir.st_mode & S_ISVTX) || me == 0 || old.st_uid == me ||
        dir.st_uid == me)
        return {};
    const passwd *owner = ::getpwuid(old.st_uid);
    const QString who = owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(old.st_uid);
    return QStringLiteral(
               "图片文件夹只允许文件的所有者替换其中的文件，而原有的图片文件“%1”属于另一个用户（%2）")
        .arg(name, who);
}

// A picture save as its journal tells it: the names in the image folder of the picture
// (target), of the new picture before it takes that name (fresh) and of the replaced one
// kept aside (kept, empty when there was none), the new picture's file, and the mark of
// the bank's change it goes with.
struct SaveJournal {
    QByteArray target, fresh, kept;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray mark;
};

QByteArray journalPath(const QByteArray &folder) {
    return inFolder(folder, PictureSaveJournalName);
}

// Writes the journal whole under a working name and only then gives it its own name, so
// that a journal is there complete or not at all.
bool writeJournal(const QByteArray &folder, const SaveJournal &j, int *error) {
    QJsonObject o;
    o[QStringLiteral("target")] = QFile::decodeName(j.target);
    o[QStringLiteral("fresh")] = QFile::decodeName(j.fresh);
    o[QStringLiteral("kept")] = QFile::decodeName(j.kept);
    o[QStringLiteral("device")] = QString::number(quint64(j.device));
    o[QStringLiteral("inode")] = QString::number(quint64(j.inode));
    o[QStringLiteral("mark")] = QString::fromLatin1(j.mark.toBase64());
    const QByteArray data = QJsonDocument(o).toJson(QJsonDocument::Compact);
    QByteArray temporary = inFolder(folder, QFile::encodeName(WorkingPrefix) + "XXXXXX");
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    errno = 0;
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    *error = written ? 0 : errno ? errno : EIO;
    ::close(fd);
    if (written && ::rename(temporary.constData(), journalPath(folder).constData()) != 0) {
        written = false;
        *error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(folder);
    return true;
}

enum class JournalState { None, Found, Unreadable };

JournalState readJournal(const QByteArray &folder, SaveJournal *j) {
    struct stat st;
    int error = 0;
    const int fd = OpenRegularFile(journalPath(folder), O_RDONLY | O_NOFOLLOW, &st, &error);
    if (fd < 0)
        return error == ENOENT ? JournalState::None : JournalState::Unreadable;
    QFile file;
    if (st.st_uid != ::geteuid() || st.st_size > 64 * 1024 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // Another user's file under that name is no journal of this user's saves.
        return st.st_uid != ::geteuid() ? JournalState::None : JournalState::Unreadable;
    }
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    j->target = QFile::encodeName(o.value(QStringLiteral("target")).toString());
    j->fresh = QFile::encodeName(o.value(QStringLiteral("fresh")).toString());
    j->kept = QFile::encodeName(o.value(QStringLiteral("kept")).toString());
    j->device = dev_t(o.value(QStringLiteral("device")).toString().toULongLong());
    j->inode = ino_t(o.value(QStringLiteral("inode")).toString().toULongLong());
    j->mark = QByteArray::fromBase64(o.value(QStringLiteral("mark")).toString().toLatin1());
    // Only names inside the folder, and working names where working files are meant.
    const QString target = QFile::decodeName(j->target);
    if (QuestionPicturePath(target).isEmpty() || IsPictureWorkingName(target) ||
        !IsPictureWorkingName(QFile::decodeName(j->fresh)) ||
        (!j->kept.isEmpty() && !IsPictureWorkingName(QFile::decodeName(j->kept))) || j->mark.isEmpty())
        return JournalState::Unreadable;
    return JournalState::Found;
}

// Brings the folder to the save's end (stored: the new picture under its name) or to its
// start (the replaced picture back under its name, or no file of that name where there was
// none), then removes the journal. Every step may have been done already by a run that was
// stopped: each looks at what is there. False, with the journal kept, when a file cannot
// be moved.
bool settle(const QByteArray &folder, const SaveJournal &j, bool stored) {
    const QByteArray target = inFolder(folder, j.target), fresh = inFolder(folder, j.fresh);
    const QByteArray kept = j.kept.isEmpty() ? QByteArray() : inFolder(folder, j.kept);
    struct stat st;
    const bool freshThere = ::lstat(fresh.constData(), &st) == 0;
    if (stored) {
        if (freshThere && ::rename(fresh.constData(), target.constData()) != 0)
            return false;
        if (!kept.isEmpty() && ::unlink(kept.constData()) != 0 && errno != ENOENT)
            return false;
    } else {
        if (!kept.isEmpty()) {
            // Not there: it was never put aside, and the old picture still has its name.
            if (::lstat(kept.constData(), &st) == 0 && ::rename(kept.constData(), target.constData()) != 0)
                return false;
        } else if (!freshThere && ::lstat(target.constData(), &st) == 0 && st.st_dev == j.device &&
                   st.st_ino == j.inode && ::unlink(target.constData()) != 0) {
            return false;
        }
        if (freshThere && ::unlink(fresh.constData()) != 0 && errno != ENOENT)
            return false;
    }
    syncFolder(folder);
    if (::unlink(journalPath(folder).constData()) != 0 && errno != ENOENT)
        return false;
    syncFolder(folder);
    return true;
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
    if (m_stopped)
        return;
    if (m_journaled) {
        // Not finished: the change it went with was not stored. Where a file cannot be moved
        // back now, the journal stays for the next start or save.
        settle(m_folder, {m_name, m_fresh, m_kept, m_device, m_inode, {}}, false);
    } else if (!m_fresh.isEmpty()) {
        ::unlink(inFolder(m_folder, m_fresh).constData());
    }
}

bool PendingPicture::stopsAt(int step, QString *why) {
    if (!s_stop || !s_stop(PictureSaveStep(step)))
        return false;
    m_stopped = true;
    if (why)
        *why = QStringLiteral("stopped");
    return true;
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
    p->m_name = QFile::encodeName(name);
    const long nameMax = ::pathconf(p->m_folder.constData(), _PC_NAME_MAX);
    if (nameMax > 0 && p->m_name.size() > nameMax) {
        *why =
            QStringLiteral("文件名有 %1 字节，而图片文件夹所在的磁盘只接受 %2 字节以内的文件名，请缩短试题号")
                .arg(p->m_name.size())
                .arg(nameMax);
        return nullptr;
    }
    const QByteArray target = inFolder(p->m_folder, p->m_name);
    struct stat old;
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && S_ISLNK(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”是一个符号链接，图片不会经由链接写入").arg(name);
        return nullptr;
    }
    if (replacing && !S_ISREG(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”不是普通文件").arg(name);
        return nullptr;
    }
    if (replacing) {
        if (const QString refused = replaceRefusal(p->m_folder, old, name); !refused.isEmpty()) {
            *why = refused;
            return nullptr;
        }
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

    // Unnamed until linked: a program killed while writing leaves nothing in the folder.
    // Where the file system has no unnamed files, a working name stands in, which the next
    // start or save removes if it is left behind.
    errno = EOPNOTSUPP;
    if (!s_noUnnamedFiles)
        p->m_fd = ::open(p->m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (p->m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        QByteArray temporary = inFolder(p->m_folder, QFile::encodeName(WorkingPrefix) + "XXXXXX");
        p->m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (p->m_fd >= 0)
            p->m_fresh = temporary.mid(p->m_folder.size() + 1);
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
    struct stat st;
    if (!writeAll(p->m_fd, data) || ::fchmod(p->m_fd, mode) != 0 || ::fsync(p->m_fd) != 0 ||
        ::fstat(p->m_fd, &st) != 0) {
        *why = describeFileError(errno ? errno : EIO);
        return nullptr;
    }
    p->m_device = st.st_dev;
    p->m_inode = st.st_ino;
    return p;
}

bool PendingPicture::putInPlace(const QByteArray &mark, QString *why) {
    if (stopsAt(int(PictureSaveStep::Written), why))
        return false;
    const QString name = QFile::decodeName(m_name);
    const QByteArray target = inFolder(m_folder, m_name);
    if (m_fresh.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100 && m_fresh.isEmpty(); ++attempt) {
            const QByteArray fresh = freeWorkingName(m_folder);
            const QByteArray path = inFolder(m_folder, fresh);
            int result = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT) // no /proc: the superuser may still link it
                result = ::linkat(m_fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH);
            if (result == 0)
                m_fresh = fresh;
            else if (errno != EEXIST)
                break;
        }
        if (m_fresh.isEmpty()) {
            *why = describeFileError(errno);
            return false;
        }
    }
    if (stopsAt(int(PictureSaveStep::Named), why))
        return false;

    // The journal names every file before any name changes. One left by a save that could
    // not be settled still holds what that save needs: it is not overwritten.
    struct stat st;
    if (::lstat(journalPath(m_folder).constData(), &st) == 0) {
        *why = QStringLiteral("图片文件夹中还留有上次中断的图片保存记录“%1”，它尚未能处理完（题库无法读取或"
                              "文件无法移动）")
                   .arg(QString::fromLatin1(PictureSaveJournalName));
        return false;
    }
    struct stat old;
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”不是普通文件").arg(name);
        return false;
    }
    m_kept = replacing ? freeWorkingName(m_folder) : QByteArray();
    int error = 0;
    if (!writeJournal(m_folder, {m_name, m_fresh, m_kept, m_device, m_inode, mark}, &error)) {
        *why = describeFileError(error);
        return false;
    }
    m_journaled = true;
    if (stopsAt(int(PictureSaveStep::Journaled), why))
        return false;

    // The replaced picture keeps its data under a working name until the change is stored;
    // then the new picture takes the name. A file this user may not replace is found here,
    // still before the bank's change is committed.
    if (replacing && ::rename(target.constData(), inFolder(m_folder, m_kept).constData()) != 0) {
        const int renameError = errno;
        const QString refused = replaceRefusal(m_folder, old, name);
        *why = refused.isEmpty() ? describeFileError(renameError) : refused;
        return false;
    }
    if (stopsAt(int(PictureSaveStep::OldAside), why))
        return false;
    if (::rename(inFolder(m_folder, m_fresh).constData(), target.constData()) != 0) {
        *why = describeFileError(errno);
        return false;
    }
    syncFolder(m_folder);
    if (stopsAt(int(PictureSaveStep::InPlace), why))
        return false;
    return true;
}

void PendingPicture::finish() {
    if (!m_journaled || stopsAt(int(PictureSaveStep::Committed), nullptr))
        return;
    // Where a file cannot be removed now, the journal stays and the next start or save
    // finishes it.
    settle(m_folder, {m_name, m_fresh, m_kept, m_device, m_inode, {}}, true);
    m_journaled = false;
}

QString WriteQuestionPicture(const QString &name, const QImage &picture) {
    QString why;
    const auto pending = PendingPicture::write(name, picture, &why);
    if (!pending || !pending->putInPlace("written alone", &why))
        return why;
    pending->finish();
    return {};
}

void SettleStoppedPictureSave(const std::function<std::optional<bool>(const QByteArray &mark)> &stored) {
    const QByteArray folder = QFile::encodeName(resolvedImageFolder());
    if (folder.isEmpty())
        return;
    SaveJournal j;
    switch (readJournal(folder, &j)) {
    case JournalState::None:
        break;
    case JournalState::Unreadable:
        // What it names is unknown: every working file stays.
        return;
    case JournalState::Found: {
        const std::optional<bool> committed = stored(j.mark);
        if (!committed || !settle(folder, j, *committed))
            return;
        break;
    }
    }
    removeLeftovers(folder);
}

void SetPictureSaveStop(std::function<bool(PictureSaveStep)> stop) {
    s_stop = std::move(stop);
}
void SetUnnamedPictureFilesUnsupported(bool unsupported) {
    s_noUnnamedFiles = unsupported;
}
