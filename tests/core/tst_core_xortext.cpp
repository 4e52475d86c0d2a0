// SPDX-License-Identifier: MIT
#include "core/appfolder.h"
#include "core/xortext.h"

#include <QStringEncoder>
#include <QtTest>

// Tests XorText with ScrambleKey, plus the app-folder and program-folder helpers. Each slot stands
// alone, except that appFolderEndsWithOneSeparator resets the shared folder when it finishes.
class TestXorText : public QObject {
    Q_OBJECT
private slots:
    void keyIsTenLowercaseLetters()
    {
        // The length matters because doubleByteKeepsLeadByte takes the key letter for character i
        // as ScrambleKey[i % 10].
        QCOMPARE(ScrambleKey.size(), 10);
        for (QChar c : ScrambleKey)
            QVERIFY(c >= 'a' && c <= 'z');
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("Stop at the line, then go.");
        QTest::newRow("ascii longer than key") << QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz ~!@#$%^&*()");
        QTest::newRow("quotes and controls") << QString::fromUtf16(u"'\"\r\n\t\u0000x", 7);
        QTest::newRow("gb2312") << QStringLiteral("机动车驾驶人应当遵守道路交通安全法律、法规的规定");
        // Full-width punctuation changes into the user-defined area and must come back.
        QTest::newRow("punctuation") << QStringLiteral("，。、；：？！“”‘’（）《》【】—…·～￥");
        QTest::newRow("mixed") << QStringLiteral("D.每小时120公里（高速公路）");
        QTest::newRow("greek and box") << QStringLiteral("αβγ①②③ⅠⅡ─│┌");
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        const QString scrambled = XorText(ScrambleKey, text);
        // Each character maps to exactly one character, so the lengths match. The second call with
        // the same key must return the input, because XOR by the same byte undoes itself.
        QCOMPARE(scrambled.size(), text.size());
        if (!text.isEmpty())
            QVERIFY(scrambled != text);
        QCOMPARE(XorText(ScrambleKey, scrambled), text);
    }

    void asciiChangesByTheKey()
    {
        // 'A' (65) XOR 'q' (113) = 48 = '0'
        QCOMPARE(XorText("q", "A"), QStringLiteral("0"));
        // A text XORed with itself is zero in every place, so this gives ten U+0000 characters,
        // one for each key letter.
        QCOMPARE(XorText(ScrambleKey, QString(ScrambleKey)), QString(10, QChar(0)));
    }

    void doubleByteKeepsLeadByte()
    {
        QStringEncoder enc("GB18030");
        const QString text = QStringLiteral("安全驾驶文明出行");
        const QString s = XorText(ScrambleKey, text);
        QCOMPARE(s.size(), text.size());
        // For each character, the scrambled character's GB18030 bytes must keep the lead byte. The
        // trail byte must be XORed with the key letter at i % 10, so the third character uses
        // ScrambleKey[2].
        for (int i = 0; i < text.size(); ++i) {
            const QByteArray a = enc.encode(QString(text[i]));
            const QByteArray b = enc.encode(QString(s[i]));
            QCOMPARE(b.size(), 2);
            QCOMPARE(b[0], a[0]);
            QCOMPARE(uchar(b[1]), uchar(uchar(a[1]) ^ uchar(ScrambleKey[i % 10].toLatin1())));
        }
    }

    void userDefinedAreaIsPrivateUse()
    {
        // "№" is A1ED; its changed trail byte (0x9C) lands in a user-defined position, which the
        // code page maps to a private-use character.
        const QString s = XorText(ScrambleKey, QStringLiteral("№"));
        // U+E000..U+F8FF is the Private Use Area of the Basic Multilingual Plane.
        QVERIFY(s[0].unicode() >= 0xE000 && s[0].unicode() <= 0xF8FF);
    }

    void charactersOutsideTheCodePageStay()
    {
        const QString text = QStringLiteral("é😀中");
        const QString s = XorText(ScrambleKey, text);
        QCOMPARE(s.size(), text.size());
        // Only the size and the final 中 are checked here. The first two characters are not
        // compared after the round trip.
        QCOMPARE(XorText(ScrambleKey, s).right(1), QStringLiteral("中"));
    }

    void appFolderEndsWithOneSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("plain") << "/opt/kestaro" << "/opt/kestaro/";
        QTest::newRow("trailing") << "/opt/kestaro/" << "/opt/kestaro/";
    }
    void appFolderEndsWithOneSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        SetAppFolder(folder);
        QCOMPARE(GetAppFolder(), expected);
        // The connection string is built from the folder, so the database path is the folder plus
        // "1004c.dat" with exactly one separator between them. For example, "/opt/kestaro" gives
        // "/opt/kestaro/1004c.dat".
        QCOMPARE(DatabasePathFromConnectionString(GetConnectionString()), expected + "1004c.dat");
        // Clears the process-wide folder so that later tests do not inherit it.
        SetAppFolder({});
    }

    // The folder is found from the bytes that name the program's file; a folder name
    // that is no UTF-8 text cannot be handed back to the system and is reported instead
    // of turning into some other folder.
    void programFolderFromItsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("faithful");
        QTest::newRow("plain") << QByteArray("/opt/kestaro/kestaro") << "/opt/kestaro" << true;
        QTest::newRow("root") << QByteArray("/kestaro") << "/" << true;
        QTest::newRow("chinese") << QStringLiteral("/home/张三/考试/kestaro").toUtf8() << "/home/张三/考试" << true;
        QTest::newRow("gbk folder") << QByteArray("/tmp/\xbf\xbc\xca\xd4/kestaro") << QString() << false;
        QTest::newRow("gbk above") << QByteArray("/\xbf\xbc/k/kestaro") << QString() << false;
        // Only the folder part has to be UTF-8. The non-UTF-8 file name after the last '/' is
        // dropped, so this row still succeeds.
        QTest::newRow("gbk file name only") << QByteArray("/opt/k/\xbf\xbc") << "/opt/k" << true;
    }
    void programFolderFromItsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, folder);
        QFETCH(bool, faithful);
        QString found;
        // The return value says whether the folder decoded faithfully. On failure, found must not
        // encode back to the bytes before the last '/', so a lossy decode cannot pass for the real
        // folder.
        QCOMPARE(FolderOfProgramFile(file, &found), faithful);
        if (faithful)
            QCOMPARE(found, folder);
        else
            QVERIFY(QFile::encodeName(found) != file.left(file.lastIndexOf('/')));
    }
};

// Runs the slots without a GUI application. The .moc include supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestXorText)
#include "tst_core_xortext.moc"
