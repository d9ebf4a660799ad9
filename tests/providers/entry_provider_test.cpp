/*
 * Tests the entry list in two layers. EntryListState is checked as a plain value: filteredEntries
 * puts pinned entries first and sorts each group in the chosen order after the pinned and
 * bookmarked filters, titles compare by UTF-16 code units, and copyWith keeps fields it is not
 * given while clearSelection overrides a selection given in the same call. EntryListNotifier is
 * then run over real stores in a temporary directory, covering loading one journal, creating,
 * saving, tagging, flags, multi-selection and deletion. Each operation is checked in the entries
 * store, the search index postings and the backlinks. File size limits make chosen writes fail, so
 * the tests also fix which writes land first and what a failure leaves behind.
 */
#include "core/error.h"
#include "core/storage/storage_service.h"
#include "core/storage/store_error.h"
#include "core/time/clock.h"
#include "support/file_size_limit.h"
#include "providers/entry_provider.h"
#include "services/backlink_service.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace penwick {
namespace {

// The later days are whole days after kMonday, so their order alone decides the date and modified
// sorts.
const LocalDateTime kMonday = LocalDateTime::fromParts(2024, 3, 4, 9);
const LocalDateTime kTuesday = kMonday.addDays(1);
const LocalDateTime kWednesday = kMonday.addDays(2);
const LocalDateTime kThursday = kMonday.addDays(3);
const LocalDateTime kFriday = kMonday.addDays(4);
const LocalDateTime kSaturday = kMonday.addDays(5);

// Only the fields the tests vary. An empty modifiedAt means the entry was last modified when it
// was created, and an empty plainText is stored as null.
struct EntryFields {
    QString id;
    QString title;
    LocalDateTime createdAt = kMonday;
    bool pinned = false;
    bool bookmarked = false;
    std::optional<LocalDateTime> modifiedAt{};
    QString plainText{};
    QString journalId = QStringLiteral("j1");
};

// Builds the entry from JSON, so tests can set timestamps, pins and bookmarks directly instead of
// going through the clock and the notifier.
JournalEntry makeEntry(const EntryFields& f)
{
    return JournalEntry::fromJson(ValueMap{
        {"id", f.id},
        {"journalId", f.journalId},
        {"title", f.title},
        {"content", ""},
        {"plainText", f.plainText.isEmpty() ? Value() : Value(f.plainText)},
        {"tags", QStringList()},
        {"mood", nullptr},
        {"attachments", QStringList()},
        {"createdAt", f.createdAt.toIso8601()},
        {"modifiedAt", f.modifiedAt.value_or(f.createdAt).toIso8601()},
        {"isPinned", f.pinned},
        {"isBookmarked", f.bookmarked},
    });
}

// Titles and ids in list order keep sort and load results readable in failure output.
QStringList titlesOf(const QList<JournalEntry>& entries)
{
    QStringList out;
    for (const JournalEntry& entry : entries)
        out.append(entry.title());
    return out;
}

QStringList idsOf(const QList<JournalEntry>& entries)
{
    QStringList out;
    for (const JournalEntry& entry : entries)
        out.append(entry.id());
    return out;
}

// Four entries of one journal:
//   apple  created Mon, modified Fri, pinned, bookmarked
//   Zebra  created Tue, modified Tue
//   banana created Wed, modified Thu, bookmarked
//   Mango  created Thu, modified Sat, pinned
QList<JournalEntry> orchard()
{
    // The titles mix upper and lower case, so the title sorts show how case compares.
    return {
        makeEntry({.id = "a", .title = "apple", .createdAt = kMonday, .pinned = true, .bookmarked = true, .modifiedAt = kFriday}),
        makeEntry({.id = "z", .title = "Zebra", .createdAt = kTuesday}),
        makeEntry({.id = "b", .title = "banana", .createdAt = kWednesday, .bookmarked = true, .modifiedAt = kThursday}),
        makeEntry({.id = "m", .title = "Mango", .createdAt = kThursday, .pinned = true, .modifiedAt = kSaturday}),
    };
}

TEST(EntryListStateTest, ShowsPinnedFirstThenEachGroupInSortOrderAfterTheFilters)
{
    struct Case {
        JournalSortOrder order;
        bool pinnedOnly;
        bool bookmarkedOnly;
        QStringList shown;
    };
    // For dateDesc, the pinned group comes first, newest first: Mango (Thursday), apple (Monday).
    // Then banana (Wednesday), Zebra (Tuesday). Title orders compare code units, so capitals sort
    // first: Mango before apple, Zebra before banana. modified puts the newest modification first:
    // Saturday, Friday, then Thursday, Tuesday.
    const Case cases[] = {
        {JournalSortOrder::dateDesc, false, false, {"Mango", "apple", "banana", "Zebra"}},
        {JournalSortOrder::dateAsc, false, false, {"apple", "Mango", "Zebra", "banana"}},
        {JournalSortOrder::titleAsc, false, false, {"Mango", "apple", "Zebra", "banana"}},
        {JournalSortOrder::titleDesc, false, false, {"apple", "Mango", "banana", "Zebra"}},
        {JournalSortOrder::modified, false, false, {"Mango", "apple", "banana", "Zebra"}},
        {JournalSortOrder::dateDesc, true, false, {"Mango", "apple"}},
        {JournalSortOrder::dateDesc, false, true, {"apple", "banana"}},
        {JournalSortOrder::dateDesc, true, true, {"apple"}},
    };
    for (const Case& c : cases) {
        // copyWith on a default state sets only the entries, the order and the two filters.
        const EntryListState state = EntryListState().copyWith(
            {.entries = orchard(), .sortOrder = c.order, .showPinnedOnly = c.pinnedOnly, .showBookmarkedOnly = c.bookmarkedOnly});
        EXPECT_EQ(titlesOf(state.filteredEntries()), c.shown)
            << journalSortOrderName(c.order).toStdString() << " pinned only " << c.pinnedOnly << " bookmarked only "
            << c.bookmarkedOnly;
    }
}

TEST(EntryListStateTest, TitlesCompareByUtf16CodeUnits)
{
    // U+1F600 is stored as the surrogates D83D DE00, which sort before U+FF21 in code units
    // although the code point is higher.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fullWidthA = QString::fromUtf8("\xEF\xBC\xA1");
    QList<JournalEntry> entries;
    for (const QString& title : {fullWidthA, QString("a"), grin, QString("Z")})
        entries.append(makeEntry({.id = title, .title = title}));
    const EntryListState state = EntryListState().copyWith({.entries = entries, .sortOrder = JournalSortOrder::titleAsc});
    // Expected order: Z (0x5A), a (0x61), the emoji's leading D83D, then FF21.
    EXPECT_EQ(titlesOf(state.filteredEntries()), (QStringList{"Z", "a", grin, fullWidthA}));
}

TEST(EntryListStateTest, CopyKeepsWhatIsNotGivenAndClearSelectionWins)
{
    const EntryListState base = EntryListState().copyWith(
        {.entries = orchard(), .selectedEntryId = QString("b"), .isMultiSelectMode = true, .selectedEntryIds = QStringList{"a"}});
    // selectedEntry looks the id "b" up among the entries, giving banana.
    EXPECT_EQ(base.selectedEntry()->title(), "banana");

    // clearSelection beats the selectedEntryId given in the same call. The other fields, the
    // multi-select picks included, are kept.
    const EntryListState cleared = base.copyWith({.selectedEntryId = QString("a"), .clearSelection = true});
    EXPECT_EQ(cleared.selectedEntryId(), std::nullopt);
    EXPECT_EQ(cleared.selectedEntry(), std::nullopt);
    EXPECT_EQ(cleared.entries(), base.entries());
    EXPECT_TRUE(cleared.isMultiSelectMode());
    EXPECT_EQ(cleared.selectedEntryIds(), QStringList{"a"});

    // An id that is not among the entries yields no selectedEntry.
    EXPECT_EQ(base.copyWith({.selectedEntryId = QString("gone")}).selectedEntry(), std::nullopt);
}

// Real stores in a private directory holding the orchard in journal "j1" and one entry,
// "Elsewhere", in journal "j2"; a clock the test moves, standing on Friday noon.
class EntryListTest : public ::testing::Test {
protected:
    // Records go straight into the entries store, past the notifier, so the search index has
    // nothing for them until an entry is saved through the notifier.
    EntryListTest()
    {
        for (const JournalEntry& entry : orchard())
            store(entry);
        store(makeEntry({.id = "x", .title = "Elsewhere", .journalId = "j2"}));
    }

