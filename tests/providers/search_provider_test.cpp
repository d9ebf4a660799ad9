/*
 * Tests the search holder over real stores in a temporary directory, with a debounce timer the
 * test fires by hand. The fixture stores entries without indexing them, so the holder's start-up
 * rebuild has to find them. Each test drives the holder through sequences of typing and debounce
 * firings, then checks the shown results, the searching flag and the recent-search history, which
 * the holder keeps under "search_history" in the settings box. Table-driven tests make a fresh
 * holder per case and delete the stored history afterwards, because each new holder loads it back.
 */
#include "providers/search_provider.h"

#include "core/storage/storage_service.h"
#include "core/time/one_shot_timer.h"
#include "services/search_fixture.h"
#include "services/search_service.h"
#include "support/run_events_until.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <variant>

namespace penwick {
namespace {

using testing::makeEntry;
using testing::runEventsUntil;

// Typing a text into the query field, or the debounce pause running out.
struct Type {
    // Handed to the holder's search as one keystroke's worth of query text.
    QString text;
};
// Fires the debounce timer, as when typing pauses.
struct Fire {};
using Step = std::variant<Type, Fire>;

// Real stores in a temporary directory, a holder over them with a debounce the test fires.
class SearchProviderTest : public ::testing::Test {
protected:
    // The three entries fix every expected result below: "hello" finds a, "help" finds b, "world"
    // finds a and c, and journal j1 holds only a while j2 holds b and c.
    SearchProviderTest()
    {
        // Storage is initialised before the service is built on it and before anything is put into
        // it.
        storage.init();
        service = std::make_unique<SearchService>(storage);
        put(makeEntry("a", "Greeting", QStringLiteral("hello world"), {}, testing::kNoon, "j1"));
        put(makeEntry("b", "Helpdesk", QStringLiteral("help wanted"), {}, testing::kNoon, "j2"));
        put(makeEntry("c", "Weather", QStringLiteral("the world is wet"), {}, testing::kNoon, "j2"));
    }

    // Stores an entry without indexing it: the holder's rebuild has to find it.
    void put(const JournalEntry& entry) { storage.entriesBox().put(entry.id(), entry.toJson()); }

    // Makes the holder; its start-up rebuild runs when the event loop does.
    SearchNotifier& make()
    {
        // The holder takes ownership of the timer; the raw pointer is kept so the test can fire
        // it, and it is valid only while the holder lives.
        auto debounce = std::make_unique<ManualOneShotTimer>();
        timer = debounce.get();
        holder = std::make_unique<SearchNotifier>(*service, storage, std::move(debounce));
        return *holder;
    }

    SearchNotifier& makeWithIndex()
    {
        // Waiting for the rebuild here means a fired search runs at once instead of queueing
        // behind the rebuild.
        make();
        waitForIndex();
        return *holder;
    }

    void waitForIndex()
    {
        // A fatal assertion inside a void helper ends only this helper, so the calling test goes
        // on after a timeout.
        ASSERT_TRUE(runEventsUntil([this] { return holder->state().indexBuilt(); }));
    }

    void run(const QList<Step>& steps)
    {
        for (const Step& step : steps) {
            // A Type step calls search with its text, and any other step fires the debounce timer.
            if (const Type* type = std::get_if<Type>(&step))
                holder->search(type->text);
            else
                timer->fire();
        }
    }

    // Searches text as a pause after typing it does.
    void searchNow(const QString& text) { run({Type{text}, Fire{}}); }

    QStringList resultIds() const
    {
        QStringList ids;
        for (const SearchResult& result : holder->state().results())
            ids.append(result.entryId());
        // Sorting makes the comparisons independent of the order in which results are ranked.
        ids.sort();
        return ids;
    }

