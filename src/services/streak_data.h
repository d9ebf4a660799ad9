#pragma once
// StreakData: one computation of the writing streak, as the streak view shows it.

#include "services/streak_milestone.h"

#include <QDate>

#include <array>
#include <optional>

namespace penwick {

// Contract: an immutable result. currentStreak counts the writing days of the current run (a
// day skipped by the streak freeze is not counted); longestStreak is at least currentStreak;
// totalDays counts distinct writing days; last7Days holds the number of entries created on
// each of the last seven days, oldest first, today last; milestone is the milestone reached
// today, if any; lastWritingDay is the latest writing day. The default value is the empty one:
// no entries at all.
class StreakData {
public:
    using Week = std::array<int, 7>;

    StreakData() = default;
    StreakData(int currentStreak, int longestStreak, int totalDays, bool wroteToday, bool freezeUsed,
               Week last7Days, std::optional<StreakMilestone> milestone, std::optional<QDate> lastWritingDay)
        : currentStreak_(currentStreak), longestStreak_(longestStreak), totalDays_(totalDays),
          wroteToday_(wroteToday), freezeUsed_(freezeUsed), last7Days_(last7Days), milestone_(milestone),
          lastWritingDay_(lastWritingDay)
    {
    }

    int currentStreak() const { return currentStreak_; }
    int longestStreak() const { return longestStreak_; }
    int totalDays() const { return totalDays_; }
    bool wroteToday() const { return wroteToday_; }
    bool freezeUsed() const { return freezeUsed_; }
    const Week& last7Days() const { return last7Days_; }
    const std::optional<StreakMilestone>& milestone() const { return milestone_; }
    const std::optional<QDate>& lastWritingDay() const { return lastWritingDay_; }

    friend bool operator==(const StreakData&, const StreakData&) = default;

private:
    int currentStreak_ = 0;
    int longestStreak_ = 0;
    int totalDays_ = 0;
    bool wroteToday_ = false;
    bool freezeUsed_ = false;
    Week last7Days_{};
    std::optional<StreakMilestone> milestone_;
    std::optional<QDate> lastWritingDay_;
};

} // namespace penwick
