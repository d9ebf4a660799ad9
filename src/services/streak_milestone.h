#pragma once
// StreakMilestone: the streak lengths worth celebrating, each with its number of days and the
// label the celebration shows.

#include <QString>

#include <array>
#include <optional>

namespace penwick {

enum class StreakMilestone { week7, month30, century100, year365 };

// Every milestone, shortest first.
inline constexpr std::array<StreakMilestone, 4> kStreakMilestones = {
    StreakMilestone::week7, StreakMilestone::month30, StreakMilestone::century100, StreakMilestone::year365};

// 7, 30, 100 or 365.
int streakMilestoneDays(StreakMilestone milestone);
// "One Week!", "One Month!", "100 Days!" or "One Year!".
QString streakMilestoneLabel(StreakMilestone milestone);
// The member name: "week7", "month30", "century100" or "year365".
QString streakMilestoneName(StreakMilestone milestone);
// The milestone of exactly days days; none for any other number.
std::optional<StreakMilestone> streakMilestoneForDays(int days);

} // namespace penwick
