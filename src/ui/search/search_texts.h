#pragma once
// The texts and measures of the search view that do not need a widget: the highlighted snippet
// of a result, its relevance dots, the dates, the status line and the filter chips' labels.

#include "models/journal.h"
#include "services/search_filters.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace penwick {

class LocalDateTime;

// The colours a highlighted snippet is written in: plain stretches in muted, matches bold in
// accent on highlight (the accent at 12 % over the row's background).
struct SnippetInk {
    QColor muted;
    QColor accent;
    QColor highlight;
};

// The lower-cased pieces of query that are highlighted: split at every run of whitespace, those
// of at least 2 characters, in query order. Punctuation stays part of a piece.
QStringList highlightPieces(const QString& query);

// snippet as rich text: every match of a piece of query (case-insensitive, literal, left to
// right without overlap, the piece earliest in the query winning where several match at one
// place) bold in the accent colour on the highlight, the rest in the muted colour. Plain muted
// text when query or snippet is empty or no piece is left. The text is escaped for rich text.
QString buildHighlightedSnippet(const QString& snippet, const QString& query, const SnippetInk& ink);

// The relevance dots of a score: ceil(score * 5), at least 1 and at most 5, each at opacity
// 0.5 + score / 2, at most 1.
struct RelevanceDots {
    int count;
    qreal opacity;
};
RelevanceDots relevanceDots(double score);

// "2024-03-07": year, month and day with two digits each.
QString formatSearchDate(const LocalDateTime& date);

// "Searching..." while a search runs, else "0 results", "1 result", "12 results".
QString searchStatusLine(bool isSearching, qsizetype resultCount);

// The title of the journal journalId among journals, or fallback when none has it.
QString journalTitle(const QList<Journal>& journals, const QString& journalId, const QString& fallback);

// The chips' labels: the filtered journal's title or "Journal"; "Date Range", or the two ends
// joined by " - " with "..." for an open end; the tag names joined by ", " or "Tags".
QString journalChipLabel(const SearchFilters& filters, const QList<Journal>& journals);
QString dateChipLabel(const SearchFilters& filters);
QString tagsChipLabel(const SearchFilters& filters);

} // namespace penwick
