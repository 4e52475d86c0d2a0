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
        Unguarded, // the file system offers no lock; `reason` says why, for the log (fd stays
                   // open all the same: it still tells which file this copy works on)
        Missing,   // no file of that name (the database check names it to the user)
    };
    Outcome outcome = Missing;
    int fd = -1;
    QString reason;
};

// Takes the lock of the bank at `path` without waiting. Never creates a file and never
// blocks, whatever stands at that name.
BankLock LockBank(const QString &path);

// Names the bank this running copy works on: the file open at `fd` (-1: none). From then
// on every connection the program opens must reach that very file. A restore or a sync
// tool that puts another file at the bank's name (or moves the bank away) leaves this
// copy's lock on the old file: a second copy could then start on the new one, and the two
// would each take the other's papers for their own.
void SetWorkingBank(int fd);
// Empty when no working bank is named or `path` leads to it (the same file, however
// reached); otherwise the message for the user.
QString WorkingBankProblem(const QString &path);
