// SPDX-License-Identifier: MIT
// Start-up: single-instance rule, the splash's two seconds, the database check and the
// shared state before the main menu loads.
#include "../core/corefixture.h"
#include "threadtimes.h"

#include "controls/base/messagebox.h"
#include "controls/base/pictures.h"
#include "controls/base/qtchinese.h"
#include "core/banklock.h"
#include "core/sharedstate.h"
#include "screens/frmsplash.h"
#include "screens/startup.h"

#include <QApplication>
#include <QDir>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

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

// Whether a Debian package is installed; false where there is no package manager to ask.
bool debianPackageInstalled(const QString &package)
{
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), package});
    if (!dpkg.waitForFinished(10000) || dpkg.exitStatus() != QProcess::NormalExit || dpkg.exitCode() != 0)
        return false;
    return dpkg.readAllStandardOutput().contains("install ok installed");
}

} // namespace

using QtTexts = std::function<QStringList()>;
Q_DECLARE_METATYPE(QtTexts)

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
        SetProgramFileLink({});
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

    // A picture save stopped before its commit (the new picture already under its name) is
    // put back before any window can show the picture, and its working files go.
    void aStoppedPictureSaveIsSettled()
    {
        QVERIFY(QDir(m_bank->dir.path()).mkpath(QStringLiteral("image")));
        const QString name = QStringLiteral("1.1.1.1.jpg");
        const QString path = m_bank->dir.filePath(QStringLiteral("image/") + name);
        QImage old(8, 8, QImage::Format_RGB32);
        old.fill(Qt::blue);
        QVERIFY(old.save(path, "BMP"));
        {
            QImage fresh(8, 8, QImage::Format_RGB32);
            fresh.fill(Qt::red);
            SetPictureSaveStop([](PictureSaveStep s) { return s == PictureSaveStep::InPlace; });
            const auto restore = qScopeGuard([] { SetPictureSaveStop({}); });
            QString why;
            auto pending = PendingPicture::write(name, fresh, &why);
            QVERIFY2(pending, qPrintable(why));
            // The mark of a row that the bank never stored.
            QVERIFY(!pending->putInPlace("question 1 0", &why));
        }
        QCOMPARE(QImage(path).pixelColor(1, 1), QColor(Qt::red));
        std::unique_ptr<QWidget> menu(RunStartup());
        QVERIFY(menu);
        QCOMPARE(QImage(path).pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(QDir(m_bank->dir.filePath(QStringLiteral("image")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{name});
    }

    // At least its two seconds, and not much longer than the thread was kept from running.
    void splashStaysItsTime()
    {
        SetSplashMilliseconds(2000);
        QVERIFY2(threadTimes().waiting >= 0, "/proc/thread-self/schedstat cannot be read");
        const OwnStopwatch t;
        std::unique_ptr<QWidget> menu(RunStartup());
        const qint64 took = t.elapsedMs();
        const qint64 keptWaiting = t.keptWaitingMs();
        QVERIFY(menu);
        QVERIFY(took >= 2000);
        QVERIFY2(
            took < 2000 + 1000 + keptWaiting,
            qPrintable(
                QStringLiteral("%1 ms, %2 ms of them waiting for a processor").arg(took).arg(keptWaiting)));
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmSplash *>(w)); // the splash is gone
    }

    // The wait sleeps between events instead of spinning a core. Every pass of the event
    // loop wakes the dispatcher once; a wait that sleeps until an event or its timer comes
    // passes a handful of times, a spinning one thousands of times, however slow the build.
    // A wait that spins without passing the event loop wants a processor for all of the
    // splash's two seconds, also when the machine's load leaves it a quarter of a core or
    // less (it then runs a quarter of the time and waits for the processor the rest); an
    // idle wait wants one for some hundredths of a second.
    void splashWaitDoesNotSpin()
    {
        SetSplashMilliseconds(2000);
        int passes = 0;
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QVERIFY(dispatcher);
        const auto counting = connect(dispatcher, &QAbstractEventDispatcher::awake, this, [&] { ++passes; });
        QElapsedTimer t;
        t.start();
        const ThreadTimes before = threadTimes();
        QVERIFY2(before.waiting >= 0, "/proc/thread-self/schedstat cannot be read");
        std::unique_ptr<QWidget> menu(RunStartup());
        const ThreadTimes after = threadTimes();
        disconnect(counting);
        QVERIFY(menu);
        QVERIFY(t.elapsed() >= 2000);
        QVERIFY2(passes < 100, qPrintable(QStringLiteral("%1 passes of the event loop in %2 ms").arg(passes).arg(t.elapsed())));
        const qint64 wanted = after.wanting() - before.wanting();
        QVERIFY2(wanted < 1000000,
                 qPrintable(QStringLiteral("wanted a processor for %1 ms (ran %2 ms) in %3 ms")
                                .arg(wanted / 1000)
                                .arg((after.running - before.running) / 1000)
                                .arg(t.elapsed())));
    }

    // Qt's own texts are Chinese once the program has started, as every text of its own is.
    void qtTextsAreChinese_data()
    {
        QTest::addColumn<QtTexts>("shown");
        QTest::addColumn<QString>("text");
        const auto button = [](QMessageBox::StandardButton which) {
            return QtTexts([which] {
                QMessageBox box;
                return QStringList{box.addButton(which)->text()};
            });
        };
        QTest::newRow("message box OK") << button(QMessageBox::Ok) << QStringLiteral("确定");
        QTest::newRow("message box Cancel") << button(QMessageBox::Cancel) << QStringLiteral("取消");
        QTest::newRow("message box Yes") << button(QMessageBox::Yes) << QStringLiteral("是");
        QTest::newRow("message box No") << button(QMessageBox::No) << QStringLiteral("否");
        QTest::newRow("text box menu") << QtTexts([] {
            QLineEdit edit(QStringLiteral("abc"));
            edit.selectAll();
            std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
            QStringList entries;
            for (QAction *a : menu->actions())
                entries << a->text();
            return entries;
        }) << QStringLiteral("复制");
    }
    void qtTextsAreChinese()
    {
        QFETCH(QtTexts, shown);
        QFETCH(QString, text);
        if (!QFile::exists(QtChineseCatalogue())) {
            // Where the set-up script has installed Qt's translations, a catalogue that is not
            // found is a fault, not a missing extra.
            if (debianPackageInstalled(QStringLiteral("qt6-translations-l10n")))
                QFAIL(qPrintable(QStringLiteral("qt6-translations-l10n is installed, but %1 is missing")
                                     .arg(QtChineseCatalogue())));
            QSKIP("Qt's Chinese catalogue is not installed (Debian package qt6-translations-l10n)");
        }
        std::unique_ptr<QWidget> menu(RunStartup());
        QVERIFY(menu);
        QStringList texts = shown();
        // Without keyboard mnemonics and shortcuts: "复制(&C)\tCtrl+C" is "复制".
        static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
        for (QString &t : texts)
            t = t.section(u'\t', 0, 0).remove(mnemonic);
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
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

    // Where the system does not say where the program's file is, the program stops before
    // it touches any file, naming the cause; it never falls back on a folder it guessed.
    // A bank whose full path is longer than the database engine takes is named as such.
    void unknownFolderOrTooLongPathEndsWithMessage_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("cause"); // empty: the program starts
        QTest::newRow("no /proc") << "no proc" << QStringLiteral("/proc");
        QTest::newRow("program path longer than the system gives") << "too long" << QStringLiteral("路径太长");
        QTest::newRow("link that is no link") << "no link" << QStringLiteral("/proc/self/exe");
        QTest::newRow("program file found") << "found" << QString();
        QTest::newRow("bank path of 504 bytes") << "bank 504" << QString();
        QTest::newRow("bank path of 505 bytes") << "bank 505" << QStringLiteral("（505 字节）");
        QTest::newRow("bank path of 600 bytes") << "bank 600" << QStringLiteral("（600 字节）");
        QTest::newRow("short link to a bank path of 505 bytes") << "link 505" << QStringLiteral("（505 字节）");
    }
    void unknownFolderOrTooLongPathEndsWithMessage()
    {
        QFETCH(QString, setup);
        QFETCH(QString, cause);
        const QString folder = QDir(m_bank->dir.path()).canonicalPath();
        const bool bankPath = setup.startsWith(QLatin1String("bank ")) || setup.startsWith(QLatin1String("link "));
        if (bankPath) {
            // Folders of up to 200 bytes down to a bank path of exactly that many bytes.
            const int bytes = setup.mid(5).toInt();
            QString path = folder;
            int needed = bytes - int(QFile::encodeName(folder).size()) - 1 - int(qstrlen(DatabaseFileName));
            while (needed > 0) {
                int part = std::min(needed, 201); // a separator and a name
                if (needed - part == 1)
                    --part; // never leave a lone separator
                path += QLatin1Char('/') + QString(part - 1, QLatin1Char('d'));
                needed -= part;
            }
            QVERIFY(QDir().mkpath(path));
            const QString bank = path + QLatin1Char('/') + QLatin1String(DatabaseFileName);
            QCOMPARE(QFile::encodeName(bank).size(), bytes);
            QVERIFY(QFile::copy(m_bank->path(), bank));
            if (setup.startsWith(QLatin1String("link "))) {
                const QString link = folder + QStringLiteral("/short");
                QVERIFY(QDir().mkpath(link));
                QVERIFY(QFile::link(bank, link + QLatin1Char('/') + QLatin1String(DatabaseFileName)));
                SetAppFolder(link);
            } else {
                SetAppFolder(path);
            }
        } else {
            SetAppFolder({});
            QByteArray link = "/proc/self/exe";
            if (setup == "no proc")
                link = QFile::encodeName(folder) + "/proc/self/exe";
            else if (setup == "too long")
                link = QFile::encodeName(folder) + '/' + QByteArray(5000, 'p');
            else if (setup == "no link")
                link = QFile::encodeName(m_bank->path());
            SetProgramFileLink(link);
        }
        if (setup == "found") {
            QCOMPARE(AppFolderProblem(), QString());
            QCOMPARE(GetAppFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
            return;
        }
        std::unique_ptr<QWidget> menu(RunStartup());
        if (cause.isEmpty()) {
            QVERIFY(menu);
            QVERIFY(MessageBox::shown().isEmpty());
            return;
        }
        QVERIFY(!menu);
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown()[0].text;
        QVERIFY2(text.contains(cause), qPrintable(text));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        if (bankPath) {
            QVERIFY2(text.contains(QStringLiteral("504")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("unable to open")), qPrintable(text));
        } else {
            QVERIFY2(text.contains(QStringLiteral("无法确定程序所在的文件夹")), qPrintable(text));
            QVERIFY(DbConnectionString.isEmpty()); // no splash ran, no bank was looked for
        }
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
