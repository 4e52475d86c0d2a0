// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The fixed key with which option D of every question is stored. Part of the database
// format (the supplied bank is stored with it), not a secret.
extern const QString ScrambleKey;

// Replaces every character by the one whose code-page-936 code is its own code XOR the
// key character at the same position (a double-byte character keeps its lead byte). The
// same call restores the text. The result has as many characters as the text.
QString XorText(const QString &key, const QString &text);
