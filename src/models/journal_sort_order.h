#pragma once
// JournalSortOrder: the five ways an entry list can be ordered, in the order of the sort menu;
// stored by its name.

#include <QString>

#include <array>
#include <optional>

namespace penwick {

enum class JournalSortOrder {
    dateDesc,   // newest created first (the default)
    dateAsc,    // oldest created first
    titleAsc,   // title A to Z
    titleDesc,  // title Z to A
    modified,   // most recently modified first
};

// Every order, in menu order.
inline constexpr std::array<JournalSortOrder, 5> kJournalSortOrders = {
    JournalSortOrder::dateDesc, JournalSortOrder::dateAsc, JournalSortOrder::titleAsc, JournalSortOrder::titleDesc,
    JournalSortOrder::modified};

// The stored name: "dateDesc", "dateAsc", "titleAsc", "titleDesc", "modified".
QString journalSortOrderName(JournalSortOrder order);
// The order whose stored name is exactly name; none for any other text.
std::optional<JournalSortOrder> journalSortOrderFromName(const QString& name);

} // namespace penwick
