/*
 * Maps each sort order to the name it is stored under and back; the reverse lookup tries every
 * entry of kJournalSortOrders against its name, so both directions rest on the one switch.
 */
#include "models/journal_sort_order.h"

namespace penwick {

QString journalSortOrderName(JournalSortOrder order)
{
    switch (order) {
    case JournalSortOrder::dateDesc: return QStringLiteral("dateDesc");
    case JournalSortOrder::dateAsc: return QStringLiteral("dateAsc");
    case JournalSortOrder::titleAsc: return QStringLiteral("titleAsc");
    case JournalSortOrder::titleDesc: return QStringLiteral("titleDesc");
    case JournalSortOrder::modified: return QStringLiteral("modified");
    }
    return {};
}

std::optional<JournalSortOrder> journalSortOrderFromName(const QString& name)
{
    for (JournalSortOrder order : kJournalSortOrders) {
        // The comparison is case-sensitive, so "DateDesc" gives none.
        if (journalSortOrderName(order) == name)
            return order;
    }
    return std::nullopt;
}

} // namespace penwick
