// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <sys/stat.h>

// Opens `name` (with `flags` and never blocking: a pipe in a file's place is not waited
// on) only when what was opened is a regular file; the check is made on the opened
// descriptor, so nothing put in the file's place meanwhile slips through. Yields the
// descriptor, or -1 with `*error` the system's error of the open, or 0 where something
// other than a regular file was opened (`*st` then says what it is). `*st` describes an
// opened file in either case.
int OpenRegularFile(const QByteArray &name, int flags, struct stat *st, int *error);
