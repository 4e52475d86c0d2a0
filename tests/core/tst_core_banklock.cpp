// SPDX-License-Identifier: MIT
// The single-instance lock of a question bank: one file, one lock, however the file is
// reached; whatever stands at the bank's name, nothing hangs and nothing is created.
#include "corefixture.h"
#include "unprivileged.h"

#include "core/banklock.h"
#include "core/connection.h"
#include "core/datacursor.h"
#include "core/dberror.h"
#include "core/execsql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A lock taken by a test, let go when the case ends.
struct HeldLock {
    BankLock lock;
    explicit HeldLock(const QString &path) : lock(LockBank(path)) {}
    ~HeldLock()
    {
        if (lock.fd >= 0)
            ::close(lock.fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
};

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray digestOfOpenFile(int fd)
{
    QFile f;
    if (!f.open(::dup(fd), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || !f.seek(0))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Leaves beside `path` the journal of a change that another program made and never
// committed (killed midway, its changed pages already in the file): a hot journal, which the
// next reader of the file rolls back.
bool leaveUnfinishedChange(const QByteArray &path) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        const bool made =
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(
                db,
                "pragma cache_size=2; begin; "
                "with recursive n(i) as (select 1000 union all select i + 1 from n where i < 3000) "
                "insert into testciles (id, testid, select_key) select i, printf('%0200d', i), '' from n",
                nullptr, nullptr, nullptr) == SQLITE_OK;
        ::_exit(made ? 0 : 1); // no commit, no rollback: as if killed
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0 && QFileInfo(QFile::decodeName(path + "-journal")).size() > 0;
}

// Runs once as the database engine opens its next connection, after it has opened the file.
std::function<void()> s_duringOpen;
int RunDuringOpen(sqlite3 *, const char **, const sqlite3_api_routines *)
{
    if (auto act = std::exchange(s_duringOpen, {}))
        act();
    return SQLITE_OK;
}
} // namespace

class TestBankLock : public QObject {
    Q_OBJECT
    std::unique_ptr<TempBank> m_bank;
    std::unique_ptr<QTemporaryDir> m_other; // a second program folder

private slots:
    void init()
    {
        m_bank = std::make_unique<TempBank>();
        QVERIFY(m_bank->write(makeBank({4}, {{2, 0, 0, 0, 0, 0}})));
        m_other = std::make_unique<QTemporaryDir>();
    }

    // How a second copy reaches the bank; "copy" is another bank with the same content.
    void oneBankOneLock_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("sameBank");
        QTest::newRow("same name") << "same" << true;
        QTest::newRow("folder through a link") << "folder link" << true;
        QTest::newRow("bank through a link") << "bank link" << true;
        QTest::newRow("bank through a relative link") << "relative link" << true;
        QTest::newRow("bank through a hard link") << "hard link" << true;
        QTest::newRow("a copy of the bank") << "copy" << false;
    }
    void oneBankOneLock()
    {
        QFETCH(QString, route);
        QFETCH(bool, sameBank);
        const QString bank = m_bank->path();
        const QString otherBank = m_other->filePath(QStringLiteral("1004c.dat"));
        QString second = otherBank;
        if (route == "same") {
            second = bank;
        } else if (route == "folder link") {
            const QString alias = m_other->filePath(QStringLiteral("alias"));
            QVERIFY(QFile::link(m_bank->dir.path(), alias));
            second = alias + QStringLiteral("/1004c.dat");
        } else if (route == "bank link") {
            QVERIFY(QFile::link(bank, otherBank));
        } else if (route == "relative link") {
            const QByteArray target = QFile::encodeName(QDir(m_other->path()).relativeFilePath(bank));
            QCOMPARE(::symlink(target.constData(), QFile::encodeName(otherBank).constData()), 0);
        } else if (route == "hard link") {
            QCOMPARE(::link(QFile::encodeName(bank).constData(), QFile::encodeName(otherBank).constData()), 0);
        } else {
            QVERIFY(QFile::copy(bank, otherBank));
        }

        HeldLock first(bank);
        QCOMPARE(first.lock.outcome, BankLock::Taken);
        HeldLock other(second);
        QCOMPARE(other.lock.outcome, sameBank ? BankLock::Busy : BankLock::Taken);
        // The lock ends with the copy that held it, and the next copy takes it.
        ::close(first.lock.fd);
        first.lock.fd = -1;
        if (sameBank) {
            HeldLock next(second);
            QCOMPARE(next.lock.outcome, BankLock::Taken);
        }
    }

    // Things at the bank's name that are no bank: refused at once (never a wait on a pipe),
    // or, where nothing is there, left to the database check; nothing is ever created.
    void whatStandsAtTheName_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing") << "nothing" << int(BankLock::Missing);
        QTest::newRow("dangling link") << "dangling link" << int(BankLock::Missing);
        QTest::newRow("folder") << "folder" << int(BankLock::Refused);
        QTest::newRow("pipe") << "pipe" << int(BankLock::Refused);
        QTest::newRow("link to a pipe") << "link to pipe" << int(BankLock::Refused);
        QTest::newRow("link loop") << "loop" << int(BankLock::Refused);
        QTest::newRow("unreadable file") << "unreadable" << int(BankLock::Refused);
    }
    void whatStandsAtTheName()
    {
        QFETCH(QString, thing);
        QFETCH(int, outcome);
        const auto check = [&] {
            const QString name = m_other->filePath(QStringLiteral("1004c.dat"));
            const QByteArray n = QFile::encodeName(name);
            const QString target = m_other->filePath(QStringLiteral("elsewhere"));
            const QByteArray t = QFile::encodeName(target);
            if (thing == "dangling link") {
                QCOMPARE(::symlink(t.constData(), n.constData()), 0);
            } else if (thing == "folder") {
                QVERIFY(QDir().mkdir(name));
            } else if (thing == "pipe") {
                QCOMPARE(::mkfifo(n.constData(), 0666), 0);
            } else if (thing == "link to pipe") {
                QCOMPARE(::mkfifo(t.constData(), 0666), 0);
                QCOMPARE(::symlink(t.constData(), n.constData()), 0);
            } else if (thing == "loop") {
                QCOMPARE(::symlink(n.constData(), n.constData()), 0);
            } else if (thing == "unreadable") {
                QVERIFY(QFile::copy(m_bank->path(), name));
                QCOMPARE(::chmod(n.constData(), 0), 0);
            }
            HeldLock lock(name);
            QCOMPARE(int(lock.lock.outcome), outcome);
            QCOMPARE(lock.lock.fd >= 0, false);
            if (outcome == BankLock::Refused)
                QVERIFY2(lock.lock.reason.contains(name), qPrintable(lock.lock.reason));
            if (thing == "dangling link" || thing == "nothing")
                QVERIFY(!QFileInfo::exists(target) && !QFileInfo(name).isFile());
        };
        // File modes do not bind the superuser.
        if (thing == "unreadable")
            RunAsUnprivilegedUser({m_bank->dir.path(), m_other->path()}, check);
        else
            check();
    }

