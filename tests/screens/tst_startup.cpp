// SPDX-License-Identifier: MIT
// Start-up: single-instance rule, the splash's two seconds, the database check and the
// shared state before the main menu loads.
#include "../core/corefixture.h"

#include "controls/base/messagebox.h"
#include "core/sharedstate.h"
#include "screens/frmsplash.h"
#include "screens/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempBank> m_bank;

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
        SetInstanceMarkerName(QStringLiteral("startup-test-%1").arg(QCoreApplication::applicationPid()));
    }
    void cleanup() { ReleaseSingleInstance(); }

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

    void secondCopyEndsWithMessage()
    {
        QVERIFY(CheckSingleInstance());
        // The first copy holds the marker; a second start is refused.
        QVERIFY(!RunStartup());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("该程序已经运行！"));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("系统提示"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Information);
        QVERIFY(DbConnectionString.isEmpty()); // no splash ran
        QVERIFY(!QApplication::overrideCursor());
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
