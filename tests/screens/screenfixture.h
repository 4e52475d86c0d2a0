// SPDX-License-Identifier: MIT
#pragma once

#include "bankbuilder.h"
#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/pictures.h"
#include "controls/base/twips.h"
#include "core/appfolder.h"
#include "core/connection.h"
#include "core/execsql.h"
#include "core/recordset.h"
#include "core/sharedstate.h"
#include "core/xortext.h"
#include "screens/frm_ks_parts.h"
#include "screens/workarea.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// A program folder for window tests: 1004c.dat made from a bank described in code, an image
// folder with a few picture files, DbConnectionString on that database, scripted message
// boxes, 15 twips a pixel and a work area of the test's choice. Everything it changed is
// put back when it goes.
class ScreenFixture {
public:
    // Picture files of the image folder (see standardBank for the questions using them).
    static constexpr const char *BitmapPicture = "1.1.1.1.jpg"; // bitmap data under a .jpg name
    static constexpr const char *PngPicture = "1.1.1.2.jpg";    // PNG data under a .jpg name
    static constexpr const char *BrokenPicture = "broken.jpg";  // not a picture at all

    explicit ScreenFixture(const QRect &workArea = QRect(0, 0, 1920, 1040)) : m_workArea(workArea) {}

    ~ScreenFixture()
    {
        SetWorkAreaOverride({});
        Twips::setPerPixel(0, 0);
        SetModalRunner({});
        MessageBox::clearShown();
        ResetSharedState();
    }

    // Writes the bank and the pictures and points the program at them.
    bool setUp() { return setUp(standardBank()); }
    bool setUp(const BankSource &bank)
    {
        InitAssets();
        MessageBox::setScripted(true);
        MessageBox::clearShown();
        ResetSharedState();
        Twips::setPerPixel(15, 15);
        SetWorkAreaOverride(m_workArea);
        if (!m_dir.isValid())
            return false;
        QString error;
        if (!WriteBankDatabase(bank, databasePath(), &error)) {
            qWarning() << error;
            return false;
        }
        if (!QDir(m_dir.path()).mkpath(QStringLiteral("image")))
            return false;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        if (!picture.save(imagePath(BitmapPicture), "BMP") || !picture.save(imagePath(PngPicture), "PNG"))
            return false;
        QFile broken(imagePath(BrokenPicture));
        if (!broken.open(QIODevice::WriteOnly) || broken.write("not a picture") < 0)
            return false;
        broken.close();
        SetAppFolder(m_dir.path());
        DbConnectionString = GetConnectionString();
        return true;
    }

    QString folder() const { return m_dir.path(); }
    QString databasePath() const { return m_dir.path() + QStringLiteral("/1004c.dat"); }
    QString imagePath(const QString &name) const { return m_dir.path() + QStringLiteral("/image/") + name; }

    // Runs statements on the database directly, outside the program's own paths, in one
    // transaction; each statement takes the values of its row of `values` when given.
    bool exec(const QStringList &statements, const QVector<QVariantList> &values = {})
    {
        QString error;
        auto c = Connection::open(GetConnectionString(), &error);
        if (!c || !c->exec(QStringLiteral("begin"), {}, &error)) {
            qWarning() << error;
            return false;
        }
        for (int i = 0; i < statements.size(); ++i) {
            if (!c->exec(statements[i], values.value(i), &error)) {
                qWarning() << statements[i] << error;
                c->exec(QStringLiteral("rollback"), {});
                return false;
            }
        }
        return c->exec(QStringLiteral("commit"), {}, &error);
    }

    // The first column of every row of a select statement.
    QVariantList column(const QString &select, const QVariantList &values = {})
    {
        QVariantList out;
        auto rs = ExecSQL(select, values);
        for (bool on = rs && rs->onRow(); on; on = rs->MoveNext() && rs->onRow())
            out << rs->value(0);
        return out;
    }

    // Puts a paper of these questions (by test.id, in this order, unanswered) in place of
    // the generator's random draw, so a test knows what stands at each position.
    bool setPaper(const QVector<int> &questionIds)
    {
        QStringList statements{QStringLiteral("delete from testciles")};
        QVector<QVariantList> values{{}};
        for (int i = 0; i < questionIds.size(); ++i) {
            statements << QStringLiteral("insert into testciles (id, testid, select_key) values (?, ?, '')");
            values << QVariantList{i + 1, QString::number(questionIds[i])};
        }
        return exec(statements, values);
    }

    // A paper of the first `count` questions of the bank, in order, unanswered.
    bool setPaperOfFirst(int count)
    {
        QVector<int> ids;
        for (int i = 1; i <= count; ++i)
            ids << i;
        return setPaper(ids);
    }

