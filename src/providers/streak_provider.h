#pragma once
// StreakNotifier: the state holder of the writing streak (streakProvider). It recomputes the
// streak from every stored entry whenever the entries or the settings change, and when the
// local day turns over.

#include "core/state/notifier.h"
#include "core/time/clock.h"
#include "models/entry.h"
#include "services/streak_data.h"
#include "services/streak_service.h"

#include <QDate>
#include <QList>
#include <QTimer>

#include <optional>

namespace penwick {

class SettingsNotifier;
class StorageService;

// Contract: the state is StreakService::compute over every record of the "entries" store (all
// journals) with the settings' streakFreezeEnabled. A record that cannot be read as an entry is
// skipped silently; computing never fails. The streak is computed when the notifier is made and
// again on refresh(), which runs whenever the settings change, whenever a watched entry source
// reports a change, and just after each local midnight. A refresh reads the store again only
// when the entries, the freeze setting or the date have changed since the last one, and changed()
// fires only when the streak itself differs.
class StreakNotifier final : public Notifier<StreakData> {
public:
    // storage must be initialised; all three must outlive the notifier.
    StreakNotifier(StorageService& storage, const SettingsNotifier& settings, const Clock& clock);

    // Refreshes after every change source reports: the entry list, and the journal list (whose
    // deletions take the journal's entries with them).
    void watchEntries(const NotifierBase& source);

    void refresh();

private:
    // What a computation depends on; equal inputs give an equal streak.
    struct Inputs {
        quint64 entriesVersion = 0;
        bool freezeEnabled = false;
        QDate today;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    QList<JournalEntry> readAllEntries() const;
    void scheduleNextDay();

    StorageService& storage_;
    const SettingsNotifier& settings_;
    const Clock& clock_;
    StreakService service_;
    std::optional<Inputs> computedFor_;
    QTimer nextDay_;
};

} // namespace penwick
