// SPDX-License-Identifier: MIT
// The administrator-password dialog: which entries open the question manager, what a wrong
// one shows, the buttons and keys that close nothing, the dialog's layout and outer size, and
// the stored password (an Argon2id string in an owner-only settings file, the shipped default
// while there is none, and no entry at all while the stored one cannot be read).
#include "bankfixture.h"
#include "unprivileged.h"

#include "bank/dialog.h"
#include "bank/frmmanager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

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

    void writeSettingsFile(const QByteArray &content) {
        const QString path = AdminPasswordSettingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    }

    QByteArray storedValue() {
        QSettings settings(AdminPasswordSettingsFile(), QSettings::IniFormat);
        return settings.value(QStringLiteral("AdminPassword/Hash")).toString().toLatin1();
    }

    // What stands at a path, by lstat: its type and permission bits, its owner, and where
    // it points when it is a link.
    static QString describe(const QString &path) {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("nothing");
        return QStringLiteral("%1 %2 uid %3 %4")
            .arg(st.st_mode & S_IFMT, 0, 8)
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'))
            .arg(st.st_uid)
            .arg(QFileInfo(path).symLinkTarget());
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

    void shownWindowHasTheOuterSize() {
        // The offscreen platform draws a frame of its own around a shown window.
        Dialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.windowHandle()->frameMargins().isNull());
        QCOMPARE(dialog.frameGeometry().size(), QSize(402, 133));
        QCOMPARE(dialog.frameGeometry().size(), Dialog::OuterSize());
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }

    // Whatever title bar the window manager gives, the window keeps its outer size and the
    // entry box shows whole.
    void entryBoxShowsWholeUnderAnyTitleBar_data() {
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("no frame") << QMargins();
        QTest::newRow("thin") << QMargins(1, 20, 1, 1);
        QTest::newRow("usual") << QMargins(4, 26, 4, 4);
        QTest::newRow("large") << QMargins(6, 34, 6, 6);
    }
    void entryBoxShowsWholeUnderAnyTitleBar() {
        QFETCH(QMargins, frame);
        Dialog dialog;
        dialog.fitOuterSize(frame);
        QCOMPARE(dialog.size(), QSize(402 - frame.left() - frame.right(), 133 - frame.top() - frame.bottom()));
        const QRect entry = dialog.Text1->geometry();
        QCOMPARE(entry.size(), QSize(153, 25));
        QCOMPARE(entry.left(), 168);
        QVERIFY(dialog.rect().contains(entry));
        // The label stays beside the entry, below the instruction.
        QCOMPARE(dialog.Label3->y() - entry.y(), 96 - 88);
        QVERIFY(dialog.Label3->y() >= dialog.Label1->geometry().bottom());
        // Painted: the box's bottom border is there, in another colour than the window's.
        const QImage shot = dialog.grab().toImage();
        QCOMPARE(shot.height(), dialog.height());
        const QColor face(255, 224, 192);
        const int x = entry.center().x();
        QVERIFY(shot.pixelColor(x, entry.bottom()) != face);
        QCOMPARE(shot.pixelColor(x, entry.bottom() + 2), face);
        if (frame.isNull())
            QCOMPARE(entry.top(), 88); // where the window has room, the entry stands as laid out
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

    void passwordIsStoredAsAnArgon2idString() {
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        QFile file(AdminPasswordSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("Kestaro-Admin"));
        QVERIFY(!stored.contains("57965796"));
        const QByteArray hash = storedValue();
        // The library's own form, at its interactive limits, checked by the library.
        QVERIFY2(hash.startsWith("$argon2id$v=19$m=65536,t=2,p=1$"), hash.constData());
        QCOMPARE(crypto_pwhash_str_verify(hash.constData(), "Kestaro-Admin", 13), 0);
        QCOMPARE(crypto_pwhash_str_verify(hash.constData(), "kestaro-admin", 13), -1);
        // A fresh salt every time: the same password never stores the same string twice.
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        QVERIFY(storedValue() != hash);
        QVERIFY(AdminPasswordMatches(QStringLiteral("Kestaro-Admin")));
    }

    void theProgramCarriesNoPlainPassword() {
        QFile program(qEnvironmentVariable("KESTARO_PROGRAM_DIR") + QStringLiteral("/kestaro"));
        if (!program.open(QIODevice::ReadOnly))
            QSKIP("the program is not built");
        const QByteArray code = program.readAll();
        const QString plain = QStringLiteral("57965796");
        QVERIFY(!code.contains(plain.toLatin1()));
        QVERIFY(!code.contains(QByteArray(reinterpret_cast<const char *>(plain.utf16()), plain.size() * 2)));
    }

    void handWrittenStringWithoutQuotesIsRead() {
        // An administrator writes the string into the file by hand; unquoted, its commas
        // would split it into a list.
        char hash[crypto_pwhash_STRBYTES];
        QCOMPARE(crypto_pwhash_str(hash, "Neu-2026", 8, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
        writeSettingsFile(QByteArray("[AdminPassword]\nHash=") + hash + "\n");
        QVERIFY(tryEntry(QStringLiteral("Neu-2026")).isEmpty());
        QCOMPARE(m_fx->modalWindows.last(), QStringLiteral("frmManager"));
        QVERIFY(!AdminPasswordMatches(QStringLiteral("57965796")));
    }

    // A stored password that cannot be read never brings the default back.
    void unreadableStoredPasswordOpensNothing_data() {
        QTest::addColumn<QByteArray>("content");
        const QByteArray argon = "$argon2id$v=19$m=65536,t=2,p=1$cHRx1V98TrrGQ4L9Dr1sYQ$"
                                 "UlJPxFq7PhuHWbteBEfQhjagIc3ES9moa39AgLQK80E";
        QTest::newRow("garbled file") << QByteArray("\x00\x13\xff\xfe[Adm\x00inPass", 15);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("no hash in it") << QByteArray("[AdminPassword]\nSalt=00ff\n");
        QTest::newRow("empty value") << QByteArray("[AdminPassword]\nHash=\n");
        QTest::newRow("no Argon2id string") << QByteArray("[AdminPassword]\nHash=57965796\n");
        QTest::newRow("old hex hash")
            << QByteArray("[AdminPassword]\nHash=000dfd57172775b390a26bb363dec3aa647731285fdb5531a69f07d487250c44\n");
        QTest::newRow("cut short") << QByteArray("[AdminPassword]\nHash=\"") + argon.left(40) + "\"\n";
        QTest::newRow("another algorithm")
            << QByteArray("[AdminPassword]\nHash=\"") + QByteArray(argon).replace("argon2id", "argon2i") +
                   "\"\n";
        QTest::newRow("work beyond all bounds")
            << QByteArray("[AdminPassword]\nHash=\"") + QByteArray(argon).replace("m=65536", "m=4194304") +
                   "\"\n";
        QTest::newRow("section header broken") << QByteArray("[AdminPassword\nHash=\"") + argon + "\"\n";
    }
    void unreadableStoredPasswordOpensNothing() {
        QFETCH(QByteArray, content);
        writeSettingsFile(content);
        for (const QString &entry : {QStringLiteral("57965796"), QString()}) {
            m_fx->modalWindows.clear();
            MessageBox::clearShown();
            tryEntry(entry);
            QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("Dialog")});
            QCOMPARE(MessageBox::shown().size(), 1);
            const MessageBox::Shown &m = MessageBox::shown().first();
            QVERIFY2(m.text.contains(QStringLiteral("无法读取保存的系统管理员密码")), qPrintable(m.text));
            QVERIFY(m.text.contains(QDir::toNativeSeparators(AdminPasswordSettingsFile())));
            QCOMPARE(m.title, QStringLiteral("题库管理"));
            QCOMPARE(m.icon, QMessageBox::Critical);
        }
    }

    void unreadableSettingsFileOpensNothing() {
        RunAsUnprivilegedUser({m_fx->folder()}, [] {
            QVERIFY(SetAdminPassword(QStringLiteral("57965796")));
            QVERIFY(QFile::setPermissions(AdminPasswordSettingsFile(), QFileDevice::Permissions()));
            QCOMPARE(CheckAdminPasswordEntry(QStringLiteral("57965796")), AdminPasswordCheck::Unreadable);
        });
    }

    void removingTheSettingsFileBringsTheDefaultBack() {
        QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        QVERIFY(!AdminPasswordMatches(QStringLiteral("57965796")));
        ResetAdminPassword();
        QVERIFY(!QFile::exists(AdminPasswordSettingsFile()));
        QVERIFY(AdminPasswordMatches(QStringLiteral("57965796")));
    }

    // Only the user's own regular file, reached through no link and writable by nobody else,
    // of a size a settings file has, is read; a pipe in its place is not waited on. Nothing
    // is changed through a link, and a refused file keeps its mode. Writing a new password
    // is refused where reading would be.
    void settingsFileThatIsNotWhatItSeems_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");     // the stored password opens the manager
        QTest::addColumn<QString>("after"); // mode the settings file has afterwards; "" unchanged
        QTest::newRow("good 0600 file") << QStringLiteral("file 0600") << true << QString();
        QTest::newRow("readable by others: tightened") << QStringLiteral("file 0644") << true << QStringLiteral("0600");
        QTest::newRow("readable by group only: tightened") << QStringLiteral("file 0640") << true << QStringLiteral("0600");
        QTest::newRow("writable by all") << QStringLiteral("file 0666") << false << QString();
        QTest::newRow("writable by group") << QStringLiteral("file 0620") << false << QString();
        QTest::newRow("exactly 64 KB") << QStringLiteral("size 65536") << true << QString();
        QTest::newRow("a byte over 64 KB") << QStringLiteral("size 65537") << false << QString();
        QTest::newRow("100 KB") << QStringLiteral("size 102400") << false << QString();
        QTest::newRow("FIFO") << QStringLiteral("fifo") << false << QString();
        QTest::newRow("directory") << QStringLiteral("directory") << false << QString();
        QTest::newRow("link to a good file") << QStringLiteral("link") << false << QString();
        QTest::newRow("dangling link") << QStringLiteral("dangling") << false << QString();
        QTest::newRow("another user's file") << QStringLiteral("other owner") << false << QString();
    }
    void settingsFileThatIsNotWhatItSeems() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QFETCH(QString, after);
        const QString path = AdminPasswordSettingsFile();
        const QByteArray name = QFile::encodeName(path);
        const QString elsewhere = QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere.ini");
        // A stored password that is quick to check, in a file of the program's own making.
        char hash[crypto_pwhash_STRBYTES];
        QCOMPARE(crypto_pwhash_str(hash, "Kestaro-Admin", 13, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
        writeSettingsFile(QByteArray("[AdminPassword]\nHash=\"") + hash + "\"\n");
        QCOMPARE(::chmod(name.constData(), 0600), 0);
        if (kind.startsWith(QLatin1String("file "))) {
            QCOMPARE(::chmod(name.constData(), mode_t(kind.mid(5).toUInt(nullptr, 8))), 0);
        } else if (kind.startsWith(QLatin1String("size "))) {
            // Comments fill the file up: it would be read whole if its size were not looked at.
            QByteArray content = BankFixture::fileBytes(path);
            const qsizetype size = kind.mid(5).toLongLong();
            while (content.size() < size)
                content += QByteArray(std::min<qsizetype>(size - content.size(), 80) - 1, ';') + '\n';
            content.chop(content.size() - size);
            writeSettingsFile(content);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::unlink(name.constData()), 0);
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("directory")) {
            QCOMPARE(::unlink(name.constData()), 0);
            QCOMPARE(::mkdir(name.constData(), 0755), 0);
        } else if (kind == QLatin1String("link") || kind == QLatin1String("dangling")) {
            // The file behind the link is readable by all: a repair through the link would show.
            QVERIFY(QFile::rename(path, elsewhere));
            QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
            if (kind == QLatin1String("dangling"))
                QVERIFY(QFile::remove(elsewhere));
            QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), name.constData()), 0);
        } else if (kind == QLatin1String("other owner")) {
            if (::geteuid() != 0)
                QSKIP("only the superuser can give a file to another user");
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }
        const QString before = describe(path);
        const QString targetBefore = describe(elsewhere);

        tryEntry(QStringLiteral("Kestaro-Admin"));
        QCOMPARE(m_fx->modalWindows.contains(QStringLiteral("frmManager")), read);
        if (!read) {
            QCOMPARE(m_fx->messages().size(), 1);
            QCOMPARE(m_fx->messages().constFirst(),
                     QStringLiteral("无法读取保存的系统管理员密码，不能进入题库管理。\n请检查设置文件：%1")
                         .arg(QDir::toNativeSeparators(path)));
        }
        QString expected = before;
        if (!after.isEmpty())
            expected.replace(kind.mid(5), after);
        QCOMPARE(describe(path), expected);
        QCOMPARE(describe(elsewhere), targetBefore);

        // A new password goes only where the stored one could be read.
        QCOMPARE(SetAdminPassword(QStringLiteral("Neu-2026")), read);
        if (read)
            QVERIFY(AdminPasswordMatches(QStringLiteral("Neu-2026")));
        else
            QCOMPARE(describe(path), expected);
        QCOMPARE(describe(elsewhere), targetBefore);
    }

    void settingsFileIsTheOwnersOnly_data() {
        QTest::addColumn<bool>("byHand");
        QTest::newRow("written by the program") << false;
        QTest::newRow("written by hand, readable by all") << true;
    }
    void settingsFileIsTheOwnersOnly() {
        QFETCH(bool, byHand);
        const QString path = AdminPasswordSettingsFile();
        if (byHand) {
            QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
            QVERIFY(AdminPasswordMatches(QStringLiteral("Kestaro-Admin")));
        } else {
            // The file is new, and then rewritten.
            QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
            QVERIFY(SetAdminPassword(QStringLiteral("Kestaro-Admin")));
        }
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }
};

QTEST_MAIN(TestBankPassword)
#include "tst_bank_password.moc"
