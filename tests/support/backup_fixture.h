/*
 * `fillEveryKind` writes one set of records through each box of a `StorageService` and returns
 * their ids in `FilledIds`. Journals, entries, tags and backlinks go in as their own `toJson`
 * forms keyed by id. Prompt data is stored as raw maps built by `promptPoolMap` and `promptMap`,
 * under the keys "pools", "prompts_" plus a pool id, and "used_prompt_ids". Settings cover a
 * string, a double, a bool, a string list and an integer.
 */
#pragma once
// Stores holding every kind of value a backup carries: journals, entries, tags, links, prompt
// pools with their prompts and delivered ids, an attachment, and settings keys of every shape.

#include "core/storage/storage_service.h"
#include "core/time/clock.h"
#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"
#include "models/tag.h"

#include <QString>

namespace penwick::test {

// The ids fillEveryKind uses, so tests can name the records.
struct FilledIds {
    // Filled from the ids the model factories generate, so they are known only after
    // `fillEveryKind` runs.
    QString journal;
    QString entryA;
    QString entryB;
    // Pool ids are fixed strings rather than generated ones, because the fixture builds the pool
    // maps itself.
    QString pool = QStringLiteral("0b5c2f3e-9a8d-4c1b-8e7f-6a5b4c3d2e1f");
    QString emptyPool = QStringLiteral("1c6d3a4f-0b9e-4d2c-9f8a-7b6c5d4e3f20");
};

// Builds a raw pool map with a null description, sequential delivery and fixed timestamps, so its
// stored form does not depend on the clock.
inline ValueMap promptPoolMap(const QString& id, const QString& name)
{
    return ValueMap{{"id", id},
                    {"name", name},
                    {"description", Value()},
                    {"deliveryMode", "sequential"},
                    {"currentPosition", 0},
                    {"enabled", true},
                    {"noRepeatUntilCycled", true},
                    {"priority", 0},
                    {"createdAt", "2026-01-02T03:04:05.000"},
                    {"modifiedAt", "2026-01-02T03:04:05.000"}};
}

// The fractional weight, null category and null last-used time give a backup both a double and
// nulls inside a list element.
inline ValueMap promptMap(const QString& id, const QString& poolId, const QString& text)
{
    return ValueMap{{"id", id},         {"poolId", poolId},          {"text", text},        {"category", Value()},
                    {"weight", 1.5},    {"used", false},             {"lastUsedAt", Value()}, {"useCount", 0},
                    {"cooldownDays", 3}, {"createdAt", "2026-01-02T03:04:05.000"}};
}

// `titlePrefix` is prepended to the journal title and both entry titles. Creation times come from
// `clock`.
inline FilledIds fillEveryKind(StorageService& storage, const Clock& clock, const QString& titlePrefix = QString())
{
    FilledIds ids;
    const Journal journal = Journal::create(titlePrefix + QStringLiteral("Travels"), QStringLiteral("Trips"),
                                            QStringLiteral("FF8800"), std::nullopt, clock);
    ids.journal = journal.id();
    storage.journalsBox().put(journal.id(), journal.toJson());

    // Entry A gets text and the tag "city", matching the tag record below. Entry B is left as
    // created.
    const JournalEntry a = JournalEntry::create(journal.id(), titlePrefix + QStringLiteral("Lisbon"), clock)
                               .copyWith({.plainText = QStringLiteral("Trams and tiles"), .tags = QStringList{"city"}}, clock);
    const JournalEntry b = JournalEntry::create(journal.id(), titlePrefix + QStringLiteral("Porto"), clock);
    ids.entryA = a.id();
    ids.entryB = b.id();
    storage.entriesBox().put(a.id(), a.toJson());
    storage.entriesBox().put(b.id(), b.toJson());
    storage.entriesBox().put("no-longer-there", Value());  // null values are left out of backups

    const Tag tag = Tag::create(QStringLiteral("city"));
    storage.tagsBox().put(tag.id(), tag.toJson());
    // Links A to B, so a restored backlink must find both entries.
    const Backlink link = Backlink::create(a.id(), b.id(), QStringLiteral("see Porto"), true, clock);
    storage.backlinksBox().put(link.id(), link.toJson());

    storage.promptsBox().put("pools", ValueList{Value(promptPoolMap(ids.pool, "Mornings")),
                                                Value(promptPoolMap(ids.emptyPool, "Evenings"))});
    storage.promptsBox().put("prompts_" + ids.pool,
                             ValueList{Value(promptMap("p1", ids.pool, "What woke you?")),
                                       Value(promptMap("p2", ids.pool, "First sound?"))});
    // The second pool is stored with an empty prompt list, so an empty list is carried too.
    storage.promptsBox().put("prompts_" + ids.emptyPool, ValueList());
    // Maps a pool id to the ids already delivered from it. Here "p1" is delivered and "p2" is not.
    storage.promptsBox().put("used_prompt_ids", ValueMap{{ids.pool, QStringList{"p1"}}});

    storage.attachmentsBox().put("a1", ValueMap{{"id", "a1"}, {"path", "/tmp/photo.png"}});

    storage.settingsBox().put("themeFamily", "tessel");
    storage.settingsBox().put("uiScale", 1.25);
    storage.settingsBox().put("dyslexiaFont", true);
    storage.settingsBox().put("search_history", QStringList{"tram", "tiles"});
    storage.settingsBox().put("windowWidth", 1200);
    return ids;
}

} // namespace penwick::test
