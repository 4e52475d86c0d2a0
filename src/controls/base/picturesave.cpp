// SPDX-License-Identifier: MIT
// Writing a question's picture together with the bank's change it goes with, and settling
// a save that was stopped midway.
#include "pictures.h"

#include "core/appfolder.h"
#include "core/regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What a failed file operation means, in Chinese, with the system's own text after it.
QString describeFileError(int error) {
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

bool writeAll(int fd, const QByteArray &data) {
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
// The hidden working names of the program's own files in the image folder, and the names
// of the journals of picture saves (one a save).
const QString WorkingPrefix = QStringLiteral(".picture-");
const QString JournalPrefix = QStringLiteral(".picture-journal-");
constexpr int WorkingRandomChars = 6; // as mkstemp makes them
const char WorkingAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::function<bool(PictureSaveStep)> s_stop;
bool s_noUnnamedFiles = false;

QByteArray inFolder(const QByteArray &folder, const QByteArray &name) {
    return folder + '/' + name;
}

bool isRandomPart(QStringView part) {
    if (part.size() != WorkingRandomChars)
        return false;
    for (const QChar ch : part) {
        const char16_t c = ch.unicode();
        if (c == 0 || c > 0x7f || !std::strchr(WorkingAlphabet, char(c)))
            return false;
    }
    return true;
}

// A name of that prefix followed by six random characters that nothing in the folder has
// now. Empty, with the cause, where the folder cannot be looked into: the caller holds the
// bank's write transaction, and every other writer waits for it.
QByteArray freeName(const QByteArray &folder, const QString &prefix, int *error) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QByteArray name = QFile::encodeName(prefix);
        for (int i = 0; i < WorkingRandomChars; ++i)
            name += WorkingAlphabet[QRandomGenerator::system()->bounded(int(sizeof WorkingAlphabet) - 1)];
        struct stat st;
        if (::lstat(inFolder(folder, name).constData(), &st) == 0)
            continue;
        if (errno == ENOENT)
            return name;
        *error = errno;
        return {};
    }
    *error = EEXIST;
    return {};
}

// Whether another process holds a file's lock. A running picture save holds the lock of
// every file it made and of its journal until it ends (a killed process's locks go with
// it), and nothing settles or removes a locked file.
enum class LockState { Taken, Held, NoLocks };
LockState tryLock(int fd) {
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return LockState::Taken;
    // A file system without locks cannot tell a running save: the file counts as free.
    return errno == EWOULDBLOCK ? LockState::Held : LockState::NoLocks;
}

// Takes the lock of a file this process made, waiting only for a sweep or a settle that
// is looking at it.
void lockOwnFile(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file open at fd still has that name.
bool stillNamed(int fd, const QByteArray &path) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(path.constData(), &b) == 0 && sameFile(a, b);
}

// A new file under a working name, locked for as long as this process keeps it open. A
// sweep of leftovers may take the lock of a file just made before its maker does and remove
// it; another is made then.
int createLockedWorkingFile(const QByteArray &folder, QByteArray *name, int *error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray path = inFolder(folder, QFile::encodeName(WorkingPrefix) + "XXXXXX");
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            *error = errno;
            return -1;
        }
        lockOwnFile(fd);
        if (stillNamed(fd, path)) {
            *name = path.mid(folder.size() + 1);
            return fd;
        }
        ::close(fd);
    }
    *error = EAGAIN;
    return -1;
}

// Makes the folder's names as they are now lasting.
void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString userName(uid_t uid) {
    const passwd *user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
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
    return QStringLiteral(
               "图片文件夹只允许文件的所有者替换其中的文件，而原有的图片文件“%1”属于另一个用户（%2）")
        .arg(name, userName(old.st_uid));
}

// The bank this copy works on, as the file system knows it. A journal records it: two
// program folders, each with its bank, may share one image folder (through a link), and
// only a copy on the bank a save went with can tell from its row how the save ended.
struct BankIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};
BankIdentity currentBank() {
    const QString path = DatabasePathFromConnectionString(GetConnectionString());
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, true};
}

} // namespace

