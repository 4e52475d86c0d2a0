// SPDX-License-Identifier: MIT
#include "sharedstate.h"

QString ExamClassCode;
int ExamMinutes = 0;
bool AutoTurnPages = false;
// Value-initialised to zeros, the same state ResetSharedState restores with fill(0).
std::array<qint16, 10> HotKeys{};
QString DbConnectionString;
bool EditMode = false;

int MatchHotKeySlot(int virtualKey)
{
    for (int i = 0; i < int(HotKeys.size()); ++i)
        if (HotKeys[i] == virtualKey)
            return i;
    return -1;
}

// Gives each variable the value its definition starts it with, so a reset run matches a fresh
// start.
void ResetSharedState()
{
    ExamClassCode.clear();
    ExamMinutes = 0;
    AutoTurnPages = false;
    HotKeys.fill(0);
    DbConnectionString.clear();
    EditMode = false;
}
