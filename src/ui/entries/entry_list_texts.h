#pragma once
// The words and dates the entry list shows: sort labels, counts with their singular and plural
// forms, the bulk-delete question, and entry dates in the English (United States) locale.

#include "core/time/local_date_time.h"
#include "models/journal_sort_order.h"

#include <QString>

namespace penwick::entry_list_texts {

// "Newest", "Oldest", "A-Z", "Z-A", "Modified".
QString sortLabel(JournalSortOrder order);

// Normal mode: "1 entry", "0 entries", "12 entries".
QString shownCount(qsizetype shown);
// Multi-select mode: "2 of 12 selected".
QString selectedOfShown(qsizetype selected, qsizetype shown);
// The multi-select header: "2 selected".
QString selectedCount(qsizetype selected);

// The bulk-delete confirmation: "Delete 1 Entries?" (the title keeps the plural) and
// "Delete 1 selected entry? This cannot be undone." (the text does not).
QString bulkDeleteTitle(qsizetype count);
QString bulkDeleteText(qsizetype count);

// A creation time as the card shows it: "Dec 15, 2026" and "9:30 AM", in the English (United
// States) locale. The time is the stored wall-clock time, which is already local.
QString entryDate(const LocalDateTime& time);
QString entryTime(const LocalDateTime& time);

} // namespace penwick::entry_list_texts
