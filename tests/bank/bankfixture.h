// SPDX-License-Identifier: MIT
#pragma once

#include "bank/adminpassword.h"
#include "bankbuilder.h"
#include "controls/base/filedialog.h"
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

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// A program folder for the question-bank windows: 1004c.dat made from a bank described in
// code, an image folder with one bitmap picture, DbConnectionString on that database,
// scripted message boxes and file dialogs, a settings folder of its own for the
// administrator password, 15 twips a pixel, and a modal runner that records every window
// shown modally, lets the test act on it (onModal) and then deletes it. Everything it
// changed is put back when it goes.
class BankFixture {
public:
    static constexpr const char *Picture = "1.1.1.1.jpg"; // bitmap data, used by question 1

    ~BankFixture() {
        SetPictureSaveStop({});
        SetUnnamedPictureFilesUnsupported(false);
        SetModalRunner({});
        Twips::setPerPixel(0, 0);
        MessageBox::clearShown();
        FileDialog::clearShown();
        FileDialog::setScripted(false);
        ResetSharedState();
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    bool setUp() { return setUp(standardBank()); }
    bool setUp(const BankSource &bank) {
        InitAssets();
        if (!m_dir.isValid())
            return false;
        // The administrator password lives in the user's settings: keep it in the test's folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/settings")));
        ResetAdminPassword();
        MessageBox::setScripted(true);
        MessageBox::clearShown();
        FileDialog::setScripted(true);
        FileDialog::clearShown();
        ResetSharedState();
        Twips::setPerPixel(15, 15);
        QString error;
        if (!WriteBankDatabase(bank, databasePath(), &error)) {
            qWarning() << error;
            return false;
        }
        if (!QDir(m_dir.path()).mkpath(QStringLiteral("image")))
            return false;
        if (!samplePicture(QColor(30, 120, 200)).save(imagePath(QString::fromLatin1(Picture)), "BMP"))
            return false;
        SetAppFolder(m_dir.path());
        DbConnectionString = GetConnectionString();
        SetModalRunner([this](QWidget *w) {
            modalWindows << QString::fromLatin1(w->metaObject()->className());
            QPointer<QWidget> window(w);
            if (onModal)
                onModal(w);
            delete window.data();
        });
        return true;
    }

    // Chapters "01" (questions 1..3, numbered 1.1.1.1, 1.1.1.2, 1.1.1.9, in testid order),
    // "02" (questions 4..6, 2.1.1.1..3) and "03" (no questions). Questions 1 and 4 are
    // multiple choice with option D "选项D" + id; the others true/false. Every class
    // draws every question of chapters 01 and 02.
    static BankSource standardBank() {
        BankSource b;
        const QStringList names{QStringLiteral("道路交通安全法律、法规和规章"),
                                QStringLiteral("道路交通信号"), QStringLiteral("安全行车、文明驾驶基础知识")};
        for (int c = 0; c < 3; ++c) {
            BankChapter ch;
            ch.numberid = QStringLiteral("0%1").arg(c + 1);
            ch.testname = names[c];
            ch.counts = {100, 100, 100, 100, 100, 100};
            b.chapters << ch;
        }
        const QStringList numbers{QStringLiteral("1.1.1.1"), QStringLiteral("1.1.1.2"),
                                  QStringLiteral("1.1.1.9"), QStringLiteral("2.1.1.1"),
                                  QStringLiteral("2.1.1.2"), QStringLiteral("2.1.1.3")};
        for (int id = 1; id <= 6; ++id) {
            BankQuestion q;
            q.id = id;
            q.numberid = id <= 3 ? QStringLiteral("01") : QStringLiteral("02");
            q.testname = numbers[id - 1];
            q.testcontent = QStringLiteral("第%1道题的题干").arg(id);
            if (id == 1 || id == 4) {
                q.testtype = QStringLiteral("选择题");
                q.selecta = QStringLiteral("选项A%1").arg(id);
                q.selectb = QStringLiteral("选项B%1").arg(id);
                q.selectc = QStringLiteral("选项C%1").arg(id);
                q.selectd = QStringLiteral("选项D%1").arg(id);
                q.sdtjdg = QStringLiteral("B");
            } else {
                q.testtype = QStringLiteral("判断题");
                q.sdtjdg = id % 2 ? QStringLiteral("对") : QStringLiteral("错");
            }
            if (id == 1)
                q.picture = QString::fromLatin1(Picture);
            b.questions << q;
        }
        b.settings.keys = {65, 66, 67, 68, 37, 39, 83, 123, 87, 82};
        return b;
    }

    static QImage samplePicture(const QColor &colour, int w = 40, int h = 30) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }

    static QByteArray fileBytes(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString folder() const { return m_dir.path(); }
    QString databasePath() const { return m_dir.path() + QStringLiteral("/1004c.dat"); }
    QString imagePath(const QString &name) const { return m_dir.path() + QStringLiteral("/image/") + name; }
    // Every name in the image folder, hidden ones included.
    QStringList imageEntries() const {
        return QDir(imagePath(QString()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // A file outside the image folder, for pictures the user picks from elsewhere.
    QString outsidePath(const QString &name) const { return m_dir.path() + QStringLiteral("/") + name; }

    // Runs statements on the database directly, outside the program's own paths.
    bool exec(const QStringList &statements) {
        QString error;
        auto c = Connection::open(GetConnectionString(), &error);
        for (const QString &s : statements) {
            if (!c || !c->exec(s, {}, &error)) {
                qWarning() << s << error;
                return false;
            }
        }
        return true;
    }

    // The first column of every row of a select statement.
    QVariantList column(const QString &select, const QVariantList &values = {}) {
        QVariantList out;
        auto rs = ExecSQL(select, values);
        for (bool on = rs && rs->onRow(); on; on = rs->MoveNext() && rs->onRow())
            out << rs->value(0);
        return out;
    }

    // A question's row of table test as text, in the table's column order (empty when the
    // question is not there).
    QStringList questionRow(int id) {
        QStringList out;
        auto rs = ExecSQL(QStringLiteral("select * from test where id = ?"), {id});
        if (!rs || !rs->onRow())
            return out;
        for (int i = 0; i < rs->fieldCount(); ++i)
            out << rs->value(i).toString();
        return out;
    }
    QStringList columnNames() {
        QStringList out;
        if (auto rs = ExecSQL(QStringLiteral("select * from test")))
            for (int i = 0; i < rs->fieldCount(); ++i)
                out << rs->fieldName(i);
        return out;
    }
    int questionCount() { return column(QStringLiteral("select count(*) from test")).value(0).toInt(); }

    QStringList messages() const {
        QStringList out;
        for (const MessageBox::Shown &m : MessageBox::shown())
            out << m.text;
        return out;
    }

    QStringList modalWindows;               // class names, in the order they were shown
    std::function<void(QWidget *)> onModal; // acts on a modal window before it goes

private:
    QTemporaryDir m_dir;
    // The user's settings folder as it was before the fixture moved it.
    const bool m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray m_configHome = qgetenv("XDG_CONFIG_HOME");
};