    // Storage must be initialised before the notifier is built. Calling init inside notifier's
    // initialiser keeps that order, since members are built in declaration order: tmp, storage,
    // clock, notifier.
    static StorageService& opened(StorageService& storage)
    {
        storage.init();
        return storage;
    }

    void store(const JournalEntry& entry) { storage.entriesBox().put(entry.id(), entry.toJson()); }

    // Reads the record back from the store, not from the notifier's list.
    JournalEntry stored(const QString& id) { return JournalEntry::fromJson(storage.entriesBox().get(id).toMap()); }

    // The ids the index lists for word.
    QStringList postings(const QString& word)
    {
        // Postings are kept under "w:" plus the word. A missing key reads as null and means no
        // entry has the word.
        const Value ids = storage.searchIndexBox().get(QStringLiteral("w:") + word);
        return ids.isNull() ? QStringList() : ids.toTextList();
    }

    QSet<QString> linkTargetsFrom(const QString& sourceId)
    {
        QSet<QString> targets;
        // A fresh BacklinkService over the same storage reads all stored links, and only those
        // from sourceId are kept.
        for (const Backlink& link : BacklinkService(storage, clock).getAllLinks()) {
            if (link.sourceEntryId() == sourceId)
                targets.insert(link.targetEntryId());
        }
        return targets;
    }