// A picture save as its journal tells it: the names in the image folder of the picture
// (target), of the new picture before it takes that name (fresh) and of the replaced one
// kept aside (kept, empty when there was none), the new picture's file, the mark of the
// bank's change it goes with and the bank itself; who wrote it is the journal's owner.
struct PictureSaveJournal {
    QByteArray name; // the journal's own
    QByteArray target, fresh, kept;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray mark;
    bool earlier = false; // written by an earlier version of the program: no bank named
    dev_t bankDevice = 0;
    ino_t bankInode = 0;
    uid_t owner = 0;
};

namespace {

// Writes the journal whole under a working name and only then gives it a journal name, so
// that a journal is there complete or not at all. Others may read it, to settle a save its
// writer cannot finish. Yields its descriptor, which holds its lock while the save runs.
int writeJournal(const QByteArray &folder, PictureSaveJournal *j, int *error) {
    QJsonObject o;
    o[QStringLiteral("target")] = QFile::decodeName(j->target);
    o[QStringLiteral("fresh")] = QFile::decodeName(j->fresh);
    o[QStringLiteral("kept")] = QFile::decodeName(j->kept);
    o[QStringLiteral("device")] = QString::number(quint64(j->device));
    o[QStringLiteral("inode")] = QString::number(quint64(j->inode));
    o[QStringLiteral("mark")] = QString::fromLatin1(j->mark.toBase64());
    o[QStringLiteral("bankDevice")] = QString::number(quint64(j->bankDevice));
    o[QStringLiteral("bankInode")] = QString::number(quint64(j->bankInode));
    const QByteArray data = QJsonDocument(o).toJson(QJsonDocument::Compact);
    QByteArray temporary;
    const int fd = createLockedWorkingFile(folder, &temporary, error);
    if (fd < 0)
        return -1;
    const QByteArray working = inFolder(folder, temporary);
    errno = 0;
    bool written = writeAll(fd, data) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    *error = written ? 0 : errno ? errno : EIO;
    while (written) {
        const QByteArray name = freeName(folder, JournalPrefix, error);
        if (name.isEmpty()) {
            written = false;
            break;
        }
        const QByteArray path = inFolder(folder, name);
        int rc = ::renameat2(AT_FDCWD, working.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) // the name was free a moment ago
            rc = ::rename(working.constData(), path.constData());
        if (rc == 0) {
            j->name = name;
            break;
        }
        if (errno != EEXIST) {
            *error = errno;
            written = false;
        }
    }
    if (!written) {
        ::unlink(working.constData());
        ::close(fd);
        return -1;
    }
    syncFolder(folder);
    return fd;
}

enum class JournalState { Gone, Found, Unreadable };

// Reads the journal of that name; its descriptor stays open in *fd (-1 when none), so that
// the caller can take its lock.
JournalState readJournal(const QByteArray &folder, const QByteArray &name, PictureSaveJournal *j, int *fd) {
    struct stat st;
    int error = 0;
    *fd = OpenRegularFile(inFolder(folder, name), O_RDONLY | O_NOFOLLOW, &st, &error);
    if (*fd < 0)
        return error == ENOENT ? JournalState::Gone : JournalState::Unreadable;
    QFile file;
    if (st.st_size > 64 * 1024 || !file.open(*fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return JournalState::Unreadable;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    j->name = name;
    j->owner = st.st_uid;
    j->target = QFile::encodeName(o.value(QStringLiteral("target")).toString());
    j->fresh = QFile::encodeName(o.value(QStringLiteral("fresh")).toString());
    j->kept = QFile::encodeName(o.value(QStringLiteral("kept")).toString());
    j->device = dev_t(o.value(QStringLiteral("device")).toString().toULongLong());
    j->inode = ino_t(o.value(QStringLiteral("inode")).toString().toULongLong());
    j->mark = QByteArray::fromBase64(o.value(QStringLiteral("mark")).toString().toLatin1());
    j->earlier = !o.contains(QStringLiteral("bankInode"));
    j->bankDevice = dev_t(o.value(QStringLiteral("bankDevice")).toString().toULongLong());
    j->bankInode = ino_t(o.value(QStringLiteral("bankInode")).toString().toULongLong());
    // Only names inside the folder: working names where working files are meant, and a
    // picture's name that is neither a working name nor a journal's.
    const QString target = QFile::decodeName(j->target);
    if (QuestionPicturePath(target).isEmpty() || IsPictureWorkingName(target) ||
        IsPictureJournalName(target) || !IsPictureWorkingName(QFile::decodeName(j->fresh)) ||
        (!j->kept.isEmpty() && (!IsPictureWorkingName(QFile::decodeName(j->kept)) || j->kept == j->fresh)) ||
        j->mark.isEmpty() || j->earlier != (name == EarlierPictureSaveJournalName))
        return JournalState::Unreadable;
    return JournalState::Found;
}

// The names of the folder's entries that the test accepts.
QList<QByteArray> entriesOf(const QByteArray &folder, bool (*accept)(const QString &)) {
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir))
        if (accept(QFile::decodeName(entry->d_name)))
            names << QByteArray(entry->d_name);
    ::closedir(dir);
    return names;
}

// Whether two plain files hold the same bytes.
bool sameContent(const QByteArray &a, const QByteArray &b) {
    QByteArray data[2];
    const QByteArray *paths[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        struct stat st;
        int error = 0;
        const int fd = OpenRegularFile(*paths[i], O_RDONLY | O_NOFOLLOW, &st, &error);
        if (fd < 0)
            return false;
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            data[i] = file.readAll();
        else
            ::close(fd);
        if (data[i].size() != st.st_size)
            return false;
    }
    return data[0] == data[1];
}

// Whether a user may remove or replace the file `st` in the folder `dir`: write and search
// rights on the folder, and where it has the sticky bit the file's or the folder's
// ownership (the superuser may everything).
bool userMayChange(uid_t user, const struct stat &dir, const struct stat &st) {
    if (user == 0)
        return true;
    mode_t needed = S_IWOTH | S_IXOTH;
    if (dir.st_uid == user) {
        needed = S_IWUSR | S_IXUSR;
    } else if (const passwd *pw = ::getpwuid(user)) {
        int count = 64;
        std::vector<gid_t> groups(std::size_t(count), 0);
        if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) {
            groups.resize(std::size_t(count));
            ::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count);
        }
        groups.resize(std::size_t(std::max(count, 0)));
        if (std::find(groups.begin(), groups.end(), dir.st_gid) != groups.end())
            needed = S_IWGRP | S_IXGRP;
    }
    if ((dir.st_mode & needed) != needed)
        return false;
    return !(dir.st_mode & S_ISVTX) || st.st_uid == user || dir.st_uid == user;
}

