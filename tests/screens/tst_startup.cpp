// SPDX-License-Identifier: MIT
// Start-up: single-instance rule, the splash's two seconds, the database check and the
// shared state before the main menu loads.
#include "../core/corefixture.h"

#include "controls/base/messagebox.h"
#include "core/banklock.h"
#include "core/sharedstate.h"
#include "screens/frmsplash.h"
#include "screens/startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Another running copy, as far as the lock can tell: the bank locked through a name of
// its own.
struct OtherCopy {
    int fd = -1;
    explicit OtherCopy(const QString &bank)
    {
        const BankLock lock = LockBank(bank);
        if (lock.outcome == BankLock::Taken)
            fd = lock.fd;
    }
    ~OtherCopy()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempBank> m_bank;
    QStringList m_log;

    // Where earlier versions kept a marker beside the bank.
    QString oldMarkerPath() const { return m_bank->dir.filePath(QStringLiteral("1004c.dat.lock")); }

private slots:
    void init()
    {
        MessageBox::setScripted(true);
        MessageBox::clearShown();
        ResetSharedState();
        m_bank = std::make_unique<TempBank>();
        QVERIFY(m_bank->write(makeBank({4}, {{2, 0, 0, 0, 0, 0}})));
        SetSplashMilliseconds(50);
        SetMainMenuFactory([] { return new QWidget; });
        m_log.clear();
        SetStartupLogSink([this](const QString &entry) { m_log << entry; });
    }
    void cleanup()
    {
        ReleaseSingleInstance();
        SetStartupLogSink({});
    }

    void sharedStateStartsEmpty()
    {
        QCOMPARE(ExamMinutes, 0);
        QVERIFY(ExamClassCode.isEmpty());
        QVERIFY(DbConnectionString.isEmpty());
        QVERIFY(!AutoTurnPages);
        QVERIFY(!EditMode);
        for (qint16 k : HotKeys)
            QCOMPARE(k, qint16(0));
    }

    void lowerHotKeySlotWins()
    {
        HotKeys = {65, 66, 67, 68, 37, 39, 83, 66, 87, 82};
        QCOMPARE(MatchHotKeySlot(66), int(HotKeyB));
        QCOMPARE(MatchHotKeySlot(82), int(HotKeyReview));
        QCOMPARE(MatchHotKeySlot(90), -1);
    }

    void startsAndSetsConnectionString()
    {
        std::unique_ptr<QWidget> menu(RunStartup());
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(DbConnectionString, GetConnectionString());
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void splashStaysItsTime()
    {
        SetSplashMilliseconds(2000);
        QElapsedTimer t;
        t.start();
        std::unique_ptr<QWidget> menu(RunStartup());
        QVERIFY(menu);
        QVERIFY(t.elapsed() >= 2000);
        QVERIFY(t.elapsed() < 2000 + 1000);
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmSplash *>(w)); // the splash is gone
    }

    // The wait sleeps between events instead of spinning a core.
    void splashWaitDoesNotSpin()
    {
        SetSplashMilliseconds(600);
        QElapsedTimer t;
        t.start();
        const double cpuBefore = processCpuMs();
        std::unique_ptr<QWidget> menu(RunStartup());
        const double cpu = processCpuMs() - cpuBefore;
        QVERIFY(menu);
        QVERIFY(t.elapsed() >= 600);
        QVERIFY2(cpu < 250, qPrintable(QStringLiteral("%1 ms of CPU in %2 ms").arg(cpu).arg(t.elapsed())));
    }

    void secondCopyEndsWithMessage()
    {
        OtherCopy first(m_bank->path());
        QVERIFY(first.fd >= 0);
        // The first copy holds the bank; a second start is refused.
        QVERIFY(!RunStartup());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("该程序已经运行！"));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("系统提示"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Information);
        QVERIFY(DbConnectionString.isEmpty()); // no splash ran
        QVERIFY(!QApplication::overrideCursor());
    }

    // The same program folder reached by another path (as another user's shortcut may)
    // is the same data.
    void secondCopyOnTheSameFolderByAnotherPath()
    {
        OtherCopy first(m_bank->path());
        QVERIFY(first.fd >= 0);
        QTemporaryDir links;
        const QString alias = links.filePath(QStringLiteral("alias"));
        QVERIFY(QFile::link(m_bank->dir.path(), alias));
        SetAppFolder(alias);
        QVERIFY(!CheckSingleInstance());
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // Copies in different program folders work on different data and both run.
    void copiesOfOtherFoldersDoNotCount()
    {
        TempBank other;
        QVERIFY(other.write(makeBank({4}, {{2, 0, 0, 0, 0, 0}})));
        OtherCopy elsewhere(other.path());
        QVERIFY(elsewhere.fd >= 0);
        SetAppFolder(m_bank->dir.path());
        QVERIFY(CheckSingleInstance());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void leftoverMarkerIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty (power cut)") << QByteArray();
        QTest::newRow("garbled") << QByteArray("\x00\xff\x13garbage\n\n\n", 13);
        QTest::newRow("dead process") << QByteArray("999999\nkestaro\nthishost\n");
        QTest::newRow("folder") << QByteArray("folder");
    }
    // A marker file that an earlier version left beside the bank, whatever it holds or is,
    // does not block a start; the running copy holds the bank itself.
    void leftoverMarkerIsTakenOver()
    {
        QFETCH(QByteArray, content);
        if (content == "folder") {
            QVERIFY(QDir(m_bank->dir.path()).mkdir(QStringLiteral("1004c.dat.lock")));
        } else {
            QFile marker(oldMarkerPath());
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.write(content);
            marker.close();
        }
        std::unique_ptr<QWidget> menu(RunStartup());
        QVERIFY(menu);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(m_log.isEmpty());
        // And it is held now: a further copy is refused.
        OtherCopy second(m_bank->path());
        QCOMPARE(second.fd, -1);
    }

    // A bank's name that cannot be locked (here a pipe, where an open would wait for a
    // writer) ends the start with a message naming it; it never starts unguarded.
    void unlockableBankEndsWithMessage()
    {
        QVERIFY(QFile::remove(m_bank->path()));
        QCOMPARE(::mkfifo(QFile::encodeName(m_bank->path()).constData(), 0666), 0);
        QVERIFY(!RunStartup());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown()[0].text.contains(m_bank->path()), qPrintable(MessageBox::shown()[0].text));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY(DbConnectionString.isEmpty()); // no splash ran
        QVERIFY(m_log.isEmpty());
    }

    void unusableDatabaseEndsWithMessage()
    {
        QFile::remove(m_bank->path());
        QVERIFY(!RunStartup());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.contains("1004c.dat"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY(!QFile::exists(m_bank->path()));
    }

    void splashLayout()
    {
        frmSplash s;
        QCOMPARE(s.size(), QSize(401, 262)); // 6015 x 3930 twips at 15 twips a pixel
        QCOMPARE(s.lblTitleColor->text(), QStringLiteral("机动车Kestaro(最新题库)"));
        QCOMPARE(s.Label3->text(), QStringLiteral("正在连接数据库，请稍候..."));
        // The grey copy lies behind, one pixel right and lower: a drop shadow.
        QCOMPARE(s.lblTitleGray->pos() - s.lblTitleColor->pos(), QPoint(1, 1));
        QCOMPARE(s.Label4->pos(), s.Label3->pos());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
