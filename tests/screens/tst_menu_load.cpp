// SPDX-License-Identifier: MIT
// The main menu's load: the class captions, the settings row into the shared state (the
// hotkeys by column position), the school's name and address, and what stays when there
// is no settings row.
#include "menufixture.h"

#include "screens/frmbiaoxian.h"

#include "controls/button/glossbutton.h"
#include "controls/frame/usercontrol1.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFileInfo>

// Each test function, and each row of a data-driven one, gets its own MenuFixture from init, and
// cleanup drops it afterwards, so settings a test rewrites never reach the next test.
class TestMenuLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<MenuFixture> m_fx;

private slots:
    void init() {
        m_fx = std::make_unique<MenuFixture>();
        // A failed set-up fails the test before its body runs.
        QVERIFY(m_fx->setUp());
    }
    void cleanup() { m_fx.reset(); }

    // The title and the UserControl11 caption both come from the executable's complete base name,
    // which drops only the last suffix: "app.v2.exe" would give "app.v2".
    void framedWindowWithProgramName() {
        Frmlogo menu;
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        QCOMPARE(menu.windowTitle(), name);
        QCOMPARE(menu.UserControl11->Caption(), name);
        QCOMPARE(menu.size(), QSize(846, 453));
        QVERIFY(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!menu.windowIcon().isNull());
    }

    // The captions differ from the class codes the exam launch sets: "A2  B2" and "M  轮式" keep two
    // blanks, "D E F" is spaced. "\r\n" parts the code from the class name, and only the
    // licence-back row has a single line.
    void classCaptions_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("small cars") << 0 << QStringLiteral("C1 C2 C3 C4\r\n小型汽车");
        QTest::newRow("buses") << 1 << QStringLiteral("A1 A3 B1\r\n客 车 类");
        QTest::newRow("lorries, two blanks") << 2 << QStringLiteral("A2  B2\r\n货 车 类");
        QTest::newRow("machinery, two blanks") << 3 << QStringLiteral("M  轮式\r\n自行机械车");
        QTest::newRow("motorcycles") << 4 << QStringLiteral("D E F\r\n摩托车类");
        QTest::newRow("licence back, one line") << 5 << QStringLiteral("恢复驾驶资格");
    }
    // The menu is built directly rather than through openMenu, because only constructor-set texts
    // and cursors are checked.
    void classCaptions() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        Frmlogo menu;
        QCOMPARE(menu.Label1[std::size_t(index)]->text(), caption);
        // Every picture shows the hand.
        QCOMPARE(menu.Image1[std::size_t(index)]->cursor().shape(), Qt::BitmapCursor);
    }

    // "up" is the ColorButtonUp value as stored, and "picture" is the expected pixmap size (0×0
    // for the two buttons without one). "chart" is empty for the buttons that open windows other
    // than FrmBiaoXian.
    void drawnButtons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<quint32>("up");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("chart"); // the chart a chart button puts on show
        QTest::newRow("settings") << "GlossButton1"
                                  << "参数设置" << 2 << 4 << 128u << QSize(0, 0) << "Frmsetup" << "";
        QTest::newRow("bank") << "GlossButton2"
                              << "题库管理" << 2 << 6 << 32896u << QSize(0, 0) << "Dialog" << "";
        QTest::newRow("practice") << "GlossButton6"
                                  << "章节练习" << 0 << 3 << 8388608u << QSize(32, 32) << "frmstudy" << "";
        QTest::newRow("prohibition") << "GlossButton7"
                                     << "禁令标志" << 0 << 0 << 15309136u << QSize(32, 32) << "FrmBiaoXian"
                                     << "Picture3";
        QTest::newRow("warning") << "GlossButton8"
                                 << "警告标志" << 0 << 0 << 15309136u << QSize(32, 29) << "FrmBiaoXian"
                                 << "Picture4";
        QTest::newRow("mandatory") << "GlossButton9"
                                   << "指示标志" << 0 << 0 << 15309136u << QSize(32, 31) << "FrmBiaoXian"
                                   << "Picture5";
        QTest::newRow("marking") << "GlossButton10"
                                 << "交通标线" << 0 << 0 << 15309136u << QSize(32, 31) << "FrmBiaoXian"
                                 << "Picture6";
    }
    void drawnButtons() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, style);
        QFETCH(int, scheme);
        QFETCH(quint32, up);
        QFETCH(QSize, picture);
        QFETCH(QString, window);
        QFETCH(QString, chart);
        auto menu = m_fx->openMenu();
        QVERIFY(menu);
        // The button is looked up by object name, so a renamed button fails here instead of at a
        // later comparison.
        auto *button = menu->findChild<GlossButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->Caption(), caption);
        // The caption is drawn; screen readers and automation tools read it all the same.
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(button);
        QVERIFY(readable);
        QCOMPARE(readable->role(), QAccessible::Button);
        QCOMPARE(readable->text(QAccessible::Name), caption);
        QCOMPARE(button->Style(), style);
        QCOMPARE(button->ColorScheme(), scheme);
        QCOMPARE(button->ColorButtonUp(), up);
        QCOMPARE(button->Picture().size(), picture);
        QCOMPARE(button->Font().family(), QStringLiteral("Tahoma"));
        QVERIFY(button->HoverTracking()); // the hover look needs the stored values read
        // A click opens the button's own window, modally.
        QImage shownChart; // compared as images: two pixmaps of one picture differ as objects
        // onModal runs for every modal window the click opens, but only a FrmBiaoXian records what
        // Picture2 shows.
        m_fx->onModal = [&](QWidget *w) {
            if (auto *viewer = qobject_cast<FrmBiaoXian *>(w))
                shownChart = viewer->Picture2->Picture().toImage();
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_fx->modalWindows, QStringList{window});
        if (!chart.isEmpty()) {
            FrmBiaoXian probe;
            // The chart's number is its name's last digit minus 3: "Picture5" gives 5 − 3 = 2, so
            // HeldChart(2). This reads one digit only and holds for Picture3 to Picture6.
            const int index = chart.right(1).toInt() - 3;
            QCOMPARE(shownChart, probe.HeldChart(index)->Picture().toImage());
        }
    }

    // The object name in the failure message tells which picture has no pixmap.
    void classPicturesCarried() {
        Frmlogo menu;
        for (ClassPicture *picture : menu.Image1)
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(picture->objectName()));
    }

    // Building the menu loads the fixture's settings row into the shared state, which can then be
    // read without the menu.
    void settingsRowIntoSharedState() {
        Frmlogo menu;
        QCOMPARE(ExamMinutes, 60);
        QVERIFY(AutoTurnPages);
        // The ten hot keys are in the settings table's column order.
        const std::array<qint16, 10> keys{65, 66, 67, 68, 37, 39, 83, 123, 87, 82};
        QCOMPARE(HotKeys, keys);
        QCOMPARE(menu.Label3[0]->text(), QStringLiteral("测试驾校"));
        QCOMPARE(menu.Label3[1]->text(), QStringLiteral("测试地址"));
    }

    void hotKeysByColumnPosition() {
        // The key columns named against their slots, the exam time in capitals and the
        // three named columns in another order: positions decide the slots, names the rest.
        QVERIFY(m_fx->exec({
            QStringLiteral("drop table syssetup"),
            QStringLiteral("create table syssetup (id integer primary key, LNGTIME integer, key10 integer, "
                           "key9 integer, key8 integer, key7 integer, key6 integer, key5 integer, "
                           "key4 integer, key3 integer, key2 integer, key1 integer, 自动翻题 integer, "
                           "驾校地址 text, 驾校名称 text)"),
            QStringLiteral("insert into syssetup values (1, 50, 101, 102, 103, 104, 105, 106, 107, 108, "
                           "109, 110, 0, '别处', '某驾校')"),
        }));
        Frmlogo menu;
        // The first key column, named key10, holds 101 and fills slot 0; key1, stored last, holds
        // 110 and fills slot 9.
        const std::array<qint16, 10> bySlot{101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
        QCOMPARE(HotKeys, bySlot);
        // LNGTIME is matched despite its capitals, and 自动翻题 = 0 turns automatic page turning off.
        QCOMPARE(ExamMinutes, 50);
        QVERIFY(!AutoTurnPages);
        QCOMPARE(menu.Label3[0]->text(), QStringLiteral("某驾校"));
        QCOMPARE(menu.Label3[1]->text(), QStringLiteral("别处"));
    }

    // An empty table and a missing table must both end in the same defaults.
    void withoutSettingsRow_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("no row") << QStringLiteral("delete from syssetup");
        QTest::newRow("no settings table") << QStringLiteral("drop table syssetup");
    }
    // Without a row, the exam time becomes 0 rather than the 60 read from a row, and no hot key is
    // set.
    void withoutSettingsRow() {
        QFETCH(QString, statement);
        QVERIFY(m_fx->exec({statement}));
        Frmlogo menu;
        QCOMPARE(ExamMinutes, 0);
        QVERIFY(!AutoTurnPages);
        for (qint16 k : HotKeys)
            QCOMPARE(k, qint16(0));
        // Each school label keeps a non-empty text made only of asterisks, as many as its own
        // length, and no message box is shown.
        for (QLabel *label : menu.Label3) {
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->text(), QString(label->text().size(), QLatin1Char('*')));
        }
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

QTEST_MAIN(TestMenuLoad)
#include "tst_menu_load.moc"
