// SPDX-License-Identifier: MIT
#include "bankcommon.h"

#include "controls/base/pictures.h"
#include "core/appfolder.h"
#include "core/connection.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Bank {
// Uses the window's current widget size, frame not counted; with 1920x1080 at (0,0) and a 400x300
// window it moves to (760,390). Without a primary screen the window stays where it is.
void centreOnScreen(QWidget *window) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        window->move(s.x() + (s.width() - window->width()) / 2, s.y() + (s.height() - window->height()) / 2);
    }
}

// Only U+0020 counts as a blank, so tabs and line ends at either end are kept; an all-blank text
// gives an empty string.
QString trimBlanks(const QString &text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// Every column of every row with that id is streamed in a fixed stream version, so the same rows
// always give the same bytes; the mark is "question <id> <SHA-256 hex>". An id with no rows still
// gets a mark, from the hash of no data.
QByteArray QuestionRowMark(Connection &db, int id) {
    QSqlQuery q(db.db());
    if (!q.prepare(QStringLiteral("select * from test where id = ?")))
        return {};
    q.addBindValue(id);
    if (!q.exec())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray rows;
    {
        QDataStream out(&rows, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i);
        // A query that fails partway through returns an empty mark, so a partial read is never
        // taken as the row.
        if (q.lastError().isValid())
            return {};
    }
    hash.addData(rows);
    return "question " + QByteArray::number(id) + ' ' + hash.result().toHex();
}

// The callback says whether the stopped save was committed. False for a mark of no question's
// save, nothing when the bank cannot be opened or read, and otherwise whether the row's mark now
// matches.
void RecoverPictureSave() {
    ::SettleStoppedPictureSave([](const QByteArray &mark) -> std::optional<bool> {
        const QList<QByteArray> parts = mark.split(' ');
        bool ok = false;
        const int id = parts.value(1).toInt(&ok);
        if (parts.size() != 3 || parts[0] != "question" || !ok)
            return false; // no question's save: the replaced picture comes back
        auto db = Connection::open(GetConnectionString());
        const QByteArray now = db ? QuestionRowMark(*db, id) : QByteArray();
        if (now.isEmpty())
            return std::nullopt;
        return now == mark;
    });
}
} // namespace Bank