    // The database engine's own locks live beside this one: the holder reads and writes
    // its bank, and the engine letting go of its files keeps the bank locked.
    void databaseWorksUnderTheLock()
    {
        HeldLock held(m_bank->path());
        QCOMPARE(held.lock.outcome, BankLock::Taken);
        {
            auto c = Connection::open(GetConnectionString());
            QVERIFY(c);
            QString error;
            QVERIFY2(c->exec(QStringLiteral("begin immediate"), {}, &error), qPrintable(error));
            QVERIFY2(c->exec(QStringLiteral("delete from testciles"), {}, &error), qPrintable(error));
            QVERIFY2(c->exec(QStringLiteral("insert into testciles (id, testid, select_key) values (?, ?, ?)"),
                             {1, QStringLiteral("1"), QString()}, &error),
                     qPrintable(error));
            QVERIFY2(c->exec(QStringLiteral("commit"), {}, &error), qPrintable(error));
        }
        auto rs = ExecSQL(QStringLiteral("select * from testciles"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        rs.reset();
        HeldLock second(m_bank->path());
        QCOMPARE(second.lock.outcome, BankLock::Busy);
    }

    // A restore or a sync tool gives the bank's name to another file while the program runs
    // (a copy put in place by a rename, a link), or moves the bank away. Every connection the
    // program opens then is refused with the reason, and nothing is read from or written to
    // either file; a connection opened before keeps its file but stores nothing. Where the
    // name leads to the bank again (put back, or a link to it) all works as before.
    void connectionsReachOnlyTheWorkingBank_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reached");
        QTest::newRow("nothing changed") << "none" << true;
        QTest::newRow("replaced by a rename") << "rename" << false;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("moved away") << "move" << false;
        QTest::newRow("replaced by a link to another bank") << "link other" << false;
        QTest::newRow("moved back") << "move back" << true;
        QTest::newRow("moved, a link to it in its place") << "link self" << true;
        QTest::newRow("moved, a hard link of it renamed into place") << "hard link" << true;
    }
    void connectionsReachOnlyTheWorkingBank()
    {
        QFETCH(QString, change);
        QFETCH(bool, reached);
        const QString bank = m_bank->path();
        const QByteArray b = QFile::encodeName(bank);
        QVERIFY(ExecSQL(QStringLiteral("insert into testciles (id, testid, select_key) values (1, '1', 'A')")) ==
                    nullptr &&
                !LastExecSQLFailed());
        HeldLock held(bank);
        QCOMPARE(held.lock.outcome, BankLock::Taken);
        SetWorkingBank(held.lock.fd);
        const auto forget = qScopeGuard([] { SetWorkingBank(-1); });
        QString error;
        auto before = Connection::open(GetConnectionString(), &error);
        QVERIFY2(before, qPrintable(error));

        // Another copy's bank: the same file once, then a paper of its own.
        const QString other = m_other->filePath(QStringLiteral("1004c.dat"));
        QVERIFY(QFile::copy(bank, other));
        {
            auto c = Connection::open(ConnectionStringFor(other), &error); // not the working bank's name
            QVERIFY(!c);
            QCOMPARE(error, BankReplacedText);
        }
        const QString kept = m_bank->dir.filePath(QStringLiteral("kept.dat"));
        const QByteArray k = QFile::encodeName(kept);
        const QByteArray o = QFile::encodeName(other);
        if (change == "rename") {
            const QByteArray x = b + ".new";
            QVERIFY(QFile::copy(other, QFile::decodeName(x)));
            QCOMPARE(::rename(x.constData(), b.constData()), 0);
        } else if (change == "remove") {
            QCOMPARE(::unlink(b.constData()), 0);
        } else if (change == "move" || change == "move back" || change == "link self") {
            QCOMPARE(::rename(b.constData(), k.constData()), 0);
            if (change == "move back")
                QCOMPARE(::rename(k.constData(), b.constData()), 0);
            else if (change == "link self")
                QCOMPARE(::symlink(k.constData(), b.constData()), 0);
        } else if (change == "link other") {
            QCOMPARE(::unlink(b.constData()), 0);
            QCOMPARE(::symlink(o.constData(), b.constData()), 0);
        } else if (change == "hard link") {
            // The bank's name goes away, then comes back as a new entry for the same file.
            const QByteArray x = b + ".new";
            QCOMPARE(::rename(b.constData(), k.constData()), 0);
            QCOMPARE(::link(k.constData(), x.constData()), 0);
            QCOMPARE(::rename(x.constData(), b.constData()), 0);
            QVERIFY(QFileInfo::exists(kept));
        }
        const QByteArray atName = digest(bank);
        const QByteArray otherBank = digest(other);
        const QByteArray locked = digestOfOpenFile(held.lock.fd);

        auto c = Connection::open(GetConnectionString(), &error);
        QCOMPARE(bool(c), reached);
        if (!reached)
            QCOMPARE(error, BankReplacedText);
        ExecSQL(QStringLiteral("update testciles set select_key = 'B'"));
        QCOMPARE(LastExecSQLFailed(), !reached);
        auto count = ExecSQL(QStringLiteral("select count(*) from testciles"));
        QCOMPARE(bool(count), reached);
        DataCursor cursor;
        cursor.setConnectionString(GetConnectionString());
        cursor.setRecordSource(QStringLiteral("testciles"));
        QCOMPARE(cursor.Refresh(), reached);
        const bool stored = before->exec(QStringLiteral("update testciles set select_key = 'C'"), {}, &error);
        QCOMPARE(stored, reached);
        if (reached) {
            QVERIFY(ExecSQL(QStringLiteral("select select_key from testciles"))->value(0) == QStringLiteral("C"));
            return;
        }
        QVERIFY2(error.startsWith(BankReplacedText), qPrintable(error));
        QCOMPARE(LastExecSQLError(), BankReplacedText);
        QCOMPARE(digest(bank), atName);
        QCOMPARE(digest(other), otherBank);
        QCOMPARE(digestOfOpenFile(held.lock.fd), locked);
        QVERIFY(!QFileInfo::exists(bank + QStringLiteral("-journal")));
        QVERIFY(!QFileInfo::exists(other + QStringLiteral("-journal")));
    }

    // The name is given to another file, with the journal of an unfinished change of its
    // own, while the engine opens the bank, after the check before the open: the connection
    // is not kept, and nothing is read through it first: the journal is not rolled back,
    // neither into the bank the engine holds nor anywhere else. Where no working bank is
    // named (as before the lock is taken) the engine's own file is compared with the name.
    void replacedWhileTheEngineOpensIt_data()
    {
        QTest::addColumn<bool>("working");
        QTest::newRow("working bank named") << true;
        QTest::newRow("no working bank named") << false;
    }
    void replacedWhileTheEngineOpensIt()
    {
        QFETCH(bool, working);
        const QString bank = m_bank->path();
        HeldLock held(bank);
        QCOMPARE(held.lock.outcome, BankLock::Taken);
        SetWorkingBank(working ? held.lock.fd : -1);
        const auto forget = qScopeGuard([] {
            SetWorkingBank(-1);
            s_duringOpen = {};
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&RunDuringOpen));
        });
        const QByteArray b = QFile::encodeName(bank);
        const QByteArray x = b + ".new";
        // Another bank: the same questions, a paper of its own.
        QVERIFY(QFile::copy(bank, QFile::decodeName(x)));
        {
            sqlite3 *db = nullptr;
            const auto close = qScopeGuard([&] { sqlite3_close(db); });
            QCOMPARE(sqlite3_open_v2(x.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "insert into testciles (id, testid, select_key) values (1, '2', 'A')",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        QVERIFY(leaveUnfinishedChange(x));
        const QByteArray journal = digest(QFile::decodeName(x + "-journal"));
        const QByteArray replacement = digest(QFile::decodeName(x));
        const QByteArray locked = digestOfOpenFile(held.lock.fd);
        s_duringOpen = [&] {
            ::rename((x + "-journal").constData(), (b + "-journal").constData());
            ::rename(x.constData(), b.constData());
        };
        QCOMPARE(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&RunDuringOpen)), SQLITE_OK);
        QString error;
        auto c = Connection::open(GetConnectionString(), &error);
        QVERIFY(!s_duringOpen); // it ran
        QVERIFY(!c);
        QCOMPARE(error, BankReplacedText);
        QCOMPARE(digestOfOpenFile(held.lock.fd), locked);
        QCOMPARE(digest(bank), replacement);
        QCOMPARE(digest(bank + QStringLiteral("-journal")), journal);
    }

    // A user who may only read the bank can change nothing: such copies run side by side,
    // but never beside one that may write.
    void readersShareWritersExclude()
    {
        RunAsUnprivilegedUser({m_bank->dir.path()}, [this] {
            const QByteArray bank = QFile::encodeName(m_bank->path());
            QCOMPARE(::chmod(bank.constData(), 0444), 0);
            HeldLock reader(m_bank->path());
            HeldLock otherReader(m_bank->path());
            QCOMPARE(reader.lock.outcome, BankLock::Taken);
            QCOMPARE(otherReader.lock.outcome, BankLock::Taken);
            QCOMPARE(::chmod(bank.constData(), 0644), 0);
            HeldLock writer(m_bank->path());
            QCOMPARE(writer.lock.outcome, BankLock::Busy);
        });
    }
};

QTEST_GUILESS_MAIN(TestBankLock)
#include "tst_core_banklock.moc"
