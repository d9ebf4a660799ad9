/*
 * Holds the search state and moves each query through a debounce, a wait for the index and the
 * search itself. search() sets the query and arms the debounce timer, whose callback calls
 * executeSearch. executeSearch runs the search at once when the index is built; otherwise it
 * queues the query in waitingForIndex_ and starts an IndexRebuild, whose finishing call either
 * runs or fails every queued query. runSearch shows results only while the state still holds the
 * same query, and it feeds the trimmed query into the recent searches, which are written to the
 * settings store after each change. clearIndex and reloadFromStorage hand the running rebuild to
 * deleteLater rather than deleting it.
 */
#include "providers/search_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"
#include "services/index_rebuild.h"
#include "services/search_service.h"

#include <QtGlobal>

#include <utility>

namespace penwick {

namespace {

// What a failure says, for the log.
QString describe(const std::exception_ptr& failure)
{
    // Rethrowing recovers the failure's type. An Error gives its message, a standard exception
    // gives its what() text decoded as local 8-bit, and anything else gives a fixed phrase, so
    // rebuildFinished always has a reason to log.
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an unknown failure");
    }
}

} // namespace

// Starts from a full copy, so every field whose optional is empty keeps its value. For example,
// changes holding only isSearching = true return the same query, results, filters, history and
// index flag, with isSearching now true.
SearchState SearchState::copyWith(const SearchStateChanges& changes) const
{
    SearchState copy = *this;
    if (changes.query)
        copy.query_ = *changes.query;
    if (changes.results)
        copy.results_ = *changes.results;
    if (changes.filters)
        copy.filters_ = *changes.filters;
    if (changes.isSearching)
        copy.isSearching_ = *changes.isSearching;
    if (changes.searchHistory)
        copy.searchHistory_ = *changes.searchHistory;
    if (changes.indexBuilt)
        copy.indexBuilt_ = *changes.indexBuilt;
    return copy;
}

SearchNotifier::SearchNotifier(SearchService& service, StorageService& storage, std::unique_ptr<OneShotTimer> debounce)
    : service_(service), storage_(storage), debounce_(std::move(debounce))
{
    // The state starts with indexBuilt false, so this call always starts a rebuild when the holder
    // is made.
    loadHistory();
    buildIndexIfNeeded();
}

SearchNotifier::~SearchNotifier() = default;

void SearchNotifier::search(const QString& query)
{
    // Cancelling first means only the last call within kDebounce executes. For "c", "ca", "cat"
    // typed 100 ms apart, the first two are cancelled and "cat" is searched 300 ms after the last
    // key.
    debounce_->cancel();
    // A whitespace-only query keeps its untrimmed text in the state but empties the results. A
    // search for an older text that is still waiting later fails the query check in runSearch, so
    // its results are dropped.
    if (query.trimmed().isEmpty()) {
        setState(state().copyWith({.query = query, .results = QList<SearchResult>(), .isSearching = false}));
        return;
    }
    setState(state().copyWith({.query = query, .isSearching = true}));
    // The query is captured by value, so the timer searches the text of this call, not the state's
    // query at firing time.
    debounce_->start(kDebounce, [this, query] { executeSearch(query); });
}

void SearchNotifier::setFilters(const SearchFilters& filters)
{
    // With no query, the filters are only stored; runSearch reads state().filters() when it runs,
    // so the next executed search uses them.
    if (state().query().isEmpty()) {
        setState(state().copyWith({.filters = filters}));
        return;
    }
    // A pending debounce stays: when it fires, it searches with these filters.
    setState(state().copyWith({.filters = filters, .isSearching = true}));
    executeSearch(state().query());
}

void SearchNotifier::clearFilters() { setFilters(SearchFilters()); }

void SearchNotifier::clearHistory()
{
    setState(state().copyWith({.searchHistory = QStringList()}));
    // The empty list is written at once, so the cleared history also holds after a restart.
    saveHistory();
}

void SearchNotifier::clearIndex()
{
    // The store is emptied first: if this throws, the rebuild and the index flag are left
    // untouched.
    service_.clearIndex();
    dropRebuild();
    setState(state().copyWith({.indexBuilt = false}));
    // Searches that were waiting for the dropped rebuild wait for a new one.
    if (!waitingForIndex_.isEmpty())
        buildIndexIfNeeded();
}

void SearchNotifier::reloadFromStorage()
{
    service_.clearIndex();
    dropRebuild();
    // Results and history are emptied before loadHistory, so a store without a history key leaves
    // none of the replaced content. The rebuild then reads the entries now stored.
    setState(state().copyWith({.results = QList<SearchResult>(), .searchHistory = QStringList(), .indexBuilt = false}));
    loadHistory();
    buildIndexIfNeeded();
}

void SearchNotifier::dispose() { debounce_->cancel(); }

