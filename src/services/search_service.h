#pragma once
// SearchService: the full-text index of all entries, kept in the "search_index" store as one
// posting list per word, and the ranked search over it; also the one list of every entry of
// every journal that the calendar and the statistics read.

#include "core/storage/store_key.h"
#include "core/storage/value.h"
#include "models/entry.h"
#include "services/search_filters.h"
#include "services/search_result.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace penwick {

class StorageService;
class PostingIndex;
template <class Record>
class DecodedRecordCache;

// Contract: the "search_index" store holds, for every word, the key "w:" + word with the ids of
// the entries containing it in the order they were indexed (never an empty list: the key goes
// instead), and for every indexed entry the key "meta:" + id with the map "journalId", "title",
// "date". An entry's indexed words come from its title, its plain text and its tag names.
//
// Words longer than kMaxIndexedWordLength characters are cut to that length, both when indexing
// and when searching, so that "w:" + word fits the store's 255-byte key limit; a long word is
// then found by itself and by its prefixes, and the rest of the index is unaffected.
//
// Every operation is synchronous. indexEntry and removeFromIndex issue at most two store writes
// (the changed posting lists with the meta record, then the keys that became empty); buildIndex
// clears the store and then writes the whole index at once. A StoreError, or a RecordError for an
// entry that cannot be read, ends the operation with whatever was already written kept. Instances on the same
// storage share one in-memory mirror of the index and one cache of decoded entries, each checked
// against its store before use, so they may exist side by side and see each other's changes.
class SearchService {
public:
    static constexpr qsizetype kMaxResults = 100;
    static constexpr qsizetype kMaxIndexedWordLength = 253;

    explicit SearchService(StorageService& storage);
    ~SearchService();
    SearchService(const SearchService&) = delete;
    SearchService& operator=(const SearchService&) = delete;

    // Re-indexes a just-saved entry: its old postings and meta record go, its current words are
    // posted (the id appended at the end of each list) and its meta record written.
    void indexEntry(const JournalEntry& entry);
    // Takes entryId out of every posting list and deletes its meta record.
    void removeFromIndex(const QString& entryId);
    // Empties the "search_index" store and indexes every entry of the "entries" store in key
    // order. When an entry cannot be read, the entries before it stay indexed and the error is thrown.
    void buildIndex();
    // Empties the "search_index" store, postings and meta records alike.
    void clearIndex();

    // At most kMaxResults hits, best first: score descending, then newest createdAt. A blank
    // query, or one without any word of two or more characters, finds nothing. Ids in the index
    // whose entry is gone are skipped.
    QList<SearchResult> search(const QString& query, const SearchFilters& filters = SearchFilters());

    // Every entry of every journal, in the "entries" store's key order.
    QList<JournalEntry> getAllEntries();

    // The text an entry is indexed under: title, plain text and tag names.
    static QString indexedText(const JournalEntry& entry);
    // The "meta:" record of an entry, as indexing writes it.
    static std::pair<StoreKey, Value> metaRecord(const JournalEntry& entry);

private:
    // While the index is being built: posts the entry under every word it is not posted under
    // yet (in memory) and adds its meta record to metaRecords, for one write at the end.
    void indexSingleEntry(const JournalEntry& entry, QList<std::pair<StoreKey, Value>>& metaRecords);
    static bool passes(const JournalEntry& entry, const SearchFilters& filters);
    static QString buildSnippet(const JournalEntry& entry, const QStringList& tokens);

    StorageService& storage_;
    std::shared_ptr<PostingIndex> index_;
    std::shared_ptr<DecodedRecordCache<JournalEntry>> entries_;
};

} // namespace penwick