// Another user's save is settled only on plain files (never through a link) that both
// that user and this one may remove or replace: a journal someone else planted never makes
// this user remove or replace a file that its writer could not have.
bool othersSaveMayBeSettled(const QByteArray &folder, const PictureSaveJournal &j) {
    struct stat dir;
    if (::stat(folder.constData(), &dir) != 0)
        return false;
    for (const QByteArray &name : {j.target, j.fresh, j.kept, j.name}) {
        struct stat st;
        if (name.isEmpty() || ::lstat(inFolder(folder, name).constData(), &st) != 0)
            continue;
        if (!S_ISREG(st.st_mode) || !userMayChange(j.owner, dir, st) || !userMayChange(::geteuid(), dir, st))
            return false;
    }
    return true;
}

// Brings the folder to the save's end (stored: the new picture under its name) or to its
// start (the replaced picture back under its name, or no file of that name where there was
// none), then removes the journal. Every step may have been done already by a run that was
// stopped: each looks at what is there. Where a picture was copied to its name because the
// save could not be settled then, the copy stands for it. False, with the journal kept,
// when a file cannot be moved.
bool settle(const QByteArray &folder, const PictureSaveJournal &j, bool stored) {
    if (j.owner != ::geteuid() && !othersSaveMayBeSettled(folder, j))
        return false;
    const QByteArray target = inFolder(folder, j.target), fresh = inFolder(folder, j.fresh);
    const QByteArray kept = j.kept.isEmpty() ? QByteArray() : inFolder(folder, j.kept);
    // The picture that stays takes the name, unless the name already holds its copy.
    auto putBack = [&target](const QByteArray &from) {
        if (sameContent(from, target))
            return ::unlink(from.constData()) == 0 || errno == ENOENT;
        return ::rename(from.constData(), target.constData()) == 0;
    };
    struct stat st;
    const bool freshThere = ::lstat(fresh.constData(), &st) == 0;
    if (stored) {
        if (freshThere && !putBack(fresh))
            return false;
        if (!kept.isEmpty() && ::unlink(kept.constData()) != 0 && errno != ENOENT)
            return false;
    } else {
        if (!kept.isEmpty()) {
            // Not there: it was never put aside, and the old picture still has its name.
            if (::lstat(kept.constData(), &st) == 0 && !putBack(kept))
                return false;
        } else if (!freshThere && ::lstat(target.constData(), &st) == 0 && st.st_dev == j.device &&
                   st.st_ino == j.inode && ::unlink(target.constData()) != 0) {
            return false;
        }
        if (freshThere && ::unlink(fresh.constData()) != 0 && errno != ENOENT)
            return false;
    }
    syncFolder(folder);
    if (::unlink(inFolder(folder, j.name).constData()) != 0 && errno != ENOENT)
        return false;
    syncFolder(folder);
    return true;
}

