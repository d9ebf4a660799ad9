#pragma once
// SearchResult: one hit of a full-text search, as the search view shows it, with the identifier
// of the entry it found so that the view can open it.

#include "core/time/local_date_time.h"

#include <QString>

#include <utility>

namespace penwick {

// Contract: an immutable hit. score is 1.0 for an entry holding every query word and no longer
// word starting with one of them, and can exceed 1.0; date is the entry's createdAt; snippet is a
// short excerpt around the first match.
class SearchResult {
public:
    SearchResult(QString entryId, QString journalId, QString title, QString snippet, double score, LocalDateTime date)
        : entryId_(std::move(entryId)), journalId_(std::move(journalId)), title_(std::move(title)), snippet_(std::move(snippet)),
          score_(score), date_(date)
    {
    }

    const QString& entryId() const { return entryId_; }
    const QString& journalId() const { return journalId_; }
    const QString& title() const { return title_; }
    const QString& snippet() const { return snippet_; }
    double score() const { return score_; }
    const LocalDateTime& date() const { return date_; }

    friend bool operator==(const SearchResult&, const SearchResult&) = default;

private:
    QString entryId_;
    QString journalId_;
    QString title_;
    QString snippet_;
    double score_ = 0.0;
    LocalDateTime date_;
};

} // namespace penwick
