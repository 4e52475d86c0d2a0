// SPDX-License-Identifier: MIT
#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenRegularFile(const QByteArray &name, int flags, struct stat *st, int *error)
{
    // O_NONBLOCK keeps open from waiting on a FIFO at the name; O_CLOEXEC keeps the descriptor out
    // of child processes.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *error = errno;
        ::close(fd);
        return -1;
    }
    // A directory, pipe or device is closed again and reported with error 0.
    if (!S_ISREG(st->st_mode)) {
        *error = 0;
        ::close(fd);
        return -1;
    }
    *error = 0;
    return fd;
}
