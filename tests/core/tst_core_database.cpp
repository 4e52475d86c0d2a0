// SPDX-License-Identifier: MIT
// Statements through ExecSQL, record sets and the data cursor over a small bank.
#include "corefixture.h"
#include "threadtimes.h"

#include "lockedbank.h"
#include "unprivileged.h"

#include "core/connection.h"
#include "core/datacursor.h"
#include "core/dberror.h"
#include "core/execsql.h"
#include "core/papergen.h"
#include "core/xortext.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

namespace {
// The cause comes first, in Chinese.
bool isChinese(const QString &text) { return !text.isEmpty() && text[0].unicode() >= 0x4E00; }
} // namespace

// Every test function gets its own bank, because Qt Test runs init() before each one. The tests
// count on that bank having seven rows in test, a lngtime of 45 in syssetup, an empty testciles
// table and the stored query 查询1.
class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TempBank> m_bank;

    // Spoils the current bank in the way the damage name says. A name it does not know, such as
    // the empty one used by the "fine" row, leaves the bank as it is.
    void damageBank(const QString &damage)
    {
        const QString path = m_bank->path();
        if (damage == "remove") {
            // The result is not checked, so the file can be removed here or by the test itself.
            QFile::remove(path);
        } else if (damage == "garbage") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 4096 bytes of one letter carry no SQLite header, so the file is no database at all.
            f.write(QByteArray(4096, 'x'));
        } else if (damage == "empty") {
            QFile f(path);
            // Opening with Truncate and writing nothing leaves a file of zero bytes at the bank's
            // path.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (damage.startsWith("drop ")) {
            // A separate connection does the drop, so the bank loses one object while its file
            // stays valid.
            auto c = Connection::open(GetConnectionString());
            // Any name that starts with "drop " and does not end in syssetup drops the view 查询1
            // instead.
            QVERIFY(c && c->exec(damage.endsWith("syssetup") ? "drop table syssetup" : "drop view 查询1", {}));
        } else if (damage == "journal folder") {
            // A folder with the journal's name, next to the bank, blocks the file SQLite needs in
            // order to write.
            QVERIFY(QDir().mkpath(path + "-journal"));
        } else if (damage == "page") {
            // The question table's first page overwritten, the schema left readable.
            auto page = ExecSQL("select rootpage from sqlite_master where name='test'");
            auto size = ExecSQL("pragma page_size");
            QVERIFY(page && size);
            // SQLite numbers pages from 1, so page n starts (n - 1) page sizes into the file. For
            // example, rootpage 3 with a page size of 4096 gives offset 8192.
            const qint64 at = (page->value(0).toLongLong() - 1) * size->value(0).toLongLong();
            // Both record sets are dropped before the file is written behind the library's back.
            page.reset();
            size.reset();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(at));
            // 64 bytes of 0x7f go over the start of the table's root page, where its page header
            // sits.
            f.write(QByteArray(64, char(0x7f)));
        }
    }

