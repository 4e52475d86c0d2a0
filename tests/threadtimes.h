// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>

// How long the calling thread has run on a processor, and how long it has waited for one
// while it could have run, so far, in microseconds (-1: the system cannot tell). Together
// they are the time the thread wanted a processor: a thread that spins wants it all the
// time, whatever share of a core the machine's load leaves it; one that sleeps between
// events wants it for moments only.
struct ThreadTimes {
    qint64 running = -1;
    qint64 waiting = -1;
    qint64 wanting() const { return running + waiting; }
};

inline ThreadTimes threadTimes() {
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    bool ranOk = false, waitedOk = false;
    const qint64 ran = fields.value(0).toLongLong(&ranOk);
    const qint64 waited = fields.value(1).toLongLong(&waitedOk);
    if (!ranOk || !waitedOk)
        return {};
    return {ran / 1000, waited / 1000};
}

// The time a step of this thread took on the clock, less the time it was kept waiting for a
// processor by the machine's load: what a bound on the step's own waiting compares. Where
// the system cannot tell, nothing is left out.
class OwnStopwatch {
public:
    OwnStopwatch() : m_before(threadTimes()) { m_clock.start(); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    qint64 keptWaitingMs() const {
        const ThreadTimes now = threadTimes();
        return now.waiting < 0 || m_before.waiting < 0 ? 0 : (now.waiting - m_before.waiting) / 1000;
    }
    qint64 ownMs() const { return elapsedMs() - keptWaitingMs(); }

private:
    ThreadTimes m_before;
    QElapsedTimer m_clock;
};
