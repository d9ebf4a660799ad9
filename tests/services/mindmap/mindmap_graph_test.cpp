/*
 * Tests the mindmap graph builder: how splitWordCount splits text, how parseJournalColor reads
 * colour strings, and what buildGraph makes from a GraphSource. That covers node radii, colours,
 * edges and seeded start positions. graphOf chains graphSource and buildGraph with kBlue as the
 * default colour. Nodes follow the order of the shown entries, and each test checks them by index.
 */
#include "services/mindmap/mindmap_graph.h"

#include "mindmap_fixture.h"

namespace penwick {
namespace {

using GraphTest = MindmapFixture;

// Links and journals are optional, so a test can build a graph from entries alone.
MindmapGraph graphOf(const QList<JournalEntry>& shown, const QList<Backlink>& links = {},
                     const QList<Journal>& journals = {})
{
    return buildGraph(graphSource(shown, links, journals), kBlue);
}

// The function counts the pieces produced by splitting on whitespace runs, not words. An empty
// string is one piece, and a leading or trailing space adds an empty piece, so " " gives 2.
// No-break, ideographic, line-separator and BOM characters split, but a zero-width space does not.
TEST(SplitWordCount, CountsPiecesBetweenWhitespaceRuns)
{
    const struct {
        QString text;
        qsizetype pieces;
    } cases[] = {
        {QString(), 1},
        {QStringLiteral("word"), 1},
        {QStringLiteral("two words"), 2},
        {QStringLiteral("  leading"), 2},
        {QStringLiteral("trailing "), 2},
        {QStringLiteral("a \t\n\r b"), 2},
        {QStringLiteral(" "), 2},
        {QStringLiteral("no\u00a0break"), 2},
        {QStringLiteral("ideographic\u3000space"), 2},
        {QStringLiteral("line\u2028separator"), 2},
        {QStringLiteral("bom\ufeffhere"), 2},
        {QStringLiteral("not\u200bspace"), 1},  // zero-width space is no separator in \s
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitWordCount(c.text), c.pieces) << qPrintable(c.text);
}

// Six hex digits are accepted, with at most one leading "#". With eight digits, the alpha is
// replaced by FF. Words, a bare "#", empty text, nine digits, a doubled "#" and a sign are all
// rejected.
TEST(ParseJournalColor, ReadsHexWithOrWithoutHashAndRejectsTheRest)
{
    const struct {
        QString text;
        std::optional<Argb> color;
    } cases[] = {
        {QStringLiteral("FF0000"), 0xFFFF0000u},
        {QStringLiteral("#FF0000"), 0xFFFF0000u},
        {QStringLiteral("00ff7f"), 0xFF00FF7Fu},
        {QStringLiteral("80FF0000"), 0xFFFF0000u},  // an alpha is made opaque
        {QStringLiteral("red"), std::nullopt},
        {QStringLiteral("#"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("FF00001FF"), std::nullopt},
        {QStringLiteral("##FF0000"), std::nullopt},
        {QStringLiteral("-FF0000"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseJournalColor(c.text), c.color) << qPrintable(c.text);
}

// The expected radii fit 20 + 40 × pieces ÷ the longest entry's pieces, as in 1/10 → 24, 50/100 →
// 40 and 1 → 60. When the longest entry has only one piece, every node gets 40. An entry with no
// text counts the one-word title "E".
TEST_F(GraphTest, RadiiFollowWordCountsAgainstTheLongestEntry)
{
    const struct {
        const char* name;
        QStringList texts;
        QList<double> radii;
    } cases[] = {
        {"one entry of two words", {words(2)}, {60}},
        {"one entry of one word", {words(1)}, {40}},
        {"one empty entry", {QString()}, {40}},
        {"two empty entries", {QString(), QString()}, {40, 40}},
        {"100 beside 50 words", {words(100), words(50)}, {60, 40}},
        {"empty beside 10 words", {QString(), words(10)}, {24, 60}},
    };
    for (const auto& c : cases) {
        QList<JournalEntry> shown;
        for (const QString& text : c.texts)
            shown.append(entry(QStringLiteral("E"), text));
        const MindmapGraph graph = graphOf(shown);
        ASSERT_EQ(graph.nodes.size(), c.radii.size()) << c.name;
        for (qsizetype i = 0; i < c.radii.size(); ++i)
            EXPECT_DOUBLE_EQ(graph.nodes[i].radius, c.radii[i]) << c.name;
    }
}

// A colour that parses wins. A malformed colour, no colour, or an unknown journal id gives kBlue.
// journalColored is true only where the journal supplied the colour.
TEST_F(GraphTest, NodesTakeTheirJournalsColourOrTheDefault)
{
    const Journal plain = journal(QStringLiteral("Plain"), QStringLiteral("FF0000"));
    const Journal hashed = journal(QStringLiteral("Hashed"), QStringLiteral("#FF0000"));
    const Journal broken = journal(QStringLiteral("Broken"), QStringLiteral("crimson"));
    const Journal none = journal(QStringLiteral("None"), std::nullopt);
    const MindmapGraph graph = graphOf({entry(QStringLiteral("a"), {}, plain.id()), entry(QStringLiteral("b"), {}, hashed.id()),
                                        entry(QStringLiteral("c"), {}, broken.id()), entry(QStringLiteral("d"), {}, none.id()),
                                        entry(QStringLiteral("e"), {}, QStringLiteral("gone"))},
                                       {}, {plain, hashed, broken, none});
    const QList<Argb> expected{0xFFFF0000u, 0xFFFF0000u, kBlue, kBlue, kBlue};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(graph.nodes[i].color, expected[i]) << i;
        EXPECT_EQ(graph.nodes[i].journalColored, expected[i] != kBlue) << i;
    }
}

// The repeated A→B link yields one edge, while B→A stays separate. Links touching an entry that
// isn't shown are dropped. source and target index into the node list.
TEST_F(GraphTest, EdgesAreDistinctOrderedPairsOfShownEntries)
{
    const JournalEntry a = entry(QStringLiteral("A"));
    const JournalEntry b = entry(QStringLiteral("B"));
    const JournalEntry hidden = entry(QStringLiteral("Hidden"));
    const MindmapGraph graph = graphOf({a, b}, {link(a, b), link(b, a), link(a, b), link(a, hidden), link(hidden, b)});
    ASSERT_EQ(graph.edges.size(), 2);
    EXPECT_EQ(graph.edges[0].sourceId, a.id());
    EXPECT_EQ(graph.edges[0].targetId, b.id());
    EXPECT_EQ(graph.edges[1].sourceId, b.id());
    EXPECT_EQ(graph.edges[1].targetId, a.id());
    EXPECT_EQ(graph.edges[1].source, 1);
    EXPECT_EQ(graph.edges[1].target, 0);
}

// The same source and seed reproduce every position. Seed 7 moves at least one node. Positions
// fall in [100, 700) × [100, 500), and every velocity starts at zero.
TEST_F(GraphTest, StartPositionsAreSeededInsideTheStartRectangle)
{
    QList<JournalEntry> shown;
    for (int i = 0; i < 200; ++i)
        shown.append(entry(QString::number(i)));
    const GraphSource source = graphSource(shown, {}, {});
    const MindmapGraph first = buildGraph(source, kBlue);
    const MindmapGraph again = buildGraph(source, kBlue);
    const MindmapGraph otherSeed = buildGraph(source, kBlue, 7);
    bool differs = false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QPointF p = first.nodes[i].position;
        EXPECT_EQ(p, again.nodes[i].position);
        EXPECT_EQ(first.nodes[i].velocity, QPointF());
        EXPECT_TRUE(p.x() >= 100 && p.x() < 700 && p.y() >= 100 && p.y() < 500) << i;
        differs = differs || p != otherSeed.nodes[i].position;
    }
    EXPECT_TRUE(differs);
    // No shown entries give no nodes.
    EXPECT_TRUE(graphOf({}).nodes.isEmpty());
}

} // namespace
} // namespace penwick
