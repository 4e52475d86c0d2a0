// SPDX-License-Identifier: MIT
// The build puts the supplied bank and pictures into the program folder only where they
// are missing there: a user's bank or picture is never replaced by a rebuild.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestSupply : public QObject {
    Q_OBJECT

    // Runs the build's step that puts supplied files into the program folder.
    bool supply(const QString &from, const QString &to)
    {
        const QString script = QFINDTESTDATA("../../cmake/PutMissing.cmake");
        if (script.isEmpty())
            return false;
        QProcess p;
        p.start(qEnvironmentVariable("KESTARO_CMAKE", QStringLiteral("cmake")),
                {QStringLiteral("-DFROM=") + from, QStringLiteral("-DTO=") + to, QStringLiteral("-P"), script});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void bankOnlyWhereMissing_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("missing: supplied") << QByteArray() << QByteArray("supplied bank");
        QTest::newRow("user's bank kept") << QByteArray("school's own bank") << QByteArray("school's own bank");
        QTest::newRow("empty file kept") << QByteArray("") << QByteArray("");
    }
    void bankOnlyWhereMissing()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, expected);
        QTemporaryDir supplied, program;
        QVERIFY(writeFile(supplied.filePath("1004c.dat"), "supplied bank"));
        if (!user.isNull())
            QVERIFY(writeFile(program.filePath("1004c.dat"), user));
        QVERIFY(supply(supplied.filePath("1004c.dat"), program.filePath("1004c.dat")));
        QCOMPARE(readFile(program.filePath("1004c.dat")), expected);
        QVERIFY(!QFile::exists(program.filePath("1004c.dat.part")));
    }

    // Pictures one by one: the school's picture of a supplied name stays, a removed one
    // comes back, the school's other pictures are left alone.
    void picturesOnlyWhereMissing()
    {
        QTemporaryDir supplied, program;
        QVERIFY(writeFile(supplied.filePath("image/1.1.1.1.jpg"), "drawn 1"));
        QVERIFY(writeFile(supplied.filePath("image/1.1.1.2.jpg"), "drawn 2"));
        QVERIFY(writeFile(program.filePath("image/1.1.1.1.jpg"), "school's picture"));
        QVERIFY(writeFile(program.filePath("image/9.9.9.9.jpg"), "school's other picture"));
        QVERIFY(supply(supplied.filePath("image"), program.filePath("image")));
        QCOMPARE(readFile(program.filePath("image/1.1.1.1.jpg")), QByteArray("school's picture"));
        QCOMPARE(readFile(program.filePath("image/1.1.1.2.jpg")), QByteArray("drawn 2"));
        QCOMPARE(readFile(program.filePath("image/9.9.9.9.jpg")), QByteArray("school's other picture"));
    }
};

QTEST_GUILESS_MAIN(TestSupply)
#include "tst_supply.moc"
