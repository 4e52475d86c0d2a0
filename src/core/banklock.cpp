// SPDX-License-Identifier: MIT
#include "banklock.h"
#include "dberror.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One byte far beyond anything the database engine reads, writes or locks (its own locks
// sit at 1 GiB, and no database it makes reaches this size). A lock here therefore never
// meets the engine's locks, in this process or another, on any file system, and a file
// system whose byte-range locks are mandatory blocks no read or write of the data.
constexpr off_t LockOffset = off_t(1) << 62;

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString refusal(const QString &path, const QString &cause)
{
    return QStringLiteral("无法确认题库数据库文件没有被另一份本程序使用：\n%1\n%2\n程序不能启动。")
        .arg(QDir::toNativeSeparators(path), cause);
}

QString openFailure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取该文件的权限。");
    case EISDIR:
        return QStringLiteral("该名称是一个文件夹，不是文件。");
    case ELOOP:
        return QStringLiteral("该名称是循环的符号链接。");
    default:
        return QStringLiteral("无法打开该文件（%1）。").arg(systemText(error));
    }
}

const QString NotAFileText = QStringLiteral("该名称不是普通文件（可能是文件夹、管道或设备）。");

struct WorkingBank {
    bool named = false;
    dev_t device = 0;
    ino_t inode = 0;
};
WorkingBank s_workingBank;
} // namespace

void SetWorkingBank(int fd)
{
    s_workingBank = {};
    struct stat st{};
    if (fd >= 0 && ::fstat(fd, &st) == 0)
        s_workingBank = {true, st.st_dev, st.st_ino};
}

QString WorkingBankProblem(const QString &path)
{
    if (!s_workingBank.named)
        return {};
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == s_workingBank.device &&
        st.st_ino == s_workingBank.inode)
        return {};
    return BankReplacedText;
}

BankLock LockBank(const QString &path)
{
    BankLock result;
    const QByteArray name = QFile::encodeName(path);
    // Refused before it is opened: opening a device or a pipe can itself act.
    struct stat st{};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result.outcome = BankLock::Refused;
        result.reason = refusal(path, NotAFileText);
        return result;
    }
    // Everyone who may write the bank takes the lock exclusively. A user who may only
    // read it takes it shared: readers can change nothing, so they may run side by side,
    // but never beside a copy that writes.
    short type = F_WRLCK;
    int error = 0;
    int fd = OpenRegularFile(name, O_RDWR, &st, &error);
    if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
        type = F_RDLCK;
        fd = OpenRegularFile(name, O_RDONLY, &st, &error);
    }
    if (fd < 0) {
        // A dangling link included: nothing is created, and the database check after the
        // splash tells the user that the bank is not there.
        if (error == ENOENT)
            return result;
        result.outcome = BankLock::Refused;
        // No error: what was opened is no regular file (the name changed since it was
        // looked at).
        result.reason = refusal(path, error ? openFailure(error) : NotAFileText);
        return result;
    }
    // An open-file-description lock: it belongs to this descriptor, not to the process, so
    // the engine closing its own descriptors of the file never drops it, and it goes with
    // the process however that ends.
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockOffset;
    lock.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        result.outcome = BankLock::Taken;
        result.fd = fd;
        return result;
    }
    error = errno;
    if (error == EAGAIN || error == EACCES) {
        ::close(fd);
        result.outcome = BankLock::Busy;
        return result;
    }
    result.outcome = BankLock::Unguarded;
    result.fd = fd;
    result.reason = systemText(error);
    return result;
}
