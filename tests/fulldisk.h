// SPDX-License-Identifier: MIT
#pragma once

#include <sqlite3.h>

// While one lives, every database connection that the process opens may not grow its
// file by a single page: a write that needs a new page fails as on a full disk. It reaches
// the connections that the program opens itself, as the SQL driver uses the same SQLite
// library as the test; opened() tells that it did.
class FullDisk {
public:
    FullDisk()
    {
        count() = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit));
    }
    ~FullDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit)); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // How many connections were opened under it.
    static int opened() { return count(); }

private:
    static int &count()
    {
        static int n = 0;
        return n;
    }
    static int limit(sqlite3 *db, const char **, const sqlite3_api_routines *)
    {
        ++count();
        // SQLite raises a limit below the file's present size to that size.
        sqlite3_exec(db, "pragma max_page_count=1", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};

// A page size so small that a whole paper cannot fit on the one page its table holds when
// empty: writing it needs new pages.
inline const char *const SmallPagesStatements[] = {"pragma page_size=512", "vacuum"};
