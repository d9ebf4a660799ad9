/*
 * Maps each StreakMilestone to its day count, label and member name through switches over all four
 * enumerators. streakMilestoneForDays maps a count back by scanning kStreakMilestones against
 * streakMilestoneDays, so the numbers are written in one place.
 */
#include "services/streak_milestone.h"

namespace penwick {

int streakMilestoneDays(StreakMilestone milestone)
{
    switch (milestone) {
    case StreakMilestone::week7:
        return 7;
    case StreakMilestone::month30:
        return 30;
    case StreakMilestone::century100:
        return 100;
    case StreakMilestone::year365:
        return 365;
    }
    // Reached only for a value outside the four enumerators, such as one cast from an int. The
    // switch has no default, so compilers can warn when a member is added without a case.
    return 0;
}

QString streakMilestoneLabel(StreakMilestone milestone)
{
    switch (milestone) {
    case StreakMilestone::week7:
        return QStringLiteral("One Week!");
    case StreakMilestone::month30:
        return QStringLiteral("One Month!");
    case StreakMilestone::century100:
        return QStringLiteral("100 Days!");
    case StreakMilestone::year365:
        return QStringLiteral("One Year!");
    }
    return {};
}

QString streakMilestoneName(StreakMilestone milestone)
{
    switch (milestone) {
    case StreakMilestone::week7:
        return QStringLiteral("week7");
    case StreakMilestone::month30:
        return QStringLiteral("month30");
    case StreakMilestone::century100:
        return QStringLiteral("century100");
    case StreakMilestone::year365:
        return QStringLiteral("year365");
    }
    return {};
}

std::optional<StreakMilestone> streakMilestoneForDays(int days)
{
    // For example, 30 matches month30, while 31, 0 or a negative count match nothing and give
    // nullopt.
    for (StreakMilestone milestone : kStreakMilestones) {
        if (streakMilestoneDays(milestone) == days)
            return milestone;
    }
    return std::nullopt;
}

} // namespace penwick
