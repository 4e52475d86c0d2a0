// SPDX-License-Identifier: MIT
// The administrator-password dialog: which entries open the question manager, what a wrong
// one shows, the buttons and keys that close nothing, the dialog's layout, and the stored
// password (a salted hash in the settings, the built-in default while none is stored).
#include "bankfixture.h"

#include "bank/dialog.h"
#include "bank/frmmanager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class TestBankPassword : public QObject {
    Q_OBJECT
    std::unique_ptr<BankFixture> m_fx;

    // Opens the dialog from a stand-in main menu, types the entry and presses "确定" the
    // given number of times; yields what the dialog's entry held afterwards.
    QString tryEntry(const QString &entry, int presses = 1) {
        QString left;
        m_fx->onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<Dialog *>(w);
            if (!dialog)
                return;
            QPointer<Dialog> alive(dialog);
            dialog->Text1->setText(entry); // as typed (full-width digits cannot be key-clicked)
            for (int i = 0; i < presses && alive; ++i)
                QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
            if (alive)
                left = dialog->Text1->text();
        };
        QWidget menu;
        OpenBankManagement(&menu);
        return left;
    }

private slots:
    void init() {
        m_fx = std::make_unique<BankFixture>();
        QVERIFY(m_fx->setUp());
    }
    void cleanup() { m_fx.reset(); }

    void entryDecidesWhetherTheManagerOpens_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the default") << QStringLiteral("57965796") << true;
        QTest::newRow("blanks around it") << QStringLiteral("  57965796   ") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("one digit short") << QStringLiteral("5796579") << false;
        QTest::newRow("one character more") << QStringLiteral("57965796x") << false;
        QTest::newRow("blank inside") << QStringLiteral("5796 5796") << false;
        QTest::newRow("full-width digits") << QStringLiteral("５７９６５７９６") << false;
    }
    void entryDecidesWhetherTheManagerOpens() {
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        const QString left = tryEntry(entry);
        if (opens) {
            QCOMPARE(m_fx->modalWindows,
                     (QStringList{QStringLiteral("Dialog"), QStringLiteral("frmManager")}));
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("Dialog")});
            QCOMPARE(MessageBox::shown().size(), 1);
            const MessageBox::Shown &m = MessageBox::shown().first();
            QCOMPARE(m.text, QStringLiteral("密码错误，请重新确认"));
            QCOMPARE(m.title, QStringLiteral("题库管理"));
            QCOMPARE(m.icon, QMessageBox::Information);
            QCOMPARE(left, entry); // the entry stays as it was typed
        }
    }

    void theManagerOpensAfterTheDialogHasGone() {
        bool dialogVisible = true;
        QPointer<QWidget> dialogSeen;
        QWidget *managerParent = nullptr;
        QWidget menu;
        m_fx->onModal = [&](QWidget *w) {
            if (auto *dialog = qobject_cast<Dialog *>(w)) {
                dialog->show();
                dialogSeen = dialog;
                QTest::keyClicks(dialog->Text1, QStringLiteral("57965796"));
                QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
            } else {
                dialogVisible = dialogSeen && dialogSeen->isVisible();
                managerParent = w->parentWidget();
            }
        };
        OpenBankManagement(&menu);
        QCOMPARE(m_fx->modalWindows.size(), 2);
        QVERIFY(!dialogVisible);
        QCOMPARE(managerParent, &menu);
    }

    void realModalWindowsReturnToTheMenu() {
        // The real modal loops: the dialog, then the manager over the menu, each acted on
        // from a timer while it is the modal window. A guard ends a loop that never would.
        SetModalRunner({});
        QStringList seen;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<Dialog *>(w);
                dialog && !seen.contains(QStringLiteral("Dialog"))) {
                seen << QStringLiteral("Dialog");
                dialog->Text1->setText(QStringLiteral("57965796"));
                // Clicked outside this handler: the manager's modal loop runs inside the click.
                QTimer::singleShot(0, dialog->OKButton, &QPushButton::click);
            } else if (auto *manager = qobject_cast<frmManager *>(w)) {
                seen << QStringLiteral("frmManager");
                manager->close();
            }
        });
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] {
            timedOut = true;
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        poll.start();
        guard.start(10000);
        QWidget menu;
        menu.show();
        OpenBankManagement(&menu);
        QVERIFY(!timedOut);
        QCOMPARE(seen, (QStringList{QStringLiteral("Dialog"), QStringLiteral("frmManager")}));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void everyWrongTryIsToldWithoutLimit() {
        const QString left = tryEntry(QStringLiteral("1234"), 5);
        QCOMPARE(m_fx->messages(), QStringList(5, QStringLiteral("密码错误，请重新确认")));
        QCOMPARE(left, QStringLiteral("1234"));
        QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("Dialog")});
    }

    void cancelAndTheKeysOpenNothing() {
        bool closedByCancel = false;
        bool openAfterKeys = false;
        m_fx->onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<Dialog *>(w);
            QVERIFY(dialog);
            dialog->show();
            QTest::keyClicks(dialog->Text1, QStringLiteral("57965796"));
            // Neither button is the default or the cancel button.
            QTest::keyClick(dialog->Text1, Qt::Key_Return);
            QTest::keyClick(dialog->Text1, Qt::Key_Enter);
            QTest::keyClick(dialog->Text1, Qt::Key_Escape);
            openAfterKeys = dialog->isVisible();
            QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
            closedByCancel = !dialog->isVisible();
        };
        QWidget menu;
        OpenBankManagement(&menu);
        QVERIFY(openAfterKeys);
        QVERIFY(closedByCancel);
        QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("Dialog")});
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void layoutAndTexts() {
        Dialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("题库管理"));
        QCOMPARE(dialog.size(), QSize(402, 133));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize()); // not resizable
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.Label1->text(),
                 QStringLiteral(
                     "   此功能只有系统管理员才可使用，如果你是系统操作员，请输入密码进入题库管理，如不是，"
                     "请按取消后退出"));
        QCOMPARE(dialog.Label1->pos(), QPoint(24, 16));
        QCOMPARE(dialog.Label1->width(), 280);
        QVERIFY(dialog.Label1->wordWrap());
        QCOMPARE(dialog.Label3->text(), QStringLiteral("系统管理员密码："));
        QCOMPARE(dialog.Label3->pos(), QPoint(48, 96));
        QVERIFY(dialog.Label3->font().bold());
        QCOMPARE(dialog.Text1->geometry(), QRect(168, 88, 153, 25));
        QCOMPARE(dialog.Text1->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.Text1->text().isEmpty());
        QCOMPARE(dialog.OKButton->text(), QStringLiteral("确定"));
        QCOMPARE(dialog.OKButton->geometry(), QRect(312, 8, 81, 25));
        QCOMPARE(dialog.CancelButton->text(), QStringLiteral("取消"));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(312, 40, 81, 25));
        QVERIFY(!dialog.OKButton->isDefault() && !dialog.OKButton->autoDefault());
        QVERIFY(!dialog.CancelButton->isDefault() && !dialog.CancelButton->autoDefault());
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(255, 224, 192));
    }

    void storedPasswordReplacesTheDefault_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the stored one") << QStringLiteral("Kestaro-Admin") << true;
        QTest::newRow("other letter case") << QStringLiteral("kestaro-admin") << false;
        QTest::newRow("the default no more") << QStringLiteral("57965796") << false;
    }
    void storedPasswordReplacesTheDefault() {
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        tryEntry(entry);
        QCOMPARE(m_fx->modalWindows.contains(QStringLiteral("frmManager")), opens);
    }

    void passwordsAreNotStoredInTheClear() {
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestaro"),
                           QStringLiteral("Kestaro"));
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(stored.contains("AdminPassword"));
        QVERIFY(!stored.contains("Kestaro-Admin"));
        QVERIFY(!stored.contains("57965796"));
        // A fresh salt every time: the same password never stores the same hash twice.
        const QString first = settings.value(QStringLiteral("AdminPassword/Hash")).toString();
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        settings.sync();
        QVERIFY(settings.value(QStringLiteral("AdminPassword/Hash")).toString() != first);
        QVERIFY(AdminPasswordMatches(QStringLiteral("Kestaro-Admin")));
    }

    void unreadableSettingFallsBackToTheDefault_data() {
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("iterations");
        const QString hash64(64, QLatin1Char('a'));
        QTest::newRow("hash not hex")
            << QStringLiteral("00112233445566778899") << QStringLiteral("zz") << "1000";
        QTest::newRow("no salt") << QString() << hash64 << "1000";
        QTest::newRow("iterations no number") << QStringLiteral("00112233445566778899") << hash64 << "many";
        QTest::newRow("iterations beyond bound")
            << QStringLiteral("00112233445566778899") << hash64 << "2000000000";
    }
    void unreadableSettingFallsBackToTheDefault() {
        QFETCH(QString, salt);
        QFETCH(QString, hash);
        QFETCH(QString, iterations);
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestaro"),
                           QStringLiteral("Kestaro"));
        settings.setValue(QStringLiteral("AdminPassword/Salt"), salt);
        settings.setValue(QStringLiteral("AdminPassword/Hash"), hash);
        settings.setValue(QStringLiteral("AdminPassword/Iterations"), iterations);
        settings.sync();
        QVERIFY(AdminPasswordMatches(QStringLiteral("57965796")));
        QVERIFY(!AdminPasswordMatches(QString()));
    }

    // Known answers of PBKDF2-HMAC-SHA256 (RFC 7914 and the common test vectors).
    void hashIsPbkdf2Sha256_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("1 iteration")
            << QStringLiteral("password") << QByteArray("salt") << 1
            << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2 iterations")
            << QStringLiteral("password") << QByteArray("salt") << 2
            << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 iterations")
            << QStringLiteral("password") << QByteArray("salt") << 4096
            << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    }
    void hashIsPbkdf2Sha256() {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, hex);
        QCOMPARE(DeriveAdminPasswordHash(password, salt, iterations).toHex(), hex);
    }
};

QTEST_MAIN(TestBankPassword)
#include "tst_bank_password.moc"
