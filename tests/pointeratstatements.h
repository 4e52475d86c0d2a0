// SPDX-License-Identifier: MIT
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QList>

#include <sqlite3.h>

// While one lives, every connection this process opens and every statement it starts
// record the pointer shown at that moment (the program's own connections use the same
// SQLite library as the test). A wait on a lock may come in either.
class PointerAtStatements {
public:
    PointerAtStatements()
    {
        shapes().clear();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    ~PointerAtStatements() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    PointerAtStatements(const PointerAtStatements &) = delete;
    PointerAtStatements &operator=(const PointerAtStatements &) = delete;

    static QList<int> &shapes()
    {
        static QList<int> list;
        return list;
    }

private:
    static void record()
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        shapes() << (c ? int(c->shape()) : int(Qt::ArrowCursor));
    }
    static int started(unsigned, void *, void *, void *)
    {
        record();
        return 0;
    }
    static int watch(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        record();
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &started, nullptr);
        return SQLITE_OK;
    }
};