void SearchNotifier::executeSearch(const QString& query)
{
    if (state().indexBuilt()) {
        runSearch(query);
        return;
    }
    // Queries wait in order of execution, and an equal query executed twice waits twice.
    // buildIndexIfNeeded returns early when a rebuild is running, so this query waits for that
    // rebuild.
    waitingForIndex_.append(query);
    buildIndexIfNeeded();
}

void SearchNotifier::runSearch(const QString& query)
{
    QList<SearchResult> results;
    try {
        // Only Error is caught here and ended as a failed search; any other exception leaves this
        // method.
        results = service_.search(query, state().filters());
    } catch (const Error& e) {
        endFailedSearch(query, e.message());
        return;
    }
    // A newer query owns the state: these results are dropped.
    if (state().query() == query)
        setState(state().copyWith({.results = std::move(results), .isSearching = false}));
    // History takes the trimmed text even when the results were dropped. With kMinHistoryLength 2,
    // " a " trims to "a" and is not recorded, while "ab" is.
    const QString trimmed = query.trimmed();
    if (trimmed.size() >= kMinHistoryLength)
        addToHistory(trimmed);
}

void SearchNotifier::endFailedSearch(const QString& query, const QString& reason)
{
    qCWarning(lcPenwick, "Could not search for \"%s\": %s", qUtf8Printable(query), qUtf8Printable(reason));
    // The indicator belongs to the current query: a newer one still on its way keeps it.
    if (state().query() == query)
        setState(state().copyWith({.isSearching = false}));
}

void SearchNotifier::addToHistory(const QString& text)
{
    QStringList history = state().searchHistory();
    // Removing before prepending moves an existing equal text to the front instead of duplicating
    // it. With 20 entries and a new text the list grows to 21, and the resize drops the oldest.
    history.removeOne(text);
    history.prepend(text);
    if (history.size() > kMaxHistory)
        history.resize(kMaxHistory);
    setState(state().copyWith({.searchHistory = std::move(history)}));
    saveHistory();
}

void SearchNotifier::loadHistory()
{
    try {
        const Value stored = storage_.settingsBox().get(QString::fromLatin1(kHistoryKey));
        // A missing key leaves the history as it is. An Error from reading or converting is logged
        // and also leaves it.
        if (!stored.isNull())
            setState(state().copyWith({.searchHistory = stored.toTextList()}));
    } catch (const Error& e) {
        qCWarning(lcPenwick, "Could not read the recent searches: %s", qUtf8Printable(e.message()));
    }
}

void SearchNotifier::saveHistory()
{
    try {
        storage_.settingsBox().put(QString::fromLatin1(kHistoryKey), Value(state().searchHistory()));
    } catch (const Error& e) {
        // The list in memory stays; the next change writes it again.
        qCWarning(lcPenwick, "Could not save the recent searches: %s", qUtf8Printable(e.message()));
    }
}

void SearchNotifier::buildIndexIfNeeded()
{
    // While a rebuild runs, every executed search shares it. A finished rebuild that failed is
    // still held here and is disposed of by dropRebuild before the new one starts.
    if (state().indexBuilt() || (rebuild_ && rebuild_->isRunning()))
        return;
    dropRebuild();
    rebuild_ = std::make_unique<IndexRebuild>(storage_, service_,
                                              [this](std::exception_ptr failure) { rebuildFinished(failure); });
    rebuild_->start();
}

void SearchNotifier::rebuildFinished(std::exception_ptr failure)
{
    // The queue is taken and left empty before any search runs, so the loops below work on their
    // own list and the next rebuild starts with an empty queue.
    const QStringList waiting = std::exchange(waitingForIndex_, {});
    if (failure) {
        // indexBuilt stays false: the next executed search tries again.
        const QString reason = QStringLiteral("the search index could not be rebuilt: ") + describe(failure);
        // endFailedSearch stops the indicator only for the query the state still holds. With no
        // waiting query, the reason is logged once below instead.
        for (const QString& query : waiting)
            endFailedSearch(query, reason);
        if (waiting.isEmpty())
            qCWarning(lcPenwick, "%s", qUtf8Printable(reason));
        return;
    }
    // The flag is set before the waiting queries run, so any search executed from now on runs
    // directly instead of queueing.
    setState(state().copyWith({.indexBuilt = true}));
    for (const QString& query : waiting)
        runSearch(query);
}

void SearchNotifier::dropRebuild()
{
    if (!rebuild_)
        return;
    // It may be the one whose finishing call is on the stack right now.
    rebuild_->cancel();
    // cancel() stops the rebuild. release() gives up ownership to deleteLater, which deletes the
    // object only once control returns to the event loop. rebuild_ is null afterwards, so
    // buildIndexIfNeeded makes a fresh one.
    rebuild_.release()->deleteLater();
}

} // namespace penwick
