// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The folder that holds the program's file, ending in exactly one separator.
QString GetAppFolder();
// Empty when the program folder can be named, otherwise a message for the user naming the
// cause: the system does not say where the program's file is (no /proc, a path longer
// than it gives), or the folder name's bytes are no UTF-8 text and so cannot be passed
// back to the system unchanged. Through either the program could only reach another
// folder's files.
QString AppFolderProblem();
// The folder of a program file named by the system's bytes; false when the bytes do not
// survive the way through a text unchanged (the folder is then only for showing).
bool FolderOfProgramFile(const QByteArray &programFile, QString *folder);
// Lets tests and tools run the program's code against another folder.
void SetAppFolder(const QString &folder);
// The link the program's file is read from (the system's /proc/self/exe; empty puts that
// back). Tests give another to see what the program makes of an answer it cannot read.
void SetProgramFileLink(const QByteArray &link);

// The connection string of the database file "1004c.dat" in the program folder, built
// afresh at every call.
QString GetConnectionString();
// The connection string that names a database file; every character of the path is kept.
QString ConnectionStringFor(const QString &databasePath);
// The database file a connection string names (empty when it names none).
QString DatabasePathFromConnectionString(const QString &connectionString);

inline constexpr const char *DatabaseFileName = "1004c.dat";