// Where a save cannot be settled now (another user's files in a folder only their owners
// may change), the question still shows the picture its row goes with: a copy of it takes
// the picture's name when nothing has it. The save's own files stay as they are for the
// one who can settle it, whose settle then finds the copy in place.
void keepAPictureShown(const QByteArray &folder, const PictureSaveJournal &j, bool stored) {
    const QByteArray source = stored ? j.fresh : j.kept;
    const QByteArray target = inFolder(folder, j.target);
    struct stat st;
    if (source.isEmpty() || ::lstat(target.constData(), &st) == 0 || errno != ENOENT)
        return;
    int error = 0;
    const int in = OpenRegularFile(inFolder(folder, source), O_RDONLY | O_NOFOLLOW, &st, &error);
    if (in < 0)
        return;
    QByteArray data;
    {
        QFile file;
        if (file.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            data = file.readAll();
        else
            ::close(in);
    }
    QByteArray working;
    const int out = createLockedWorkingFile(folder, &working, &error);
    if (out < 0)
        return;
    const QByteArray path = inFolder(folder, working);
    if (data.size() == st.st_size && writeAll(out, data) && ::fchmod(out, (st.st_mode & 0777) | 0444) == 0 &&
        ::fsync(out) == 0)
        (void)::link(path.constData(), target.constData()); // never over a file that came meanwhile
    ::unlink(path.constData());
    ::close(out);
    syncFolder(folder);
}

// Removes the working files that earlier saves stopped midway left behind: plain files of
// this user under a working name that no journal names and no running save holds.
void removeLeftovers(const QByteArray &folder, const QList<QByteArray> &candidates,
                     const QSet<QByteArray> &named) {
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    for (const QByteArray &name : candidates) {
        struct stat st, opened;
        if (named.contains(name) || ::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Held by this lock, a file just made cannot be taken by its maker: it makes another.
        if (tryLock(fd) != LockState::Held && ::fstat(fd, &opened) == 0 && sameFile(st, opened) &&
            ::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(st, opened))
            ::unlinkat(dirFd, name.constData(), 0);
        ::close(fd);
    }
    ::close(dirFd);
}

// Whether this copy settles a journal: one written for the bank it works on (whoever wrote
// it), or one of the earlier version's, which named no bank, written by this user.
bool concernsThisCopy(const PictureSaveJournal &j, const BankIdentity &bank) {
    if (j.earlier)
        return j.owner == ::geteuid();
    return bank.known && j.bankDevice == bank.device && j.bankInode == bank.inode;
}

// Why an unfinished save that concerns the same picture keeps this save from going on;
// empty when none does. A running save's journal is locked.
QString saveInTheWay(const QByteArray &folder, const QByteArray &ownJournal, const QByteArray &target) {
    const BankIdentity bank = currentBank();
    for (const QByteArray &name : entriesOf(folder, IsPictureJournalName)) {
        if (name == ownJournal)
            continue;
        PictureSaveJournal j;
        int fd = -1;
        const JournalState state = readJournal(folder, name, &j, &fd);
        const bool running = fd >= 0 && tryLock(fd) == LockState::Held;
        if (fd >= 0)
            ::close(fd);
        if (state != JournalState::Found || j.target != target)
            continue;
        const QString picture = QFile::decodeName(target), journal = QFile::decodeName(name);
        if (running)
            return QStringLiteral("另一份本程序正在保存图片“%1”，请稍后再保存").arg(picture);
        if (j.owner != ::geteuid())
            return QStringLiteral(
                       "图片“%1”还有用户“%2”上次中断的保存（记录“%3”）尚未处理完，本用户无权替该用户"
                       "处理。请让用户“%2”启动一次本程序，它会自动处理完毕，之后即可保存")
                .arg(picture, userName(j.owner), journal);
        if (!concernsThisCopy(j, bank))
            return QStringLiteral(
                       "图片“%1”还有另一个题库上次中断的保存（记录“%2”）尚未处理完，它与本题库共用"
                       "图片文件夹。请启动一次使用那个题库的本程序，它会自动处理完毕，之后即可保存")
                .arg(picture, journal);
        return QStringLiteral("图片文件夹中还留有上次中断的图片保存记录“%1”，它尚未能处理完（题库无法读取或"
                              "文件无法移动）")
            .arg(journal);
    }
    return {};
}
} // namespace

bool IsPictureWorkingName(const QString &name) {
    return name.size() == WorkingPrefix.size() + WorkingRandomChars && name.startsWith(WorkingPrefix) &&
           isRandomPart(QStringView(name).mid(WorkingPrefix.size()));
}

bool IsPictureJournalName(const QString &name) {
    return name == QLatin1String(EarlierPictureSaveJournalName) ||
           (name.startsWith(JournalPrefix) && isRandomPart(QStringView(name).mid(JournalPrefix.size())));
}

PendingPicture::~PendingPicture() {
    if (!m_stopped) {
        if (m_journaled) {
            // Not finished: the change it went with was not stored. Where a file cannot be
            // moved back now, the journal stays for the next start or save.
            settle(m_folder, journal(), false);
        } else if (!m_fresh.isEmpty()) {
            ::unlink(inFolder(m_folder, m_fresh).constData());
        }
    }
    // The locks go last: until then nothing else touches these files.
    if (m_journalFd >= 0)
        ::close(m_journalFd);
    if (m_fd >= 0)
        ::close(m_fd);
}

PictureSaveJournal PendingPicture::journal() const {
    PictureSaveJournal j;
    j.name = m_journal;
    j.target = m_name;
    j.fresh = m_fresh;
    j.kept = m_kept;
    j.device = m_device;
    j.inode = m_inode;
    j.owner = ::geteuid();
    return j;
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
    const QString folder = ResolvedImageFolder();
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
    // start or save removes if it is left behind. Locked either way, so that once it has a
    // name no other copy's sweep takes it for a leftover while this save runs.
    int error = EOPNOTSUPP;
    if (!s_noUnnamedFiles) {
        p->m_fd = ::open(p->m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        error = errno;
        if (p->m_fd >= 0)
            lockOwnFile(p->m_fd);
    }
    if (p->m_fd < 0 && (error == EOPNOTSUPP || error == EISDIR || error == EINVAL))
        p->m_fd = createLockedWorkingFile(p->m_folder, &p->m_fresh, &error);
    if (p->m_fd < 0) {
        *why = describeFileError(error);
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
    int error = 0;
    if (m_fresh.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 100 && m_fresh.isEmpty(); ++attempt) {
            const QByteArray fresh = freeName(m_folder, WorkingPrefix, &error);
            if (fresh.isEmpty())
                break;
            const QByteArray path = inFolder(m_folder, fresh);
            int result = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT) // no /proc: the superuser may still link it
                result = ::linkat(m_fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH);
            error = errno;
            if (result == 0)
                m_fresh = fresh;
            else if (error != EEXIST)
                break;
        }
        if (m_fresh.isEmpty()) {
            *why = describeFileError(error);
            return false;
        }
    }
    if (stopsAt(int(PictureSaveStep::Named), why))
        return false;

    // The journal names every file before any name changes.
    struct stat old;
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        *why = QStringLiteral("图片文件夹中的“%1”不是普通文件").arg(name);
        return false;
    }
    if (replacing) {
        m_kept = freeName(m_folder, WorkingPrefix, &error);
        if (m_kept.isEmpty()) {
            *why = describeFileError(error);
            return false;
        }
    }
    PictureSaveJournal j = journal();
    j.mark = mark;
    const BankIdentity bank = currentBank();
    j.bankDevice = bank.device;
    j.bankInode = bank.inode;
    m_journalFd = writeJournal(m_folder, &j, &error);
    if (m_journalFd < 0) {
        *why = describeFileError(error);
        return false;
    }
    m_journal = j.name;
    // Another save of the same picture, running or unfinished, goes first. Looked for once
    // this journal is there, so that of two saves at once at least one sees the other.
    if (const QString inTheWay = saveInTheWay(m_folder, m_journal, m_name); !inTheWay.isEmpty()) {
        ::unlink(inFolder(m_folder, m_journal).constData());
        *why = inTheWay;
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
    settle(m_folder, journal(), true);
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
    const QByteArray folder = QFile::encodeName(ResolvedImageFolder());
    if (folder.isEmpty())
        return;
    // Listed before the journals are read: a working file that a save puts aside later is
    // not among these, and one put aside earlier is named by a journal read after.
    const QList<QByteArray> candidates = entriesOf(folder, IsPictureWorkingName);
    const BankIdentity bank = currentBank();
    QSet<QByteArray> named;
    bool allKnown = true;
    for (const QByteArray &name : entriesOf(folder, IsPictureJournalName)) {
        PictureSaveJournal j;
        int fd = -1;
        const JournalState state = readJournal(folder, name, &j, &fd);
        const auto closeJournal = qScopeGuard([fd] {
            if (fd >= 0)
                ::close(fd);
        });
        if (state == JournalState::Unreadable)
            allKnown = false; // what it names is unknown: every working file stays
        if (state != JournalState::Found)
            continue;
        named << j.fresh << j.kept;
        // A save that runs now holds it; one that ended meanwhile took its journal away.
        if (tryLock(fd) == LockState::Held || !stillNamed(fd, inFolder(folder, name)) ||
            !concernsThisCopy(j, bank))
            continue;
        std::optional<bool> committed = stored(j.mark);
        if (!committed)
            continue;
        // The earlier version's journal names no bank, so its row may be another bank's. A
        // new picture that never took its name was certainly not committed; one that took
        // it stays, for it may be another bank's committed save (a picture lost for good
        // is worse than a question showing the picture that was being saved).
        struct stat st;
        if (j.earlier && !*committed && ::lstat(inFolder(folder, j.fresh).constData(), &st) != 0)
            committed = true;
        if (!settle(folder, j, *committed))
            keepAPictureShown(folder, j, *committed);
    }
    if (allKnown)
        removeLeftovers(folder, candidates, named);
}

void SetPictureSaveStop(std::function<bool(PictureSaveStep)> stop) {
    s_stop = std::move(stop);
}
void SetUnnamedPictureFilesUnsupported(bool unsupported) {
    s_noUnnamedFiles = unsupported;
}
