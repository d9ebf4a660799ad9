/*
 * Holds the results, the journals that name each row's badge, and the query, and serves them
 * through the roles in data(). New results or new journals reset the whole model, while a new
 * query only emits dataChanged for QueryRole on every row, since it changes how rows look and not
 * which rows there are.
 */
#include "ui/search/search_result_model.h"

#include "ui/search/search_texts.h"

namespace penwick {

void SearchResultModel::setResults(const QList<SearchResult>& results)
{
    if (results == results_)
        return;
    beginResetModel();
    results_ = results;
    endResetModel();
}

void SearchResultModel::setJournals(const QList<Journal>& journals)
{
    if (journals == journals_)
        return;
    beginResetModel();
    journals_ = journals;
    endResetModel();
}

void SearchResultModel::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    // With no rows there is no valid range to report, so no signal is sent.
    if (!results_.isEmpty())
        emit dataChanged(index(0), index(int(results_.size()) - 1), {QueryRole});
}

int SearchResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(results_.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= results_.size())
        return {};
    const SearchResult& result = results_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return result.title();
    case EntryIdRole:
        return result.entryId();
    case JournalTitleRole:
        return journalTitle(journals_, result.journalId(), QStringLiteral("Unknown Journal"));
    case SnippetRole:
        return result.snippet();
    case ScoreRole:
        return result.score();
    case DateRole:
        return formatSearchDate(result.date());
    case QueryRole:
        return query_;
    default:
        return {};
    }
}

} // namespace penwick