    // Makes the search index file far larger than the others, so that a file size limit at its
    // end stops index writes while entry writes still fit.
    void growSearchIndex()
    {
        storage.searchIndexBox().put("w:zzpadding", QStringList{QString(100000, QChar('p'))});
    }

    EntryListNotifier& loaded()
    {
        notifier.loadEntries("j1");
        return notifier;
    }

    QTemporaryDir tmp;
    StorageService storage{tmp.path()};
    FixedClock clock{LocalDateTime::fromParts(2024, 3, 8, 12)};
    EntryListNotifier notifier{opened(storage), clock};
};

TEST_F(EntryListTest, StartsEmptyAndLoadsOneJournalInKeyOrder)
{
    // A fresh notifier holds a default-constructed state until loadEntries runs.
    EXPECT_EQ(notifier.state(), EntryListState());

    // Order, filter, multi-select and selection are set before any load, to show which of them
    // outlive it.
    notifier.setSortOrder(JournalSortOrder::titleAsc);
    notifier.togglePinnedFilter();
    notifier.enterMultiSelectMode("x");
    notifier.selectEntry("x");
    QList<bool> loadingSeen;
    // Each change signal records isLoading, so the load must signal once as it starts and once as
    // it finishes.
    QObject::connect(&notifier, &NotifierBase::changed, [&] { loadingSeen.append(notifier.state().isLoading()); });

    notifier.loadEntries("j1");
    EXPECT_EQ(loadingSeen, (QList<bool>{true, false}));
    // Entries come in store key order (a, b, m, z), not in sort order, and x of j2 is left out.
    EXPECT_EQ(idsOf(notifier.state().entries()), (QStringList{"a", "b", "m", "z"}));
    EXPECT_EQ(notifier.state().selectedEntryId(), std::nullopt);
    // Sort order and filters outlive the load; picks of the journal shown before do not, so a
    // bulk delete never reaches entries that are no longer on screen.
    EXPECT_EQ(notifier.state().sortOrder(), JournalSortOrder::titleAsc);
    EXPECT_TRUE(notifier.state().showPinnedOnly());
    EXPECT_FALSE(notifier.state().isMultiSelectMode());
    EXPECT_TRUE(notifier.state().selectedEntryIds().isEmpty());
}

TEST_F(EntryListTest, PicksMadeInOneJournalAreGoneOnceAnotherOpensAndDeleteNothingThere)
{
    // x is picked in j2, then j1 is loaded. The pick must be gone, so the delete below finds
    // nothing to remove.
    notifier.loadEntries("j2");
    notifier.enterMultiSelectMode("x");
    loaded();
    EXPECT_FALSE(notifier.state().isMultiSelectMode());
    EXPECT_TRUE(notifier.state().selectedEntryIds().isEmpty());

    notifier.deleteSelectedEntries();
    EXPECT_TRUE(storage.entriesBox().contains("x"));
    EXPECT_EQ(idsOf(notifier.state().entries()), (QStringList{"a", "b", "m", "z"}));
}

TEST_F(EntryListTest, AnUnreadableRecordEndsTheLoadWithThePreviousList)
{
    loaded();
    // A mood outside the known values makes z unreadable. The test expects loading j2 to stop at
    // z, a j1 record, so the load reads records beyond the journal asked for.
    ValueMap bad = stored("z").toJson();
    bad.insert("mood", "ecstatic");
    storage.entriesBox().put("z", bad);

    notifier.loadEntries("j2");
    EXPECT_EQ(idsOf(notifier.state().entries()), (QStringList{"a", "b", "m", "z"}));
    EXPECT_FALSE(notifier.state().isLoading());
}

TEST_F(EntryListTest, CreatingStoresListsFirstSelectsAndIndexes)
{
    loaded();
    // With dateAsc the newest entry is shown last, while the raw list puts the created entry
    // first.
    notifier.setSortOrder(JournalSortOrder::dateAsc);
    const JournalEntry created = notifier.createEntry("j1");

    EXPECT_EQ(created.title(), "Untitled Entry");
    EXPECT_EQ(created.journalId(), "j1");
    EXPECT_EQ(created.content(), "");
    EXPECT_EQ(created.createdAt(), clock.now());
    EXPECT_EQ(stored(created.id()), created);
    EXPECT_EQ(notifier.state().entries().first(), created);
    EXPECT_EQ(notifier.state().selectedEntry(), created);
    EXPECT_EQ(idsOf(notifier.state().filteredEntries()).last(), created.id());  // newest, shown last
    // Creating indexes the default title, so "untitled" lists the new id.
    EXPECT_TRUE(postings("untitled").contains(created.id()));

    const JournalEntry named = notifier.createEntry("j1", "Harbour notes");
    // Each new entry goes to the front of the raw list, so the second one created comes before the
    // first.
    EXPECT_EQ(idsOf(notifier.state().entries()).first(2), (QStringList{named.id(), created.id()}));
    EXPECT_EQ(postings("harbour"), QStringList{named.id()});
}

TEST_F(EntryListTest, SavingStampsStoresReplacesInPlaceReindexesThenDetectsLinks)
{
    loaded();
    const JournalEntry banana = notifier.state().entries()[1];
    // The clock moves only after copyWith, so the stamp one day after Saturday checked below is
    // set by updateEntry itself.
    JournalEntry edited = banana.copyWith({.title = "Plantain", .plainText = "Compare with [[Mango]]; Zebra ate the apple."},
                                          clock);
    clock.set(kSaturday.addDays(1));

    // When the list changes the record is already stored and not yet re-indexed.
    bool storedBeforeListed = false;
    bool indexedBeforeListed = true;
    QObject::connect(&notifier, &NotifierBase::changed, [&] {
        // The handler reads the store and the index at the moment the list changes.
        storedBeforeListed = stored("b").title() == "Plantain";
        indexedBeforeListed = postings("plantain").contains("b");
    });
    notifier.updateEntry(edited);

    EXPECT_TRUE(storedBeforeListed);
    EXPECT_FALSE(indexedBeforeListed);
    const JournalEntry saved = stored("b");
    EXPECT_EQ(saved.modifiedAt(), kSaturday.addDays(1));
    EXPECT_EQ(notifier.state().entries()[1], saved);
    EXPECT_EQ(postings("plantain"), QStringList{"b"});
    EXPECT_FALSE(postings("banana").contains("b"));
    // Besides the bracketed Mango, z and a are detected because their titles appear as plain words
    // in the text.
    EXPECT_EQ(linkTargetsFrom("b"), (QSet<QString>{"m", "z", "a"}));
}

TEST_F(EntryListTest, SavingAnUnlistedEntryStoresAndIndexesItOnly)
{
    loaded();
    // x is in j2 and not listed. The save stores and indexes it but leaves the list as loaded.
    const JournalEntry elsewhere = stored("x").copyWith({.title = "Elsewhere again"}, clock);
    notifier.updateEntry(elsewhere);
    EXPECT_EQ(stored("x").title(), "Elsewhere again");
    EXPECT_EQ(postings("again"), QStringList{"x"});
    EXPECT_EQ(idsOf(notifier.state().entries()), (QStringList{"a", "b", "m", "z"}));
}

TEST_F(EntryListTest, AFailedRecordWriteChangesNothing)
{
    loaded();
    const EntryListState before = notifier.state();
    int changes = 0;
    QObject::connect(&notifier, &NotifierBase::changed, [&] { ++changes; });
    {
        // Capping the entries file at its current size makes every record write throw StoreError.
        FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
        EXPECT_THROW(notifier.updateEntry(before.entries()[0].copyWith({.title = "Pear"}, clock)), StoreError);
        EXPECT_THROW(notifier.createEntry("j1"), StoreError);
        EXPECT_THROW(notifier.togglePin("z"), StoreError);
    }
    // An unchanged state and no change signal show that the list is updated only after the record
    // is written.
    EXPECT_EQ(notifier.state(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stored("a").title(), "apple");
    EXPECT_TRUE(postings("pear").isEmpty());
}

TEST_F(EntryListTest, AFailedIndexWriteComesAfterTheStoredAndListedSaveAndSkipsLinkDetection)
{
    loaded();
    growSearchIndex();
    const JournalEntry zebra = notifier.state().entries()[3];
    std::optional<JournalEntry> created;
    {
        // The cap sits at the index file's end, so record writes and list updates go through while
        // index writes throw.
        FileSizeLimit full(rlim_t(storage.searchIndexBox().writePosition()));
        EXPECT_THROW(notifier.updateEntry(zebra.copyWith({.title = "Okapi", .plainText = "Not a [[Mango]]"}, clock)),
                     StoreError);
        const qsizetype listedBefore = notifier.state().entries().size();
        EXPECT_THROW(notifier.createEntry("j1", "Walrus"), StoreError);
        // The created entry is listed even though createEntry threw, so the throw comes from
        // indexing after the list update.
        EXPECT_EQ(notifier.state().entries().size(), listedBefore + 1);
        created = notifier.state().entries().first();
    }
    EXPECT_EQ(stored("z").title(), "Okapi");
    EXPECT_EQ(notifier.state().entries()[4].title(), "Okapi");  // shifted by the created entry
    EXPECT_TRUE(postings("okapi").isEmpty());
    // z has no links, so the index failure ends the save before link detection.
    EXPECT_TRUE(linkTargetsFrom("z").isEmpty());

    EXPECT_EQ(created->title(), "Walrus");
    EXPECT_EQ(stored(created->id()), *created);
    EXPECT_EQ(notifier.state().selectedEntryId(), created->id());
    EXPECT_TRUE(postings("walrus").isEmpty());
}

TEST_F(EntryListTest, FailedLinkDetectionDoesNotFailTheSave)
{
    loaded();
    // Another journal's record that cannot be read: detection reads every entry and stops there.
    ValueMap bad = stored("x").toJson();
    bad.insert("mood", "ecstatic");
    storage.entriesBox().put("x", bad);

    const JournalEntry apple = notifier.state().entries()[0];
    // Detection fails on x, yet updateEntry does not throw, and the record, the list and the index
    // all show the save.
    EXPECT_NO_THROW(notifier.updateEntry(apple.copyWith({.plainText = "See [[Mango]]"}, clock)));
    EXPECT_EQ(stored("a").plainText(), QString("See [[Mango]]"));
    EXPECT_EQ(notifier.state().entries()[0], stored("a"));
    EXPECT_EQ(postings("see"), QStringList{"a"});
    EXPECT_TRUE(linkTargetsFrom("a").isEmpty());
}

TEST_F(EntryListTest, AddingAKnownTagSavesNothingAndRemovingAnUnknownOneStillSaves)
{
    loaded();
    clock.set(kSaturday.addDays(1));
    notifier.addTag("z", "work");
    EXPECT_EQ(stored("z").tags(), QStringList{"work"});
    EXPECT_EQ(postings("work"), QStringList{"z"});  // every flag change is a full save

    clock.set(kSaturday.addDays(2));
    // The write position is taken before a duplicate add to show that nothing is written.
    const qint64 written = storage.entriesBox().writePosition();
    notifier.addTag("z", "work");
    EXPECT_EQ(storage.entriesBox().writePosition(), written);
    // modifiedAt keeps the first add's time, so the duplicate add did not restamp the entry.
    EXPECT_EQ(stored("z").modifiedAt(), kSaturday.addDays(1));

    notifier.addTag("z", "Work");  // case-sensitive: a second tag
    EXPECT_EQ(stored("z").tags(), (QStringList{"work", "Work"}));

    clock.set(kSaturday.addDays(3));
    // Removing a tag the entry lacks still writes and restamps to Saturday plus three days, unlike
    // adding a tag it has.
    notifier.removeTag("z", "travel");
    EXPECT_EQ(stored("z").tags(), (QStringList{"work", "Work"}));
    EXPECT_EQ(stored("z").modifiedAt(), kSaturday.addDays(3));

    notifier.removeTag("z", "work");
    EXPECT_EQ(stored("z").tags(), QStringList{"Work"});
    EXPECT_EQ(notifier.state().entries()[3], stored("z"));
}

TEST_F(EntryListTest, MoodAndFlagsAreSavedAndAnEmptyMoodIsStoredAsNull)
{
    loaded();
    notifier.setMood("m", EntryMood::good);
    // The mood is stored as its name, as text.
    EXPECT_EQ(storage.entriesBox().get("m").toMap().value("mood"), Value("good"));

    // Clearing the mood stores null. The listed m, third in key order, then has no mood.
    notifier.setMood("m", std::nullopt);
    EXPECT_TRUE(storage.entriesBox().get("m").toMap().value("mood").isNull());
    EXPECT_EQ(notifier.state().entries()[2].mood(), std::nullopt);

    // Pin and bookmark each save the record and replace the listed z.
    notifier.togglePin("z");
    notifier.toggleBookmark("z");
    EXPECT_TRUE(stored("z").isPinned());
    EXPECT_TRUE(stored("z").isBookmarked());
    notifier.togglePin("z");
    EXPECT_FALSE(stored("z").isPinned());
    EXPECT_EQ(notifier.state().entries()[3], stored("z"));
}

TEST_F(EntryListTest, FlagOperationsOnAnUnlistedIdFailAndChangeNothing)
{
    loaded();
    const EntryListState before = notifier.state();
    // The unchanged write position shows that none of the refused operations wrote anything.
    const qint64 written = storage.entriesBox().writePosition();
    // x exists in the store but is not listed. Every flag operation on it throws Error.
    EXPECT_THROW(notifier.addTag("x", "work"), Error);
    EXPECT_THROW(notifier.removeTag("x", "work"), Error);
    EXPECT_THROW(notifier.setMood("x", EntryMood::bad), Error);
    EXPECT_THROW(notifier.togglePin("x"), Error);
    EXPECT_THROW(notifier.toggleBookmark("x"), Error);
    EXPECT_EQ(notifier.state(), before);
    EXPECT_EQ(storage.entriesBox().writePosition(), written);
}

TEST_F(EntryListTest, NoSavePathWritesBackAnEntryWhoseRecordIsGone)
{
    loaded();
    notifier.selectEntry("z");
    // Deleted behind the list's back, as deleting its journal does while the list still shows it.
    storage.entriesBox().deleteKey("z");
    // x is deleted too, so saving it as an unlisted entry also meets a missing record.
    storage.entriesBox().deleteKey("x");
    const JournalEntry listed = notifier.state().entries()[3];
    const EntryListState before = notifier.state();
    // Both write positions are taken to prove that neither the record nor the index is written.
    const qint64 entriesWritten = storage.entriesBox().writePosition();
    const qint64 indexWritten = storage.searchIndexBox().writePosition();

    // Every path that saves an entry runs in its own try, so a path that saves anyway does not
    // stop the others. Each refusal's message must mention "deleted".
    const struct {
        const char* name;
        std::function<void()> save;
    } paths[] = {
        {"updateEntry", [&] { notifier.updateEntry(listed.copyWith({.plainText = "typed"}, clock)); }},
        {"updateEntry of an unlisted entry", [&] { notifier.updateEntry(makeEntry({.id = "x", .title = "Elsewhere", .journalId = "j2"})); }},
        {"addTag", [&] { notifier.addTag("z", "work"); }},
        {"removeTag", [&] { notifier.removeTag("z", "work"); }},
        {"setMood", [&] { notifier.setMood("z", EntryMood::bad); }},
        {"togglePin", [&] { notifier.togglePin("z"); }},
        {"toggleBookmark", [&] { notifier.toggleBookmark("z"); }},
    };
    for (const auto& path : paths) {
        try {
            path.save();
            // Reached only when save returned without throwing.
            ADD_FAILURE() << path.name << " saved a deleted entry";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains("deleted")) << path.name << ": " << e.message().toStdString();
        }
    }
    EXPECT_FALSE(storage.entriesBox().contains("z"));
    EXPECT_FALSE(storage.entriesBox().contains("x"));
    EXPECT_EQ(storage.entriesBox().writePosition(), entriesWritten);
    EXPECT_EQ(storage.searchIndexBox().writePosition(), indexWritten);
    EXPECT_EQ(notifier.state(), before);
}

TEST_F(EntryListTest, MultiSelectionStartsTogglesSelectsWhatIsShownAndClears)
{
    loaded();
    notifier.selectEntry("b");
    // The single selection b stays through all of this, as the end of the test shows.
    notifier.toggleMultiSelect("z");
    EXPECT_TRUE(notifier.state().isMultiSelectMode());
    notifier.toggleMultiSelect("a");
    EXPECT_EQ(notifier.state().selectedEntryIds(), (QStringList{"z", "a"}));
    notifier.toggleMultiSelect("z");
    EXPECT_TRUE(notifier.state().isMultiSelectMode());
    notifier.toggleMultiSelect("a");  // the last pick
    EXPECT_FALSE(notifier.state().isMultiSelectMode());
    EXPECT_TRUE(notifier.state().selectedEntryIds().isEmpty());

    notifier.enterMultiSelectMode("b");
    // enterMultiSelectMode replaces the picks rather than adding to them, so only m remains.
    notifier.enterMultiSelectMode("m");
    EXPECT_EQ(notifier.state().selectedEntryIds(), QStringList{"m"});

    notifier.togglePinnedFilter();
    // selectAll picks what the pinned filter shows, in shown order: Mango, then apple.
    notifier.selectAll();
    EXPECT_EQ(notifier.state().selectedEntryIds(), (QStringList{"m", "a"}));
    EXPECT_TRUE(notifier.state().isMultiSelectMode());

    // clearSelection ends multi-select but keeps the single selection b.
    notifier.clearSelection();
    EXPECT_FALSE(notifier.state().isMultiSelectMode());
    EXPECT_TRUE(notifier.state().selectedEntryIds().isEmpty());
    EXPECT_EQ(notifier.state().selectedEntryId(), QString("b"));
}

TEST_F(EntryListTest, DeletingRemovesRecordsAndPostingsAndClearsTheOpenEntryOnlyWhenDeleted)
{
    loaded();
    // Saving z with a Mango link gives z a stored link and index keys, so the delete has both to
    // deal with.
    notifier.updateEntry(stored("z").copyWith({.plainText = "A [[Mango]] link"}, clock));
    notifier.selectEntry("a");

    notifier.enterMultiSelectMode("z");
    notifier.toggleMultiSelect("b");
    // The open entry a is not among those deleted, so it stays selected.
    notifier.deleteSelectedEntries();
    EXPECT_EQ(idsOf(notifier.state().entries()), (QStringList{"a", "m"}));
    EXPECT_EQ(notifier.state().selectedEntryId(), QString("a"));
    EXPECT_FALSE(notifier.state().isMultiSelectMode());
    EXPECT_TRUE(notifier.state().selectedEntryIds().isEmpty());
    EXPECT_FALSE(storage.entriesBox().contains("z"));
    EXPECT_FALSE(storage.entriesBox().contains("b"));
    // The index's meta:z key and z's postings are both removed.
    EXPECT_FALSE(storage.searchIndexBox().contains("meta:z"));
    EXPECT_TRUE(postings("zebra").isEmpty());
    EXPECT_EQ(linkTargetsFrom("z"), QSet<QString>{"m"});  // links stay

    notifier.enterMultiSelectMode("a");
    // Deleting the open entry clears the single selection.
    notifier.deleteSelectedEntries();
    EXPECT_EQ(notifier.state().selectedEntryId(), std::nullopt);
    EXPECT_EQ(idsOf(notifier.state().entries()), QStringList{"m"});
}

TEST_F(EntryListTest, ADeleteFailingPartWayKeepsTheListAndThePicks)
{
    loaded();
    notifier.updateEntry(stored("z"));  // indexed, so removing it from the index writes
    notifier.enterMultiSelectMode("z");
    notifier.toggleMultiSelect("b");
    const EntryListState before = notifier.state();
    // The index is grown after the save, so the cap at its end makes the delete fail when it
    // removes z from the index.
    growSearchIndex();
    {
        FileSizeLimit full(rlim_t(storage.searchIndexBox().writePosition()));
        EXPECT_THROW(notifier.deleteSelectedEntries(), StoreError);
    }
    // z's record is already gone when the index write fails. b is untouched, and the list and
    // picks are as they were before the delete.
    EXPECT_FALSE(storage.entriesBox().contains("z"));  // the record went first
    EXPECT_TRUE(storage.searchIndexBox().contains("meta:z"));
    EXPECT_TRUE(storage.entriesBox().contains("b"));
    EXPECT_EQ(notifier.state(), before);
}

} // namespace
} // namespace penwick
