// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The administrator password of question-bank management: a setting of its own, kept in
// the user's "Kestaro" settings file (organisation and application "Kestaro", INI format),
// key Hash of section [AdminPassword], as an Argon2id string of libsodium's crypto_pwhash_str
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"). The password itself is never stored, logged
// or shown. The file holds nothing else and is kept readable and writable by its owner only.
//
// The file is used only as the user's own regular file, reached through no link, that
// neither group nor others may write and that is no larger than 64 KB (the way ssh treats
// its keys). One that group or others may only read is tightened to its owner; anything
// else is refused as it stands.
//
// While there is no settings file the shipped default holds; the program carries it only as
// its Argon2id string. A settings file that is there but cannot be read or is refused, or
// whose value is no Argon2id string, never brings the default back: then no entry is right.
enum class AdminPasswordCheck {
    Matches,
    Wrong,
    Unreadable, // the stored password cannot be read; see AdminPasswordSettingsFile()
};

// Whether an entry is the administrator password. The entry is compared exactly as given
// (the caller trims it).
AdminPasswordCheck CheckAdminPasswordEntry(const QString &entry);
inline bool AdminPasswordMatches(const QString &entry) {
    return CheckAdminPasswordEntry(entry) == AdminPasswordCheck::Matches;
}

// The settings file that holds the administrator password.
QString AdminPasswordSettingsFile();

// Stores a new administrator password as a fresh Argon2id string (interactive limits).
// False when the settings file could not be written, or is one that would be refused.
bool SetAdminPassword(const QString &password);

// Removes the settings file (a link, not what it points to), so the shipped default holds
// again.
void ResetAdminPassword();