    // A paper as the review window expects it after a hand-in: question 1 answered right,
    // question 2 wrong, question 3 not at all.
    bool setReviewPaper()
    {
        return setPaper({1, 2, 3}) &&
               setAnswers({standardAnswer(1), ExamWindow::AnswerCode(wrongButton(2)), QString()});
    }

    // Stores answers by position directly (an empty text: unanswered).
    bool setAnswers(const QStringList &answers)
    {
        QStringList statements;
        QVector<QVariantList> values;
        for (int i = 0; i < answers.size(); ++i) {
            statements << QStringLiteral("update testciles set select_key = ? where id = ?");
            values << QVariantList{answers[i], i + 1};
        }
        return exec(statements, values);
    }

    // The answers stored in the paper, by position.
    QStringList storedAnswers()
    {
        QStringList out;
        for (const QVariant &v : column(QStringLiteral("select select_key from testciles order by id")))
            out << v.toString();
        return out;
    }

    // A digest of the database file's bytes: equal digests before and after a window's work
    // show that it wrote nothing.
    QByteArray databaseDigest() const { return fileDigest(databasePath()); }
    // Empty where no file can be read at that name.
    static QByteArray fileDigest(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // One chapter of `count` questions, ids 1..count. Odd ids are multiple choice with the
    // standard answer cycling A, B, C, D and option D "选项D" + id (stored scrambled by the
    // builder); even ids are true/false, 对 when the id is a multiple of 4, else 错. Every
    // vehicle class draws the counts given. Question 1 shows the bitmap picture, 3 the PNG,
    // 5 a picture file that does not exist, 7 a name outside the image folder, 9 a file
    // that is no picture; question 11 has an empty option B. The hotkeys are the supplied
    // defaults: A B C D, left, right, S, F12, W, R.
    static BankSource standardBank(int count = 100, const std::array<int, 6> &perClass = {100, 50, 0, 50, 50, 50})
    {
        BankSource b;
        BankChapter ch;
        ch.numberid = QStringLiteral("01");
        ch.testname = QStringLiteral("道路交通安全法律、法规和规章");
        ch.counts = perClass;
        b.chapters << ch;
        for (int id = 1; id <= count; ++id) {
            BankQuestion q;
            q.id = id;
            q.numberid = ch.numberid;
            q.testname = QStringLiteral("1.1.%1.1").arg(id);
            q.testcontent = QStringLiteral("第%1道题的题干").arg(id);
            if (id % 2) {
                q.testtype = QStringLiteral("选择题");
                q.selecta = QStringLiteral("选项A%1").arg(id);
                q.selectb = id == 11 ? QString() : QStringLiteral("选项B%1").arg(id);
                q.selectc = QStringLiteral("选项C%1").arg(id);
                q.selectd = QStringLiteral("选项D%1").arg(id);
                q.sdtjdg = QString(QChar('A' + (id / 2) % 4));
            } else {
                q.testtype = QStringLiteral("判断题");
                q.sdtjdg = id % 4 == 0 ? QStringLiteral("对") : QStringLiteral("错");
            }
            switch (id) {
            case 1: q.picture = QString::fromLatin1(BitmapPicture); break;
            case 3: q.picture = QString::fromLatin1(PngPicture); break;
            case 5: q.picture = QStringLiteral("missing.jpg"); break;
            case 7: q.picture = QStringLiteral("../1004c.dat"); break;
            case 9: q.picture = QString::fromLatin1(BrokenPicture); break;
            default: break;
            }
            b.questions << q;
        }
        b.settings.lngtime = 45;
        b.settings.keys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82};
        b.settings.school = QStringLiteral("平安驾驶培训学校");
        b.settings.address = QStringLiteral("地址：幸福路88号");
        return b;
    }

    // The standard answer of a question of standardBank, and the answer button (0..5) that
    // gives it or a wrong one.
    static QString standardAnswer(int id)
    {
        if (id % 2)
            return QString(QChar('A' + (id / 2) % 4));
        return id % 4 == 0 ? QStringLiteral("对") : QStringLiteral("错");
    }
    static int rightButton(int id)
    {
        if (id % 2)
            return (id / 2) % 4;
        return id % 4 == 0 ? 4 : 5;
    }
    static int wrongButton(int id)
    {
        if (id % 2)
            return ((id / 2) % 4 + 1) % 4;
        return id % 4 == 0 ? 5 : 4;
    }

private:
    QRect m_workArea;
    QTemporaryDir m_dir;
};
