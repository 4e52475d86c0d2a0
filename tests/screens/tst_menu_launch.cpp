// SPDX-License-Identifier: MIT
// Starting a mock exam from the main menu: the class table's code and minutes, the paper
// of the clicked class, the pressed look of a class picture, and the papers that must not
// open an exam window (no question for the class, a database that cannot be written).
#include "fulldisk.h"
#include "menufixture.h"
#include "threadtimes.h"

#include "lockedbank.h"

#include <QScopeGuard>

#include <optional>

class TestMenuLaunch : public QObject {
    Q_OBJECT
    std::unique_ptr<MenuFixture> m_fx;

private slots:
    void init() {
        m_fx = std::make_unique<MenuFixture>();
        QVERIFY(m_fx->setUp());
    }
    void cleanup() { m_fx.reset(); }

    void classPictureStartsItsExam_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("minutes");
        QTest::newRow("small cars") << 0 << QStringLiteral("C1 C2 C3 C4") << 45;
        QTest::newRow("buses") << 1 << QStringLiteral("A1 A3 B1") << 45;
        QTest::newRow("lorries, one blank") << 2 << QStringLiteral("A2 B2") << 45;
        QTest::newRow("machinery") << 3 << QStringLiteral("M") << 45;
        QTest::newRow("motorcycles") << 4 << QStringLiteral("DEF") << 45;
        QTest::newRow("licence back") << 5 << QStringLiteral("恢复驾驶资格") << 30;
    }
    void classPictureStartsItsExam() {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(int, minutes);
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        QCOMPARE(ExamMinutes, 60); // the stored exam time, until a class is picked
        QString codeSeen;
        int minutesSeen = -1, paperSeen = -1;
        m_fx->onModal = [&](QWidget *) {
            codeSeen = ExamClassCode;
            minutesSeen = ExamMinutes;
            paperSeen = m_fx->paperRows();
        };
        QTest::mouseClick(menu->Image1[std::size_t(index)], Qt::LeftButton);
        QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("frm_ks")});
        QCOMPARE(codeSeen, code);
        QCOMPARE(minutesSeen, minutes);
        QCOMPARE(paperSeen, MenuFixture::paperSizeOf(index));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void pressedLookMovesRightAndBack_data() {
        QTest::addColumn<double>("twipsPerPixel");
        QTest::newRow("96 dpi") << 15.0;
        QTest::newRow("120 dpi, half pixels") << 12.0;
    }
    void pressedLookMovesRightAndBack() {
        QFETCH(double, twipsPerPixel);
        Twips::setPerPixel(twipsPerPixel, twipsPerPixel);
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        ClassPicture *picture = menu->Image1[2];
        const QPoint home = picture->pos();
        QCOMPARE(home.x(), Twips::toPixelsX(4440));
        QPoint atExam;
        m_fx->onModal = [&](QWidget *) { atExam = picture->pos(); };

        QTest::mousePress(picture, Qt::LeftButton);
        QCOMPARE(picture->pos(), QPoint(Twips::toPixelsX(4470), home.y()));
        QVERIFY(m_fx->modalWindows.isEmpty());
        QTest::mouseRelease(picture, Qt::LeftButton);
        QCOMPARE(picture->pos(), home);
        QCOMPARE(m_fx->modalWindows.size(), 1);
        QCOMPARE(atExam, home);
    }

    void otherButtonsPressButDoNotLaunch() {
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        ClassPicture *picture = menu->Image1[0];
        const QPoint home = picture->pos();
        QTest::mousePress(picture, Qt::RightButton);
        QCOMPARE(picture->x(), home.x() + 2);
        QTest::mouseRelease(picture, Qt::RightButton);
        QCOMPARE(picture->pos(), home);
        QVERIFY(m_fx->modalWindows.isEmpty());
    }

    void releaseOutsideDoesNotLaunch() {
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        ClassPicture *picture = menu->Image1[1];
        const QPoint home = picture->pos();
        QTest::mousePress(picture, Qt::LeftButton);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width() + 20, 5));
        QCOMPARE(picture->pos(), home);
        QVERIFY(m_fx->modalWindows.isEmpty());
    }

    void doubleClickStartsOneExam() {
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        ClassPicture *picture = menu->Image1[0];
        const QPoint home = picture->pos();
        // What the window system delivers for a double click: the second press comes as
        // a double click.
        QTest::mouseClick(picture, Qt::LeftButton);
        QTest::mouseDClick(picture, Qt::LeftButton);
        QCOMPARE(picture->x(), home.x() + 2);
        QTest::mouseRelease(picture, Qt::LeftButton);
        QCOMPARE(m_fx->modalWindows.size(), 1);
        QCOMPARE(picture->pos(), home);
    }

    // A second class click that waits in the event queue while the first launch draws its
    // paper neither waits on the database nor starts a second exam.
    void secondClickDuringGenerationStartsNothing() {
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        QMetaObject::invokeMethod(
            menu.get(), [&] { QTest::mouseClick(menu->Image1[3], Qt::LeftButton); }, Qt::QueuedConnection);
        const OwnStopwatch t;
        QTest::mouseClick(menu->Image1[0], Qt::LeftButton);
        const qint64 took = t.ownMs();
        QVERIFY2(took < 2000, qPrintable(QString::number(took)));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_fx->modalWindows.size(), 1);
        QCOMPARE(ExamClassCode, QStringLiteral("C1 C2 C3 C4"));
        QCOMPARE(m_fx->paperRows(), MenuFixture::paperSizeOf(0));
    }

    // A class click on a bank that another program keeps locked: the hourglass while the
    // program waits on it, the normal pointer again for the message that names the cause.
    void lockedBankWaitsUnderTheBusyCursor_data() {
        QTest::addColumn<QString>("lock");
        QTest::newRow("another program writes") << QStringLiteral("immediate");
        QTest::newRow("nobody else may read") << QStringLiteral("exclusive");
    }
    void lockedBankWaitsUnderTheBusyCursor() {
        QFETCH(QString, lock);
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        OtherProgramTransaction other(m_fx->databasePath(), lock);
        QVERIFY(other.held());
        // The paper's draw lets waiting window events run before it writes.
        int during = -1;
        QMetaObject::invokeMethod(
            menu.get(),
            [&] {
                const QCursor *c = QGuiApplication::overrideCursor();
                during = c ? int(c->shape()) : int(Qt::ArrowCursor);
            },
            Qt::QueuedConnection);
        QTest::mouseClick(menu->Image1[0], Qt::LeftButton);
        QCOMPARE(during, int(Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(m_fx->modalWindows.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(!MessageBox::shown()[0].busyCursor);
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("另一个程序")), qPrintable(MessageBox::shown()[0].text));
    }

    void classWithoutQuestionsOpensNoExam() {
        QVERIFY(m_fx->exec({QStringLiteral("update testsetup set class3 = 0")}));
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        QTest::mouseClick(menu->Image1[3], Qt::LeftButton);
        QVERIFY(m_fx->modalWindows.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Warning);
        QVERIFY(MessageBox::shown()[0].text.contains(QStringLiteral("“M”")));
        QCOMPARE(m_fx->paperRows(), 0);
    }

    void unwritableDatabaseReportedBeforeAnyExam() {
        // A paper from an earlier exam, which must not be taken for a fresh one.
        QVERIFY(m_fx->exec({QStringLiteral("insert into testciles(id,testid,select_key) values(1,'1','')")}));
        QVERIFY(m_fx->makeDatabaseReadOnly());
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        QCOMPARE(ExamMinutes, 60); // the load only reads
        QTest::mouseClick(menu->Image1[0], Qt::LeftButton);
        QVERIFY(m_fx->modalWindows.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY(MessageBox::shown()[0].text.contains(QStringLiteral("无法生成试卷")));
    }

    // A paper that the bank cannot take after the menu has opened it: the message names
    // the cause, never a class without questions, and the earlier paper stays.
    void paperTheBankCannotTakeNamesItsCause_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only after start") << false << QStringLiteral("题库数据库文件是只读的");
        QTest::newRow("disk full") << true << QStringLiteral("磁盘已满");
    }
    void paperTheBankCannotTakeNamesItsCause() {
        QFETCH(bool, fullDisk);
        QFETCH(QString, cause);
        // Class 5 draws a whole grid, a paper that needs more pages than its table has.
        QStringList setUp{
            QStringLiteral("insert into testciles(id,testid,select_key) values(1,'1','')"),
            QStringLiteral("with recursive n(i) as (select 101 union all select i + 1 from n where i < 200) "
                           "insert into test select i, printf('01%05d', i), '1.1.1.' || i, '判断题', '题', '', '', '', "
                           "'', '对', '' from n"),
            QStringLiteral("update testsetup set class5 = 100 where numberid = '01'"),
        };
        for (const char *s : SmallPagesStatements)
            setUp << QString::fromLatin1(s);
        QVERIFY(m_fx->exec(setUp));
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        std::optional<FullDisk> full;
        if (fullDisk)
            full.emplace();
        else
            QVERIFY(m_fx->makeDatabaseReadOnly());
        QTest::mouseClick(menu->Image1[5], Qt::LeftButton);
        full.reset();
        QVERIFY(m_fx->modalWindows.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        const QString text = MessageBox::shown()[0].text;
        QVERIFY2(text.contains(QStringLiteral("无法生成试卷")) && text.contains(cause), qPrintable(text));
        QCOMPARE(m_fx->paperRows(), 1);
    }
};

QTEST_MAIN(TestMenuLaunch)
#include "tst_menu_launch.moc"
