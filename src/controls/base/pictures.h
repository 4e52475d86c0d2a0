// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QString>

// Makes the embedded pictures available; call once before any window loads.
void InitAssets();

// A picture carried with the program, by its resource name (e.g. "frame/title_left.png").
QPixmap ProgramPicture(const QString &name);

// A question's picture: the file of that name inside the image folder, whatever its
// content format (bitmap or JPEG). Empty names, names that would leave the image folder
// and unreadable files give a null pixmap.
QPixmap QuestionPicture(const QString &name);
// The full path a question picture of that name has, or empty when the name is not a plain
// file name inside the image folder.
QString QuestionPicturePath(const QString &name);
QString ImageFolder();
