/*
 * Tests what an EntryCard shows for a stored entry: the tag chips with their overflow count, the
 * optional preview and how it changes the card's height, and the date, time, mood and marks. Each
 * test selects a journal, stores entries through the fixture's addEntry and finds their cards with
 * cardFor, which searches visible cards only.
 */
#include "entry_panel_fixture.h"

namespace penwick {
namespace {

using EntryCardTest = EntryPanelFixture;

TEST_F(EntryCardTest, ShowsTwoTagsAndCountsTheRest)
{
    selectJournal();
    struct Case {
        QStringList tags;
        QStringList shown;
        QString more;
    };
    // At most the first two tags are shown, in the order given, and any rest becomes "+N"; with
    // two or fewer tags the more text stays empty.
    const QList<Case> cases{
        {{}, {}, {}},
        {{"travel", "food"}, {"travel", "food"}, {}},
        {{"travel", "food", "rain"}, {"travel", "food"}, "+1"},
        {{"travel", "food", "rain", "family", "work"}, {"travel", "food"}, "+3"},
    };
    for (const Case& c : cases) {
        // Every case adds a fresh entry to the same journal, and the card is found by that entry's
        // id, so cards from earlier cases do not interfere.
        const JournalEntry entry = addEntry({QStringLiteral("Tagged"), c.tags});
        EntryCard* card = cardFor(entry.id());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->content().shownTags, c.shown) << c.tags.join(',').toStdString();
        EXPECT_EQ(card->content().moreTags, c.more) << c.tags.join(',').toStdString();
    }
}

TEST_F(EntryCardTest, PreviewLineOnlyWithPlainTextAndTallerForIt)
{
    selectJournal();
    // Bare has no plain text at all, Empty has an empty string; neither may produce a preview.
    const JournalEntry bare = addEntry({QStringLiteral("Bare")});
    const JournalEntry empty = addEntry({QStringLiteral("Empty"), {}, QString()});
    const JournalEntry written = addEntry({QStringLiteral("Written"), {}, QStringLiteral("The tram climbed the hill.\n")});
    // A 1000-character text ("word " 200 times) checks that the preview stops growing after two
    // lines.
    const JournalEntry longer =
        addEntry({QStringLiteral("Longer"), {}, QStringLiteral("word ").repeated(200)});

    EXPECT_FALSE(cardFor(bare.id())->content().hasPreview());
    EXPECT_FALSE(cardFor(empty.id())->content().hasPreview());
    // The preview drops the trailing line break.
    EXPECT_EQ(cardFor(written.id())->content().preview, QStringLiteral("The tram climbed the hill."));

    const int width = cardFor(bare.id())->width();
    const int bareHeight = cardFor(bare.id())->heightForWidth(width);
    const int oneLine = cardFor(written.id())->heightForWidth(width);
    const int twoLines = cardFor(longer.id())->heightForWidth(width);
    EXPECT_GT(oneLine, bareHeight);
    EXPECT_GT(twoLines, oneLine);
    EXPECT_EQ(twoLines - oneLine, oneLine - bareHeight - 4) << "at most two lines, however long the text";
}

TEST_F(EntryCardTest, ShowsMarksMoodAndCreationTimeInUsEnglish)
{
    selectJournal();
    // addEntry moves the clock on one minute before creating the entry, so it is stamped 13:05 and
    // shown as "1:05 PM".
    clock.set(LocalDateTime::fromParts(2026, 3, 4, 13, 4));  // the entry is made a minute later
    const JournalEntry entry =
        addEntry({QStringLiteral("Afternoon"), {}, std::nullopt, EntryMood::great, true, true});
    const EntryCardContent& content = cardFor(entry.id())->content();
    EXPECT_EQ(content.date, QStringLiteral("Mar 4, 2026"));
    EXPECT_EQ(content.time, QStringLiteral("1:05 PM"));
    EXPECT_EQ(content.moodSymbol, QStringLiteral("😊"));
    EXPECT_TRUE(content.pinned);
    EXPECT_TRUE(content.bookmarked);

    // The added minute turns 23:59 into midnight, so the date rolls over to 15 December and the
    // time reads "12:00 AM".
    clock.set(LocalDateTime::fromParts(2026, 12, 14, 23, 59));
    const JournalEntry midnight = addEntry({QStringLiteral("Midnight")});
    EXPECT_EQ(cardFor(midnight.id())->content().date, QStringLiteral("Dec 15, 2026"));
    EXPECT_EQ(cardFor(midnight.id())->content().time, QStringLiteral("12:00 AM"));
    // An entry without a mood gets an empty mood symbol.
    EXPECT_TRUE(cardFor(midnight.id())->content().moodSymbol.isEmpty());
}

} // namespace
} // namespace penwick
