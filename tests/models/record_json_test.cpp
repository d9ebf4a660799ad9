/*
 * Tests the stored form of journals, entries, tags and backlinks. toJson writes keys in a fixed
 * order and includes absent optionals as null. New records get distinct canonical ids and take
 * their creation stamps from the clock. Each record written to its StorageService box and read
 * back must compare equal to the original. The store lives in a temporary directory, so each run
 * starts from an empty store.
 */
#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"
#include "models/tag.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Returns the map's keys in iteration order, for comparing with the fixed key order.
QStringList keysOf(const ValueMap& map)
{
    QStringList keys;
    for (const auto& pair : map)
        keys.append(pair.first.toText());
    return keys;
}

// The 456 µs part makes the stamp text carry six fractional digits, "…09.123456".
const LocalDateTime kCreated = LocalDateTime::fromParts(2024, 3, 5, 14, 7, 9, 123, 456);

TEST(RecordJson, KeysComeInTheirFixedOrderWithAbsentOptionalsAsNull)
{
    const FixedClock clock(kCreated);

    const ValueMap journal = Journal::create("Travel", std::nullopt, std::nullopt, std::nullopt, clock).toJson();
    EXPECT_EQ(keysOf(journal), (QStringList{"id", "title", "description", "color", "icon", "createdAt", "modifiedAt",
                                            "isEncrypted", "isArchived", "isFavorite"}));
    // ASSERT_NE guards the dereference on the next line. Each optional key must be present with a
    // null value, not missing.
    for (const char* key : {"description", "color", "icon"}) {
        ASSERT_NE(journal.find(key), nullptr) << key;
        EXPECT_TRUE(journal.find(key)->isNull()) << key;
    }
    EXPECT_EQ(journal.value("createdAt"), Value("2024-03-05T14:07:09.123456"));
    EXPECT_EQ(journal.value("isFavorite"), Value(false));

    const ValueMap entry = JournalEntry::create("j1", "Untitled Entry", clock).toJson();
    EXPECT_EQ(keysOf(entry), (QStringList{"id", "journalId", "title", "content", "plainText", "tags", "mood",
                                          "attachments", "createdAt", "modifiedAt", "isPinned", "isBookmarked"}));
    EXPECT_TRUE(entry.value("plainText").isNull());
    EXPECT_TRUE(entry.value("mood").isNull());
    // A new entry's content is an empty text, while plainText and mood are null.
    EXPECT_EQ(entry.value("content"), Value(""));
    // Tags are stored as a TextList value, not as a list of general values.
    EXPECT_EQ(entry.value("tags").type(), Value::Type::TextList);

    const ValueMap tag = Tag::create("work").toJson();
    EXPECT_EQ(keysOf(tag), (QStringList{"id", "name", "color", "usageCount"}));
    EXPECT_EQ(tag.value("usageCount"), Value(0));

    const ValueMap link = Backlink::create("e1", "e2", std::nullopt, true, clock).toJson();
    EXPECT_EQ(keysOf(link), (QStringList{"id", "sourceEntryId", "targetEntryId", "context", "autoDetected", "createdAt"}));
    EXPECT_TRUE(link.value("context").isNull());
}

TEST(RecordJson, NewRecordsGetDistinctCanonicalIds)
{
    const FixedClock clock(kCreated);
    // The pattern accepts only lowercase hex with version digit 4 and a variant digit of 8, 9, a
    // or b.
    const QRegularExpression uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const Journal a = Journal::create("A", std::nullopt, std::nullopt, std::nullopt, clock);
    // The same title and clock still give a different id, so ids do not come from the contents or
    // the time.
    const Journal b = Journal::create("A", std::nullopt, std::nullopt, std::nullopt, clock);
    EXPECT_TRUE(uuid.match(a.id()).hasMatch()) << a.id().toStdString();
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.createdAt(), kCreated);
    EXPECT_EQ(a.modifiedAt(), kCreated);
}

// Each record survives being stored and read back, field for field.
TEST(RecordJson, RecordsRoundTripThroughAStore)
{
    QTemporaryDir tmp;
    StorageService storage(tmp.path());
    // The store is initialised before any of its boxes is used.
    storage.init();
    FixedClock clock(kCreated);

    const Journal journal = Journal::create("Travel", QString("Trips"), QString("3498DB"), QString("plane"), clock)
                                .copyWith({.isFavorite = true}, clock);
    // Advancing one microsecond gives the entry stamps that differ from the journal's.
    clock.advanceMicroseconds(1);
    // Content holds JSON text. The tags are out of alphabetical order, so the equality check below
    // also proves their order is kept.
    const JournalEntry entry = JournalEntry::create(journal.id(), "Day one", clock)
                                   .copyWith({.content = R"([{"insert":"Hi\n"}])", .plainText = "Hi",
                                              .tags = QStringList{"b", "a"}, .mood = EntryMood::terrible,
                                              .isBookmarked = true},
                                             clock);
    const Tag tag = Tag::create("work").copyWith(5);
    const Backlink link = Backlink::create(entry.id(), "other", QString("see [[Other]]"), true, clock);

    // Each record is put under its own id and read back with get(...).toMap() before fromJson.
    storage.journalsBox().put(journal.id(), journal.toJson());
    storage.entriesBox().put(entry.id(), entry.toJson());
    storage.tagsBox().put(tag.id(), tag.toJson());
    storage.backlinksBox().put(link.id(), link.toJson());

    EXPECT_EQ(Journal::fromJson(storage.journalsBox().get(journal.id()).toMap()), journal);
    EXPECT_EQ(JournalEntry::fromJson(storage.entriesBox().get(entry.id()).toMap()), entry);
    EXPECT_EQ(Tag::fromJson(storage.tagsBox().get(tag.id()).toMap()), tag);
    EXPECT_EQ(Backlink::fromJson(storage.backlinksBox().get(link.id()).toMap()), link);
}

} // namespace
} // namespace penwick
