// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Makes the embedded pictures available; call once before any window loads.
void InitAssets();

// A picture carried with the program, by its resource name (e.g. "frame/title_left.png").
QPixmap ProgramPicture(const QString &name);

// A question's picture: the file of that name inside the image folder, whatever its
// content format (bitmap or JPEG). Pictures are read from inside the image folder only:
// empty names, names that would leave the folder, symbolic links that point out of it,
// anything but a plain file and unreadable files give a null picture.
QPixmap QuestionPicture(const QString &name);
QImage QuestionPictureImage(const QString &name);
// The full path a question picture of that name has, or empty when the name is not a plain
// file name inside the image folder.
QString QuestionPicturePath(const QString &name);
QString ImageFolder();

// Writes a question's picture as bitmap data into the image folder under that name; an
// existing plain file of that name is replaced whole (never half-written). It never writes
// through a symbolic link: a name that is a link, or one that is not a plain file name, is
// refused. Returns the empty text when written, else why not, in Chinese (the system's own
// text may follow).
QString WriteQuestionPicture(const QString &name, const QImage &picture);
