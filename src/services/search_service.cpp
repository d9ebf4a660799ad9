#include "services/search_service.h"

#include "core/storage/storage_service.h"

namespace penwick {

// Placeholder bodies; the index follows.
class PostingIndex {};
class EntryCache {};
struct SearchService::IndexChanges {};

SearchService::SearchService(StorageService& storage) : storage_(storage) {}
SearchService::~SearchService() = default;

void SearchService::indexEntry(const JournalEntry&) {}
void SearchService::removeFromIndex(const QString&) {}
void SearchService::buildIndex() {}
QList<SearchResult> SearchService::search(const QString&, const SearchFilters&) { return {}; }
QList<JournalEntry> SearchService::getAllEntries() { return {}; }

void SearchService::removePostings(const QString&, IndexChanges&) {}
void SearchService::indexSingleEntry(const JournalEntry&, IndexChanges&) {}
bool SearchService::passes(const JournalEntry&, const SearchFilters&) { return true; }
QString SearchService::buildSnippet(const JournalEntry&, const QStringList&) { return {}; }

} // namespace penwick
