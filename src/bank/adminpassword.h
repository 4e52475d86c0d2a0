// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The administrator password of question-bank management: a setting of its own, kept in
// the user's "Kestaro" settings file (organisation and application "Kestaro", INI format)
// under [AdminPassword]. Only a salted PBKDF2-HMAC-SHA256 hash of it is stored; while the
// setting is absent or unreadable the built-in default holds, of which likewise only the
// hash is built into the program. The password itself is never stored, logged or shown.
//
// Whether an entry is the administrator password. The entry is compared exactly as given
// (the caller trims it); the comparison of the hashes takes the same time wherever they
// differ.
bool AdminPasswordMatches(const QString &entry);

// Stores a new administrator password (a fresh random salt and its hash). False when the
// settings file could not be written.
bool SetAdminPassword(const QString &password);

// Removes the stored password, so the built-in default holds again.
void ResetAdminPassword();

// PBKDF2 with HMAC-SHA256, one 32-byte block.
QByteArray DeriveAdminPasswordHash(const QString &password, const QByteArray &salt, int iterations);
