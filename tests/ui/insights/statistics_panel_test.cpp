/*
 * Checks the statistics panel against entries put straight into the entries store at chosen times.
 * The fixture builds a snapshot over the search service, and show() builds the panel over the
 * scope and that snapshot. The tests then read the summary card values and which named sections
 * are visible. The last test watches the per-journal counts follow a journal added after the panel
 * is shown.
 */
#include "ui/insights/statistics_panel.h"

#include "ui/insights/insight_fixture.h"
#include "ui/insights/summary_cards.h"

#include <QImage>

namespace penwick {
namespace {

// The clock reads 15 December 2026, 09:30.
class StatisticsPanelTest : public InsightFixture {
protected:
    void show()
    {
        window = std::make_unique<QWidget>();
        // The panel is a child of window, so destroying window at teardown also deletes it; panel
        // itself is a non-owning pointer.
        panel = new StatisticsPanel(scope, *snapshot, window.get());
        panel->setGeometry(0, 0, 1000, 800);
        showActive(*window);
        // The panel's geometry is set before showing and then matched to whatever size the window
        // ends up with after showActive.
        panel->resize(window->size());
    }

    // The named child must exist, because the result of findChild is dereferenced without a check.
    bool sectionShown(const char* name) const { return panel->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(); }
    QStringList cardValues() const
    {
        QStringList values;
        const auto* cards = dynamic_cast<SummaryCards*>(panel->findChild<QWidget*>(QStringLiteral("summaryCards")));
        // A missing or differently typed cards widget gives a one-item list that fails any
        // comparison with real figures, rather than dereferencing null.
        if (!cards)
            return {QStringLiteral("no cards")};
        for (const SummaryFigure& figure : cards->figures())
            values.append(figure.value);
        return values;
    }

    std::unique_ptr<QWidget> window;
    StatisticsPanel* panel = nullptr;
};

TEST_F(StatisticsPanelTest, WithNothingStoredOnlyTheAlwaysShownPartsAppear)
{
    show();
    EXPECT_EQ(cardValues(), (QStringList{"0", "0", "0", "0 days"}));
    // The journal and heatmap sections show even with nothing stored, while the mood, trend and
    // tag sections stay hidden.
    EXPECT_TRUE(sectionShown("journalSection"));
    EXPECT_TRUE(sectionShown("heatmapSection"));
    EXPECT_FALSE(sectionShown("moodSection"));
    EXPECT_FALSE(sectionShown("trendSection"));
    EXPECT_FALSE(sectionShown("tagSection"));
    // grab() renders the panel to a pixmap, so a non-null result shows that painting the empty
    // panel produces an image.
    EXPECT_FALSE(panel->grab().isNull());
}

TEST_F(StatisticsPanelTest, ShowsTheFiguresOfEveryJournalAndFollowsTheJournalList)
{
    const QString work = addJournal(QStringLiteral("Work"));
    EntryChanges happy;
    happy.mood = EntryMood::great;
    happy.tags = QStringList{QStringLiteral("ideas")};
    happy.plainText = QStringLiteral("one two three");
    // B copies A's text and tag and differs only in mood, so both entries carry a mood and the
    // tag, on two different days.
    EntryChanges calm = happy;
    calm.mood = EntryMood::neutral;
    putEntry(work, QStringLiteral("A"), LocalDateTime::fromParts(2026, 12, 15, 8), happy);
    putEntry(work, QStringLiteral("B"), LocalDateTime::fromParts(2026, 12, 14, 8), calm);
    // An entry under an id that no journal has is still counted, under the name "Unknown".
    putEntry(QStringLiteral("gone"), QStringLiteral("C"), LocalDateTime::fromParts(2026, 12, 1, 8));
    show();
    EXPECT_EQ(cardValues(), (QStringList{"3", "7", "2", "2 days"}));
    EXPECT_TRUE(sectionShown("moodSection"));
    EXPECT_TRUE(sectionShown("trendSection")) << "two days with a mood";
    EXPECT_TRUE(sectionShown("tagSection"));
    EXPECT_EQ(panel->stats().entriesPerJournal,
              (QList<JournalCount>{{QStringLiteral("Work"), 2}, {QStringLiteral("Unknown"), 1}}));

    // The clock moves on one minute (60,000,000 microseconds), so the new journal is newer and
    // leads the newest-first list.
    clock.advanceMicroseconds(60'000'000);
    // This journal has the same title as the first. The new, empty one listed first keeps the
    // plain title, and the one holding A and B becomes "Work (2)".
    addJournal(QStringLiteral("Work"));
    EXPECT_EQ(panel->stats().entriesPerJournal,
              (QList<JournalCount>{{QStringLiteral("Work"), 0}, {QStringLiteral("Work (2)"), 2},
                                   {QStringLiteral("Unknown"), 1}}))
        << "a new journal shows at once, in the list's order (newest first), told apart from its namesake";
}

} // namespace
} // namespace penwick
