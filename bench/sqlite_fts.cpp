/*
 * Wraps one SQLite database holding an FTS5 table for the search comparison. The constructor opens
 * the file, sets WAL with syncing off, and creates the table if it is missing, so rebuild must run
 * before search finds anything. search builds an OR of quoted prefix terms through matchExpression
 * and counts the ranked rows. Every SQLite failure becomes a std::runtime_error carrying the SQL
 * or SQLite's own message.
 */
#include "bench/sqlite_fts.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace penwick::bench {

SqliteFts::SqliteFts(const QString& path)
{
    if (sqlite3_open(QFile::encodeName(path).constData(), &db_) != SQLITE_OK)
        fail("open");
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=OFF");
    exec("CREATE VIRTUAL TABLE IF NOT EXISTS entries USING fts5(title, body, tags)");
}

SqliteFts::~SqliteFts()
{
    sqlite3_close(db_);
}

void SqliteFts::rebuild(const std::vector<JournalEntry>& entries)
{
    // The delete and all inserts share one transaction, so the table is never seen half rebuilt
    // and the inserts are not committed one by one.
    exec("BEGIN");
    exec("DELETE FROM entries");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO entries(title, body, tags) VALUES(?1, ?2, ?3)", -1, &insert, nullptr)
        != SQLITE_OK)
        fail("prepare INSERT");
    for (const JournalEntry& entry : entries) {
        const QByteArray title = entry.title().toUtf8();
        // Entries without plain text index an empty body.
        const QByteArray body = entry.plainText().value_or(QString()).toUtf8();
        const QByteArray tags = entry.tags().join(QLatin1Char(' ')).toUtf8();
        // SQLITE_STATIC means SQLite does not copy the bytes, so the three arrays must stay alive
        // until the step below, which they do within this iteration.
        sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, tags.constData(), int(tags.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            sqlite3_finalize(insert);
            fail("insert");
        }
        // Reset lets the same prepared statement run again for the next entry, whose bindings then
        // replace these.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec("COMMIT");
}

QString SqliteFts::matchExpression(const QStringList& tokens)
{
    QStringList terms;
    for (const QString& token : tokens)
        terms.append(QLatin1Char('"') + token + QStringLiteral("\"*"));
    return terms.join(QStringLiteral(" OR "));
}

int SqliteFts::search(const QStringList& tokens)
{
    sqlite3_stmt* query = nullptr;
    // bm25 is lower for better matches, so ascending order puts the best first; the snippet comes
    // from the body column, with no highlight marks, an ellipsis, and at most 24 tokens.
    if (sqlite3_prepare_v2(db_,
                           "SELECT title, snippet(entries, 1, '', '', '...', 24), bm25(entries) FROM entries "
                           "WHERE entries MATCH ?1 ORDER BY bm25(entries) LIMIT 100",
                           -1, &query, nullptr)
        != SQLITE_OK)
        fail("prepare MATCH");
    const QByteArray match = matchExpression(tokens).toUtf8();
    sqlite3_bind_text(query, 1, match.constData(), int(match.size()), SQLITE_STATIC);
    int rows = 0;
    int step = SQLITE_ROW;
    // step keeps the last result, so a loop that ends on anything but SQLITE_DONE is reported as a
    // failure below.
    while ((step = sqlite3_step(query)) == SQLITE_ROW) {
        // Read the columns as a caller would, so that SQLite builds the snippet.
        (void)sqlite3_column_text(query, 0);
        (void)sqlite3_column_text(query, 1);
        ++rows;
    }
    sqlite3_finalize(query);
    if (step != SQLITE_DONE)
        fail("run MATCH");
    return rows;
}

void SqliteFts::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied into the string before sqlite3_free releases SQLite's buffer.
        const std::string message = std::string(sql) + ": " + (error ? error : "unknown error");
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void SqliteFts::fail(const char* what)
{
    throw std::runtime_error(std::string("SQLite could not ") + what + ": " + sqlite3_errmsg(db_));
}

} // namespace penwick::bench
