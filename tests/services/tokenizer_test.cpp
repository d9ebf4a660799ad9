#include "services/tokenizer.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(tokenize(QString::fromUtf8(c.text)), c.tokens) << c.text;
}

} // namespace
} // namespace penwick
