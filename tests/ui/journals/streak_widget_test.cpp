/*
 * Checks the streak view at the foot of the journal list against entries written on chosen days.
 * write() moves the shared clock back, creates entries through the entry provider and restores the
 * clock, so every entry lands in the journal made in SetUp. The view starts collapsed, and
 * clicking its header toggles the seven-day strip and the figures under it. The tests watch the
 * strip, the counts and the snowflake follow new entries and the streak-freeze setting while the
 * panel is open. Reaching seven days while the view is shown opens one celebration dialog, after
 * the current event.
 */
#include "ui/journals/streak_widget.h"

#include "journals_fixture.h"
#include "providers/settings_provider.h"
#include "providers/streak_provider.h"
#include "ui/theme/current_theme.h"
#include "ui/kit/themed_dialog.h"

#include <QLabel>

namespace penwick {
namespace {

// The clock stands on Tuesday 15 December 2026, 9:30.
class StreakWidgetTest : public JournalsFixture {
protected:
    void SetUp() override
    {
        JournalsFixture::SetUp();
        // Every entry these tests write goes into this one journal.
        journalId = scope.journals().createJournal(QStringLiteral("Days"), std::nullopt, std::nullopt, std::nullopt).id();
    }

    // Creates count entries daysAgo days before today, then puts the clock back.
    void write(int daysAgo, int count = 1)
    {
        const LocalDateTime now = clock.now();
        // Entries take their creation time from the clock, so moving it back dates them daysAgo
        // days earlier.
        clock.set(now.addDays(-daysAgo));
        for (int i = 0; i < count; ++i)
            scope.entries().createEntry(journalId);
        // Restoring the clock keeps today fixed for the view and for later writes.
        clock.set(now);
    }

