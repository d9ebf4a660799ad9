#pragma once
// The SQLite side of the write comparison: one key-value table in WAL mode without syncing,
// one prepared INSERT OR REPLACE per put, each in its own (automatic) transaction.

#include <QByteArray>
#include <QString>

#include <cstddef>

struct sqlite3;
struct sqlite3_stmt;

namespace penwick::bench {

class SqliteKv {
public:
    explicit SqliteKv(const QString& path);
    ~SqliteKv();
    SqliteKv(const SqliteKv&) = delete;
    SqliteKv& operator=(const SqliteKv&) = delete;

    void put(const QByteArray& keyUtf8, const char* value, std::size_t size);
    long long count();

    // The database file and the files SQLite keeps beside it.
    static void removeFiles(const QString& path);

private:
    void exec(const char* sql);
    [[noreturn]] void fail(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace penwick::bench
