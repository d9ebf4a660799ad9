// Opening an entry from anywhere, and starting a new one, over real stores: which journal is
// selected and listed, which entry is selected and which tab is shown afterwards.

#include "providers/entry_opener.h"

#include "core/storage/store_error.h"
#include "models/journal.h"
#include "providers/journal_provider.h"
#include "providers/selected_tab_provider.h"
#include "scope_fixture.h"
#include "support/file_size_limit.h"

#include <QLoggingCategory>

namespace penwick {
namespace {

// Two journals, "Travel" (archived: only a stored record can say so) and "Home", each with one
// entry; "Home" is selected and listed, the Search tab on top.
class EntryOpenerTest : public ScopeFixture {
protected:
    // Travel is stored directly and then loaded into the journal holder. Home is created through
    // the holder, and its entries are loaded so that Home is the listed journal.
    EntryOpenerTest()
    {
        // The archived flag is set in the JSON and read back through fromJson before the record is
        // stored.
        ValueMap archived = Journal::create(QStringLiteral("Travel"), {}, {}, {}, clock).toJson();
        archived.insert(QStringLiteral("isArchived"), true);
        travel = Journal::fromJson(archived);
        storage.journalsBox().put(travel.id(), travel.toJson());
        // loadJournals reads the stored Travel record into the holder before an entry is created
        // in it.
        scope.journals().loadJournals();
        trip = scope.entries().createEntry(travel.id(), QStringLiteral("Lisbon"));

        home = scope.journals().createJournal(QStringLiteral("Home"), {}, {}, {}).id();
        scope.entries().loadEntries(home);
        chores = scope.entries().createEntry(home, QStringLiteral("Chores"));
        // Starting on the Search tab lets each test see whether opening switches to the editor.
        scope.selectedTab().select(SelectedTabNotifier::kSearchTab);
    }

    // Which journal, listed entries, selected entry and tab the window shows.
    struct Shown {
        std::optional<QString> journal;
        QStringList listed;
        std::optional<QString> entry;
        int tab;
        // Defaulted equality lets a whole window snapshot be compared in one check.
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown()
    {
        QStringList listed;
        for (const JournalEntry& entry : scope.entries().state().entries())
            listed << entry.id();
        return {scope.journals().state().selectedJournalId(), listed, scope.entries().state().selectedEntryId(),
                scope.selectedTab().state()};
    }

    EntryOpener& opener() { return scope.entryOpener(); }

    Journal travel = Journal::create({}, {}, {}, {}, clock);
    QString home;
    JournalEntry trip = JournalEntry::create({}, {}, clock);
    JournalEntry chores = JournalEntry::create({}, {}, clock);
};

TEST_F(EntryOpenerTest, AnEntryOfAnotherJournalOpensWithItsJournalListedEvenWhenArchived)
{
    EXPECT_TRUE(opener().openEntry(trip.id()));
    // Opening trip selects Travel despite its archived flag, lists only its entry, selects it and
    // shows the editor tab.
    EXPECT_EQ(shown(), (Shown{travel.id(), {trip.id()}, trip.id(), SelectedTabNotifier::kEditorTab}));
    EXPECT_EQ(scope.entries().state().selectedEntry()->title(), "Lisbon");
}

TEST_F(EntryOpenerTest, AnEntryOnShowIsSelectedWithoutReloadingSoTheListKeepsItsPicks)
{
    // chores is already listed and picked. Opening it must not reload the list, because a reload
    // would drop the pick.
    scope.entries().enterMultiSelectMode(chores.id());
    EXPECT_TRUE(opener().openEntry(chores.id()));
    EXPECT_EQ(shown(), (Shown{home, {chores.id()}, chores.id(), SelectedTabNotifier::kEditorTab}));
    EXPECT_EQ(scope.entries().state().selectedEntryIds(), QStringList{chores.id()});
}

TEST_F(EntryOpenerTest, AnEntryThatIsGoneChangesNothingAndIsLogged)
{
    storage.entriesBox().deleteKey(trip.id());
    const Shown before = shown();
    // Static because the message handler is a plain function pointer and cannot capture. It is
    // cleared in case the test runs again in the same process.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                                                const QString& message) {
        // Only messages of the "penwick" category are kept, so Qt's own output is not counted.
        if (QByteArray(context.category) == "penwick")
            logged << message;
    });
    const bool opened = opener().openEntry(trip.id());
    // The previous handler is put back before any check, so a failing assertion cannot leave this
    // handler installed.
    qInstallMessageHandler(previous);

    EXPECT_FALSE(opened);
    EXPECT_EQ(shown(), before);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(trip.id())) << logged[0].toStdString();
}

TEST_F(EntryOpenerTest, ANewEntryIsMadeInTheSelectedListedJournalAndOpened)
{
    // writeNewEntry creates the entry in the selected Home journal, puts it first in the list,
    // selects it and shows the editor.
    const std::optional<JournalEntry> created = opener().writeNewEntry();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->title(), "Untitled Entry");
    EXPECT_EQ(created->journalId(), home);
    EXPECT_EQ(shown(), (Shown{home, {created->id(), chores.id()}, created->id(), SelectedTabNotifier::kEditorTab}));

    // From the entry list: made and selected, the tab stays.
    scope.selectedTab().select(SelectedTabNotifier::kMindmapTab);
    // createEntry takes a title. Unlike writeNewEntry, it leaves the tab as it was.
    const std::optional<JournalEntry> listed = opener().createEntry(QStringLiteral("Prompt: a walk"));
    ASSERT_TRUE(listed);
    EXPECT_EQ(shown().entry, listed->id());
    EXPECT_EQ(shown().tab, SelectedTabNotifier::kMindmapTab);
    EXPECT_TRUE(storage.entriesBox().contains(listed->id()));
}

TEST_F(EntryOpenerTest, WithoutAListedJournalNoEntryIsMadeAndAFailedOneStillShowsTheEditor)
{
    // Deleting Home and then selecting its id leaves a selected id that no journal has.
    scope.journals().deleteJournal(home);
    // Both ways of making an entry must refuse with this stale selection, without writing a record
    // or changing what is shown.
    scope.journals().selectJournal(home);  // a stale id
    const Shown before = shown();
    const qsizetype records = storage.entriesBox().keys().size();
    EXPECT_FALSE(opener().writeNewEntry());
    EXPECT_FALSE(opener().createEntry());
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(storage.entriesBox().keys().size(), records);

    scope.journals().selectJournal(travel.id());
    // With Travel selected and the entries file capped at its current size, the write throws
    // StoreError. The editor tab is shown anyway and no record is added.
    FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
    EXPECT_THROW(opener().writeNewEntry(), StoreError);
    EXPECT_EQ(shown().tab, SelectedTabNotifier::kEditorTab);
    EXPECT_EQ(storage.entriesBox().keys().size(), records);
}

} // namespace
} // namespace penwick
