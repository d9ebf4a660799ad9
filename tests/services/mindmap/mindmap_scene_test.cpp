/*
 * Tests MindmapScene and its free helpers. shownEntries filters entries by an optional journal id
 * and tag and keeps their input order. tagNamesOf gathers distinct tag names from every entry,
 * sorted by character code. The scene's update rebuilds the layout only when something the graph
 * is made from changes. A rebuild restarts the layout's step count at 0, while an update with
 * nothing relevant changed returns false and leaves positions and count as they were. Choosing a
 * filter also restarts the count, and the next update applies that filter.
 */
#include "services/mindmap/mindmap_scene.h"

#include "mindmap_fixture.h"

namespace penwick {
namespace {

using SceneTest = MindmapFixture;

TEST_F(SceneTest, FiltersKeepOrderAndTagsComeFromEveryJournalByCharacterCode)
{
    // "Apple" and "apple" count as different tags, and "walk" appears on two entries.
    const JournalEntry a = entry(QStringLiteral("a"), {}, QStringLiteral("j1"), {QStringLiteral("walk"), QStringLiteral("Zen")});
    const JournalEntry b = entry(QStringLiteral("b"), {}, QStringLiteral("j2"), {QStringLiteral("apple")});
    const JournalEntry c = entry(QStringLiteral("c"), {}, QStringLiteral("j1"), {QStringLiteral("Apple"), QStringLiteral("walk")});
    const QList<JournalEntry> all{a, b, c};
    // Titles stand for entries, so each case can list the expected result as short strings.
    const auto ids = [](const QList<JournalEntry>& entries) {
        QStringList out;
        for (const JournalEntry& e : entries)
            out.append(e.title());
        return out;
    };
    const struct {
        std::optional<QString> journal;
        std::optional<QString> tag;
        QStringList shown;
    } cases[] = {
        {std::nullopt, std::nullopt, {"a", "b", "c"}},
        {QStringLiteral("j1"), std::nullopt, {"a", "c"}},
        {std::nullopt, QStringLiteral("walk"), {"a", "c"}},
        {std::nullopt, QString(), {"a", "b", "c"}},  // an empty tag filters nothing
        {std::nullopt, QStringLiteral("WALK"), {}},  // exact names only
        {QStringLiteral("j1"), QStringLiteral("apple"), {}},  // the tag of another journal
        {QStringLiteral("none"), std::nullopt, {}},
    };
    // Each case checks both which entries survive and their order against all.
    for (const auto& c : cases)
        EXPECT_EQ(ids(shownEntries(all, c.journal, c.tag)), c.shown) << qPrintable(c.journal.value_or("-")) << " "
                                                                      << qPrintable(c.tag.value_or("-"));
    // Sorting by character code puts uppercase before lowercase. "walk" appears once even though
    // two entries carry it.
    EXPECT_EQ(tagNamesOf(all), (QStringList{"Apple", "Zen", "apple", "walk"}));
    EXPECT_TRUE(tagNamesOf({}).isEmpty());
}

TEST_F(SceneTest, RebuildsOnlyWhenWhatTheGraphIsMadeFromChanges)
{
    const Journal red = journal(QStringLiteral("Red"), QStringLiteral("FF0000"));
    const JournalEntry a = entry(QStringLiteral("A"), words(3), red.id());
    const JournalEntry b = entry(QStringLiteral("B"), words(5), red.id());
    const JournalEntry elsewhere = entry(QStringLiteral("C"), {}, QStringLiteral("other"));
    const QList<Backlink> links{link(a, b)};

    // The red journal filter hides "elsewhere", so the graph holds only A and B.
    MindmapScene scene{MindmapLayout(1)};
    scene.setJournalFilter(red.id());
    ASSERT_TRUE(scene.update({a, b, elsewhere}, links, {red}, kBlue));
    // Twenty steps move the nodes, so an update that wrongly rebuilt would show up as a reset
    // position or count.
    for (int i = 0; i < 20; ++i)
        scene.layout().step();
    const QPointF settled = scene.layout().nodes()[0].position;

    // An update that changes nothing the graph uses must return false and keep both the positions
    // and the step count of 20.
    const auto stillSame = [&](const char* what, const QList<JournalEntry>& all, const QList<Backlink>& l,
                               const QList<Journal>& journals) {
        EXPECT_FALSE(scene.update(all, l, journals, kBlue)) << what;
        EXPECT_EQ(scene.layout().nodes()[0].position, settled) << what;
        EXPECT_EQ(scene.layout().stepCount(), 20) << what;
    };
    stillSame("the same data", {a, b, elsewhere}, links, {red});
    // Tags and mood do not shape the graph while no tag filter is set.
    stillSame("a mood and a tag change", {a.copyWith({.tags = QStringList{"x"}, .mood = EntryMood::good}, clock), b, elsewhere},
              links, {red});
    // "x y z" has the same word count as words(3), so new text with the same count does not
    // rebuild.
    stillSame("same word count, other words", {a.copyWith({.plainText = QStringLiteral("x y z")}, clock), b, elsewhere},
              links, {red});
    // Links touching a hidden entry and links already present add no edge.
    stillSame("a link from a hidden entry", {a, b, elsewhere}, links + QList<Backlink>{link(elsewhere, a)}, {red});
    stillSame("a repeated link", {a, b, elsewhere}, links + QList<Backlink>{link(a, b)}, {red});
    // A journal's title is not part of the graph, but its colour is.
    stillSame("a renamed journal", {a, b, elsewhere}, links, {red.copyWith({.title = QStringLiteral("R")}, clock)});

    const auto rebuilds = [&](const char* what, const QList<JournalEntry>& all, const QList<Backlink>& l,
                              const QList<Journal>& journals) {
        // A rebuild returns true and restarts the step count at 0.
        EXPECT_TRUE(scene.update(all, l, journals, kBlue)) << what;
        EXPECT_EQ(scene.layout().stepCount(), 0) << what;
    };
    rebuilds("a new title", {a.copyWith({.title = QStringLiteral("A2")}, clock), b, elsewhere}, links, {red});
    rebuilds("a new word count", {a.copyWith({.plainText = words(4)}, clock), b, elsewhere}, links, {red});
    // A link in the opposite direction counts as new, unlike the repeated one above.
    rebuilds("a reverse link", {a, b, elsewhere}, links + QList<Backlink>{link(b, a)}, {red});
    rebuilds("a new journal colour", {a, b, elsewhere}, links, {red.copyWith({.color = QStringLiteral("00FF00")}, clock)});
    // The colour text "00FF00" becomes the opaque ARGB value 0xFF00FF00.
    EXPECT_EQ(scene.layout().nodes()[0].color, 0xFF00FF00u);
}

TEST_F(SceneTest, ChoosingAFilterRestartsTheCounterAndTheNextUpdateShowsItsEntries)
{
    const JournalEntry a = entry(QStringLiteral("A"), {}, QStringLiteral("j1"), {QStringLiteral("t")});
    const JournalEntry b = entry(QStringLiteral("B"), {}, QStringLiteral("j2"));
    MindmapScene scene{MindmapLayout(1)};
    scene.update({a, b}, {}, {}, kBlue);
    // Stepping until finished leaves a count that the filter change must reset.
    while (scene.layout().step() == MindmapLayout::Step::moved) {
    }
    // Setting the tag filter restarts the count at once, before any update.
    scene.setTagFilter(QStringLiteral("t"));
    EXPECT_EQ(scene.layout().stepCount(), 0);
    // Only A carries tag "t", so the rebuilt graph has one node.
    EXPECT_TRUE(scene.update({a, b}, {}, {}, kBlue));
    ASSERT_EQ(scene.layout().nodes().size(), 1);
    EXPECT_EQ(scene.layout().nodes()[0].id, a.id());

    scene.setJournalFilter(QStringLiteral("j2"));
    // Journal j2 together with tag "t" matches nothing. tagNames still lists "t", because tags
    // come from all entries, not just the shown ones.
    EXPECT_TRUE(scene.update({a, b}, {}, {}, kBlue));
    EXPECT_FALSE(scene.hasEntries());
    EXPECT_EQ(scene.tagNames(), QStringList{"t"});
}

} // namespace
} // namespace penwick
