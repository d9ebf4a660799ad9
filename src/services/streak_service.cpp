/*
 * Folds the entries into a date-ordered count per day, then derives all the figures from that one
 * map. It walks back from today or yesterday for the current run, sweeps the sorted days forward
 * for the longest run, and reads the last seven days from the same map. The clock is read once, so
 * every figure uses the same today.
 */
#include "services/streak_service.h"

#include <QMap>

#include <algorithm>

namespace penwick {

StreakData StreakService::compute(const QList<JournalEntry>& entries, bool freezeEnabled) const
{
    if (entries.isEmpty())
        return StreakData();

    // Entries created on each writing day, in date order.
    QMap<QDate, int> perDay;
    for (const JournalEntry& entry : entries)
        ++perDay[entry.createdAt().date()];
    auto wrote = [&](QDate day) { return perDay.contains(day); };

    const QDate today = clock_.today();
    const QDate yesterday = today.addDays(-1);
    const bool wroteToday = wrote(today);

    int currentStreak = 0;
    bool freezeUsed = false;
    const std::optional<QDate> start = wroteToday ? std::optional(today)
                                     : wrote(yesterday) ? std::optional(yesterday)
                                     : std::nullopt;
    if (start) {
        // Today still open takes up the freeze.
        freezeUsed = !wroteToday && freezeEnabled;
        QDate day = *start;
        for (;;) {
            while (wrote(day)) {
                ++currentStreak;
                day = day.addDays(-1);
            }
            // day was missed: the freeze carries the run over it when the run goes on behind it.
            if (freezeEnabled && !freezeUsed && wrote(day.addDays(-1))) {
                freezeUsed = true;
                day = day.addDays(-1);
                continue;
            }
            break;
        }
    }

    int longestRun = 0;
    int run = 0;
    QDate previous;
    for (auto it = perDay.keyBegin(); it != perDay.keyEnd(); ++it) {
        // A default QDate is invalid, so the first key starts a run of 1. Map keys ascend and are
        // distinct, so only a next-day key extends a run.
        run = (previous.isValid() && previous.addDays(1) == *it) ? run + 1 : 1;
        longestRun = std::max(longestRun, run);
        previous = *it;
    }

    StreakData::Week last7Days{};
    for (int i = 0; i < 7; ++i)
        last7Days[std::size_t(i)] = perDay.value(today.addDays(i - 6), 0);

    // perDay is non-empty here, so lastKey is defined. The max keeps longest at least current when
    // a freeze-bridged run exceeds every plain run.
    return StreakData(currentStreak, std::max(longestRun, currentStreak), int(perDay.size()), wroteToday,
                      freezeUsed, last7Days,
                      wroteToday ? streakMilestoneForDays(currentStreak) : std::nullopt,
                      perDay.lastKey());
}

} // namespace penwick
