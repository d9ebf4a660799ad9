// The editor's draft of the open entry against real stores: only a written record clears the
// unsaved mark, a failed save keeps it with its reason until a later save succeeds, and the
// record the edits go over is the listed entry, or the stored one once the entry left the list.

#include "providers/entry_draft.h"

#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "providers/entry_provider.h"
#include "support/file_size_limit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace penwick {
namespace {

class EntryDraftTest : public ::testing::Test {
protected:
    // The temporary directory must be valid before storage is initialised and before the notifier
    // and draft are built on top of it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage.init();
        entries = std::make_unique<EntryListNotifier>(storage, clock);
        draft = std::make_unique<EntryDraft>(*entries, clock);
        entry = entries->createEntry(QStringLiteral("j1"), QStringLiteral("Morning"));
        // Pinning changes the record. Re-reading the entry from the list gives the fixture the
        // pinned copy that later saves must keep.
        entries->togglePin(entry.id());
        entry = entries->state().entries().first();
        // The draft opens the entry by id, and later saves write over that entry.
        draft->open(entry.id());
    }

    JournalEntry stored() { return *entries->storedEntry(entry.id()); }

    QTemporaryDir dir;
    StorageService storage{dir.path()};
    FixedClock clock{LocalDateTime::fromParts(2025, 6, 2, 8)};
    std::unique_ptr<EntryListNotifier> entries;
    std::unique_ptr<EntryDraft> draft;
    JournalEntry entry = JournalEntry::create({}, {}, clock);
};

TEST_F(EntryDraftTest, AFailedWriteKeepsTheEditsUnsavedWithItsReasonUntilARetrySucceeds)
{
    draft->markEdited();
    {
        // Caps the entries file at its current write position, so any record write fails while
        // this block is open. Leaving the block lifts the cap.
        FileSizeLimit full(rlim_t(storage.entriesBox().writePosition()));
        const DraftSaveResult result = draft->save(QStringLiteral("Evening"), QStringLiteral(R"([{"insert":"Late\n"}])"),
                                                  QStringLiteral("Late\n"));
        EXPECT_EQ(result.outcome, DraftSaveResult::Outcome::failed);
        // The failure text names the entries store that refused the write.
        EXPECT_TRUE(result.failure.contains(QStringLiteral("entries"))) << result.failure.toStdString();
        EXPECT_TRUE(draft->isDirty());
        ASSERT_TRUE(draft->failure());
        EXPECT_EQ(*draft->failure(), result.failure);
        // The failed save leaves both the stored record and the listed copy as they were.
        EXPECT_EQ(stored(), entry);
        EXPECT_EQ(entries->state().entries().first(), entry);

        // A save asked for without edits (Ctrl+S) that fails is owed all the same.
        draft->discard();
        // After discard this save has no pending edits behind it, and the draft is expected to be
        // dirty after its failure all the same.
        EXPECT_EQ(draft->save(QStringLiteral("Evening"), {}, {}).outcome, DraftSaveResult::Outcome::failed);
        EXPECT_TRUE(draft->isDirty());
    }

    // Moving the clock one second lets modifiedAt be checked as later than the original.
    clock.advanceMicroseconds(1'000'000);
    // The title's surrounding spaces are expected to be trimmed. The pin must survive because the
    // save writes over the listed, pinned entry.
    const DraftSaveResult retry = draft->save(QStringLiteral("  Evening "), QStringLiteral(R"([{"insert":"Late\n"}])"),
                                             QStringLiteral("Late\n"));
    EXPECT_EQ(retry.outcome, DraftSaveResult::Outcome::saved);
    EXPECT_FALSE(draft->isDirty());
    EXPECT_FALSE(draft->failure());
    const JournalEntry saved = stored();
    EXPECT_EQ(saved.title(), "Evening");
    EXPECT_EQ(saved.content(), R"([{"insert":"Late\n"}])");
    EXPECT_EQ(saved.plainText(), QStringLiteral("Late\n"));
    EXPECT_TRUE(saved.isPinned());
    EXPECT_GT(saved.modifiedAt(), entry.modifiedAt());
    EXPECT_EQ(entries->state().entries().first(), saved);
}

TEST_F(EntryDraftTest, AStoredRecordThatCannotBeReadFailsTheSave)
{
    // A plain string where a record should be makes the stored entry unreadable. The save must
    // fail, name the id and leave the string in place.
    storage.entriesBox().put(entry.id(), QStringLiteral("not a record"));
    draft->markEdited();
    const DraftSaveResult result = draft->save(QStringLiteral("Morning"), {}, {});
    EXPECT_EQ(result.outcome, DraftSaveResult::Outcome::failed);
    EXPECT_TRUE(result.failure.contains(entry.id())) << result.failure.toStdString();
    EXPECT_TRUE(draft->isDirty());
    EXPECT_EQ(storage.entriesBox().get(entry.id()), Value(QStringLiteral("not a record")));
}

TEST_F(EntryDraftTest, AnUnlistedEntryIsSavedOverItsRecordAndADeletedOneIsSkipped)
{
    // Loading another journal takes the entry off the list, so the save falls back to the stored
    // record, which still carries the pin.
    entries->loadEntries(QStringLiteral("another journal"));
    draft->markEdited();
    // An empty title is expected to be saved as "Untitled Entry".
    EXPECT_EQ(draft->save(QString(), QStringLiteral("[]"), QStringLiteral("\n")).outcome,
              DraftSaveResult::Outcome::saved);
    EXPECT_EQ(stored().title(), "Untitled Entry");
    EXPECT_TRUE(stored().isPinned());
    EXPECT_TRUE(entries->state().entries().isEmpty());

    // With the record deleted there is nothing to write over. The save is skipped without
    // recreating the record, reports no failure and leaves the draft dirty.
    storage.entriesBox().deleteKey(entry.id());
    draft->markEdited();
    EXPECT_EQ(draft->save(QStringLiteral("Back?"), {}, {}).outcome, DraftSaveResult::Outcome::skipped);
    EXPECT_FALSE(storage.entriesBox().contains(entry.id()));
    EXPECT_TRUE(draft->isDirty());
    EXPECT_FALSE(draft->failure());
}

} // namespace
} // namespace penwick
