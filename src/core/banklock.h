// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The single-instance lock of a question bank. It is keyed to the bank file itself, not
// to the name it was reached by: the same file through a symbolic link, a hard link or
// another path to its folder is one bank with one lock, whoever starts the program.
struct BankLock {
    enum Outcome {
        Taken,     // this copy holds the lock until it ends (fd stays open)
        Busy,      // another running copy holds it
        Refused,   // the file is there but cannot be locked; `reason` tells the user why
        Unguarded, // the file system offers no lock; `reason` says why, for the log
        Missing,   // no file of that name (the database check names it to the user)
    };
    Outcome outcome = Missing;
    int fd = -1;
    QString reason;
};

// Takes the lock of the bank at `path` without waiting. Never creates a file and never
// blocks, whatever stands at that name.
BankLock LockBank(const QString &path);
