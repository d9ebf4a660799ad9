#pragma once
// How penwick-store words the damage it finds: spans, counts and keys.

#include "core/storage/log_replay.h"
#include "core/storage/store_key.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace penwick::storetool {

// "1 span", "3 spans".
QString spanCount(std::size_t spans);
// "19 bytes at byte 20, 512 bytes at byte 4096".
QString spanList(const std::vector<DamagedSpan>& spans);
// One "damaged span at byte 20: 19 bytes" line a span; the last one says when it is a final
// frame cut short.
QStringList spanLines(const std::vector<DamagedSpan>& spans, bool endsInCutFrame);
// "2", or "at least 2" when the damage may hide more.
QString lostChangeCount(qsizetype traced, bool fullyTraced);
// " ("a", 7)" with the keys as JSON, or nothing for no keys.
QString keyList(const QList<StoreKey>& keys);

} // namespace penwick::storetool
