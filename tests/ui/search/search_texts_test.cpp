/*
 * Checks the pure text helpers of the search screen. shown() loads the rich text from
 * buildHighlightedSnippet into a QTextDocument and prints each bold stretch in brackets, so every
 * case states where the matches fall. A second test reads back the colours of each fragment. The
 * remaining tests cover the relevance dots derived from a score, the date format of a result and
 * the status line under the search field.
 */
#include "ui/search/search_texts.h"

#include "core/time/local_date_time.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// These are the three colours passed to every snippet; the second test compares fragments against
// kInk.muted, kInk.accent and kInk.highlight.
const SnippetInk kInk{QColor(0x66, 0x66, 0x66), QColor(0x11, 0x55, 0xee), QColor(0xdd, 0xe6, 0xfb)};

// The snippet as the rich text shows it, with every bold stretch in brackets.
QString shown(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment counts as a match when its weight is at least QFont::Bold. Neighbouring
            // fragments with the same format come out as one run, so a whole match gets a single
            // pair of brackets.
            const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
            out += bold ? QLatin1Char('[') + fragment.text() + QLatin1Char(']') : fragment.text();
        }
    return out;
}

struct SnippetCase {
    const char* name;
    QString snippet;
    QString query;
    QString expected;
};

TEST(HighlightedSnippet, MarksEveryMatchByTheRules)
{
    // In "in inside", both pieces start at the same place in "inside", and the piece that comes
    // earlier in the query, "in", is the one marked. In "aaa", the match "aa" uses up two letters,
    // so the third letter cannot start another match.
    const SnippetCase cases[] = {
        {"earlier alternative wins at a position", "Travel inside the city", "in inside", "Travel [in]side the city"},
        {"trailing comma must match too", "Paris, then Rome. Paris was grand", "paris,",
         "[Paris,] then Rome. Paris was grand"},
        {"pieces under two characters are dropped", "a cat and a dog", "a cat", "a [cat] and a dog"},
        {"no piece left shows plain text", "a b c", "a b", "a b c"},
        {"empty query shows plain text", "hello there", "", "hello there"},
        {"case-insensitive, every occurrence", "Hello and HELLO", "hello", "[Hello] and [HELLO]"},
        {"pieces are literal", "cost (usd) 5 or usd", "(usd)", "cost [(usd)] 5 or usd"},
        {"markup in the snippet is text", "<b>x</b> tag", "tag", "<b>x</b> [tag]"},
        {"runs of whitespace split, any order", "morning coffee, evening tea", "tea   morning",
         "[morning] coffee, evening [tea]"},
        {"matches do not overlap", "aaa", "aa", "[aa]a"},
    };
    for (const SnippetCase& c : cases)
        EXPECT_EQ(shown(buildHighlightedSnippet(c.snippet, c.query, kInk)), c.expected) << c.name;
}

TEST(HighlightedSnippet, MatchesAreAccentOnTheHighlightAndTheRestMuted)
{
    QTextDocument doc;
    doc.setHtml(buildHighlightedSnippet(QStringLiteral("go home now"), QStringLiteral("home"), kInk));
    QList<QTextFragment> fragments;
    // Only the first block is read; "go home now" splits into "go ", "home" and " now".
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment());
    ASSERT_EQ(fragments.size(), 3);
    EXPECT_EQ(fragments[0].charFormat().foreground().color(), kInk.muted);
    EXPECT_EQ(fragments[1].charFormat().foreground().color(), kInk.accent);
    EXPECT_EQ(fragments[1].charFormat().background().color(), kInk.highlight);
    EXPECT_EQ(fragments[2].charFormat().foreground().color(), kInk.muted);
    // The last fragment passes if it has no background brush, or a background of some other
    // colour.
    EXPECT_FALSE(fragments[2].charFormat().background().style() != Qt::NoBrush
                 && fragments[2].charFormat().background().color() == kInk.highlight);
}

TEST(RelevanceDots, CountAndOpacityFollowTheScore)
{
    const struct {
        double score;
        int count;
        qreal opacity;
    } cases[] = {
        {0.1, 1, 0.55}, {0.5, 3, 0.75}, {1.5, 5, 1.0}, {0.0, 1, 0.5}, {0.2, 1, 0.6}, {0.21, 2, 0.605}, {1.0, 5, 1.0},
    };
    // The table fits an opacity of 0.5 plus half the score capped at 1, and a dot count of the
    // score times five rounded up, at least 1 and at most 5. For example, 0.21 gives 1.05, so 2
    // dots and an opacity of 0.605.
    for (const auto& c : cases) {
        const RelevanceDots dots = relevanceDots(c.score);
        EXPECT_EQ(dots.count, c.count) << c.score;
        EXPECT_DOUBLE_EQ(dots.opacity, c.opacity) << c.score;
    }
}

TEST(SearchTexts, DatesAndTheStatusLine)
{
    // The time of day is dropped, so 23:59 still prints as the same date.
    EXPECT_EQ(formatSearchDate(LocalDateTime::fromParts(2024, 3, 7, 23, 59)), QStringLiteral("2024-03-07"));
    EXPECT_EQ(searchStatusLine(false, 0), QStringLiteral("0 results"));
    EXPECT_EQ(searchStatusLine(false, 1), QStringLiteral("1 result"));
    EXPECT_EQ(searchStatusLine(false, 12), QStringLiteral("12 results"));
    // While a search runs, the count is not shown.
    EXPECT_EQ(searchStatusLine(true, 12), QStringLiteral("Searching..."));
}

} // namespace
} // namespace penwick
