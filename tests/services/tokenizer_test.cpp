/*
 * Checks the free functions `tokenize` and `distinctWords` against tables of input text and
 * expected word lists. The second test also derives its expectation from `tokenize`, which ties
 * the two functions together.
 */
#include "services/tokenizer.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

// The cases show the rules. Text is lower-cased, and only ASCII letters, digits and underscores
// make up a word, so "Café" yields "caf" and Cyrillic or Japanese text yields nothing. Single
// characters such as "7" or "I" are dropped. Repeats stay in order.
TEST(TokenizerTest, SplitsLowerCasedTextIntoAsciiWordsOfTwoOrMoreCharacters)
{
    const struct {
        const char* text;
        QStringList tokens;
    } cases[] = {
        {"Café-au-lait!", {"caf", "au", "lait"}},
        {"Hello World", {"hello", "world"}},
        {"room 101, 7 dwarves, 2nd", {"room", "101", "dwarves", "2nd"}},
        {"snake_case __init__ a_b", {"snake_case", "__init__", "a_b"}},
        {"a b c I x", {}},
        {"cat Cat CAT", {"cat", "cat", "cat"}},
        {"日本語のテキスト", {}},
        {"Привет мир", {}},
        {"emoji😀tail tab\tline\nend", {"emoji", "tail", "tab", "line", "end"}},
        {"naïve über", {"na", "ve", "ber"}},
        {"", {}},
        {"   ", {}},
    };
    // Streaming `c.text` names the failing input in the message, since the cases share one test.
    for (const auto& c : cases)
        EXPECT_EQ(tokenize(QString::fromUtf8(c.text)), c.tokens) << c.text;
}

TEST(TokenizerTest, DistinctWordsKeepsFirstAppearancesOfTheCutWords)
{
    // 300 characters is longer than the cut length of 253 used below. `longA` and `longA + "b"`
    // therefore both cut to the same 253 letters and count as one word.
    const QString longA(300, QLatin1Char('a'));
    const struct {
        QString text;
        qsizetype maxLength;
        QStringList words;
    } cases[] = {
        {"the cat and The CAT, the end", 253, {"the", "cat", "and", "end"}},
        {"a b c", 253, {}},
        {longA + " " + longA + "b", 253, {QString(253, QLatin1Char('a'))}},
        {"abcd abce ab", 3, {"abc", "ab"}},
        {"", 253, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(distinctWords(c.text, c.maxLength), c.words) << c.text.left(40).toStdString();
        // The same as cutting and de-duplicating what tokenize finds.
        QStringList expected;
        // Builds the expectation independently: cut each token, then append it only if not yet
        // present. This is first-appearance order, not sorted order.
        for (const QString& token : tokenize(c.text)) {
            if (!expected.contains(token.left(c.maxLength)))
                expected.append(token.left(c.maxLength));
        }
        EXPECT_EQ(distinctWords(c.text, c.maxLength), expected);
    }
}

} // namespace
} // namespace penwick
