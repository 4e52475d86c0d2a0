// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

struct PictureSaveJournal;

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
// The image folder with every link in its own path resolved (it may itself be a link to
// where the pictures are kept); empty when it is not there.
QString ResolvedImageFolder();

// The largest picture the program reads, in bytes of decoded image: a 50-megapixel camera
// photo fits; anything larger is refused as too large rather than half-read.
inline constexpr int PictureAllocationLimitMB = 256;

// Reads a picture file the user chose, wherever it lies, by its content. Only a plain file
// is read (a pipe or device is never waited on). A null picture comes with why, in Chinese:
// missing, unreadable, empty, no picture, damaged or too large.
QImage ReadPictureFile(const QString &path, QString *why);

// A question's picture written as bitmap data beside the image folder's files but under no
// name yet, then put in place together with the change of the bank it belongs to:
//     write()       checks what can be checked before the bank changes (the name's length,
//                   the right to replace the file of that name) and writes the data;
//     putInPlace()  with the bank's change made but not committed: a journal in the folder
//                   names the new picture, the replaced one (kept aside under a working
//                   name) and `mark`, what the bank holds once the change is committed; the
//                   new picture then takes the name;
//     finish()      once committed: the kept picture and the journal go.
// Going away before finish() puts the replaced picture back and removes whatever it made.
// A program killed at any moment leaves a journal that SettleStoppedPictureSave() reads at
// the next start or save. Every save has a journal of its own, which names the bank the save
// goes with; while the save runs it holds the lock of the journal and of every file it made.
// A replaced file's permissions are kept (its owner too, where the system allows it).
class PendingPicture final {
public:
    ~PendingPicture();
    PendingPicture(const PendingPicture &) = delete;
    PendingPicture &operator=(const PendingPicture &) = delete;

    // Null, with why in Chinese, when the name is no plain file name in the image folder or
    // too long for it, is a symbolic link or no plain file, is a file this user may not
    // replace, or the data cannot be written.
    static std::unique_ptr<PendingPicture> write(const QString &name, const QImage &picture, QString *why);

    // False with why when the picture cannot be put in place, also while another save of the
    // same picture runs or is left unfinished; everything is as before then.
    bool putInPlace(const QByteArray &mark, QString *why);
    void finish();

private:
    PendingPicture() = default;
    bool stopsAt(int step, QString *why);
    PictureSaveJournal journal() const;
    QByteArray m_folder;  // the resolved image folder
    QByteArray m_name;    // the picture's file name
    QByteArray m_fresh;   // the new picture's working name, once it has one
    QByteArray m_kept;    // the replaced picture's working name while the change is open
    QByteArray m_journal; // the journal's name, once it has one
    dev_t m_device = 0;   // the new picture's file
    ino_t m_inode = 0;
    int m_fd = -1;            // the new picture's file, locked while the save runs
    int m_journalFd = -1;     // the journal, locked while the save runs
    bool m_journaled = false; // a journal names it: undone or finished through the journal
    bool m_stopped = false;   // a test stopped it as a kill would: left as it is
};

// Writes a question's picture under that name at once, with no bank change to go with it.
// Returns the empty text when written, else why not, in Chinese (the system's own text may
// follow).
QString WriteQuestionPicture(const QString &name, const QImage &picture);

// Settles the picture saves that were stopped midway (the program killed, the machine down)
// on the bank this copy works on, whoever's they were, as far as that user could have moved
// their files: `stored` says, from the mark a journal holds, whether the bank's change was
// committed (the new picture stays) or not (the replaced picture comes back); no answer (the
// bank cannot be read now) leaves everything for the next time. A save that still runs, or
// one of another bank that shares the image folder, is left alone. Where a save cannot be
// settled by this user, the question keeps a picture where it can. Then removes the working
// files this user's saves left that no journal needs.
void SettleStoppedPictureSave(const std::function<std::optional<bool>(const QByteArray &mark)> &stored);

// The program's working files in the image folder: pictures between being written and put
// in place, replaced pictures kept until a save is committed, journals being written.
bool IsPictureWorkingName(const QString &name);
// The journals of picture saves in the image folder: ".picture-journal-" followed by six
// characters, and the one the earlier version wrote, which names no bank.
bool IsPictureJournalName(const QString &name);
inline constexpr const char *EarlierPictureSaveJournalName = ".picture-journal";

// For tests. The moments of a picture save, in order; a stop hook that answers true stops
// the save there as a kill would: nothing after it runs and nothing is undone.
enum class PictureSaveStep { Written, Named, Journaled, OldAside, InPlace, Committed };
void SetPictureSaveStop(std::function<bool(PictureSaveStep)> stop);
// Behaves as on a file system that cannot make unnamed files: the picture is written under
// a working name from the start.
void SetUnnamedPictureFilesUnsupported(bool unsupported);
