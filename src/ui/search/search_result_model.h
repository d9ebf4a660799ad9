#pragma once
// SearchResultModel: the results of the search state as a list, each row with the title of its
// journal (or "Unknown Journal" when that journal is gone), for the result list to paint.

#include "models/journal.h"
#include "services/search_result.h"

#include <QAbstractListModel>

namespace penwick {

// Contract: one row per result, in order. Qt::DisplayRole is the result's title; the roles
// below give the rest. setResults and setJournals reset the model only when what they are
// given differs from what it shows.
class SearchResultModel final : public QAbstractListModel {
public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        JournalTitleRole,
        SnippetRole,
        ScoreRole,
        DateRole,   // the result's date as written in the list
        QueryRole,  // the query the snippet is highlighted for
    };

    using QAbstractListModel::QAbstractListModel;

    void setResults(const QList<SearchResult>& results);
    void setJournals(const QList<Journal>& journals);
    // The query the snippets are highlighted for.
    void setQuery(const QString& query);
    const QString& query() const { return query_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<SearchResult> results_;
    QList<Journal> journals_;
    QString query_;
};

} // namespace penwick
