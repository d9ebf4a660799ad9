/*
 * Checks TextCounts::of against a table of texts, comparing word and character counts, reading
 * minutes and the "~N min read" label, and streams each case name into its failure messages so a
 * failing row can be found.
 */
#include "ui/editor/text_counts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// Builds count words w0, w1, … joined by single spaces plus a trailing newline; words(3) is "w0 w1
// w2\n", whose length minus the newline gives the 8 characters the table expects.
QString words(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("w%1").arg(i);
    return out.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

struct CountCase {
    const char* name;
    QString text;
    int words;
    int characters;
    int minutes;
};

TEST(TextCountsTest, CountsWordsCharactersAndReadingMinutes)
{
    // Characters are counted after trimming the ends, so "  a  b\nc " becomes "a  b\nc", 6
    // characters with its inner spaces and line break. Minutes round up per 200 words, so 201
    // words give 2 and 0 words give 0.
    const CountCase cases[] = {
        {"empty document", QStringLiteral("\n"), 0, 0, 0},
        {"nothing at all", QString(), 0, 0, 0},
        {"only white space", QStringLiteral(" \t\n\u00a0\n"), 0, 0, 0},
        {"runs of spaces and a line break", QStringLiteral("  a  b\nc "), 3, 6, 1},
        {"one word", QStringLiteral("hello\n"), 1, 5, 1},
        {"200 words are one minute", words(200), 200, int(words(200).size()) - 1, 1},
        {"201 words are two", words(201), 201, int(words(201).size()) - 1, 2},
        {"an image is a character and a word", QStringLiteral("\ufffc\n"), 1, 1, 1},
        {"unicode spaces separate words", QStringLiteral("a\u2003b\u3000c\n"), 3, 5, 1},
        {"next line is trimmed but does not split", QStringLiteral("\u0085a\u0085b\u0085"), 1, 3, 1},
    };
    for (const CountCase& c : cases) {
        const TextCounts counts = TextCounts::of(c.text);
        EXPECT_EQ(counts.words, c.words) << c.name;
        EXPECT_EQ(counts.characters, c.characters) << c.name;
        EXPECT_EQ(counts.readingMinutes(), c.minutes) << c.name;
        EXPECT_EQ(counts.readingTimeLabel(), QStringLiteral("~%1 min read").arg(c.minutes)) << c.name;
    }
}

} // namespace
} // namespace penwick
