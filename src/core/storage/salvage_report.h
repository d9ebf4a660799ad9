#pragma once
// SalvageReport: what opening a damaged store did: which stretches of its data file could not
// be read, what came back, which records lost their last change, and where the unreadable bytes
// were kept. The storage service collects one per damaged store so start-up can tell the user.

#include "core/storage/log_replay.h"
#include "core/storage/store_key.h"

#include <QList>
#include <QString>

#include <vector>

namespace penwick {

struct SalvageReport {
    QString storeName;
    QString dataPath;
    std::vector<DamagedSpan> damagedSpans;  // offsets in the data file as it was found
    qint64 unreadableBytes = 0;
    // The last span is a frame cut short by the end of the file: a write a crash interrupted.
    bool endsInCutFrame = false;
    qsizetype recordsRecovered = 0;  // the live keys after the open
    // Keys whose last change lay in the damage, as far as the damaged bytes tell (see
    // ReplayResult::lastChangeLost); lossFullyTraced is false when there may be more.
    QList<StoreKey> lastChangeLost;
    bool lossFullyTraced = true;
    // Of lastChangeLost, the keys that are absent after the open: their last change was the
    // first put, or a put after a delete, so the record is gone; the others are back as they
    // were before that change.
    qsizetype lastChangeLostAbsent = 0;
    // Where the unreadable bytes were kept; empty when they could not be written, and then the
    // data file was left as it was.
    QString damagedBytesPath;
    // Why the bytes could not be kept or the data file could not be rewritten; empty when all
    // went well.
    QString problem;

    // Damage other than a cut final frame: what the user is told about.
    bool isDamagedBeforeEnd() const { return damagedSpans.size() > (endsInCutFrame ? 1u : 0u); }
};

} // namespace penwick
