// SPDX-License-Identifier: MIT
// Question pictures in the image folder, as the exam, review, practice and editor windows
// read them and the editor writes them: read by content whatever the name's extension, only
// from inside the image folder (links included), and written whole, never through a link.
#include "bankfixture.h"
#include "unprivileged.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The header of a 24-bit bitmap of that size, without its pixels.
QByteArray bitmapHeader(qint32 width, qint32 height) {
    QByteArray h(54, '\0');
    auto put = [&h](int at, qint32 v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = char((v >> (8 * i)) & 0xff);
    };
    h[0] = 'B';
    h[1] = 'M';
    put(2, 54 + 3 * width * height);
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    h[26] = 1;  // planes
    h[28] = 24; // bits a pixel
    return h;
}

bool writeFile(const QString &path, const QByteArray &data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QStringList journalsIn(const QStringList &entries) {
    QStringList out;
    for (const QString &e : entries)
        if (IsPictureJournalName(e))
            out << e;
    return out;
}
} // namespace

class TestBankPictures : public QObject {
    Q_OBJECT
    std::unique_ptr<BankFixture> m_fx;

    QString image(const QString &name) const { return m_fx->imagePath(name); }

private slots:
    void init() {
        m_fx = std::make_unique<BankFixture>();
        QVERIFY(m_fx->setUp());
        // Outside the folder: a picture beside it, and one in a sibling folder.
        QVERIFY(BankFixture::samplePicture(Qt::yellow).save(m_fx->outsidePath(QStringLiteral("out.bmp")), "BMP"));
        QVERIFY(QDir(m_fx->folder()).mkpath(QStringLiteral("image2")));
        QVERIFY(BankFixture::samplePicture(Qt::yellow).save(m_fx->folder() + QStringLiteral("/image2/x.bmp"),
                                                            "BMP"));
        // Inside: a sub folder with a picture.
        QVERIFY(QDir(m_fx->folder()).mkpath(QStringLiteral("image/signs")));
        QVERIFY(BankFixture::samplePicture(Qt::cyan).save(image(QStringLiteral("signs/stop.bmp")), "BMP"));
    }
    void cleanup() { m_fx.reset(); }

    void readOnlyFromInsideTheImageFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("linkTo"); // empty: no link made
        QTest::addColumn<bool>("shown");
        QTest::newRow("plain file") << QString::fromLatin1(BankFixture::Picture) << QString() << true;
        QTest::newRow("link to a picture in the folder")
            << QStringLiteral("alias.jpg") << QString::fromLatin1(BankFixture::Picture) << true;
        QTest::newRow("link into a sub folder") << QStringLiteral("stop.jpg") << QStringLiteral("signs/stop.bmp")
                                                << true;
        QTest::newRow("absolute link out") << QStringLiteral("abs.jpg") << QStringLiteral("@/out.bmp") << false;
        QTest::newRow("relative link out") << QStringLiteral("rel.jpg") << QStringLiteral("../out.bmp") << false;
        QTest::newRow("link to a sibling folder whose name starts alike")
            << QStringLiteral("sib.jpg") << QStringLiteral("../image2/x.bmp") << false;
        QTest::newRow("link to a link out") << QStringLiteral("twice.jpg") << QStringLiteral("abs.jpg") << false;
        QTest::newRow("dangling link") << QStringLiteral("gone.jpg") << QStringLiteral("nothing.bmp") << false;
        QTest::newRow("name with a folder") << QStringLiteral("../out.bmp") << QString() << false;
        QTest::newRow("a folder") << QStringLiteral("signs") << QString() << false;
        QTest::newRow("empty name") << QString() << QString() << false;
    }
    void readOnlyFromInsideTheImageFolder() {
        QFETCH(QString, name);
        QFETCH(QString, linkTo);
        QFETCH(bool, shown);
        QVERIFY(QFile::link(m_fx->outsidePath(QStringLiteral("out.bmp")), image(QStringLiteral("abs.jpg"))));
        if (!linkTo.isEmpty() && name != QLatin1String("abs.jpg"))
            QCOMPARE(::symlink(QFile::encodeName(linkTo).constData(), QFile::encodeName(image(name)).constData()), 0);
        const QPixmap picture = QuestionPicture(name);
        QCOMPARE(!picture.isNull(), shown);
        QCOMPARE(!QuestionPictureImage(name).isNull(), shown);
    }

    // A picture the user chooses is read from any plain file, by its content, and every
    // refusal names its real cause.
    void choosingAFileNamesWhyItIsNoPicture_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty file") << "empty" << QStringLiteral("是空的（0 字节）");
        QTest::newRow("pipe") << "pipe" << QStringLiteral("不是普通文件");
        QTest::newRow("folder") << "folder" << QStringLiteral("文件夹");
        QTest::newRow("missing") << "missing" << QStringLiteral("文件不存在");
        QTest::newRow("text") << "text" << QStringLiteral("不是图片");
        QTest::newRow("damaged PNG") << "png" << QStringLiteral("已损坏");
        QTest::newRow("damaged GIF") << "gif" << QStringLiteral("损坏");
        QTest::newRow("larger than any camera photo")
            << "huge" << QStringLiteral("图片太大（16000×12000 像素）");
    }
    void choosingAFileNamesWhyItIsNoPicture() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString path = m_fx->outsidePath(QStringLiteral("chosen.jpg"));
        if (kind == "empty")
            QVERIFY(writeFile(path, {}));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "text")
            QVERIFY(writeFile(path, "no picture here"));
        else if (kind == "png")
            QVERIFY(writeFile(path, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x')));
        else if (kind == "gif")
            QVERIFY(writeFile(path, QByteArray("GIF89a") + QByteArray(200, '\x7f')));
        else if (kind == "huge")
            QVERIFY(writeFile(path, bitmapHeader(16000, 12000) + QByteArray(64, '\0')));
        QString why;
        QVERIFY(ReadPictureFile(path, &why).isNull());
        QVERIFY2(why.contains(cause), qPrintable(why));
        // PNG and GIF are pictures the program reads: a failing one is never told "only
        // bitmap or JPEG".
        QVERIFY2(!why.contains(QStringLiteral("位图或JPEG")), qPrintable(why));
    }

    // A camera photo of 36 megapixels is larger than the usual decoding limit; it is read,
    // chosen or from the image folder.
    void aCameraPhotoIsRead() {
        const QString name = QStringLiteral("photo.jpg");
        {
            QImage photo(7360, 4912, QImage::Format_RGB32);
            photo.fill(QColor(90, 140, 60));
            QVERIFY(photo.save(image(name), "JPEG", 50));
        }
        QString why;
        QCOMPARE(ReadPictureFile(image(name), &why).size(), QSize(7360, 4912));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(QuestionPictureImage(name).size(), QSize(7360, 4912));
    }

    void aPipeIsNotWaitedOn() {
        QCOMPARE(::mkfifo(QFile::encodeName(image(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
        QVERIFY(QuestionPicture(QStringLiteral("pipe.jpg")).isNull());
    }

    void anImageFolderThatIsALinkIsStillTheFolder() {
        // The pictures may be kept elsewhere, with "image" a link to them.
        const QString kept = m_fx->folder() + QStringLiteral("/kept");
        QVERIFY(QDir(m_fx->folder()).rename(QStringLiteral("image"), QStringLiteral("kept")));
        QVERIFY(QFile::link(kept, m_fx->folder() + QStringLiteral("/image")));
        QVERIFY(!QuestionPicture(QString::fromLatin1(BankFixture::Picture)).isNull());
        QCOMPARE(WriteQuestionPicture(QStringLiteral("9.9.9.9.jpg"), BankFixture::samplePicture(Qt::red)), QString());
        QVERIFY(QFileInfo(kept + QStringLiteral("/9.9.9.9.jpg")).isFile());
    }

    // Written whole, also where the file system makes no unnamed files and a working name
    // stands in from the start.
    void writtenAsABitmapWholeWithUsualPermissions_data() {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed file") << true;
        QTest::newRow("no unnamed files") << false;
    }
    void writtenAsABitmapWholeWithUsualPermissions() {
        QFETCH(bool, unnamed);
        SetUnnamedPictureFilesUnsupported(!unnamed);
        const QString name = QStringLiteral("9.9.9.9.jpg");
        QCOMPARE(WriteQuestionPicture(name, BankFixture::samplePicture(Qt::red, 64, 48)), QString());
        QImageReader reader(image(name));
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.read().pixelColor(3, 3), QColor(Qt::red));
        // Readable by others as any new file, and no working file left behind.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(image(name)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0666 & ~mask);
        QCOMPARE(m_fx->imageEntries(),
                 QStringList({QString::fromLatin1(BankFixture::Picture), name, QStringLiteral("signs")}));
        // Replacing keeps nothing of the old file either.
        QCOMPARE(WriteQuestionPicture(name, BankFixture::samplePicture(Qt::blue, 64, 48)), QString());
        QCOMPARE(QImage(image(name)).pixelColor(3, 3), QColor(Qt::blue));
        QCOMPARE(m_fx->imageEntries(),
                 QStringList({QString::fromLatin1(BankFixture::Picture), name, QStringLiteral("signs")}));
    }

    // A replaced picture keeps the permissions its file had.
    void replacedPictureKeepsItsMode() {
        const QString path = image(QString::fromLatin1(BankFixture::Picture));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(WriteQuestionPicture(QString::fromLatin1(BankFixture::Picture),
                                      BankFixture::samplePicture(Qt::red)),
                 QString());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(QImage(path).pixelColor(1, 1), QColor(Qt::red));
    }

    // A picture being written has no name in the folder until it is put in place, so a
    // program killed meanwhile leaves nothing there; where the file system makes no unnamed
    // files its working file goes at the next start or save. One dropped before the change
    // it goes with is stored leaves nothing and puts the replaced picture back.
    void aPictureWrittenAsideLeavesNoTrace_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("unnamed");
        for (bool unnamed : {true, false}) {
            const char *files = unnamed ? "unnamed file" : "no unnamed files";
            QTest::addRow("killed while written aside, %s", files) << "killed" << unnamed;
            QTest::addRow("dropped after writing, %s", files) << "dropped" << unnamed;
            QTest::addRow("dropped when in place, %s", files) << "in place" << unnamed;
        }
    }
    void aPictureWrittenAsideLeavesNoTrace() {
        QFETCH(QString, how);
        QFETCH(bool, unnamed);
        SetUnnamedPictureFilesUnsupported(!unnamed);
        const QStringList before = m_fx->imageEntries();
        const QImage picture = BankFixture::samplePicture(Qt::red, 400, 300);
        const QString name = QString::fromLatin1(BankFixture::Picture);
        const QByteArray old = BankFixture::fileBytes(image(name));
        if (how == "killed") {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                QString why;
                const auto pending = PendingPicture::write(name, picture, &why);
                ::raise(SIGKILL);
                ::_exit(pending ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            QCOMPARE(m_fx->imageEntries().size(), before.size() + (unnamed ? 0 : 1));
            SettleStoppedPictureSave([](const QByteArray &) { return std::optional<bool>(); });
        } else {
            QString why;
            auto pending = PendingPicture::write(name, picture, &why);
            QVERIFY2(pending, qPrintable(why));
            if (how == "in place") {
                QVERIFY2(pending->putInPlace("mark", &why), qPrintable(why));
                QCOMPARE(QImage(image(name)).size(), QSize(400, 300));
            }
        }
        QCOMPARE(m_fx->imageEntries(), before);
        QCOMPARE(BankFixture::fileBytes(image(name)), old);
    }

    // Working files that a stopped save left behind go at the next start or save; nothing
    // else is touched. The files a journal names stay while it cannot be settled yet (the
    // bank cannot be read), and meanwhile only a save of the same picture is refused.
    void leftoversOfAStoppedSaveAreRemoved_data() {
        QTest::addColumn<bool>("journal");
        QTest::newRow("no journal") << false;
        QTest::newRow("a journal not settled yet") << true;
    }
    void leftoversOfAStoppedSaveAreRemoved() {
        QFETCH(bool, journal);
        QStringList named; // the stopped save's files
        if (journal) {
            const QStringList before = m_fx->imageEntries();
            SetPictureSaveStop([](PictureSaveStep s) { return s == PictureSaveStep::OldAside; });
            QString why;
            auto pending = PendingPicture::write(QString::fromLatin1(BankFixture::Picture),
                                                 BankFixture::samplePicture(Qt::red), &why);
            QVERIFY(pending && !pending->putInPlace("mark", &why));
            SetPictureSaveStop({});
            for (const QString &e : m_fx->imageEntries())
                if (!before.contains(e))
                    named << e;
            QCOMPARE(named.size(), 3); // the new picture, the old one aside, the journal
        }
        const QStringList leftovers{QStringLiteral(".picture-Ab12Cd"), QStringLiteral(".picture-zzzzzz")};
        const QStringList kept{QStringLiteral(".picture-abc"), QStringLiteral(".picture-Ab12Cd9"),
                               QStringLiteral("picture-Ab12Cd"), QStringLiteral(".mine")};
        for (const QString &n : leftovers + kept)
            QVERIFY(writeFile(image(n), "x"));
        QVERIFY(QDir().mkpath(image(QStringLiteral(".picture-Folder"))));
        QVERIFY(IsPictureWorkingName(leftovers[0]) && !IsPictureWorkingName(kept[0]));
        bool asked = false;
        SettleStoppedPictureSave([&asked](const QByteArray &mark) {
            asked = true;
            return mark == "mark" ? std::optional<bool>() : std::optional<bool>(true);
        });
        QCOMPARE(asked, journal);
        for (const QString &n : leftovers)
            QVERIFY2(!QFileInfo::exists(image(n)), qPrintable(n));
        for (const QString &n : kept + named)
            QVERIFY2(QFileInfo::exists(image(n)), qPrintable(n));
        QVERIFY(QFileInfo(image(QStringLiteral(".picture-Folder"))).isDir());
        const QStringList journals = journalsIn(m_fx->imageEntries());
        QCOMPARE(journals.size(), journal ? 1 : 0);
        if (journal) {
            const QString said = WriteQuestionPicture(QString::fromLatin1(BankFixture::Picture),
                                                      BankFixture::samplePicture(Qt::red));
            QVERIFY2(said.contains(journals[0]), qPrintable(said));
            QCOMPARE(WriteQuestionPicture(QStringLiteral("9.9.9.8.jpg"), BankFixture::samplePicture(Qt::red)),
                     QString());
            for (const QString &n : named)
                QVERIFY2(QFileInfo::exists(image(n)), qPrintable(n));
        }
    }

    // A save that still runs (its files and journal locked) is left as it is by another copy
    // that starts or saves meanwhile; once it is gone as a kill takes it, its locks go with
    // it and the next start puts the old picture back.
    void aRunningSaveIsLeftAlone_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("written, no unnamed files") << int(PictureSaveStep::Written) << false;
        QTest::newRow("named") << int(PictureSaveStep::Named) << true;
        QTest::newRow("journaled") << int(PictureSaveStep::Journaled) << true;
        QTest::newRow("old picture aside") << int(PictureSaveStep::OldAside) << true;
        QTest::newRow("new picture in place, no unnamed files") << int(PictureSaveStep::InPlace) << false;
    }
    void aRunningSaveIsLeftAlone() {
        QFETCH(int, step);
        QFETCH(bool, unnamed);
        SetUnnamedPictureFilesUnsupported(!unnamed);
        const QString name = QString::fromLatin1(BankFixture::Picture);
        const QStringList before = m_fx->imageEntries();
        const QByteArray old = BankFixture::fileBytes(image(name));
        SetPictureSaveStop([step](PictureSaveStep s) { return int(s) == step; });
        QString why;
        auto running = PendingPicture::write(name, BankFixture::samplePicture(Qt::red), &why);
        QVERIFY2(running, qPrintable(why));
        if (step != int(PictureSaveStep::Written))
            QVERIFY(!running->putInPlace("mark", &why));
        SetPictureSaveStop({});
        const QStringList during = m_fx->imageEntries();
        QVERIFY(during != before);
        const QByteArray shown = BankFixture::fileBytes(image(name));

        bool asked = false;
        SettleStoppedPictureSave([&asked](const QByteArray &) {
            asked = true;
            return std::optional<bool>(false);
        });
        QVERIFY(!asked);
        QCOMPARE(m_fx->imageEntries(), during);
        QCOMPARE(BankFixture::fileBytes(image(name)), shown);
        if (step >= int(PictureSaveStep::Journaled)) {
            const QString said = WriteQuestionPicture(name, BankFixture::samplePicture(Qt::blue));
            QVERIFY2(said.contains(QStringLiteral("另一份本程序正在保存图片“%1”").arg(name)),
                     qPrintable(said));
            QCOMPARE(m_fx->imageEntries(), during);
        }

        running.reset();
        SettleStoppedPictureSave([](const QByteArray &) { return std::optional<bool>(false); });
        QCOMPARE(m_fx->imageEntries(), before);
        QCOMPARE(BankFixture::fileBytes(image(name)), old);
    }

    // The earlier version's journal (".picture-journal", no bank named) is settled by its own
    // user: by the row where it matches; where it does not, the row may be another bank's, so
    // only a new picture that never took its name is known to be uncommitted; one that took
    // it stays. Another user's is left alone.
    void anEarlierVersionsJournal_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("rowMatches");
        QTest::addColumn<bool>("othersJournal");
        QTest::addColumn<QString>("left"); // "new", "old" or "as it was"
        QTest::newRow("in place, row matches") << int(PictureSaveStep::InPlace) << true << false << "new";
        QTest::newRow("old picture aside, row differs")
            << int(PictureSaveStep::OldAside) << false << false << "old";
        QTest::newRow("journaled, row differs") << int(PictureSaveStep::Journaled) << false << false << "old";
        QTest::newRow("in place, row differs") << int(PictureSaveStep::InPlace) << false << false << "new";
        QTest::newRow("another user's") << int(PictureSaveStep::InPlace) << true << true << "as it was";
    }
    void anEarlierVersionsJournal() {
        QFETCH(int, step);
        QFETCH(bool, rowMatches);
        QFETCH(bool, othersJournal);
        QFETCH(QString, left);
        if (othersJournal && ::geteuid() != 0)
            QSKIP("Giving a file to another user needs the superuser");
        const QString name = QString::fromLatin1(BankFixture::Picture);
        const QByteArray old = BankFixture::fileBytes(image(name));
        const QStringList before = m_fx->imageEntries();
        {
            SetPictureSaveStop([step](PictureSaveStep s) { return int(s) == step; });
            QString why;
            auto pending = PendingPicture::write(name, BankFixture::samplePicture(Qt::red), &why);
            QVERIFY(pending && !pending->putInPlace("stored row", &why));
            SetPictureSaveStop({});
        }
        // As the earlier version wrote it: one name, no bank, readable by its owner only.
        const QStringList journals = journalsIn(m_fx->imageEntries());
        QCOMPARE(journals.size(), 1);
        QJsonObject o = QJsonDocument::fromJson(BankFixture::fileBytes(image(journals[0]))).object();
        o.remove(QStringLiteral("bankDevice"));
        o.remove(QStringLiteral("bankInode"));
        const QString earlier = image(QString::fromLatin1(EarlierPictureSaveJournalName));
        QVERIFY(writeFile(earlier, QJsonDocument(o).toJson()));
        QVERIFY(QFile::remove(image(journals[0])));
        QCOMPARE(::chmod(QFile::encodeName(earlier).constData(), 0600), 0);
        if (othersJournal) { // in a folder where its writer could have moved every file
            QCOMPARE(::chown(QFile::encodeName(earlier).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(image(QString())).constData(), 0777), 0);
        }
        const QStringList during = m_fx->imageEntries();
        const QByteArray shown = BankFixture::fileBytes(image(name));

        SettleStoppedPictureSave([rowMatches](const QByteArray &mark) {
            return std::optional<bool>(rowMatches && mark == "stored row");
        });
        if (left == "as it was") {
            QCOMPARE(m_fx->imageEntries(), during);
            QCOMPARE(BankFixture::fileBytes(image(name)), shown);
            return;
        }
        QCOMPARE(m_fx->imageEntries(), before);
        if (left == "old")
            QCOMPARE(BankFixture::fileBytes(image(name)), old);
        else
            QCOMPARE(QImage(image(name)).pixelColor(1, 1), QColor(Qt::red));
    }

    // A journal someone else planted never makes this user remove or replace a file its
    // writer could not have: names outside the working names, a link, another user's file in
    // a sticky folder, a folder its writer may not change. Only its writer's own files, in a
    // folder that writer may change, are settled.
    void aPlantedJournalTouchesNothingItsWriterCouldNot_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("fresh");  // "link": a link out of the folder
        QTest::addColumn<QString>("folder"); // "sticky": 01777; "closed": 0755, root's
        QTest::addColumn<bool>("settled");
        QTest::newRow("another user's picture as the target, sticky") << "victim.jpg" << QString() << ""
                                                                      << "sticky" << false;
        QTest::newRow("another user's working file as the kept picture, sticky") << "mine.jpg"
                                                                                 << ".picture-Victim"
                                                                                 << ""
                                                                                 << "sticky" << false;
        QTest::newRow("a target outside the folder") << "../out.bmp" << QString() << ""
                                                     << "sticky" << false;
        QTest::newRow("a plain name as the kept picture") << "mine.jpg"
                                                          << "victim.jpg"
                                                          << ""
                                                          << "plain" << false;
        QTest::newRow("a link as the new picture") << "mine.jpg" << QString() << "link"
                                                   << "sticky" << false;
        QTest::newRow("a folder its writer may not change") << "mine.jpg" << QString() << ""
                                                            << "closed" << false;
        QTest::newRow("its writer's own files, sticky") << "mine.jpg" << QString() << ""
                                                        << "sticky" << true;
    }
    void aPlantedJournalTouchesNothingItsWriterCouldNot() {
        QFETCH(QString, target);
        QFETCH(QString, kept);
        QFETCH(QString, fresh);
        QFETCH(QString, folder);
        QFETCH(bool, settled);
        if (::geteuid() != 0)
            QSKIP("Files of two other users need the superuser");
        const auto [writer, writerGroup] = UserIds("nobody", 65534, 65534);
        const uid_t victim = 1; // daemon
        const QByteArray dir = QFile::encodeName(image(QString()));
        const mode_t mode = folder == "sticky" ? 01777 : folder == "closed" ? 0755 : 0777;
        QCOMPARE(::chmod(dir.constData(), mode), 0);
        auto give = [](const QString &path, uid_t uid) {
            return ::lchown(QFile::encodeName(path).constData(), uid, uid == 1 ? 1 : 65534) == 0;
        };
        QVERIFY(writeFile(image(QStringLiteral("victim.jpg")), "victim's picture"));
        QVERIFY(give(image(QStringLiteral("victim.jpg")), victim));
        QVERIFY(writeFile(image(QStringLiteral(".picture-Victim")), "victim's working file"));
        QVERIFY(give(image(QStringLiteral(".picture-Victim")), victim));
        QVERIFY(writeFile(image(QStringLiteral("mine.jpg")), "the writer's old picture"));
        QVERIFY(give(image(QStringLiteral("mine.jpg")), writer));
        const QString freshName = QStringLiteral(".picture-Hostil");
        if (fresh == "link")
            QVERIFY(QFile::link(m_fx->outsidePath(QStringLiteral("out.bmp")), image(freshName)));
        else
            QVERIFY(writeFile(image(freshName), "the writer's new picture"));
        QVERIFY(give(image(freshName), writer));
        struct stat bank;
        QCOMPARE(::stat(QFile::encodeName(m_fx->databasePath()).constData(), &bank), 0);
        QJsonObject o;
        o[QStringLiteral("target")] = target;
        o[QStringLiteral("fresh")] = freshName;
        o[QStringLiteral("kept")] = kept;
        o[QStringLiteral("device")] = QStringLiteral("0");
        o[QStringLiteral("inode")] = QStringLiteral("0");
        o[QStringLiteral("mark")] = QString::fromLatin1(QByteArray("stored row").toBase64());
        o[QStringLiteral("bankDevice")] = QString::number(quint64(bank.st_dev));
        o[QStringLiteral("bankInode")] = QString::number(quint64(bank.st_ino));
        const QString journal = image(QStringLiteral(".picture-journal-Plantd"));
        QVERIFY(writeFile(journal, QJsonDocument(o).toJson()));
        QVERIFY(give(journal, writer));
        // Outside the folder even the writer's own file is out of reach.
        const QString out = m_fx->outsidePath(QStringLiteral("out.bmp"));
        QVERIFY(give(out, writer));
        const QByteArray outBefore = BankFixture::fileBytes(out);
        QMap<QString, QByteArray> files;
        for (const QString &e : m_fx->imageEntries())
            files[e] = BankFixture::fileBytes(image(e));

        SettleStoppedPictureSave(
            [](const QByteArray &mark) { return std::optional<bool>(mark == "stored row"); });
        QCOMPARE(BankFixture::fileBytes(out), outBefore);
        QCOMPARE(BankFixture::fileBytes(image(QStringLiteral("victim.jpg"))), QByteArray("victim's picture"));
        QCOMPARE(BankFixture::fileBytes(image(QStringLiteral(".picture-Victim"))),
                 QByteArray("victim's working file"));
        if (settled) {
            QCOMPARE(BankFixture::fileBytes(image(QStringLiteral("mine.jpg"))),
                     QByteArray("the writer's new picture"));
            QVERIFY(!QFileInfo::exists(journal));
            QVERIFY(!QFileInfo::exists(image(freshName)));
        } else {
            QMap<QString, QByteArray> now;
            for (const QString &e : m_fx->imageEntries())
                now[e] = BankFixture::fileBytes(image(e));
            QCOMPARE(now, files);
        }
    }

    // Choosing a free working name gives up with the cause where the folder cannot be looked
    // into, inside the bank's write transaction as it is, instead of trying for ever.
    void aWorkingNameThatCannotBeLookedForIsGivenUp() {
        const QString folder = image(QString());
        RunAsUnprivilegedUser({m_fx->folder()}, [&] {
            ::alarm(20); // a chooser that tries for ever ends here, failing the test
            SetPictureSaveStop([&](PictureSaveStep s) {
                if (s == PictureSaveStep::Written)
                    ::chmod(QFile::encodeName(folder).constData(), 0600); // no longer searchable
                return false;
            });
            QString why;
            auto pending = PendingPicture::write(QStringLiteral("9.9.9.9.jpg"),
                                                 BankFixture::samplePicture(Qt::red), &why);
            QVERIFY2(pending, qPrintable(why));
            QVERIFY(!pending->putInPlace("mark", &why));
            ::alarm(0);
            QVERIFY2(why.contains(QStringLiteral("没有写入图片文件夹的权限")), qPrintable(why));
            SetPictureSaveStop({});
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        });
    }

    // In a folder where only a file's owner may replace it (the sticky bit), another user's
    // picture is refused before anything is written, with that cause; the folder itself is
    // writable.
    void anotherUsersPictureInAStickyFolder_data() {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("sticky folder, another user's picture") << true << true << false;
        QTest::newRow("sticky folder, the user's own picture") << true << false << true;
        QTest::newRow("plain folder, another user's picture") << false << true << true;
    }
    void anotherUsersPictureInAStickyFolder() {
        QFETCH(bool, sticky);
        QFETCH(bool, othersFile);
        QFETCH(bool, replaced);
        if (::geteuid() != 0)
            QSKIP("Giving files to two other users needs the superuser");
        const uid_t user = 65534, other = 1; // nobody saves; daemon owned the picture
        const QString name = QString::fromLatin1(BankFixture::Picture);
        QCOMPARE(::chmod(QFile::encodeName(m_fx->folder()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(image(QString())).constData(), 0777 | (sticky ? S_ISVTX : 0)), 0);
        QCOMPARE(::chmod(QFile::encodeName(image(name)).constData(), 0666), 0);
        QCOMPARE(::chown(QFile::encodeName(image(name)).constData(), othersFile ? other : user, 65534), 0);
        const QByteArray before = BankFixture::fileBytes(image(name));
        const QStringList entries = m_fx->imageEntries();
        int said[2];
        QCOMPARE(::pipe(said), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(said[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(user) != 0)
                ::_exit(2);
            const QByteArray why = WriteQuestionPicture(name, BankFixture::samplePicture(Qt::red)).toUtf8();
            (void)!::write(said[1], why.constData(), size_t(why.size()));
            ::_exit(0);
        }
        ::close(said[1]);
        QByteArray why;
        char buffer[512];
        for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
            why.append(buffer, n);
        ::close(said[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QString text = QString::fromUtf8(why);
        if (replaced) {
            QVERIFY2(text.isEmpty(), qPrintable(text));
            QCOMPARE(QImage(image(name)).pixelColor(1, 1), QColor(Qt::red));
        } else {
            QVERIFY2(text.contains(QStringLiteral("属于另一个用户（daemon）")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("没有写入图片文件夹的权限")), qPrintable(text));
            QCOMPARE(BankFixture::fileBytes(image(name)), before);
        }
        QCOMPARE(m_fx->imageEntries(), entries);
    }

    void writingRefusesLinksAndOddNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("link out") << QStringLiteral("abs.jpg") << QStringLiteral("符号链接");
        QTest::newRow("dangling link") << QStringLiteral("gone.jpg") << QStringLiteral("符号链接");
        QTest::newRow("a folder") << QStringLiteral("signs") << QStringLiteral("不是普通文件");
        QTest::newRow("name with a folder") << QStringLiteral("../x.jpg") << QStringLiteral("不是图片文件夹中的文件名");
    }
    void writingRefusesLinksAndOddNames() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString out = m_fx->outsidePath(QStringLiteral("out.bmp"));
        const QByteArray before = BankFixture::fileBytes(out);
        QVERIFY(QFile::link(out, image(QStringLiteral("abs.jpg"))));
        QVERIFY(QFile::link(QStringLiteral("nothing.bmp"), image(QStringLiteral("gone.jpg"))));
        const QString said = WriteQuestionPicture(name, BankFixture::samplePicture(Qt::red));
        QVERIFY2(said.contains(why), qPrintable(said));
        QCOMPARE(BankFixture::fileBytes(out), before);
        QVERIFY(!QFileInfo::exists(m_fx->folder() + QStringLiteral("/nothing.bmp")));
        QVERIFY(!QFileInfo::exists(image(QStringLiteral("nothing.bmp"))));
        QVERIFY(!QFileInfo::exists(m_fx->folder() + QStringLiteral("/x.jpg")));
    }
};

QTEST_MAIN(TestBankPictures)
#include "tst_bank_pictures.moc"