private slots:
    void init()
    {
        m_bank = std::make_unique<TempBank>();
        // A new bank is written into a new temporary folder for each test, so one test's damage
        // never reaches the next.
        QVERIFY(m_bank->write(makeBank({4, 3}, {{2, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}})));
    }

    void firstWord_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("command");
        // The word ends at the first blank, so two blanks still give only "delete".
        QTest::newRow("two blanks") << "delete  from testciles" << "delete" << true;
        QTest::newRow("upper-cased") << "INSERT into x values(1)" << "INSERT" << true;
        QTest::newRow("mixed case") << "UpDate test set x=1" << "UpDate" << true;
        QTest::newRow("select") << "Select * from test" << "Select" << false;
        QTest::newRow("no blank") << "delete" << "delete" << true;
        // Only a blank ends the word, so a line break stays inside it and the whole text comes
        // back.
        QTest::newRow("line break is no blank") << "select\n*" << "select\n*" << false;
        QTest::newRow("pragma") << "pragma user_version" << "pragma" << false;
        // Blanks in front are skipped before the word is taken, and a statement that starts this
        // way still counts as a command.
        QTest::newRow("blanks in front") << "  delete from testciles" << "delete" << true;
        // A line break in front is skipped like a blank, although a line break after the word does
        // not end it.
        QTest::newRow("line break in front") << "\n select * from test" << "select" << false;
    }
    void firstWord()
    {
        QFETCH(QString, statement);
        QFETCH(QString, word);
        QFETCH(bool, command);
        // The word comes back as written, with its case unchanged. The command check ignores case.
        QCOMPARE(StatementFirstWord(statement), word);
        QCOMPARE(IsCommandStatement(statement), command);
    }

    void selectYieldsRecordSetInAnyCase()
    {
        // The keywords and the table name are matched in any case, and a where clause that matches
        // nothing still counts as success.
        for (const QString s : {"select * from test", "SELECT * FROM TEST", "Select id from test where id=-1"}) {
            auto rs = ExecSQL(s);
            QVERIFY2(rs, qPrintable(s));
            QVERIFY(!LastExecSQLFailed());
        }
        auto none = ExecSQL("select * from test where id=-1");
        // An empty result is still a record set, with the cursor at both BOF and EOF at once.
        QVERIFY(none->isEOF() && none->isBOF());
        QCOMPARE(none->RecordCount(), 0);
    }

    void commandYieldsNothingAndActs()
    {
        // A command returns no record set even when it succeeds, so only LastExecSQLFailed tells
        // success from failure.
        QVERIFY(!ExecSQL("insert into testciles(id,testid,select_key) values( 1,'2','')"));
        QVERIFY(!LastExecSQLFailed());
        QVERIFY(!ExecSQL("delete  from testciles"));
        // The count reads 0, which shows the delete ran even though it returned nothing.
        QCOMPARE(ExecSQL("select count(*) from testciles")->value(0).toInt(), 0);
    }

    void failuresYieldNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("missing table") << "select * from nothere" << QVariantList{};
        QTest::newRow("empty statement") << "" << QVariantList{};
        // lngtime takes numbers only, so the bound text "abc" has to fail at run time rather than
        // be stored.
        QTest::newRow("text where a number belongs")
            << "update syssetup set lngtime=? where id=1" << QVariantList{QStringLiteral("abc")};
        QTest::newRow("syntax") << "select from" << QVariantList{};
    }
    void failuresYieldNothing()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, values);
        // Each row must fail, whether at prepare or at run, and each failure sets both the flag
        // and the error text.
        QVERIFY(!ExecSQL(statement, values));
        QVERIFY(LastExecSQLFailed());
        QVERIFY(!LastExecSQLError().isEmpty());
        // The error text has to start with the Chinese cause, not with the driver's English
        // message.
        QVERIFY2(isChinese(LastExecSQLError()), qPrintable(LastExecSQLError()));
        // Nothing changed.
        QCOMPARE(ExecSQL("select lngtime from syssetup")->value(0).toInt(), 45);
    }

    // A command with blanks in front runs as a command and is not reported as failed.
    void commandWithBlanksInFront()
    {
        ExecSQL("insert into testciles(id,testid,select_key) values( 1,'2','')");
        // The two blanks in front would hide the command if the first word were not taken after
        // skipping them.
        QVERIFY(!ExecSQL("  delete  from testciles"));
        QVERIFY2(!LastExecSQLFailed(), qPrintable(LastExecSQLError()));
        QCOMPARE(ExecSQL("select count(*) from testciles")->value(0).toInt(), 0);
    }

    void missingFileIsNeverCreated()
    {
        // The file is removed before any statement runs, so neither a query nor a command finds
        // it.
        QVERIFY(QFile::remove(m_bank->path()));
        QVERIFY(!ExecSQL("select * from test"));
        QVERIFY(!ExecSQL("delete  from testciles"));
        // Opening a missing SQLite file normally creates it. The check here is that no statement
        // does so.
        QVERIFY(!QFile::exists(m_bank->path()));
    }

    void fieldsByPositionAndAnyCase()
    {
        auto rs = ExecSQL("select * from syssetup");
        QVERIFY(rs);
        // Field names are matched in any case: "Lngtime", "LNGTIME" and "lngtime" all give the
        // same value.
        QCOMPARE(rs->value("Lngtime").toInt(), 45);
        QCOMPARE(rs->value("LNGTIME"), rs->value("lngtime"));
        // key1..key10 at positions 2..11
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(rs->value(n + 1), rs->value(QStringLiteral("key%1").arg(n)));
        // Position 2 is key1, because positions count from 0.
        QCOMPARE(rs->value(2).toInt(), 65);
        // Column names that are not ASCII are looked up like any other name.
        QCOMPARE(rs->value(QStringLiteral("驾校名称")).toString(), QStringLiteral("测试驾校"));
        auto q = ExecSQL("select * from test where id=2");
        QCOMPARE(q->value("selectD"), q->value("selectd"));
        // An unknown field name gives an invalid QVariant rather than a failure or a crash.
        QVERIFY(!q->value("nosuchcolumn").isValid());
    }

    void parametersKeepAwkwardText_data()
    {
        QTest::addColumn<QString>("text");
        // Text that would end the statement and drop a table, if it were pasted in, must be stored
        // exactly as given.
        QTest::newRow("quotes") << QStringLiteral("it's \"quoted\"'); drop table test; --");
        QTest::newRow("line breaks") << QStringLiteral("line1\r\nline2\n");
        // The length is given explicitly, so the string keeps its NUL and goes on to "b" and "c".
        QTest::newRow("control and NUL") << QString::fromUtf16(u"a\u0000b\u0001c", 5);
        // Scrambled text can hold any code unit, so it has to pass through binding without change.
        QTest::newRow("scrambled chinese") << XorText(ScrambleKey, QStringLiteral("“停车让行”，然后通过。"));
    }
    void parametersKeepAwkwardText()
    {
        QFETCH(QString, text);
        QVERIFY(!ExecSQL("update test set selectd=? where id=?", {text, 2}));
        QVERIFY(!LastExecSQLFailed());
        // The value read back must equal the bound value exactly, down to each code unit.
        QCOMPARE(ExecSQL("select selectd from test where id=2")->value(0).toString(), text);
        // All seven rows are still there, so no part of the text ran as SQL.
        QCOMPARE(ExecSQL("select count(*) from test")->value(0).toInt(), 7);
    }

    void recordSetMoves()
    {
        auto rs = ExecSQL("select id from test order by id");
        // A fresh record set stands on its first row, and AbsolutePosition counts from 1.
        QCOMPARE(rs->RecordCount(), 7);
        QCOMPARE(rs->AbsolutePosition(), 1);
        // Stepping back from the first row succeeds and lands on BOF. A second step back from BOF
        // then fails.
        QVERIFY(rs->MovePrevious()); // onto BOF
        QVERIFY(rs->isBOF());
        QVERIFY(!rs->MovePrevious()); // already before the first row
        QVERIFY(rs->MoveNext());
        QCOMPARE(rs->value(0).toInt(), 1);
        rs->MoveLast();
        QCOMPARE(rs->AbsolutePosition(), 7);
        QVERIFY(rs->MoveNext());
        QVERIFY(rs->isEOF());
        // On EOF the position reads 0, not the row count plus one.
        QCOMPARE(rs->AbsolutePosition(), 0);
        QVERIFY(!rs->MoveNext());
        // Find succeeds even when the cursor starts on EOF, and it stops on the third row of the
        // id order.
        QVERIFY(rs->Find("id", 3));
        QCOMPARE(rs->AbsolutePosition(), 3);
        // A failed Find leaves the cursor on EOF.
        QVERIFY(!rs->Find("id", 99));
        QVERIFY(rs->isEOF());
    }

    void recordSetUpdateWritesBack()
    {
        auto rs = ExecSQL("select * from syssetup");
        // setValue only changes the current row in memory. Update then writes it back to the
        // table.
        QVERIFY(rs->setValue("lngtime", 50));
        QVERIFY(rs->Update());
        // A fresh select reads 50 from the file, which shows the write reached the bank.
        QCOMPARE(ExecSQL("select lngtime from syssetup")->value(0).toInt(), 50);
    }

    void cursorAnnouncesEveryMove()
    {
        // testciles id 1 points at question 3 and id 2 at question 1, so the join rows can be told
        // apart by their content.
        ExecSQL("insert into testciles(id,testid,select_key) values( 1,'3','')");
        ExecSQL("insert into testciles(id,testid,select_key) values( 2,'1','')");
        DataCursor c;
        QSignalSpy spy(&c, &DataCursor::moveComplete);
        c.setConnectionString(GetConnectionString());
        c.setRecordSource(QStringLiteral("查询1"));
        // The count of signals goes: Refresh 1, first MoveNext 2, MoveNext onto EOF 3. A MoveNext
        // past EOF adds none, then MovePrevious makes 4 and Find makes 5.
        QVERIFY(c.Refresh());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c.RecordCount(), 2);
        // The name has to carry the table name, "testciles.id", because the query's columns are
        // named that way.
        QCOMPARE(c.value("testciles.id").toInt(), 1);
        QCOMPARE(c.value("testcontent").toString(), QStringLiteral("题目3"));
        c.MoveNext();
        c.MoveNext(); // onto EOF
        QVERIFY(c.isEOF());
        c.MoveNext(); // impossible: no move, no notification
        QCOMPARE(spy.count(), 3);
        c.MovePrevious();
        QCOMPARE(c.value("testciles.id").toInt(), 2);
        QVERIFY(c.Find("testciles.id", 1));
        QCOMPARE(spy.count(), 5);
        // Both rows hold an empty select_key, so a search for empty text stops on the first one.
        QVERIFY(c.Find("select_key", QString()));
        QCOMPARE(c.AbsolutePosition(), 1);
    }

    void answerWritableThroughQuery()
    {
        ExecSQL("insert into testciles(id,testid,select_key) values( 1,'2','')");
        ExecSQL("insert into testciles(id,testid,select_key) values( 2,'1','')");
        DataCursor c;
        c.setConnectionString(GetConnectionString());
        c.setRecordSource(QStringLiteral("查询1"));
        QVERIFY(c.Refresh());
        // The cursor moves to the second row, which is testciles id 2, and the answer is written
        // there.
        c.MoveNext();
        QVERIFY(c.setValue("select_key", QStringLiteral("对")));
        // The update goes through the stored query, and it must land in testciles, the table under
        // the query.
        QVERIFY2(c.Update(), qPrintable(c.lastError()));
        auto rs = ExecSQL("select id, select_key from testciles order by id");
        // Only row id 2 changes. Row id 1 keeps its empty answer.
        QCOMPARE(rs->value(1).toString(), QString());
        rs->MoveNext();
        QCOMPARE(rs->value(1).toString(), QStringLiteral("对"));
        // The grading and review statements run over the query.
        QCOMPARE(ExecSQL("select count(\"testciles.id\") from 查询1 where select_key=sdtjdg")->value(0).toInt(), 1);
        QCOMPARE(ExecSQL("select * from 查询1 where select_key<> sdtjdg")->RecordCount(), 1);
    }

    void cursorOnMissingSourceHasNoRows()
    {
        DataCursor c;
        c.setConnectionString(GetConnectionString());
        c.setRecordSource(QStringLiteral("nothere"));
        // Refresh reports the failure and sets lastError. It leaves the cursor with no rows.
        QVERIFY(!c.Refresh());
        QVERIFY(!c.lastError().isEmpty());
        QVERIFY(c.isBOF() && c.isEOF());
        // Moves on a cursor that failed must do nothing, and this call passes only if it does not
        // crash.
        c.MoveNext();
        c.MoveFirst();
    }

    void cursorWithParameters()
    {
        DataCursor c;
        c.setConnectionString(GetConnectionString());
        // The record source can also be a full statement, with values bound to its placeholders.
        c.setRecordSource(QStringLiteral("select * from test where substr(testid,1,2)=? order by testid"),
                          {QStringLiteral("02")});
        QVERIFY(c.Refresh());
        // Three questions have a testid that starts with "02".
        QCOMPARE(c.RecordCount(), 3);
    }

    // Every failure names its real cause in Chinese, with the database's own text after it:
    // the ones a statement meets while it runs included.
    void failureNamesItsCause_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("cause");
        // The same damaged page has to be named both by a statement and by a cursor over the table
        // name.
        QTest::newRow("damaged page") << "page" << "select * from test" << QStringLiteral("已损坏");
        QTest::newRow("damaged page, cursor") << "page" << "test" << QStringLiteral("已损坏");
        QTest::newRow("not a database") << "garbage" << "select * from test" << QStringLiteral("不是题库数据库文件");
        QTest::newRow("empty file") << "empty" << "select * from test" << QStringLiteral("空");
        QTest::newRow("empty file, cursor") << "empty" << "查询1" << QStringLiteral("空");
        QTest::newRow("missing table") << "drop syssetup" << "select * from syssetup"
                                       << QStringLiteral("缺少数据表“syssetup”");
        QTest::newRow("missing stored query") << "drop 查询1" << "查询1" << QStringLiteral("缺少查询“查询1”");
        QTest::newRow("missing file") << "remove" << "select * from test" << QStringLiteral("找不到");
        QTest::newRow("folder in the journal's way")
            << "journal folder"
            << "select * from test" << QStringLiteral("“1004c.dat-journal”");
        QTest::newRow("folder in the journal's way, cursor")
            << "journal folder"
            << "test" << QStringLiteral("挡住了题库的日志文件");
    }
    void failureNamesItsCause()
    {
        QFETCH(QString, damage);
        QFETCH(QString, source);
        QFETCH(QString, cause);
        damageBank(damage);
        QString error;
        // Sources that start with "select" go through ExecSQL. Any other source is a table or
        // query name for a DataCursor.
        if (source.startsWith("select")) {
            QVERIFY(!ExecSQL(source));
            QVERIFY(LastExecSQLFailed());
            error = LastExecSQLError();
        } else {
            DataCursor c;
            c.setConnectionString(GetConnectionString());
            c.setRecordSource(source);
            QVERIFY(!c.Refresh());
            error = c.lastError();
        }
        QVERIFY2(error.contains(cause), qPrintable(error));
        QVERIFY2(isChinese(error), qPrintable(error));
        // The driver's English text for an empty result must not stand in for the real cause.
        QVERIFY2(!error.contains("statement yields no rows"), qPrintable(error));
        // The general disk failure text must not take the place of a more precise cause.
        QVERIFY2(!error.contains(QStringLiteral("磁盘或文件系统故障")), qPrintable(error));
    }

    // A bank that may be written in a folder that may not: SQLite cannot make its journal
    // there, and says only "readonly database". The cause named is the folder, not the file.
    void readOnlyFolderIsNamed_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("notCause");
        QTest::newRow("folder takes no journal")
            << "1544" << QStringLiteral("所在的文件夹是只读的") << QStringLiteral("数据库文件是只读的");
        QTest::newRow("read-only file")
            << "8" << QStringLiteral("数据库文件是只读的") << QStringLiteral("文件夹");
    }
    void readOnlyFolderIsNamed() {
        QFETCH(QString, code);
        QFETCH(QString, cause);
        QFETCH(QString, notCause);
        // Both rows carry the same message and differ only in the native code, so
        // DatabaseErrorText has to choose its text by the code.
        const QSqlError error(QString(), "attempt to write a readonly database", QSqlError::StatementError,
                              code);
        // The bank's path is passed in, so the text can name the file or its folder.
        const QString text = DatabaseErrorText(error, m_bank->path());
        QVERIFY2(text.contains(cause) && !text.contains(notCause), qPrintable(text));
    }
    void readOnlyFolderIsNamedOnARealFolder() {
        const QString folder = QFileInfo(m_bank->path()).absolutePath();
        // The folder is given to the helper, which runs the body without the rights that would
        // ignore the folder's permissions.
        RunAsUnprivilegedUser({folder}, [&] {
            // The owner keeps read and execute rights but loses write, so the file can be opened
            // but no journal can be made beside it.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            ExecSQL("delete from testciles");
            const QString error = LastExecSQLError();
            // Write permission comes back before the check, so a failed QVERIFY, which returns
            // from the lambda, does not leave the folder without write rights when it is cleaned
            // up.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QVERIFY2(error.contains(QStringLiteral("所在的文件夹是只读的")), qPrintable(error));
        });
    }

    // Causes met by writes: a database that refuses writes, a full disk.
    void writeFailureNamesItsCause_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only") << "pragma query_only=1" << QStringLiteral("只读");
        QTest::newRow("disk full") << "full" << QStringLiteral("磁盘已满");
    }
    void writeFailureNamesItsCause()
    {
        QFETCH(QString, setup);
        QFETCH(QString, cause);
        QString error;
        auto c = Connection::open(GetConnectionString(), &error);
        QVERIFY2(c, qPrintable(error));
        if (setup == "full") {
            QSqlQuery pages(c->db());
            QVERIFY(pages.exec("pragma page_count") && pages.next());
            // The page cap is set to the pages in use now, so any write that needs a new page
            // fails as full.
            QVERIFY(c->exec(QStringLiteral("pragma max_page_count=%1").arg(pages.value(0).toInt()), {}));
            // 100000 characters take about 300 KB in UTF-8, which needs new pages that the cap
            // forbids.
            QVERIFY(!c->exec("update test set testcontent=? where id=1", {QString(100000, QChar(0x4E2D))}, &error));
        } else {
            // query_only makes this connection refuse every write, so the delete below fails.
            QVERIFY(c->exec(setup, {}));
            QVERIFY(!c->exec("delete from testciles", {}, &error));
        }
        QVERIFY2(error.contains(cause), qPrintable(error));
    }

    void checkDatabaseFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expect");
        // The empty damage name leaves the bank as it is, and the check must then return an empty
        // message.
        QTest::newRow("fine") << "" << "";
        QTest::newRow("missing") << "remove" << QStringLiteral("找不到");
        QTest::newRow("not sqlite") << "garbage" << QStringLiteral("不是题库数据库文件");
        QTest::newRow("table missing") << "drop syssetup" << QStringLiteral("缺少数据表“syssetup”");
        QTest::newRow("stored query missing") << "drop 查询1" << QStringLiteral("缺少查询“查询1”");
        QTest::newRow("empty file") << "empty" << QStringLiteral("空");
    }
    void checkDatabaseFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expect);
        damageBank(damage);
        const QString msg = CheckDatabaseFile(m_bank->path());
        if (expect.isEmpty())
            QVERIFY2(msg.isEmpty(), qPrintable(msg));
        else {
            QVERIFY2(msg.contains(expect), qPrintable(msg));
            // Each message names the bank's file, so the user knows which file to look at.
            QVERIFY(msg.contains("1004c.dat"));
        }
        if (damage == "remove")
            QVERIFY(!QFile::exists(m_bank->path()));
    }

    // A bank that another program keeps locked is reported as such, at once, not after a
    // long wait as a damaged file.
    void checkDatabaseFileLockedByAnotherProgram()
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-program");
        other.setDatabaseName(m_bank->path());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // An exclusive transaction, plus a delete that writes, keeps every other connection from
        // reading the bank.
        QVERIFY(lock.exec("begin exclusive"));
        QVERIFY(lock.exec("delete from testciles"));
        const OwnStopwatch t;
        const QString msg = CheckDatabaseFile(m_bank->path());
        // The time is read before the lock is released, so it covers only the check itself.
        const qint64 took = t.ownMs();
        // The rollback leaves the bank unchanged for the checks that follow.
        lock.exec("rollback");
        lock = QSqlQuery();
        other.close();
        // Qt warns and keeps the connection if any QSqlDatabase or QSqlQuery still uses it when
        // removeDatabase runs. So the query and the handle are emptied first.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other-program");
        QVERIFY2(msg.contains(QStringLiteral("另一个程序")), qPrintable(msg));
        QVERIFY2(!msg.contains(QStringLiteral("已损坏")), qPrintable(msg));
        // A report that waits a long time would be a busy wait. This limit keeps the check quick.
        QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    }

    // A step that meets a bank another program keeps locked waits once, up to the bank's
    // busy time-out, and then names the cause: opening the connection, which reads the
    // file, does not wait first and leave the step's statement to wait as long again.
    void lockedBankCostsOneWait_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("step");
        QTest::newRow("count, nobody may read") << "exclusive" << "count";
        QTest::newRow("answer, nobody may read") << "exclusive" << "answer";
        // An immediate transaction still lets others read, which is why rows under it only write,
        // as answer and paper do.
        QTest::newRow("answer while another writes") << "immediate" << "answer";
        QTest::newRow("paper, nobody may read") << "exclusive" << "paper";
        QTest::newRow("paper while another writes") << "immediate" << "paper";
    }
    void lockedBankCostsOneWait()
    {
        QFETCH(QString, lock);
        QFETCH(QString, step);
        // A 500 ms time-out gives a limit of 750 ms below. One wait fits under it, two waits (1000
        // ms) do not.
        constexpr int timeout = 500;
        SetBankBusyTimeoutMs(timeout);
        // The guard puts the time-out back to 0 even when a QVERIFY returns early, so later tests
        // are not slowed.
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        QCOMPARE(BankBusyTimeoutMs(), timeout);
        // The other transaction is taken after the time-out is set and is held for the rest of the
        // function.
        OtherProgramTransaction other(m_bank->path(), lock);
        QVERIFY(other.held());
        const OwnStopwatch t;
        bool done = false;
        QString why;
        if (step == "count") {
            // The count comes back as null because the reader cannot get past the exclusive lock.
            done = ExecSQL("select count(*) from testciles") != nullptr;
            why = LastExecSQLError();
        } else if (step == "answer") {
            ExecSQL("update testciles set select_key = 'A'");
            done = !LastExecSQLFailed();
            why = LastExecSQLError();
        } else {
            // Page 0 is asked for, and its result and reason are checked the same way as those of
            // the other steps.
            done = GenerateExamPaper(0, &why);
        }
        const qint64 took = t.ownMs(); // the machine's load left out: it is no wait of the step's
        QVERIFY(!done);
        // The reason must name another program holding the bank, not damage or a generic failure.
        QVERIFY2(why.contains(QStringLiteral("另一个程序")), qPrintable(why));
        // One wait takes the time-out, a second one as long again.
        QVERIFY2(took < timeout * 3 / 2, qPrintable(QString::number(took)));
    }

    // No character of the program folder's path cuts it: statements, the data cursor and
    // the start-up check all reach the file.
    void folderNameKeptWhole_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("semicolon") << "x;y";
        QTest::newRow("quotes") << "it's \"here\"";
        // A name shaped like key=value pairs must not add or replace a part of the connection
        // string.
        QTest::newRow("key and value") << "a;Data Source=b;c=d";
        // Characters that mean something in a URI must stay part of the file name.
        QTest::newRow("uri characters") << "q?x=1#frag %41";
        // Blanks at the ends must not be trimmed from the folder name.
        QTest::newRow("blanks at the ends") << " kestaro ";
    }
    void folderNameKeptWhole()
    {
        QFETCH(QString, folder);
        const QString dir = m_bank->dir.filePath(folder);
        QVERIFY(QDir().mkpath(dir));
        // The bank is moved into the odd folder under the name the program looks for.
        QVERIFY(QFile::rename(m_bank->path(), dir + "/1004c.dat"));
        SetAppFolder(dir);
        // The path read back from the connection string must give the folder exactly as it was
        // set.
        QCOMPARE(DatabasePathFromConnectionString(GetConnectionString()), dir + "/1004c.dat");
        auto rs = ExecSQL("select count(*) from test");
        QVERIFY2(rs, qPrintable(LastExecSQLError()));
        QCOMPARE(rs->value(0).toInt(), 7);
        DataCursor c;
        c.setConnectionString(GetConnectionString());
        c.setRecordSource("test");
        QVERIFY2(c.Refresh(), qPrintable(c.lastError()));
        QCOMPARE(c.RecordCount(), 7);
        // The start-up check gets its path from the connection string too, so it is a second round
        // trip through the same code.
        const QString msg = CheckDatabaseFile(DatabasePathFromConnectionString(GetConnectionString()));
        QVERIFY2(msg.isEmpty(), qPrintable(msg));
    }
};

// Builds a main() with a QCoreApplication only, since no widget is needed. The generated moc file
// is included after it, because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_core_database.moc"
