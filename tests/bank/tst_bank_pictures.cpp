// SPDX-License-Identifier: MIT
// Question pictures in the image folder, as the exam, review, practice and editor windows
// read them and the editor writes them: read by content whatever the name's extension, only
// from inside the image folder (links included), and written whole, never through a link.
#include "bankfixture.h"

#include <QFileInfo>
#include <QImageReader>

#include <sys/stat.h>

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

    void writtenAsABitmapWholeWithUsualPermissions() {
        const QString name = QString::fromLatin1(BankFixture::Picture);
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
        QCOMPARE(QDir(image(QString())).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name});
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
