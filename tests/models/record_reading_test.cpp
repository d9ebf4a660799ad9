/*
 * Tests how fromJson reads the four record kinds from maps. A valid map of each kind reads. A map
 * with one key dropped or holding a wrong value throws RecordError, whose message starts with the
 * kind name and the quoted key. Missing or null optional keys fall back to defaults. Forms other
 * writers produce are accepted: lists of texts, ISO-8601 times without a fraction or with a zone,
 * and negative counts. Kind pairs a valid-map factory with a reader, so one table of cases covers
 * every kind.
 */
#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"
#include "models/record_reading.h"
#include "models/tag.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace penwick {
namespace {

// A complete journal map with null description and icon, which the reader must accept.
ValueMap journalMap()
{
    return ValueMap{{"id", "j1"}, {"title", "Travel"}, {"description", nullptr}, {"color", "E74C3C"},
                    {"icon", nullptr}, {"createdAt", "2024-03-04T09:00:00.000"},
                    {"modifiedAt", "2024-03-05T10:00:00.000"}, {"isEncrypted", false},
                    {"isArchived", false}, {"isFavorite", true}};
}

ValueMap entryMap()
{
    return ValueMap{{"id", "e1"}, {"journalId", "j1"}, {"title", "Day one"}, {"content", "[]"},
                    {"plainText", "hello"}, {"tags", QStringList{"work"}}, {"mood", "good"},
                    {"attachments", QStringList{}}, {"createdAt", "2024-03-04T09:00:00.000"},
                    {"modifiedAt", "2024-03-04T09:00:00.000"}, {"isPinned", true}, {"isBookmarked", true}};
}

ValueMap tagMap() { return ValueMap{{"id", "t1"}, {"name", "work"}, {"color", nullptr}, {"usageCount", 3}}; }

ValueMap backlinkMap()
{
    return ValueMap{{"id", "b1"}, {"sourceEntryId", "e1"}, {"targetEntryId", "e2"}, {"context", nullptr},
                    {"autoDetected", true}, {"createdAt", "2024-03-04T09:00:00.000"}};
}

// The map with key set to value, or without key when value is empty.
ValueMap changed(const ValueMap& map, const QString& key, const std::optional<Value>& value)
{
    // Pairs are rebuilt in their original order, so a replaced key keeps its position. An empty
    // optional drops the key, while a null Value keeps it as null.
    std::vector<ValueMap::Pair> pairs;
    for (const auto& pair : map) {
        if (pair.first.toText() != key)
            pairs.push_back(pair);
        else if (value)
            pairs.emplace_back(pair.first, *value);
    }
    return ValueMap::fromPairs(std::move(pairs));
}

// Pairs a kind's name, as it appears in error messages, with a valid map and a reader, so one test
// table can cover all kinds.
struct Kind {
    const char* name;
    // A factory function, so each case starts from a fresh, unaltered map.
    ValueMap (*validMap)();
    // The reader discards the record; only whether it throws matters.
    std::function<void(const ValueMap&)> read;
};

const Kind kJournal{"Journal", &journalMap, [](const ValueMap& m) { Journal::fromJson(m); }};
const Kind kEntry{"JournalEntry", &entryMap, [](const ValueMap& m) { JournalEntry::fromJson(m); }};
const Kind kTag{"Tag", &tagMap, [](const ValueMap& m) { Tag::fromJson(m); }};
const Kind kBacklink{"Backlink", &backlinkMap, [](const ValueMap& m) { Backlink::fromJson(m); }};

TEST(RecordReading, UnreadableMapsFailNamingKindAndKey)
{
    struct Case { const Kind& kind; const char* key; std::optional<Value> value; };
    // Cases mix removed keys (nullopt), nulls, wrong types and unparsable text. For example, an
    // integer modifiedAt, a capitalised mood, a usageCount of 2.0 and month 13 are all refused.
    const Case cases[] = {
        {kJournal, "id", std::nullopt},
        {kJournal, "title", nullptr},
        {kJournal, "title", 7},
        {kJournal, "description", true},
        {kJournal, "createdAt", "yesterday"},
        {kJournal, "createdAt", std::nullopt},
        {kJournal, "modifiedAt", 1709629200000},
        {kJournal, "isFavorite", "yes"},
        {kEntry, "journalId", nullptr},
        {kEntry, "content", std::nullopt},
        {kEntry, "mood", "ecstatic"},
        {kEntry, "mood", "Great"},
        {kEntry, "mood", 1},
        {kEntry, "tags", ValueList{"work", 1}},
        {kEntry, "tags", "work"},
        {kEntry, "attachments", ValueMap{}},
        {kEntry, "isPinned", 1},
        {kTag, "name", std::nullopt},
        {kTag, "usageCount", 2.0},
        {kTag, "usageCount", "3"},
        {kBacklink, "targetEntryId", std::nullopt},
        {kBacklink, "createdAt", "2024-13-01T00:00:00"},
    };
    for (const Case& c : cases) {
        // The trace names the kind and key, so a failing case shows which one it is.
        SCOPED_TRACE(std::string(c.kind.name) + " " + c.key);
        const ValueMap map = changed(c.kind.validMap(), c.key, c.value);
        try {
            c.kind.read(map);
            // Reached only when read returned normally, which counts as a failure.
            ADD_FAILURE() << "read without an error";
        } catch (const RecordError& e) {
            // For example, a null journal title must give a message starting with Journal: "title"
            // must be.
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(c.kind.name) + ": \"" + c.key + "\" must be"))
                << e.message().toStdString();
        }
    }
}

