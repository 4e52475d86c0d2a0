// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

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

// The largest picture the program reads, in bytes of decoded image: a 50-megapixel camera
// photo fits; anything larger is refused as too large rather than half-read.
inline constexpr int PictureAllocationLimitMB = 256;

// Reads a picture file the user chose, wherever it lies, by its content. Only a plain file
// is read (a pipe or device is never waited on). A null picture comes with why, in Chinese:
// missing, unreadable, empty, no picture, damaged or too large.
QImage ReadPictureFile(const QString &path, QString *why);

// A question's picture written as bitmap data beside the image folder's files but under no
// name yet, so that a program killed meanwhile leaves nothing behind. link() gives it a
// hidden working name in the folder and putInPlace() then replaces the file of its name
// whole; going away before that removes whatever it made. A replaced file's permissions
// are kept (its owner too, where the system allows it).
class PendingPicture final {
public:
    ~PendingPicture();
    PendingPicture(const PendingPicture &) = delete;
    PendingPicture &operator=(const PendingPicture &) = delete;

    // Null, with why in Chinese, when the name is no plain file name in the image folder,
    // is a symbolic link or no plain file, or the data cannot be written.
    static std::unique_ptr<PendingPicture> write(const QString &name, const QImage &picture, QString *why);

    bool link(QString *why);
    bool putInPlace(QString *why);

private:
    PendingPicture() = default;
    QByteArray m_folder;    // the resolved image folder
    QByteArray m_target;    // full path of the picture's name
    QByteArray m_temporary; // the working name once it has one
    int m_fd = -1;          // the unnamed file while it has no name
};

// Writes a question's picture under that name at once (PendingPicture written, linked and
// put in place). Returns the empty text when written, else why not, in Chinese (the
// system's own text may follow).
QString WriteQuestionPicture(const QString &name, const QImage &picture);

// Working files a save of this program left in the image folder when it was stopped
// midway; every picture write removes those it finds first.
bool IsPictureWorkingName(const QString &name);
