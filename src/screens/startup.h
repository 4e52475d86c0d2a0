// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// The program's entry: single-instance rule, two seconds of splash, the connection
// string, then the main menu. Yields the main menu, or null when the program is to end
// (another copy runs, or the database file cannot be used; the user has been told).
QWidget *RunStartup();

// Ends the program when another copy of it runs: tells the user and yields false.
bool CheckSingleInstance();
// Lets go of the marker of this running copy (tests start the program more than once).
void ReleaseSingleInstance();
// Names the marker (tests keep theirs apart from other test programs running at once).
void SetInstanceMarkerName(const QString &name);

// How long the splash stays, in milliseconds (tests shorten it).
void SetSplashMilliseconds(int ms);
// Makes the main menu; start-up calls it last.
void SetMainMenuFactory(std::function<QWidget *()> factory);
