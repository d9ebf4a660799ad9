/*
 * Builds SearchFilters records and derives new ones from them. copyWith takes each field from the
 * changes when one is given there and from this record otherwise, then applies the two clear flags
 * last.
 */
#include "services/search_filters.h"

#include <utility>

namespace penwick {

SearchFilters::SearchFilters(std::optional<QString> journalId, std::optional<LocalDateTime> dateFrom,
                             std::optional<LocalDateTime> dateTo, QStringList tags)
    : journalId_(std::move(journalId)), dateFrom_(dateFrom), dateTo_(dateTo), tags_(std::move(tags))
{
}

bool SearchFilters::hasAny() const
{
    // An empty tags list does not count, matching the search, which ignores an empty tag filter.
    return journalId_.has_value() || dateFrom_.has_value() || dateTo_.has_value() || !tags_.isEmpty();
}

SearchFilters SearchFilters::copyWith(const SearchFilterChanges& changes) const
{
    std::optional<QString> journalId = changes.journalId ? changes.journalId : journalId_;
    // The clear flag is applied after the value is picked, so it wins even when changes.journalId
    // is set.
    if (changes.clearJournalId)
        journalId.reset();
    QStringList tags = changes.tags ? *changes.tags : tags_;
    if (changes.clearTags)
        tags.clear();
    return SearchFilters(std::move(journalId), changes.dateFrom ? changes.dateFrom : dateFrom_,
                         changes.dateTo ? changes.dateTo : dateTo_, std::move(tags));
}

} // namespace penwick
