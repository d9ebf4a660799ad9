#pragma once
// StreakService: computes the writing streak — consecutive local calendar days on which at least
// one entry was created, in any journal — from the entries themselves.

#include "core/time/clock.h"
#include "models/entry.h"
#include "services/streak_data.h"

#include <QList>

namespace penwick {

// Contract: compute is a pure function of the entries, the freeze setting and the clock's
// current local date; it cannot fail. A writing day is the local calendar date of an entry's
// createdAt (editing does not make one), and all day arithmetic is in calendar days, so a day
// of 23 or 25 hours counts once like any other.
//
// The current run is counted backwards from today when the user wrote today, otherwise from
// yesterday when the user wrote then (the run is still alive: today is not over), otherwise it
// is 0. With the streak freeze enabled, one missed day inside the run is passed over, and not
// counted, when the day before it is a writing day; not having written yet today also takes up
// the freeze. freezeUsed says whether the freeze was taken up by a live run, so it is never set
// when the current streak is 0. The longest streak ignores the freeze, but is never below the
// current one. The milestone is the one whose length equals the current streak, and only on a
// day the user wrote.
class StreakService {
public:
    // clock must outlive the service.
    explicit StreakService(const Clock& clock) : clock_(clock) {}

    StreakData compute(const QList<JournalEntry>& entries, bool freezeEnabled) const;

private:
    const Clock& clock_;
};

} // namespace penwick