    // Reads the history from the store, not from the holder, to check what would be there on the
    // next run.
    QStringList storedHistory() { return storage.settingsBox().get("search_history").toTextList(); }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    std::unique_ptr<SearchService> service;
    ManualOneShotTimer* timer = nullptr;
    std::unique_ptr<SearchNotifier> holder;
};

// History lists the most recent search first, so "hel" then "hello" gives {"hello", "hel"}; in the
// last case the "help" results stay on screen while "hello" waits for its pause.
TEST_F(SearchProviderTest, DebounceRunsOnlyTheTextLeftWhenTypingPauses)
{
    struct Case {
        const char* name;
        QList<Step> steps;
        QStringList history;
        QStringList results;
        bool searching;
    };
    const QList<Case> cases = {
        {"a burst of typing is one search", {Type{"h"}, Type{"he"}, Type{"hel"}, Type{"hell"}, Type{"hello"}, Fire{}},
         {"hello"}, {"a"}, false},
        {"a pause after each of two texts is two searches", {Type{"hel"}, Fire{}, Type{"hello"}, Fire{}},
         {"hello", "hel"}, {"a"}, false},
        {"one character is searched but not remembered", {Type{"h"}, Fire{}}, {}, {}, false},
        {"blanks around the query are trimmed in the history", {Type{"  world "}, Fire{}}, {"world"}, {"a", "c"}, false},
        {"erasing the query cancels the pending search", {Type{"hello"}, Type{""}, Fire{}}, {}, {}, false},
        {"a blank query searches nothing", {Type{"   "}, Fire{}}, {}, {}, false},
        {"typing after a search shows it until the pause", {Type{"help"}, Fire{}, Type{"hello"}}, {"help"}, {"b"}, true},
    };
    for (const Case& c : cases) {
        makeWithIndex();
        run(c.steps);
        EXPECT_EQ(holder->state().searchHistory(), c.history) << c.name;
        EXPECT_EQ(resultIds(), c.results) << c.name;
        EXPECT_EQ(holder->state().isSearching(), c.searching) << c.name;
        // The timer stays active exactly while a typed text is waiting for its pause.
        EXPECT_EQ(timer->isActive(), c.searching) << c.name;
        // The holder is destroyed before the stored history is deleted, so the next case's holder
        // starts with an empty history.
        holder.reset();
        storage.settingsBox().deleteKey("search_history");
    }
}

TEST_F(SearchProviderTest, TypingShowsSearchingAtOnceAndWaitsThreeHundredMilliseconds)
{
    makeWithIndex();
    holder->search("hello");
    EXPECT_TRUE(holder->state().isSearching());
    EXPECT_EQ(holder->state().query(), "hello");
    EXPECT_EQ(timer->delay(), std::chrono::milliseconds(300));
    EXPECT_TRUE(holder->state().results().isEmpty());
}

// Each case runs its steps before the rebuild ends, and the checks then show which queued result
// survives once the index is built.
TEST_F(SearchProviderTest, ResultsArrivingForAnOlderQueryAreDropped)
{
    // Searches executed before the start-up rebuild ends wait for it, so their results arrive
    // after whatever was typed meanwhile.
    struct Case {
        const char* name;
        QList<Step> beforeIndex;
        QStringList resultsWhenBuilt;
        bool searchingWhenBuilt;
        QStringList history;
    };
    // In the first case the "hello" results are dropped because "help" is now the query, and
    // searching stays true because "help" is still pending, yet "hello" is already in the history.
    const QList<Case> cases = {
        {"typing on while a search waits", {Type{"hello"}, Fire{}, Type{"help"}}, {}, true, {"hello"}},
        {"two searches wait: the newer one shows", {Type{"hello"}, Fire{}, Type{"help"}, Fire{}}, {"b"}, false,
         {"help", "hello"}},
        {"the query erased while its search waits", {Type{"hello"}, Fire{}, Type{""}}, {}, false, {"hello"}},
        {"the same text typed again is still current", {Type{"hello"}, Fire{}, Type{"hell"}, Type{"hello"}}, {"a"}, false,
         {"hello"}},
    };
    for (const Case& c : cases) {
        make();
        run(c.beforeIndex);
        // Proves the steps really ran before the rebuild finished; otherwise the case would test
        // nothing.
        EXPECT_EQ(holder->state().indexBuilt(), false) << c.name;
        waitForIndex();
        EXPECT_EQ(resultIds(), c.resultsWhenBuilt) << c.name;
        EXPECT_EQ(holder->state().isSearching(), c.searchingWhenBuilt) << c.name;
        EXPECT_EQ(holder->state().searchHistory(), c.history) << c.name;
        holder.reset();
        storage.settingsBox().deleteKey("search_history");
    }
}

TEST_F(SearchProviderTest, ASearchBeforeTheRebuildEndsShowsSearchingAndThenFinds)
{
    make();
    searchNow("world");
    EXPECT_TRUE(holder->state().isSearching());
    EXPECT_FALSE(holder->state().indexBuilt());
    waitForIndex();
    EXPECT_FALSE(holder->state().isSearching());
    EXPECT_EQ(resultIds(), QStringList({"a", "c"}));
}

TEST_F(SearchProviderTest, RecentSearchesAreUniqueMostRecentFirstAndAtMostTwenty)
{
    // Holds q1 to q21, and lastTwenty holds q21 down to q2, so q1 is the one pushed out.
    QStringList twentyOne;
    for (int i = 1; i <= 21; ++i)
        twentyOne.append(QStringLiteral("q%1").arg(i));
    QStringList lastTwenty;
    for (int i = 21; i >= 2; --i)
        lastTwenty.append(QStringLiteral("q%1").arg(i));

    struct Case {
        const char* name;
        QStringList searched;
        QStringList history;
    };
    const QList<Case> cases = {
        {"searching again moves to the head", {"cat", "dog", "cat"}, {"cat", "dog"}},
        {"letter case makes a different search", {"Cat", "cat"}, {"cat", "Cat"}},
        {"trimmed forms are the same search", {"cat", " cat  "}, {"cat"}},
        {"the 21st distinct search pushes out the oldest", twentyOne, lastTwenty},
    };
    for (const Case& c : cases) {
        makeWithIndex();
        for (const QString& text : c.searched)
            searchNow(text);
        EXPECT_EQ(holder->state().searchHistory(), c.history) << c.name;
        EXPECT_EQ(storedHistory(), c.history) << c.name;
        holder.reset();
        storage.settingsBox().deleteKey("search_history");
    }
}

TEST_F(SearchProviderTest, RecentSearchesOutliveTheRunAndClearingStoresTheEmptyList)
{
    makeWithIndex();
    searchNow("hello");
    searchNow("world");
    holder.reset();

    makeWithIndex();
    EXPECT_EQ(holder->state().searchHistory(), QStringList({"world", "hello"}));
    holder->clearHistory();
    EXPECT_TRUE(holder->state().searchHistory().isEmpty());
    const Value stored = storage.settingsBox().get("search_history");
    // Clearing writes an empty list rather than deleting the key, so the stored value is not null.
    ASSERT_FALSE(stored.isNull());
    EXPECT_TRUE(stored.toTextList().isEmpty());
}

TEST_F(SearchProviderTest, AnUnreadableStoredHistoryIsIgnored)
{
    // A number is not a text list; it is ignored on load and replaced by the first remembered
    // search.
    storage.settingsBox().put("search_history", Value(42));
    makeWithIndex();
    EXPECT_TRUE(holder->state().searchHistory().isEmpty());
    searchNow("hello");
    EXPECT_EQ(storedHistory(), QStringList({"hello"}));
}

TEST_F(SearchProviderTest, FiltersSearchTheCurrentQueryAtOnce)
{
    makeWithIndex();

    // With no query set, changing the filters runs no search and records no history.
    holder->setFilters(SearchFilters("j2", std::nullopt, std::nullopt, {}));
    EXPECT_FALSE(holder->state().isSearching()) << "no query: nothing runs";
    EXPECT_TRUE(holder->state().searchHistory().isEmpty());

    searchNow("world");
    EXPECT_EQ(resultIds(), QStringList({"c"}));

    // A filter change searches the current query at once: "world" in j1 gives a alone, where j2
    // gave c.
    holder->setFilters(SearchFilters("j1", std::nullopt, std::nullopt, {}));
    EXPECT_EQ(resultIds(), QStringList({"a"})) << "searched without waiting for the debounce";
    EXPECT_FALSE(holder->state().isSearching());

    holder->clearFilters();
    EXPECT_EQ(resultIds(), QStringList({"a", "c"}));
    EXPECT_EQ(holder->state().filters(), SearchFilters());
}

TEST_F(SearchProviderTest, FiltersChangedWhileTypingLeaveThePendingSearchToRunWithThem)
{
    makeWithIndex();
    holder->search("world");
    // The filtered search runs immediately, yet the typed search stays pending on the timer.
    holder->setFilters(SearchFilters("j2", std::nullopt, std::nullopt, {}));
    EXPECT_EQ(resultIds(), QStringList({"c"}));
    EXPECT_TRUE(timer->isActive());

    put(makeEntry("d", "Later", QStringLiteral("world again"), {}, testing::kNoon, "j2"));
    service->indexEntry(makeEntry("d", "Later", QStringLiteral("world again"), {}, testing::kNoon, "j2"));
    // The pending search runs with the newer filters and sees entry d, which was indexed after the
    // filter change.
    timer->fire();
    EXPECT_EQ(resultIds(), QStringList({"c", "d"}));
}

TEST_F(SearchProviderTest, AFailedSearchKeepsThePreviousResultsAndHistory)
{
    makeWithIndex();
    searchNow("hello");
    ASSERT_EQ(resultIds(), QStringList({"a"}));

    // The index still lists c under "wet", so searching "wet" reaches a record that cannot be read
    // as an entry.
    storage.entriesBox().put("c", Value("not an entry"));  // still posted under "wet"
    searchNow("wet");
    EXPECT_FALSE(holder->state().isSearching());
    EXPECT_EQ(holder->state().query(), "wet");
    // The failed search updates the query, but the previous results and history stay as they were.
    EXPECT_EQ(resultIds(), QStringList({"a"}));
    EXPECT_EQ(holder->state().searchHistory(), QStringList({"hello"}));
}

TEST_F(SearchProviderTest, AFailedRebuildIsTriedAgainByTheNextSearch)
{
    storage.entriesBox().put("broken", Value("not an entry"));
    // Puts "w:hello" into the index so the test can see the rebuild start by emptying it.
    service->indexEntry(makeEntry("a", "Greeting", QStringLiteral("hello world")));
    make();
    // The rebuild empties the index and fails on the broken record in the same turn.
    ASSERT_TRUE(runEventsUntil([this] { return !storage.searchIndexBox().contains("w:hello"); }));
    EXPECT_FALSE(holder->state().indexBuilt());
    // The next search tries the rebuild again, which fails the same way.
    searchNow("hello");
    EXPECT_TRUE(holder->state().isSearching());
    ASSERT_TRUE(runEventsUntil([this] { return !holder->state().isSearching(); }));
    EXPECT_FALSE(holder->state().indexBuilt());
    EXPECT_TRUE(holder->state().results().isEmpty());
    // A search that ends without results because the rebuild failed is not remembered.
    EXPECT_TRUE(holder->state().searchHistory().isEmpty());

    // With the broken record gone, the next search rebuilds successfully and finds a.
    storage.entriesBox().deleteKey("broken");
    searchNow("hello");
    waitForIndex();
    EXPECT_EQ(resultIds(), QStringList({"a"}));
    EXPECT_FALSE(holder->state().isSearching());
}

TEST_F(SearchProviderTest, AfterClearIndexTheNextSearchRebuildsFirst)
{
    makeWithIndex();
    holder->clearIndex();
    EXPECT_FALSE(holder->state().indexBuilt());
    // Clearing empties the index store completely, down to zero keys.
    EXPECT_EQ(storage.searchIndexBox().length(), 0);

    searchNow("world");
    EXPECT_TRUE(holder->state().isSearching());
    waitForIndex();
    EXPECT_EQ(resultIds(), QStringList({"a", "c"}));
}

TEST_F(SearchProviderTest, ClearIndexDuringTheRebuildStartsItAgainForTheWaitingSearch)
{
    make();
    searchNow("world");
    // One pass of the event loop starts the rebuild, so the clear below lands in the middle of it.
    QCoreApplication::processEvents();  // the rebuild is under way
    holder->clearIndex();
    waitForIndex();
    EXPECT_EQ(resultIds(), QStringList({"a", "c"}));
    // The rebuilt index holds a key for entry b, so the restarted rebuild covered every entry, not
    // just the part left after the clear.
    EXPECT_TRUE(storage.searchIndexBox().contains("meta:b"));
}

TEST_F(SearchProviderTest, DisposeCancelsThePendingSearch)
{
    makeWithIndex();
    holder->search("hello");
    holder->dispose();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(SearchProviderTest, TheEventLoopKeepsServingWhileTheStartUpRebuildRuns)
{
    QList<std::pair<StoreKey, Value>> batch;
    // Three thousand entries make the rebuild long enough to span several event-loop turns.
    for (int i = 0; i < 3000; ++i) {
        const JournalEntry entry = makeEntry(QStringLiteral("n%1").arg(i), QStringLiteral("Day %1").arg(i),
                                             QStringLiteral("walked by the harbour and wrote page %1 of many").arg(i));
        batch.append({entry.id(), entry.toJson()});
    }
    storage.entriesBox().putAll(batch);

    make();
    ASSERT_FALSE(holder->state().indexBuilt());
    std::optional<bool> builtWhenServed;
    int turnsWhileBuilding = 0;
    // Posted after the rebuild began; if the rebuild ran in one turn, this would only see it
    // already finished.
    QTimer::singleShot(0, [&] { builtWhenServed = holder->state().indexBuilt(); });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!holder->state().indexBuilt())
            ++turnsWhileBuilding;
    });
    ticks.start(0);
    waitForIndex();
    ASSERT_TRUE(builtWhenServed.has_value());
    EXPECT_FALSE(*builtWhenServed) << "an event posted after the rebuild began waited for all of it";
    // At least two timer ticks while building show the rebuild yields to the event loop
    // repeatedly.
    EXPECT_GE(turnsWhileBuilding, 2);

    searchNow("harbour");
    // Every entry mentions "harbour", so the result count is cut to the service's maximum.
    EXPECT_EQ(holder->state().results().size(), SearchService::kMaxResults);
}

} // namespace
} // namespace penwick
