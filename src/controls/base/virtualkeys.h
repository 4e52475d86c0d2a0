// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

// Hotkeys are stored as Windows virtual-key codes (the settings row keeps them as numbers),
// so a Qt key has to be turned into the code Windows would have reported for the same key:
// letters 65-90, digits 48-57, F1-F24 112-135, arrows 37-40, Enter 13, Space 32, Esc 27,
// the keypad digits 96-105 and so on. A shifted punctuation key reports the code of its key
// cap (Shift+1 is 49, like 1). Keys without a virtual-key code give 0.
int VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
