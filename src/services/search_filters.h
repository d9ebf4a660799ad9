#pragma once
// SearchFilters: the immutable set of restrictions a search applies on top of its query
// (journal, creation-date range, tags), kept by the search state and passed to every search.

#include "core/time/local_date_time.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

// The fields a copy of a SearchFilters may change; a field left empty keeps its value.
// clearJournalId and clearTags empty their field and win over a value given for it. The
// dates cannot be emptied this way: start again from the empty record for that.
struct SearchFilterChanges {
    std::optional<QString> journalId{};
    std::optional<LocalDateTime> dateFrom{};
    std::optional<LocalDateTime> dateTo{};
    std::optional<QStringList> tags{};
    bool clearJournalId = false;
    bool clearTags = false;
};

// Contract: a default-constructed SearchFilters is the empty record and restricts nothing.
// journalId keeps only entries of that journal; dateFrom keeps entries created at or after it;
// dateTo keeps entries created no later than 24 hours after it, so a dateTo at midnight takes in
// that whole day; a non-empty tags keeps entries carrying at least one of the names (exact,
// case-sensitive). An empty tags list is the same as no tag filter.
class SearchFilters {
public:
    SearchFilters() = default;
    SearchFilters(std::optional<QString> journalId, std::optional<LocalDateTime> dateFrom,
                  std::optional<LocalDateTime> dateTo, QStringList tags);

    const std::optional<QString>& journalId() const { return journalId_; }
    const std::optional<LocalDateTime>& dateFrom() const { return dateFrom_; }
    const std::optional<LocalDateTime>& dateTo() const { return dateTo_; }
    const QStringList& tags() const { return tags_; }

    // True when any restriction is set.
    bool hasAny() const;

    SearchFilters copyWith(const SearchFilterChanges& changes) const;

    friend bool operator==(const SearchFilters&, const SearchFilters&) = default;

private:
    std::optional<QString> journalId_;
    std::optional<LocalDateTime> dateFrom_;
    std::optional<LocalDateTime> dateTo_;
    QStringList tags_;
};

} // namespace penwick
