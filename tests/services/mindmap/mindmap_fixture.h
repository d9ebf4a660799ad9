/*
 * Builds entries, journals and backlinks in memory for the mindmap tests. Everything is stamped by
 * one fixed clock, and kBlue serves as the default node colour.
 */
#pragma once
// Entries, journals and links made in memory for the mindmap's tests.

#include "core/time/clock.h"
#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"
#include "services/mindmap/mindmap_graph.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace penwick {

// The default node colour of the tests.
inline constexpr Argb kBlue = 0xFF2196F3u;

class MindmapFixture : public ::testing::Test {
protected:
    // Text is applied only when non-empty, so an entry made without text keeps no plain text, and
    // counting falls back to its title.
    JournalEntry entry(const QString& title, const QString& text = {}, const QString& journalId = QStringLiteral("j"),
                       const QStringList& tags = {})
    {
        const JournalEntry made = JournalEntry::create(journalId, title, clock);
        EntryChanges changes;
        if (!text.isEmpty())
            changes.plainText = text;
        changes.tags = tags;
        return made.copyWith(changes, clock);
    }

    // Passes the colour through unchanged, so a test can hand over valid, malformed or absent
    // colour strings.
    Journal journal(const QString& title, const std::optional<QString>& color)
    {
        return Journal::create(title, std::nullopt, color, std::nullopt, clock);
    }

    // Makes a link from the first entry to the second, by id, so the order of the arguments sets
    // the edge direction.
    Backlink link(const JournalEntry& from, const JournalEntry& to)
    {
        return Backlink::create(from.id(), to.id(), std::nullopt, true, clock);
    }

    // n words "w w w ...".
    static QString words(int n) { return QStringList(n, QStringLiteral("w")).join(u' '); }

    // Nothing here advances the clock, so every object made by one test shares the same timestamp.
    FixedClock clock{LocalDateTime::fromParts(2026, 12, 15, 9, 30)};
};

} // namespace penwick
