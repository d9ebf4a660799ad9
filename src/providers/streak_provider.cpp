/*
 * Keeps StreakData current by recomputing it from all journal entries. refresh() runs when the
 * object is made, on each settings change, on each change of a watched entries source, and from a
 * timer just past local midnight. It recomputes only when the entries store's version, the
 * streak-freeze setting or today's date differ from the last computation.
 */
#include "providers/streak_provider.h"

#include "core/error.h"
#include "core/storage/storage_service.h"
#include "providers/settings_provider.h"
#include "services/entry_cache.h"

namespace penwick {

StreakNotifier::StreakNotifier(StorageService& storage, const SettingsNotifier& settings, const Clock& clock)
    : storage_(storage), settings_(settings), clock_(clock), service_(clock)
{
    nextDay_.setSingleShot(true);
    nextDay_.setTimerType(Qt::PreciseTimer);
    connect(&nextDay_, &QTimer::timeout, this, [this] { refresh(); });
    connect(&settings_, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void StreakNotifier::watchEntries(const NotifierBase& source)
{
    connect(&source, &NotifierBase::changed, this, [this] { refresh(); });
}

void StreakNotifier::refresh()
{
    const Inputs inputs{storage_.entriesBox().version(), settings_.state().streakFreezeEnabled(), clock_.today()};
    // A settings change that leaves the freeze setting, the store version and the date as they
    // were skips the computation. An equal result is not set, so changed() does not fire.
    if (computedFor_ != inputs) {
        StreakData next = service_.compute(readAllEntries(), inputs.freezeEnabled);
        computedFor_ = inputs;
        if (next != state())
            setState(std::move(next));
    }
    // Each refresh restarts the single-shot timer for the coming midnight.
    scheduleNextDay();
}

QList<JournalEntry> StreakNotifier::readAllEntries() const
{
    Store& box = storage_.entriesBox();
    const std::shared_ptr<EntryCache> cache = sharedEntryCache(box);
    try {
        // The shared cache reads everything at once. If it throws, each key is read alone, so one
        // unreadable record does not hide the streak.
        return cache->all(box);
    } catch (const Error&) {
        // Some record is unreadable: take the others one by one.
    }
    QList<JournalEntry> entries;
    for (const StoreKey& key : box.keys()) {
        try {
            if (std::optional<JournalEntry> entry = cache->recordAt(box, key))
                entries.append(std::move(*entry));
        } catch (const Error&) {
            // Not an entry: it makes no writing day.
        }
    }
    return entries;
}

void StreakNotifier::scheduleNextDay()
{
    // A second past the coming local midnight, so that the clock reads the new date.
    const LocalDateTime now = clock_.now();
    const QDateTime midnight = LocalDateTime(now.date().addDays(1), 0).toQDateTime();
    qint64 wait = now.toQDateTime().msecsTo(midnight);
    // A wait outside one day plus two hours, or not positive, falls back to one hour. For example,
    // at 23:59:30 the wait is 30000 ms and the timer fires 31000 ms later.
    if (wait <= 0 || wait > 26 * 3600 * 1000LL)
        wait = 3600 * 1000LL;
    nextDay_.start(std::chrono::milliseconds(wait + 1000));
}

} // namespace penwick
