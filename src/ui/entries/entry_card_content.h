#pragma once
// EntryCardContent: what an entry card shows of one entry, worked out once when the card gets
// the entry, so painting and measuring only draw it.

#include "models/entry.h"

#include <QString>
#include <QStringList>

namespace penwick {

// Contract: every text the card draws. preview is empty exactly when the entry has no plain
// text (no preview line then); shownTags are the first two tags and moreTags is "+" and the
// number of further tags, or empty with two tags or fewer; moodSymbol is empty without a mood.
struct EntryCardContent {
    QString title;
    bool pinned = false;
    bool bookmarked = false;
    QString moodSymbol;
    QString preview;
    QString date;  // "Dec 15, 2026"
    QString time;  // "9:30 AM"
    QStringList shownTags;
    QString moreTags;

    static EntryCardContent of(const JournalEntry& entry);

    bool hasPreview() const { return !preview.isEmpty(); }

    friend bool operator==(const EntryCardContent&, const EntryCardContent&) = default;
};

} // namespace penwick
