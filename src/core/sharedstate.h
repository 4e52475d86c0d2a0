// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>

// State that several windows share for the whole run. Nothing here is stored; the main
// menu fills most of it from the settings row when it loads.
extern QString ExamClassCode;                 // class code of the exam being taken
extern int ExamMinutes;                       // countdown length of the next exam
extern bool AutoTurnPages;                    // stored flag; nothing acts on it
extern std::array<qint16, 10> HotKeys;        // virtual-key codes, slots 1..10 at [0..9]
extern QString DbConnectionString;            // connection string of the data cursors
extern bool EditMode;                         // editor modifies (true) or adds (false)

// Slot indices into HotKeys (0-based), in the fixed slot order.
enum HotKeySlot {
    HotKeyA = 0,
    HotKeyB,
    HotKeyC,
    HotKeyD,
    HotKeyPrevious,
    HotKeyNext,
    HotKeyStart,
    HotKeySubmit,
    HotKeyUnanswered,
    HotKeyReview,
};

// The first slot (0-based) whose code equals the released key, or -1. When two slots hold
// the same code the lower one wins.
int MatchHotKeySlot(int virtualKey);

// Puts every variable back to its start value (used before the main menu loads and by tests).
void ResetSharedState();
