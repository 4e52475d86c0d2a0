// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The hourglass over the whole program while the user waits on the database (a bank that
// another program keeps locked holds a step for up to its busy time-out). It is put back
// when the scope ends, on every way out of it, or earlier by release(), before a message
// box, whose buttons want the normal pointer. Scopes nest.
class BusyCursor final {
    Q_DISABLE_COPY_MOVE(BusyCursor)
public:
    BusyCursor();
    ~BusyCursor() { release(); }
    void release();

private:
    bool m_active = true;
};
