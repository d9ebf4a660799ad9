/*
 * Pins the output of AutoTagger::suggestTags exactly, order and scores included, over a table of
 * texts and thresholds. It then checks the tagger's lower-casing against Qt's full Unicode
 * mapping, and TagSuggestion's printed form. The helpers build expected suggestions for each of
 * the four sources, and wordsRepeated builds texts in which only chosen words repeat.
 */
#include "services/auto_tagger.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ios>
#include <ostream>

namespace penwick {

// Lets gtest failure messages show suggestions through their toString form.
void PrintTo(const TagSuggestion& suggestion, std::ostream* os)
{
    *os << suggestion.toString().toStdString();
}

namespace {

// Each helper fixes the source, so a case lists only tag text and score.
TagSuggestion frequency(const char* tag, double score) { return {tag, score, AutoTagger::kFrequency}; }
TagSuggestion entity(const char* tag, double score) { return {tag, score, AutoTagger::kEntity}; }
TagSuggestion bigram(const char* tag, double score) { return {tag, score, AutoTagger::kBigram}; }
TagSuggestion date(const char* tag, double score) { return {tag, score, AutoTagger::kDate}; }

struct TaggerCase {
    const char* what;
    QString text;
    double threshold;
    QList<TagSuggestion> expected;
};

// Words that each appear count times, kept apart by numbers seen once so no word pair repeats.
QString wordsRepeated(const QList<std::pair<QString, int>>& counts)
{
    QStringList words;
    // Numbers are counted up from 100, so each separator is distinct and a word never meets the
    // same neighbour twice.
    int separator = 100;
    for (const auto& [word, count] : counts) {
        for (int i = 0; i < count; ++i)
            words << word << QString::number(separator++);
    }
    return words.join(u' ');
}

void PrintTo(const TaggerCase& c, std::ostream* os)
{
    *os << c.what;
}

class AutoTaggerExamples : public ::testing::TestWithParam<TaggerCase> {};

TEST_P(AutoTaggerExamples, SuggestsExactlyTheseTagsInThisOrder)
{
    const TaggerCase& c = GetParam();
    EXPECT_EQ(AutoTagger().suggestTags(c.text, c.threshold), c.expected) << c.what;
}

// Shared by two cases that filter the same candidates at thresholds 2.0 and 3.5.
const QString kThresholdText =
    QStringLiteral("green tea green tea. I like Paris and Paris likes me. Salad salad salad.");

// Scores read off the cases: a frequency tag scores its count (garden 3 times, 3); a word pair
// scores 1.5 per occurrence (cat sat 3 times, 4.5); a name scores 3 plus its count (alice once, 4;
// three times, 6). At 3.5, salad at 3 and the pairs at 3.0 drop, and only paris at 5 remains.
INSTANTIATE_TEST_SUITE_P(
    Part, AutoTaggerExamples,
    ::testing::Values(
        TaggerCase{"empty text", "", 2.0, {}},
        TaggerCase{"blank text", " \n\t\u00a0 ", 2.0, {}},
        TaggerCase{"a word three times counts 3",
                   "The garden was lovely. I weeded the garden and watered the garden.", 2.0,
                   {frequency("garden", 3)}},
        TaggerCase{"three-letter words are never frequency tags but pair up", "The cat sat. The cat sat. The cat sat.",
                   2.0, {bigram("cat sat", 4.5), bigram("sat cat", 3.0)}},
        TaggerCase{"a sentence's first word starts no name, and I is too short",
                   "Alice went home. Later I met Alice.", 2.0, {entity("alice", 4)}},
        TaggerCase{"a run of capitalised words is one name; the name outranks its word and pair",
                   "We visited New York and New York again.", 2.0, {entity("new york", 5), frequency("york", 2)}},
        TaggerCase{"a title is skipped", "I saw Dr Smith", 2.0, {entity("smith", 4)}},
        TaggerCase{"weekdays and months are never names", "We met on Monday and again in May to plan.", 2.0, {}},
        TaggerCase{"a name replaces the frequency tag of the same word",
                   "Lunch with Alice, then Alice called, and later Alice wrote.", 2.0, {entity("alice", 6)}},
        TaggerCase{"a line break alone does not end a sentence", "Notes\nBob Stone called", 2.0,
                   {entity("bob stone", 4)}},
        TaggerCase{"a capitalised stop word in mid-sentence is no name", "I walked Today and Today", 2.0, {}},
        TaggerCase{"only ASCII letters are word characters", "We met José and José", 2.0, {entity("jos", 5)}},
        TaggerCase{"two weekdays and no date", "Meeting on Monday, then Friday", 2.0, {date("scheduling", 3.0)}},
        TaggerCase{"a time matches two patterns", "2024-05-01 at 10:30 am", 2.0, {date("date-reference", 5.0)}},
        TaggerCase{"months and weekdays match in any case; only the exact Sunday is excluded from names",
                   "Call on monday, SUNDAY or Friday about the dec 25, 2024 party at 1pm or 5/12/24.", 2.0,
                   {date("date-reference", 5.0), entity("sunday", 4), date("scheduling", 3.5)}},
        TaggerCase{"the default threshold passes every candidate", kThresholdText, 2.0,
                   {entity("paris", 5), frequency("salad", 3), bigram("green tea", 3.0), bigram("salad salad", 3.0),
                    frequency("green", 2)}},
        TaggerCase{"a threshold of 3.5 drops counts up to 3 and pairs seen twice", kThresholdText, 3.5,
                   {entity("paris", 5)}},
        TaggerCase{"only the five best, ties in order of first appearance",
                   wordsRepeated({{"alpha", 2}, {"bravo", 3}, {"charlie", 4}, {"delta", 5}, {"echoes", 6},
                                  {"foxtrot", 7}, {"golfer", 3}}),
                   2.0,
                   {frequency("foxtrot", 7), frequency("echoes", 6), frequency("delta", 5), frequency("charlie", 4),
                    frequency("bravo", 3)}}));

TEST(AutoTagger, LowerCasesOutsideAsciiLikeTheFullUnicodeMapping)
{
    // The tagger lower-cases words without building a lower-case copy of the text; this holds it
    // to what lower-casing every character outside ASCII leaves as word characters.
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        // Surrogate code points cannot stand alone in UTF-16, so they are skipped.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        QString kept;
        for (const QChar ch : QString::fromUcs4(&cp, 1).toLower()) {
            const char16_t c = ch.unicode();
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')
                kept.append(ch);
        }
        // Exactly two code points outside ASCII lower-case to ASCII word characters, one to "k"
        // and one to "i". Every other code point must leave nothing behind.
        const QString expected = cp == 0x212A ? QStringLiteral("k") : cp == 0x0130 ? QStringLiteral("i") : QString();
        ASSERT_EQ(kept, expected) << "U+" << std::hex << quint32(cp);
    }
    const QString text = QStringLiteral("\u212Aelvin and \u212Aelvin met \u0130stanbul in \u0130stanbul");
    // The tagger must therefore fold those two inside words, so that each word counts twice and
    // becomes a frequency tag.
    EXPECT_EQ(AutoTagger().suggestTags(text, 2.0),
              (QList<TagSuggestion>{frequency("kelvin", 2), frequency("istanbul", 2)}));
}

TEST(TagSuggestion, ReadsAsItsFields)
{
    EXPECT_EQ(frequency("garden", 3).toString(), "TagSuggestion(garden, score=3.0, source=frequency)");
    EXPECT_EQ(bigram("cat sat", 4.5).toString(), "TagSuggestion(cat sat, score=4.5, source=bigram)");
}

} // namespace
} // namespace penwick
