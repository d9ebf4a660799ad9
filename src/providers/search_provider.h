#pragma once
// The search state: the query being typed, its results, the filters, whether a search is on its
// way, the recent searches and whether this run's index rebuild is done, held by SearchNotifier,
// which debounces typing, drops results that arrive too late and keeps the index rebuilt.

#include "core/state/notifier.h"
#include "core/time/one_shot_timer.h"
#include "services/search_filters.h"
#include "services/search_result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace penwick {

class IndexRebuild;
class SearchService;
class StorageService;

// The fields a copy of a SearchState may change; a field left empty keeps its value.
struct SearchStateChanges {
    std::optional<QString> query{};
    std::optional<QList<SearchResult>> results{};
    std::optional<SearchFilters> filters{};
    std::optional<bool> isSearching{};
    std::optional<QStringList> searchHistory{};
    std::optional<bool> indexBuilt{};
};

// One immutable snapshot of the search. query is the text last typed or chosen, untrimmed;
// results belong to the last completed search for that query; isSearching is true while a search
// is scheduled, waits for the index or runs; searchHistory is the recent searches, most recent
// first; indexBuilt is true once the index has been rebuilt since the holder was made or last
// cleared the index.
class SearchState {
public:
    SearchState() = default;  // empty query and results, no filters, idle, no history, index not built

    const QString& query() const { return query_; }
    const QList<SearchResult>& results() const { return results_; }
    const SearchFilters& filters() const { return filters_; }
    bool isSearching() const { return isSearching_; }
    const QStringList& searchHistory() const { return searchHistory_; }
    bool indexBuilt() const { return indexBuilt_; }

    SearchState copyWith(const SearchStateChanges& changes) const;

    friend bool operator==(const SearchState&, const SearchState&) = default;

private:
    QString query_;
    QList<SearchResult> results_;
    SearchFilters filters_;
    bool isSearching_ = false;
    QStringList searchHistory_;
    bool indexBuilt_ = false;
};

// Contract: the one holder of the search (searchProvider).
//
// search(query) sets the query at once; a query that is not blank is searched kDebounce after the
// last call, a blank one clears the results and runs nothing. An executed search first waits for
// the index to be rebuilt when it is not (isSearching stays true meanwhile), then searches with
// the filters current at that moment; its results are shown only when the query is still the
// same text, and its trimmed query joins the recent searches when it is at least
// kMinHistoryLength characters long, whether shown or not. setFilters and clearFilters replace the
// filters and search a non-empty query again at once, leaving a pending debounce as it is.
//
// Recent searches: at most kMaxHistory, trimmed, no two equal (case-sensitive), most recent first,
// kept in the "settings" store under kHistoryKey as a list of texts. Reading or writing them never
// fails: an unreadable list is ignored and a failed write is logged.
//
// The index is rebuilt when the holder is made (in the background: IndexRebuild) and again before
// the first search after clearIndex; only one rebuild runs at a time, and every search that
// needs the index waits for it. A failed search or rebuild is logged and ends the search with the
// previous results and history kept; a failed rebuild is tried again by the next executed search.
class SearchNotifier final : public Notifier<SearchState> {
public:
    static constexpr std::chrono::milliseconds kDebounce{300};
    static constexpr qsizetype kMaxHistory = 20;
    static constexpr qsizetype kMinHistoryLength = 2;
    static constexpr const char* kHistoryKey = "search_history";

    // Loads the recent searches and starts rebuilding the index. service and storage must outlive
    // the holder; debounce is the timer of the typing pause.
    SearchNotifier(SearchService& service, StorageService& storage,
                   std::unique_ptr<OneShotTimer> debounce = std::make_unique<QtOneShotTimer>());
    ~SearchNotifier() override;

    void search(const QString& query);
    void setFilters(const SearchFilters& filters);
    void clearFilters();
    void clearHistory();
    // Empties the "search_index" store (a running rebuild is dropped) and marks the index not
    // built, so the next executed search rebuilds it first. Throws StoreError, changing nothing,
    // when the store cannot be emptied.
    void clearIndex();
    // After the stores' content was replaced (a restore): drops the index and the results,
    // reads the recent searches again and rebuilds the index from the entries now stored.
    void reloadFromStorage();
    // Cancels a pending debounce.
    void dispose();

private:
    void executeSearch(const QString& query);
    // The search itself, once the index is built.
    void runSearch(const QString& query);
    void endFailedSearch(const QString& query, const QString& reason);
    void addToHistory(const QString& text);
    void loadHistory();
    void saveHistory();
    void buildIndexIfNeeded();
    void rebuildFinished(std::exception_ptr failure);
    void dropRebuild();

    SearchService& service_;
    StorageService& storage_;
    std::unique_ptr<OneShotTimer> debounce_;
    std::unique_ptr<IndexRebuild> rebuild_;
    QStringList waitingForIndex_;  // executed searches waiting for the rebuild, oldest first
};

} // namespace penwick