    StreakWidget* streak() const { return panel->streakView(); }
    QString text(const char* name) const { return streak()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    bool shown(const char* name) const
    {
        // isVisibleTo checks the child's own visibility relative to the streak widget, whether or
        // not the view is expanded or on screen.
        return streak()->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(streak());
    }
    // The cells come in child order, oldest day first, as the weekday row shows.
    QList<QWidget*> cells() const { return streak()->findChildren<QWidget*>(QStringLiteral("dayCell")); }
    QStringList weekdays() const
    {
        QStringList out;
        for (QLabel* label : streak()->findChildren<QLabel*>(QStringLiteral("weekday")))
            out.append(label->text());
        return out;
    }
    // A click near the header's top-left corner toggles the details.
    void clickHeader() { QTest::mouseClick(streak()->header(), Qt::LeftButton, {}, QPoint(5, 5)); }

    QString journalId;
};

TEST_F(StreakWidgetTest, WithoutEntriesShowsAnEmptyWeekAndAsksForToday)
{
    showPanel();
    EXPECT_EQ(text("streakCount"), "0");
    EXPECT_EQ(text("streakCaption"), "day streak");
    EXPECT_FALSE(shown("streakFreeze"));
    EXPECT_FALSE(streak()->isExpanded());
    EXPECT_FALSE(streak()->details()->isVisible());

    clickHeader();
    EXPECT_TRUE(streak()->isExpanded());
    EXPECT_TRUE(streak()->details()->isVisible());
    ASSERT_EQ(cells().size(), 7);
    for (QWidget* cell : cells()) {
        EXPECT_EQ(cell->property("count").toInt(), 0);
        // With no entries, every cell has zero opacity.
        EXPECT_EQ(cell->property("opacity").toReal(), 0.0);
    }
    // Wednesday 9 December to Tuesday 15 December.
    EXPECT_EQ(weekdays(), QStringList({"W", "T", "F", "S", "S", "M", "T"}));
    EXPECT_EQ(text("streakBest"), "0d");
    EXPECT_EQ(text("streakTotal"), "0d");
    EXPECT_EQ(text("streakToday"), "Write today!");
    // The today label is a ThemedLabel, and it takes the warning role while nothing has been
    // written today.
    EXPECT_EQ(static_cast<ThemedLabel*>(streak()->findChild<QLabel*>(QStringLiteral("streakToday")))->role(),
              ColorRole::warning);

    clickHeader();
    EXPECT_FALSE(streak()->isExpanded());
    EXPECT_FALSE(streak()->details()->isVisible());
}

TEST_F(StreakWidgetTest, TheStripTintsEachDayByItsEntriesAndTheFiguresFollowTheStore)
{
    // Entries go six, four, one and zero days back, giving counts of 1, 8, 2 and 3 on Wednesday,
    // Friday, Monday and Tuesday.
    write(6, 1);
    write(4, 8);
    write(1, 2);
    write(0, 3);
    showPanel();
    clickHeader();

    const QList<int> counts{1, 0, 8, 0, 0, 2, 3};
    // The expected opacities equal count × 0.2, capped at 1.0: 1 gives 0.2, 2 gives 0.4, 3 gives
    // 0.6, and 8 gives 1.0.
    const QList<qreal> opacities{0.2, 0.0, 1.0, 0.0, 0.0, 0.4, 0.6};
    ASSERT_EQ(cells().size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(cells()[i]->property("count").toInt(), counts[i]) << i;
        EXPECT_DOUBLE_EQ(cells()[i]->property("opacity").toReal(), opacities[i]) << i;
    }
    // Yesterday and today make a streak of 2. Best is also 2, since the days four and six back
    // stand alone, and the total counts the four days with any entry.
    EXPECT_EQ(text("streakCount"), "2");
    EXPECT_EQ(text("streakBest"), "2d");
    EXPECT_EQ(text("streakTotal"), "4d");
    EXPECT_EQ(text("streakToday"), "Wrote today");

    // A new entry today reaches the open view; the expanded state stays.
    scope.entries().createEntry(journalId);
    // The open view updates without being shown again: today's cell goes from 3 to 4.
    EXPECT_EQ(cells()[6]->property("count").toInt(), 4);
    EXPECT_TRUE(streak()->isExpanded());
}

TEST_F(StreakWidgetTest, TheSnowflakeShowsWhileTheFreezeIsUsed)
{
    write(2);
    write(1);
    // With the freeze off, entries two days and one day back give a streak of 2 while today is
    // still unwritten.
    scope.settings().setStreakFreeze(false);
    showPanel();
    EXPECT_EQ(text("streakCount"), "2");
    EXPECT_FALSE(shown("streakFreeze"));

    // Turning the freeze on shows the snowflake and leaves the count at 2.
    scope.settings().setStreakFreeze(true);
    EXPECT_EQ(text("streakCount"), "2");
    EXPECT_TRUE(shown("streakFreeze"));
}

TEST_F(StreakWidgetTest, TheSeventhDayIsCelebratedOnce)
{
    // Six days in a row ending yesterday give a streak of 6, with today still open.
    for (int daysAgo = 6; daysAgo >= 1; --daysAgo)
        write(daysAgo);
    showPanel();
    EXPECT_EQ(text("streakCount"), "6");

    scope.entries().createEntry(journalId);  // the seventh day
    EXPECT_EQ(text("streakCount"), "7");
    // The dialog opens from a posted event, so it is still null right after the entry and appears
    // only once events are processed.
    EXPECT_EQ(streak()->celebration(), nullptr);  // after the current event, not inside it
    QCoreApplication::processEvents();
    ThemedDialog* dialog = streak()->celebration();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("celebrationTitle"))->text(),
              QString::fromUtf8("\xF0\x9F\x94\xA5 One Week!"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("celebrationMessage"))->text(),
              "You have written for 7 consecutive days! Keep it up!");
    auto* awesome = dialog->findChild<QPushButton*>(QStringLiteral("awesomeButton"));
    ASSERT_NE(awesome, nullptr);
    EXPECT_EQ(awesome->text(), "Awesome!");
    QTest::mouseClick(awesome, Qt::LeftButton);
    // The click leaves the dialog for deferred deletion, and running the deferred deletes now lets
    // the view see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(streak()->celebration(), nullptr);

    // More entries the same day change the strip but celebrate nothing more.
    scope.entries().createEntry(journalId);
    QCoreApplication::processEvents();
    EXPECT_EQ(streak()->celebration(), nullptr);
    // Today's cell, the last of the seven, now counts 2.
    EXPECT_EQ(scope.streak().state().last7Days()[6], 2);

    // Nor does a view that starts out on a milestone.
    panel.reset();
    showPanel();
    QCoreApplication::processEvents();
    EXPECT_EQ(text("streakCount"), "7");
    EXPECT_EQ(streak()->celebration(), nullptr);
}

} // namespace
} // namespace penwick