TEST(RecordReading, ValidMapsOfEveryKindRead)
{
    for (const Kind* kind : {&kJournal, &kEntry, &kTag, &kBacklink})
        EXPECT_NO_THROW(kind->read(kind->validMap())) << kind->name;
}

TEST(RecordReading, MissingOrNullOptionalKeysReadAsTheirDefaults)
{
    // Two passes: first each optional key is removed, then each is kept with a null value.
    for (const std::optional<Value>& absent : {std::optional<Value>(), std::optional<Value>(Value())}) {
        SCOPED_TRACE(absent ? "null" : "missing");

        ValueMap journal = journalMap();
        // changed is applied once per key, each time rebuilding the map from the previous result.
        for (const char* key : {"isEncrypted", "isArchived", "isFavorite", "description", "color", "icon"})
            journal = changed(journal, key, absent);
        const Journal j = Journal::fromJson(journal);
        EXPECT_FALSE(j.isEncrypted());
        EXPECT_FALSE(j.isArchived());
        EXPECT_FALSE(j.isFavorite());
        EXPECT_EQ(j.color(), std::nullopt);

        ValueMap entry = entryMap();
        for (const char* key : {"tags", "attachments", "mood", "isPinned", "isBookmarked", "plainText"})
            entry = changed(entry, key, absent);
        const JournalEntry e = JournalEntry::fromJson(entry);
        EXPECT_TRUE(e.tags().isEmpty());
        EXPECT_TRUE(e.attachments().isEmpty());
        EXPECT_EQ(e.mood(), std::nullopt);
        EXPECT_FALSE(e.isPinned());
        EXPECT_FALSE(e.isBookmarked());
        EXPECT_EQ(e.plainText(), std::nullopt);

        EXPECT_EQ(Tag::fromJson(changed(tagMap(), "usageCount", absent)).usageCount(), 0);
        EXPECT_FALSE(Backlink::fromJson(changed(backlinkMap(), "autoDetected", absent)).autoDetected());
    }
}

TEST(RecordReading, AcceptsWhatOtherWritersProduce)
{
    // A list of values holding only texts is a text list; any ISO-8601 date-time reads.
    const JournalEntry entry = JournalEntry::fromJson(
        changed(changed(entryMap(), "tags", ValueList{"a", "b"}), "createdAt", "2024-03-04T09:00:00"));
    EXPECT_EQ(entry.tags(), (QStringList{"a", "b"}));
    EXPECT_EQ(entry.createdAt(), LocalDateTime::fromParts(2024, 3, 4, 9));
    // The mood key was left as it was, so the valid map's "good" still reads.
    EXPECT_EQ(entry.mood(), EntryMood::good);

    // The expected value comes from parseIso8601 on the same text, so fromJson must treat the Z
    // suffix exactly as that parser does.
    const LocalDateTime zoned = *LocalDateTime::parseIso8601("2024-03-04T09:00:00Z");
    EXPECT_EQ(Journal::fromJson(changed(journalMap(), "createdAt", "2024-03-04T09:00:00Z")).createdAt(), zoned);

    // A negative count never reaches the application.
    EXPECT_EQ(Tag::fromJson(changed(tagMap(), "usageCount", -4)).usageCount(), 0);
}

} // namespace
} // namespace penwick
