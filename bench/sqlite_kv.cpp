/*
 * Wraps one SQLite key-value table for the write comparison. The constructor opens the file,
 * insists on WAL, turns syncing off, creates the table and prepares the single insert that every
 * put reuses, and count reads the row total back. Errors throw std::runtime_error, and removeFiles
 * clears the database and its side files between runs.
 */
#include "bench/sqlite_kv.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace penwick::bench {

SqliteKv::SqliteKv(const QString& path)
{
    if (sqlite3_open(QFile::encodeName(path).constData(), &db_) != SQLITE_OK)
        fail("open");
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
        fail("prepare PRAGMA journal_mode");
    const bool wal = sqlite3_step(mode) == SQLITE_ROW
        && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
    sqlite3_finalize(mode);
    if (!wal)
        throw std::runtime_error("SQLite refused journal_mode=WAL");
    exec("PRAGMA synchronous=OFF");
    exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB)");
    // With key as the primary key, a put of an existing key replaces its value; with no explicit
    // BEGIN, each step commits on its own.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &insert_, nullptr)
        != SQLITE_OK)
        fail("prepare INSERT");
}

SqliteKv::~SqliteKv()
{
    // The statement is finalized first, because sqlite3_close leaves the connection open while a
    // prepared statement remains.
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

void SqliteKv::put(const QByteArray& keyUtf8, const char* value, std::size_t size)
{
    sqlite3_bind_text(insert_, 1, keyUtf8.constData(), int(keyUtf8.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert_, 2, value, int(size), SQLITE_STATIC);
    if (sqlite3_step(insert_) != SQLITE_DONE)
        fail("insert");
    sqlite3_reset(insert_);
}

long long SqliteKv::count()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &stmt, nullptr) != SQLITE_OK)
        fail("prepare count");
    // -1 is returned if the query yields no row.
    long long n = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

void SqliteKv::removeFiles(const QString& path)
{
    // The empty suffix is the database file itself; files that do not exist are passed over, as
    // QFile::remove just returns false for them.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void SqliteKv::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = std::string(sql) + ": " + (error ? error : "unknown error");
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void SqliteKv::fail(const char* what)
{
    throw std::runtime_error(std::string("SQLite could not ") + what + ": " + sqlite3_errmsg(db_));
}

} // namespace penwick::bench
