/*
 * Checks SearchService by saving entries through the fixture and then reading the index store's
 * keys and values directly or comparing search results by title and score. The tests cover scoring
 * of exact and prefix words, the journal, date and tag filters, snippet excerpts, the 100-result
 * cap and its ordering, re-indexing and removal, the cut of overlong words, failed writes and
 * unreadable records. Several tests change the entries or index store behind the service's back,
 * which shows that search reads titles and dates from the entries store at query time.
 */
#include "core/storage/store_error.h"
#include "models/record_reading.h"
#include "search_fixture.h"
#include "support/file_size_limit.h"
#include "support/scoped_time_zone.h"

#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace penwick::testing {
namespace {

// Keyed by title, so expected scores can be listed without caring about result order; two results
// sharing a title would collapse into one.
QMap<QString, double> scoresByTitle(const QList<SearchResult>& results)
{
    QMap<QString, double> scores;
    for (const SearchResult& result : results)
        scores.insert(result.title(), result.score());
    return scores;
}

// Keeps the service's order, so comparing this list unsorted also checks the ranking.
QStringList titles(const QList<SearchResult>& results)
{
    QStringList list;
    for (const SearchResult& result : results)
        list.append(result.title());
    return list;
}

TEST_F(SearchTest, ScoresExactWordsOneAndLongerWordsHalfDividedByQueryLength)
{
    save(makeEntry("e1", "First", QStringLiteral("The cat chased the cats")));
    save(makeEntry("e2", "Second", QStringLiteral("A category of its own")));
    save(makeEntry("e3", "Third", QStringLiteral("Only a Cat here")));
    save(makeEntry("e4", "Fourth", QStringLiteral("Café time")));
    save(makeEntry("e5", "Fifth", QStringLiteral("Nothing relevant"), {"holiday"}));

    // Worked scores for "cat": First has "cat" (1) and "cats" (0.5), so 1.5; Second only has the
    // longer "category", so 0.5; Third's "Cat" matches exactly once the case is folded, so 1.0.
    // With "cat dog" each sum is halved because there are two query words. "cats" gives First 1.0
    // and nothing else, since "cat" is shorter than the query and is no match.
    const struct {
        const char* query;
        QMap<QString, double> scores;
    } cases[] = {
        {"cat", {{"First", 1.5}, {"Second", 0.5}, {"Third", 1.0}}},
        {"CAT", {{"First", 1.5}, {"Second", 0.5}, {"Third", 1.0}}},
        {"cat cat", {{"First", 1.5}, {"Second", 0.5}, {"Third", 1.0}}},
        {"cat dog", {{"First", 0.75}, {"Second", 0.25}, {"Third", 0.5}}},
        {"cats", {{"First", 1.0}}},
        {"café", {{"Fourth", 1.0}}},
        {"holiday", {{"Fifth", 1.0}}},       // a tag name
        {"fourth", {{"Fourth", 1.0}}},       // the title
        {"é", {}},
        {"a b c", {}},
        {"   ", {}},
        {"", {}},
        {"zebra", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoresByTitle(service->search(QString::fromUtf8(c.query))), c.scores) << c.query;
}

// Shows that "from" is an instant, so an entry exactly at midnight is kept and one a microsecond
// earlier is dropped. "To" covers the whole day, so 23:59 is kept. Tags match when any filter tag
// equals an entry tag, with case counting.
TEST_F(SearchTest, FiltersByJournalWholeDayDateRangeAndAnyOfTheTags)
{
    const LocalDateTime day = LocalDateTime::fromParts(2024, 3, 5);
    save(makeEntry("e1", "Dawn", QStringLiteral("walk"), {"home"}, day, "j1"));
    save(makeEntry("e2", "LateNight", QStringLiteral("walk"), {"work"}, LocalDateTime::fromParts(2024, 3, 5, 23, 59), "j2"));
    save(makeEntry("e3", "NextDay", QStringLiteral("walk"), {"Home"}, day.addDays(1).addMicroseconds(1), "j1"));
    save(makeEntry("e4", "DayBefore", QStringLiteral("walk"), {}, day.addMicroseconds(-1), "j2"));

    const struct {
        const char* name;
        SearchFilters filters;
        QStringList titles;
    } cases[] = {
        {"none", SearchFilters(), {"Dawn", "DayBefore", "LateNight", "NextDay"}},
        {"journal", SearchFilters(QStringLiteral("j1"), {}, {}, {}), {"Dawn", "NextDay"}},
        {"from the instant", SearchFilters({}, day, {}, {}), {"Dawn", "LateNight", "NextDay"}},
        {"to the whole day", SearchFilters({}, {}, day, {}), {"Dawn", "DayBefore", "LateNight"}},
        {"one day", SearchFilters({}, day, day, {}), {"Dawn", "LateNight"}},
        {"any of the tags", SearchFilters({}, {}, {}, {"work", "home"}), {"Dawn", "LateNight"}},
        {"tags are case-sensitive", SearchFilters({}, {}, {}, {"Home"}), {"NextDay"}},
        {"all together", SearchFilters(QStringLiteral("j2"), day, day, {"work"}), {"LateNight"}},
    };
    for (const auto& c : cases) {
        // Sorted, so only which entries pass the filters is compared, not their rank.
        QStringList found = titles(service->search("walk", c.filters));
        found.sort();
        EXPECT_EQ(found, c.titles) << c.name;
    }
}

TEST_F(SearchTest, DateToTakesInTheWholeLocalDayAlsoOnDaylightSavingDays)
{
    // Berlin's 23-hour and 25-hour days: the filter ends at the next local midnight, not
    // 86,400 seconds after the day's start (01:00 next day and 23:00 that day).
    ScopedTimeZone berlin("Europe/Berlin");
    const struct {
        const char* title;
        LocalDateTime dateTo;
        LocalDateTime createdAt;
        bool kept;
    } cases[] = {
        {"SpringLate", LocalDateTime::fromParts(2024, 3, 31), LocalDateTime::fromParts(2024, 3, 31, 23, 30), true},
        {"SpringNextDay", LocalDateTime::fromParts(2024, 3, 31), LocalDateTime::fromParts(2024, 4, 1, 0, 30), false},
        {"AutumnLate", LocalDateTime::fromParts(2024, 10, 27), LocalDateTime::fromParts(2024, 10, 27, 23, 30), true},
        {"AutumnNextDay", LocalDateTime::fromParts(2024, 10, 27), LocalDateTime::fromParts(2024, 10, 28, 0, 30), false},
    };
    // All four entries are saved before any search, so each search must also place the other
    // cases' entries on the right side of its dateTo.
    for (const auto& c : cases)
        save(makeEntry(c.title, c.title, QStringLiteral("walk"), {}, c.createdAt));
    for (const auto& c : cases) {
        const QStringList found = titles(service->search("walk", SearchFilters({}, {}, c.dateTo, {})));
        EXPECT_EQ(found.contains(c.title), c.kept) << c.title;
    }
}

// copyWith keeps the fields it is not given and replaces those it is given. A clear flag empties
// its field even when a new value comes with it. hasAny is false both for default filters and for
// an explicit empty tag list.
TEST(SearchFiltersTest, CopyWithKeepsWhatIsNotGivenAndClearFlagsWin)
{
    const LocalDateTime day = LocalDateTime::fromParts(2024, 3, 5);
    const SearchFilters full(QStringLiteral("j1"), day, day.addDays(2), {"a"});
    EXPECT_FALSE(SearchFilters().hasAny());
    EXPECT_FALSE(SearchFilters({}, {}, {}, {}).hasAny());
    EXPECT_TRUE(SearchFilters({}, {}, {}, {"a"}).hasAny());
    EXPECT_TRUE(SearchFilters({}, {}, day, {}).hasAny());

    EXPECT_EQ(full.copyWith({}), full);
    EXPECT_EQ(full.copyWith({.tags = QStringList{"b"}}), SearchFilters(QStringLiteral("j1"), day, day.addDays(2), {"b"}));
    EXPECT_EQ(full.copyWith({.journalId = QStringLiteral("j2"), .clearJournalId = true}),
              SearchFilters({}, day, day.addDays(2), {"a"}));
    EXPECT_EQ(full.copyWith({.tags = QStringList{"b"}, .clearTags = true}),
              SearchFilters(QStringLiteral("j1"), day, day.addDays(2), {}));
    EXPECT_EQ(SearchFilters().copyWith({.dateFrom = day}), SearchFilters({}, day, {}, {}));
}

// The expected snippets show a window from 70 characters before to 70 after the match, clamped to
// the text, with "..." wherever text was cut. Early match at 11: the window clamps to 0..81, so
// there is only a trailing "...". Middle match at 301: the window is 231..371, with "..." on both
// sides. Late match at 481: the window is 411..500, so there is only a leading "...". When only
// the title matches, the first 150 characters are shown.
TEST_F(SearchTest, SnippetIsAnExcerptAroundTheFirstMatchOrTheTextsStart)
{
    const QString filler = QString(500, QLatin1Char('x'));
    QString early = filler;
    early.replace(10, 6, " tree ");  // the match at 11
    QString middle = filler;
    middle.replace(300, 6, " tree ");  // the match at 301, with spaces inside the excerpt ends
    QString late = filler;
    late.replace(480, 6, " tree ");
    const QString short120 = QString(120, QLatin1Char('y'));
    const QString long200 = QString(200, QLatin1Char('y'));

    const struct {
        const char* name;
        std::optional<QString> plainText;
        QString snippet;
    } cases[] = {
        {"match near the start", early, early.left(81) + "..."},
        {"match in the middle", middle, "..." + middle.mid(231, 140) + "..."},
        {"match near the end", late, "..." + late.mid(411)},
        {"only the title matches, short text", short120, short120},
        {"only the title matches, long text", long200, long200.left(150) + "..."},
        {"no plain text: the title", std::nullopt, "Tree title"},
        {"empty plain text", QString(), ""},
        {"excerpt trimmed", "   lots of space before the tree and after   ", "lots of space before the tree and after"},
        {"a plain substring, not bound to word starts", "streets of trees", "streets of trees"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString id = QStringLiteral("e%1").arg(++n);
        save(makeEntry(id, "Tree title", c.plainText));
        const QList<SearchResult> results = service->search("tree");
        ASSERT_EQ(results.size(), 1) << c.name;
        EXPECT_EQ(results[0].snippet(), c.snippet) << c.name;
        // Removing each case's id from the index leaves the next case's entry as the only hit,
        // which the size check of 1 relies on.
        service->removeFromIndex(id);
    }
}

TEST_F(SearchTest, SnippetCutsNeverSplitASurrogatePair)
{
    // The emoji takes UTF-16 units 149 and 150, so a 150-unit cut would split it; the expected
    // snippet extends to 151 units instead.
    QString text = QString(149, QLatin1Char('z')) + QString::fromUtf8("😀") + QString(20, QLatin1Char('z'));
    save(makeEntry("e1", "Apple", text));
    const QList<SearchResult> results = service->search("apple");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].snippet(), text.left(151) + "...");
}

TEST_F(SearchTest, KeepsTheHundredBestNewestFirstAmongEqualScores)
{
    // All 101 entries score 1.0 and each is a day newer than the last, so ranking among them falls
    // to the creation date.
    for (int i = 0; i < 101; ++i) {
        const QString id = QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0'));
        const JournalEntry entry = makeEntry(id, id, QStringLiteral("river"), {}, kNoon.addDays(i));
        save(entry);
    }
    QList<SearchResult> results = service->search("river");
    ASSERT_EQ(results.size(), 100);
    EXPECT_EQ(results.first().title(), "e100");
    EXPECT_EQ(results.first().entryId(), "e100");
    EXPECT_EQ(results.last().title(), "e001");  // the oldest, e000, is cut

    // Re-saving e050 with only "rivers" gives it the prefix score 0.5. It therefore drops below
    // all 100 full matches and is cut, which lets e000 back in as the last result.
    save(makeEntry("e050", "e050", QStringLiteral("rivers only")));  // now ranked lowest: 0.5
    results = service->search("river");
    ASSERT_EQ(results.size(), 100);
    EXPECT_FALSE(titles(results).contains("e050"));
    EXPECT_EQ(results.last().title(), "e000");
}

TEST_F(SearchTest, ReindexingDropsRemovedWordsAndEmptyPostingLists)
{
    save(makeEntry("e1", "Walk", QStringLiteral("sunny meadow")));
    save(makeEntry("e2", "Other", QStringLiteral("meadow")));
    // Re-indexing e1 empties the "sunny" list, so that key is erased, and moves e1 behind e2 in
    // "meadow".
    save(makeEntry("e1", "Walk", QStringLiteral("rainy meadow")));

    EXPECT_TRUE(service->search("sunny").isEmpty());
    EXPECT_FALSE(index().contains("w:sunny"));
    EXPECT_EQ(index().get("w:meadow").toTextList(), QStringList({"e2", "e1"}));
    EXPECT_EQ(index().get("meta:e1").toMap(),
              (ValueMap{{"journalId", "j1"}, {"title", "Walk"}, {"date", kNoon.toIso8601()}}));

    service->removeFromIndex("e2");
    // Removing e2 also drops its meta key and the key of its title word "other", whose list held
    // only e2.
    EXPECT_EQ(index().keys(), QList<StoreKey>({"meta:e1", "w:meadow", "w:rainy", "w:walk"}));
    EXPECT_EQ(index().get("w:meadow").toTextList(), QStringList({"e1"}));
}

TEST_F(SearchTest, SkipsIdsWhoseEntryIsGoneAndSeesStoreChangesMadeElsewhere)
{
    save(makeEntry("e1", "Kept", QStringLiteral("lantern")));
    save(makeEntry("e2", "Deleted", QStringLiteral("lantern")));
    ASSERT_EQ(service->search("lantern").size(), 2);

    // Only the entries store loses e2; the index still lists it, so the hit is skipped at search
    // time.
    storage.entriesBox().deleteKey("e2");
    EXPECT_EQ(titles(service->search("lantern")), QStringList({"Kept"}));

    // A second service over the same stores, and the entry rewritten without re-indexing.
    SearchService other(storage);
    other.indexEntry(makeEntry("e3", "Third", QStringLiteral("lantern")));
    storage.entriesBox().put("e3", makeEntry("e3", "Third", QStringLiteral("lantern")).toJson());
    storage.entriesBox().put("e1", makeEntry("e1", "Renamed", QStringLiteral("lantern")).toJson());
    // e1 still has "Kept" in its meta record, yet it is found as "Renamed", and e3, indexed
    // through the other service, is found by the first one.
    EXPECT_EQ(titles(service->search("lantern")), QStringList({"Renamed", "Third"}));

    // The index cleared behind the services' backs, as the settings tab does.
    index().clear();
    EXPECT_TRUE(service->search("lantern").isEmpty());
    service->indexEntry(makeEntry("e1", "Renamed", QStringLiteral("lantern")));
    EXPECT_EQ(index().keys(), QList<StoreKey>({"meta:e1", "w:lantern", "w:renamed"}));
}

TEST_F(SearchTest, CutsWordsLongerThanTheKeyLimitAndLeavesTheRestAlone)
{
    const QString longWord = QString(300, QLatin1Char('q'));
    const QString otherLongWord = QString(253, QLatin1Char('q')) + "tail";
    save(makeEntry("e1", "Long", "before " + longWord + " after"));
    save(makeEntry("e2", "Longer", otherLongWord));

    const QString cut = QString(253, QLatin1Char('q'));
    // Both long words share their first 253 characters, so they land on one key. Its list is in
    // save order, e1 then e2.
    EXPECT_EQ(index().get("w:" + cut).toTextList(), QStringList({"e1", "e2"}));
    EXPECT_EQ(index().get("w:before").toTextList(), QStringList({"e1"}));
    EXPECT_EQ(index().get("w:after").toTextList(), QStringList({"e1"}));
    // The 300-character query is cut the same way and hits the shared key exactly (1.0). A run of
    // 100 q's is only a prefix of that key (0.5).
    EXPECT_EQ(scoresByTitle(service->search(longWord)), (QMap<QString, double>{{"Long", 1.0}, {"Longer", 1.0}}));
    EXPECT_EQ(scoresByTitle(service->search(QString(100, QLatin1Char('q')))),
              (QMap<QString, double>{{"Long", 0.5}, {"Longer", 0.5}}));
    EXPECT_EQ(scoresByTitle(service->search("after")), (QMap<QString, double>{{"Long", 1.0}}));
}

TEST_F(SearchTest, AFailedIndexWriteLeavesIndexAndSearchAsTheyWere)
{
    save(makeEntry("e1", "First", QStringLiteral("lantern river")));
    save(makeEntry("e2", "Second", QStringLiteral("lantern")));
    const QList<StoreKey> keys = index().keys();
    {
        // Caps file size at 10 bytes above the index data file's current size, so the two writes
        // below throw StoreError. Once this scope ends, writes succeed again.
        FileSizeLimit limit(rlim_t(QFileInfo(index().dataPath()).size() + 10));
        EXPECT_THROW(service->indexEntry(makeEntry("e1", "First", QStringLiteral("meadow lantern"))), StoreError);
        EXPECT_THROW(service->removeFromIndex("e2"), StoreError);
    }
    // Keys, lists and search results are unchanged after both failed calls, so neither call left
    // part of its write behind.
    EXPECT_EQ(index().keys(), keys);
    EXPECT_EQ(index().get("w:lantern").toTextList(), QStringList({"e1", "e2"}));
    EXPECT_EQ(titles(service->search("river")), QStringList({"First"}));
    EXPECT_TRUE(service->search("meadow").isEmpty());

    // Once writes succeed again the index moves on from where it was.
    service->indexEntry(makeEntry("e1", "First", QStringLiteral("meadow lantern")));
    // The successful re-index moves e1 behind e2 and drops "river", whose list held only e1.
    EXPECT_EQ(index().get("w:lantern").toTextList(), QStringList({"e2", "e1"}));
    EXPECT_FALSE(index().contains("w:river"));
    EXPECT_EQ(index().get("w:meadow").toTextList(), QStringList({"e1"}));
}

TEST_F(SearchTest, BuildIndexKeepsTheEntriesBeforeOneThatCannotBeRead)
{
    index().put("w:stale", QStringList{"gone"});
    storage.entriesBox().put("a", makeEntry("a", "Alpha", QStringLiteral("ocean")).toJson());
    // A numeric title makes this record unreadable.
    storage.entriesBox().put("m", ValueMap{{"id", "m"}, {"title", 42}});
    storage.entriesBox().put("z", makeEntry("z", "Zulu", QStringLiteral("ocean")).toJson());

    // The rebuild clears the index first, since "w:stale" is gone. It then takes entries in key
    // order: "a" is indexed, "m" throws RecordError and "z" is never reached.
    EXPECT_THROW(service->buildIndex(), RecordError);
    EXPECT_EQ(index().keys(), QList<StoreKey>({"meta:a", "w:alpha", "w:ocean"}));

    storage.entriesBox().deleteKey("m");
    service->buildIndex();
    EXPECT_EQ(index().get("w:ocean").toTextList(), QStringList({"a", "z"}));
    EXPECT_EQ(titles(service->search("ocean")), QStringList({"Alpha", "Zulu"}));
}

TEST_F(SearchTest, AllEntriesListsEveryJournalInKeyOrderAndFollowsTheStore)
{
    storage.entriesBox().put("b", makeEntry("b", "Bee", {}, {}, kNoon, "j2").toJson());
    storage.entriesBox().put("a", makeEntry("a", "Ant", {}, {}, kNoon, "j1").toJson());
    QList<JournalEntry> all = service->getAllEntries();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].title(), "Ant");
    EXPECT_EQ(all[1].title(), "Bee");

    storage.entriesBox().put("a", makeEntry("a", "Aardvark", {}, {}, kNoon, "j1").toJson());
    // A null value under "c" is skipped; the count stays at 2.
    storage.entriesBox().put("c", Value());
    all = service->getAllEntries();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].title(), "Aardvark");

    // A list in place of a record makes getAllEntries throw StoreError instead of skipping it.
    storage.entriesBox().put("d", QStringList{"not", "a", "record"});
    EXPECT_THROW(service->getAllEntries(), StoreError);
}

TEST_F(SearchTest, APostingListThatIsNotAListOfTextsFailsWithAnErrorNamingIt)
{
    index().put("w:broken", 7);
    try {
        // The entry has no word "broken", yet indexing reads that key and fails, which fits a
        // removal that visits every posting key.
        service->indexEntry(makeEntry("e1", "Title", {}));
        FAIL() << "indexEntry accepted a broken posting list";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("w:broken")) << e.message().toStdString();
    }
}

} // namespace
} // namespace penwick::testing
