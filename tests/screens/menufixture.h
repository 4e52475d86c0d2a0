// SPDX-License-Identifier: MIT
#pragma once

#include "../core/corefixture.h"

#include "controls/base/messagebox.h"
#include "controls/base/modal.h"
#include "controls/base/twips.h"
#include "core/connection.h"
#include "core/recordset.h"
#include "core/sharedstate.h"
#include "screens/frmlogo.h"

#include <QFile>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// A program folder with a small bank for the main menu: two chapters of eight questions,
// from which an exam of class k draws 1 and k + 1 questions, so the size of a paper tells
// which class the generator was given. The stored exam time is 60 minutes, so a launch
// that still counts from the class minutes shows it. Message boxes are scripted and a
// window shown modally is recorded and closed at once instead of blocking.
class MenuFixture {
public:
    static int paperSizeOf(int vehicleClass) { return vehicleClass + 2; }

    bool setUp() {
        MessageBox::setScripted(true);
        MessageBox::clearShown();
        ResetSharedState();
        Twips::setPerPixel(15, 15);
        std::array<int, 6> first{}, second{};
        for (int k = 0; k < 6; ++k) {
            first[std::size_t(k)] = 1;
            second[std::size_t(k)] = k + 1;
        }
        BankSource source = makeBank({8, 8}, {first, second});
        source.settings.lngtime = 60;
        source.settings.autoTurn = true;
        if (!m_bank.write(source))
            return false;
        DbConnectionString = GetConnectionString();
        SetModalRunner([this](QWidget *w) {
            modalWindows << QString::fromLatin1(w->metaObject()->className());
            if (onModal)
                onModal(w);
            delete w;
        });
        return true;
    }

    ~MenuFixture() {
        SetModalRunner({});
        Twips::setPerPixel(0, 0);
    }

    QString databasePath() const { return m_bank.path(); }

    // Runs statements on the fixture's database directly, outside the program's own paths.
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

    int paperRows() {
        QString error;
        auto c = Connection::open(GetConnectionString(), &error);
        auto rs =
            c ? Recordset::open(c, QStringLiteral("select count(*) from testciles"), {}, &error) : nullptr;
        return rs ? rs->value(0).toInt() : -1;
    }

    // Marks the database read-only for SQLite itself: a write version above 2 in the file
    // header. File modes alone would not stop a test run as root.
    bool makeDatabaseReadOnly() {
        QFile f(databasePath());
        if (!f.open(QIODevice::ReadWrite) || !f.seek(18) || f.write("\x03", 1) != 1)
            return false;
        f.close();
        return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    // A shown, exposed main menu on the fixture's database.
    std::unique_ptr<Frmlogo> openMenu() {
        auto menu = std::make_unique<Frmlogo>();
        menu->show();
        if (!QTest::qWaitForWindowExposed(menu.get()))
            return nullptr;
        return menu;
    }

    QStringList modalWindows;               // class names, in the order they were shown
    std::function<void(QWidget *)> onModal; // looks at a modal window before it goes

private:
    TempBank m_bank;
};
