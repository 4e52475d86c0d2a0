// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The folder that holds the program's file, ending in exactly one separator.
QString GetAppFolder();
// Lets tests and tools run the program's code against another folder.
void SetAppFolder(const QString &folder);

// The connection string of the database file "1004c.dat" in the program folder, built
// afresh at every call.
QString GetConnectionString();
// The connection string that names a database file; every character of the path is kept.
QString ConnectionStringFor(const QString &databasePath);
// The database file a connection string names (empty when it names none).
QString DatabasePathFromConnectionString(const QString &connectionString);

inline constexpr const char *DatabaseFileName = "1004c.dat";
