// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The folder that holds the program's file, ending in exactly one separator.
QString GetAppFolder();
// Empty when the program folder can be named, otherwise a message for the user: a folder
// name whose bytes are no UTF-8 text cannot be passed back to the system unchanged, so
// the program could only reach another folder's files through it.
QString AppFolderProblem();
// The folder of a program file named by the system's bytes; false when the bytes do not
// survive the way through a text unchanged (the folder is then only for showing).
bool FolderOfProgramFile(const QByteArray &programFile, QString *folder);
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
