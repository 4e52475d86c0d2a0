// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// The program's entry: single-instance rule, two seconds of splash, the connection
// string, then the main menu. Yields the main menu, or null when the program is to end
// (another copy runs, the program folder cannot be named, or the database file cannot be
// used; the user has been told).
QWidget *RunStartup();

// Ends the program when another copy of it works on the program folder's database, the
// same file however it is reached: tells the user and yields false. So does a database
// name that cannot be locked (not a file, no access). Where the file system offers no lock
// at all the program starts all the same and says why in the system log.
// The file it opened is the one bank this copy works on from then on (SetWorkingBank).
bool CheckSingleInstance();
// Lets go of the lock of this running copy (tests start the program more than once).
void ReleaseSingleInstance();
// Where start-up's system-log entries go instead of syslog (tests read them).
void SetStartupLogSink(std::function<void(const QString &)> sink);

// How long the splash stays, in milliseconds (tests shorten it).
void SetSplashMilliseconds(int ms);
// Makes the main menu; start-up calls it last.
void SetMainMenuFactory(std::function<QWidget *()> factory);
