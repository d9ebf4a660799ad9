#pragma once
// The SQLite side of the search comparison: one FTS5 table of the entries' indexed text
// (title, text, tags) in WAL mode without syncing, rebuilt in one transaction and queried with
// MATCH ordered by bm25 with a snippet of every hit, cut to 100 like our results.

#include "models/entry.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace penwick::bench {

class SqliteFts {
public:
    explicit SqliteFts(const QString& path);
    ~SqliteFts();
    SqliteFts(const SqliteFts&) = delete;
    SqliteFts& operator=(const SqliteFts&) = delete;

    // Empties the table and indexes every entry again, in one transaction.
    void rebuild(const std::vector<JournalEntry>& entries);
    // The hits of the query as an OR of prefix terms, the form our search answers; returns
    // how many rows came back.
    int search(const QStringList& tokens);
    // The MATCH expression for tokens: "one"* OR "two"*.
    static QString matchExpression(const QStringList& tokens);

private:
    void exec(const char* sql);
    [[noreturn]] void fail(const char* what);

    sqlite3* db_ = nullptr;
};

} // namespace penwick::bench
