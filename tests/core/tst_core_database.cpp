// SPDX-License-Identifier: MIT
// Statements through ExecSQL, record sets and the data cursor over a small bank.
#include "corefixture.h"

#include "core/connection.h"
#include "core/datacursor.h"
#include "core/execsql.h"
#include "core/xortext.h"

#include <QFile>
#include <QSignalSpy>

class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<TempBank> m_bank;

private slots:
    void init()
    {
        m_bank = std::make_unique<TempBank>();
        QVERIFY(m_bank->write(makeBank({4, 3}, {{2, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}})));
    }

    void firstWord_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("command");
        QTest::newRow("two blanks") << "delete  from testciles" << "delete" << true;
        QTest::newRow("upper-cased") << "INSERT into x values(1)" << "INSERT" << true;
        QTest::newRow("mixed case") << "UpDate test set x=1" << "UpDate" << true;
        QTest::newRow("select") << "Select * from test" << "Select" << false;
        QTest::newRow("no blank") << "delete" << "delete" << true;
        QTest::newRow("line break is no blank") << "select\n*" << "select\n*" << false;
        QTest::newRow("pragma") << "pragma user_version" << "pragma" << false;
    }
    void firstWord()
    {
        QFETCH(QString, statement);
        QFETCH(QString, word);
        QFETCH(bool, command);
        QCOMPARE(StatementFirstWord(statement), word);
        QCOMPARE(IsCommandStatement(statement), command);
    }

    void selectYieldsRecordSetInAnyCase()
    {
        for (const QString s : {"select * from test", "SELECT * FROM TEST", "Select id from test where id=-1"}) {
            auto rs = ExecSQL(s);
            QVERIFY2(rs, qPrintable(s));
            QVERIFY(!LastExecSQLFailed());
        }
        auto none = ExecSQL("select * from test where id=-1");
        QVERIFY(none->isEOF() && none->isBOF());
        QCOMPARE(none->RecordCount(), 0);
    }

    void commandYieldsNothingAndActs()
    {
        QVERIFY(!ExecSQL("insert into testciles(id,testid,select_key) values( 1,'2','')"));
        QVERIFY(!LastExecSQLFailed());
        QVERIFY(!ExecSQL("delete  from testciles"));
        QCOMPARE(ExecSQL("select count(*) from testciles")->value(0).toInt(), 0);
    }

    void failuresYieldNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("missing table") << "select * from nothere" << QVariantList{};
        QTest::newRow("empty statement") << "" << QVariantList{};
        QTest::newRow("text where a number belongs")
            << "update syssetup set lngtime=? where id=1" << QVariantList{QStringLiteral("abc")};
        QTest::newRow("syntax") << "select from" << QVariantList{};
    }
    void failuresYieldNothing()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, values);
        QVERIFY(!ExecSQL(statement, values));
        QVERIFY(LastExecSQLFailed());
        QVERIFY(!LastExecSQLError().isEmpty());
        // Nothing changed.
        QCOMPARE(ExecSQL("select lngtime from syssetup")->value(0).toInt(), 45);
    }

    void missingFileIsNeverCreated()
    {
        QVERIFY(QFile::remove(m_bank->path()));
        QVERIFY(!ExecSQL("select * from test"));
        QVERIFY(!ExecSQL("delete  from testciles"));
        QVERIFY(!QFile::exists(m_bank->path()));
    }

    void fieldsByPositionAndAnyCase()
    {
        auto rs = ExecSQL("select * from syssetup");
        QVERIFY(rs);
        QCOMPARE(rs->value("Lngtime").toInt(), 45);
        QCOMPARE(rs->value("LNGTIME"), rs->value("lngtime"));
        // key1..key10 at positions 2..11
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(rs->value(n + 1), rs->value(QStringLiteral("key%1").arg(n)));
        QCOMPARE(rs->value(2).toInt(), 65);
        QCOMPARE(rs->value(QStringLiteral("驾校名称")).toString(), QStringLiteral("测试驾校"));
        auto q = ExecSQL("select * from test where id=2");
        QCOMPARE(q->value("selectD"), q->value("selectd"));
        QVERIFY(!q->value("nosuchcolumn").isValid());
    }

    void parametersKeepAwkwardText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << QStringLiteral("it's \"quoted\"'); drop table test; --");
        QTest::newRow("line breaks") << QStringLiteral("line1\r\nline2\n");
        QTest::newRow("control and NUL") << QString::fromUtf16(u"a\u0000b\u0001c", 5);
        QTest::newRow("scrambled chinese") << XorText(ScrambleKey, QStringLiteral("“停车让行”，然后通过。"));
    }
    void parametersKeepAwkwardText()
    {
        QFETCH(QString, text);
        QVERIFY(!ExecSQL("update test set selectd=? where id=?", {text, 2}));
        QVERIFY(!LastExecSQLFailed());
        QCOMPARE(ExecSQL("select selectd from test where id=2")->value(0).toString(), text);
        QCOMPARE(ExecSQL("select count(*) from test")->value(0).toInt(), 7);
    }

    void recordSetMoves()
    {
        auto rs = ExecSQL("select id from test order by id");
        QCOMPARE(rs->RecordCount(), 7);
        QCOMPARE(rs->AbsolutePosition(), 1);
        QVERIFY(rs->MovePrevious()); // onto BOF
        QVERIFY(rs->isBOF());
        QVERIFY(!rs->MovePrevious()); // already before the first row
        QVERIFY(rs->MoveNext());
        QCOMPARE(rs->value(0).toInt(), 1);
        rs->MoveLast();
        QCOMPARE(rs->AbsolutePosition(), 7);
        QVERIFY(rs->MoveNext());
        QVERIFY(rs->isEOF());
        QCOMPARE(rs->AbsolutePosition(), 0);
        QVERIFY(!rs->MoveNext());
        QVERIFY(rs->Find("id", 3));
        QCOMPARE(rs->AbsolutePosition(), 3);
        QVERIFY(!rs->Find("id", 99));
        QVERIFY(rs->isEOF());
    }

    void recordSetUpdateWritesBack()
    {
        auto rs = ExecSQL("select * from syssetup");
        QVERIFY(rs->setValue("lngtime", 50));
        QVERIFY(rs->Update());
        QCOMPARE(ExecSQL("select lngtime from syssetup")->value(0).toInt(), 50);
    }

    void cursorAnnouncesEveryMove()
    {
        ExecSQL("insert into testciles(id,testid,select_key) values( 1,'3','')");
        ExecSQL("insert into testciles(id,testid,select_key) values( 2,'1','')");
        DataCursor c;
        QSignalSpy spy(&c, &DataCursor::moveComplete);
        c.setConnectionString(GetConnectionString());
        c.setRecordSource(QStringLiteral("查询1"));
        QVERIFY(c.Refresh());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c.RecordCount(), 2);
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
        c.MoveNext();
        QVERIFY(c.setValue("select_key", QStringLiteral("对")));
        QVERIFY2(c.Update(), qPrintable(c.lastError()));
        auto rs = ExecSQL("select id, select_key from testciles order by id");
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
        QVERIFY(!c.Refresh());
        QVERIFY(!c.lastError().isEmpty());
        QVERIFY(c.isBOF() && c.isEOF());
        c.MoveNext();
        c.MoveFirst();
    }

    void cursorWithParameters()
    {
        DataCursor c;
        c.setConnectionString(GetConnectionString());
        c.setRecordSource(QStringLiteral("select * from test where substr(testid,1,2)=? order by testid"),
                          {QStringLiteral("02")});
        QVERIFY(c.Refresh());
        QCOMPARE(c.RecordCount(), 3);
    }

    void checkDatabaseFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expect");
        QTest::newRow("fine") << "" << "";
        QTest::newRow("missing") << "remove" << QStringLiteral("找不到");
        QTest::newRow("not sqlite") << "garbage" << QStringLiteral("1004c.dat");
        QTest::newRow("table missing") << "drop" << QStringLiteral("syssetup");
    }
    void checkDatabaseFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expect);
        if (damage == "remove") {
            QFile::remove(m_bank->path());
        } else if (damage == "garbage") {
            QFile f(m_bank->path());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        } else if (damage == "drop") {
            ExecSQL("drop table syssetup");
        }
        const QString msg = CheckDatabaseFile(m_bank->path());
        if (expect.isEmpty())
            QVERIFY2(msg.isEmpty(), qPrintable(msg));
        else {
            QVERIFY2(msg.contains(expect), qPrintable(msg));
            QVERIFY(msg.contains("1004c.dat"));
        }
        if (damage == "remove")
            QVERIFY(!QFile::exists(m_bank->path()));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_core_database.moc"
