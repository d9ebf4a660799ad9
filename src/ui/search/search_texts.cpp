/*
 * Turns search state into display strings without any widget. The query is split into lower-cased
 * pieces, and those pieces become one case-insensitive pattern whose matches are wrapped in styled
 * spans inside an escaped rich-text snippet. A score maps to a dot count and an opacity, and
 * dates, the status line and the chip labels are formatted from the filters and the journal list.
 * The chip labels reuse formatSearchDate and journalTitle, so a change to either one shows in the
 * chips too.
 */
#include "ui/search/search_texts.h"

#include "core/time/local_date_time.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace penwick {
namespace {

// Shorter pieces are dropped, so "a big cat" gives only "big" and "cat"; a query made only of
// one-letter words leaves nothing to highlight.
constexpr qsizetype kMinPieceLength = 2;
constexpr int kMaxDots = 5;

// The text is HTML-escaped before wrapping, so a "<" or "&" in an entry shows as itself; the style
// is inserted as given, so only styles built in this file are passed.
QString span(const QString& text, const QString& style)
{
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

QString plain(const QString& text, const SnippetInk& ink)
{
    return span(text, QStringLiteral("color:%1").arg(ink.muted.name()));
}

} // namespace

QStringList highlightPieces(const QString& query)
{
    // Static, so the expression is built once and not on every keystroke.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList pieces;
    for (const QString& piece : query.toLower().split(whitespace, Qt::SkipEmptyParts))
        if (piece.size() >= kMinPieceLength)
            pieces.append(piece);
    return pieces;
}

QString buildHighlightedSnippet(const QString& snippet, const QString& query, const SnippetInk& ink)
{
    // The early returns still wrap the text in a muted span, so an empty snippet gives an empty
    // styled span rather than an empty string.
    if (snippet.isEmpty() || query.isEmpty())
        return plain(snippet, ink);
    const QStringList pieces = highlightPieces(query);
    if (pieces.isEmpty())
        return plain(snippet, ink);

    // Alternatives are tried in order at each position, so the piece earliest in the query wins
    // there even when a later one is longer.
    QStringList alternatives;
    // Escaping makes pieces such as "c++" or "a.b" match literally rather than as
    // regular-expression syntax.
    for (const QString& piece : pieces)
        alternatives.append(QRegularExpression::escape(piece));
    const QRegularExpression pattern(alternatives.join(QLatin1Char('|')),
                                     QRegularExpression::CaseInsensitiveOption);
    const QString matchStyle = QStringLiteral("font-weight:700;color:%1;background-color:%2")
                                   .arg(ink.accent.name(), ink.highlight.name());
    QString html;
    qsizetype done = 0;
    // The matches come left to right without overlap, and done marks the end of what is already
    // emitted. For "Big cats" with query "cat", the output is muted "Big ", highlighted "cat",
    // then muted "s".
    for (auto it = pattern.globalMatch(snippet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > done)
            html += plain(snippet.mid(done, match.capturedStart() - done), ink);
        html += span(match.captured(), matchStyle);
        done = match.capturedEnd();
    }
    // This emits the tail after the last match, or the whole snippet when nothing matched.
    if (done < snippet.size())
        html += plain(snippet.mid(done), ink);
    return html;
}

RelevanceDots relevanceDots(double score)
{
    // A hair below each step, so that a score of exactly 0.2 or 0.6 is not pushed up a dot by
    // the rounding of the product.
    const int count = std::clamp(int(std::ceil(score * kMaxDots - 1e-9)), 1, kMaxDots);
    // For example, a score of 0.2 gives 1 dot at opacity 0.6, 0.21 gives 2 dots, and 1.0 gives 5
    // dots at opacity 1. A score of 0 or below still shows 1 dot, and a score above 1 is capped at
    // 5 dots.
    return {count, std::min(1.0, 0.5 + score / 2)};
}

QString formatSearchDate(const LocalDateTime& date)
{
    // The padding keeps the width fixed, so year 987 prints as "0987" and month 3 as "03".
    const QDate day = date.date();
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString searchStatusLine(bool isSearching, qsizetype resultCount)
{
    if (isSearching)
        return QStringLiteral("Searching...");
    // The plural "s" is left off only for exactly one result.
    return QStringLiteral("%1 result%2").arg(resultCount).arg(resultCount == 1 ? QString() : QStringLiteral("s"));
}

QString journalTitle(const QList<Journal>& journals, const QString& journalId, const QString& fallback)
{
    // This is a linear scan, and the first journal with the id wins if ids repeat.
    for (const Journal& journal : journals)
        if (journal.id() == journalId)
            return journal.title();
    return fallback;
}

QString journalChipLabel(const SearchFilters& filters, const QList<Journal>& journals)
{
    const QString fallback = QStringLiteral("Journal");
    // A filtered journal that is no longer in the list also falls back to "Journal".
    return filters.journalId() ? journalTitle(journals, *filters.journalId(), fallback) : fallback;
}

QString dateChipLabel(const SearchFilters& filters)
{
    if (!filters.dateFrom() && !filters.dateTo())
        return QStringLiteral("Date Range");
    // An open end shows as "...", so a range with only a start reads "<start> - ...".
    const auto end = [](const std::optional<LocalDateTime>& date) {
        return date ? formatSearchDate(*date) : QStringLiteral("...");
    };
    return end(filters.dateFrom()) + QStringLiteral(" - ") + end(filters.dateTo());
}

QString tagsChipLabel(const SearchFilters& filters)
{
    return filters.tags().isEmpty() ? QStringLiteral("Tags") : filters.tags().join(QStringLiteral(", "));
}

} // namespace penwick
