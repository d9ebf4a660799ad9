/*
 * Implements the read-only commands. Both open the data file ReadOnly, take no lock, and replay it
 * with replayDataFile, which steps over unreadable frames and records the damaged spans. dump
 * prints each live entry as a JSON line, and verify prints counts and a damage report.
 */
#include "read_commands.h"

#include "console.h"
#include "damage_text.h"
#include "tagged_json.h"

#include "core/storage/json_codec.h"
#include "core/storage/log_replay.h"
#include "core/storage/store_error.h"
#include "core/storage/store_file.h"
#include "core/storage/value_format.h"

namespace penwick::storetool {

ExitStatus dumpStore(const StoreLocation& location)
{
    location.requireExisting();
    const StoreFile file(location.dataPath, StoreFile::Mode::ReadOnly);
    const ReplayResult result = replayDataFile(file);
    ExitStatus status = kExitOk;
    // sortedKeys gives the key order the dump promises; each key is looked up again to get its
    // stored entry.
    for (const StoreKey& key : result.entries.sortedKeys()) {
        const StoredEntry& entry = *result.entries.find(key);
        try {
            const Value value = valueformat::decode(entry.value, entry.valueSize);
            const ValueMap line{{"key", keyToJson(key)}, {"value", toTaggedJson(value)}};
            writeOut(json::serialize(line) + '\n');
        } catch (const Error& e) {
            report(QStringLiteral("the value of the key \"%1\" cannot be shown: %2")
                       .arg(key.toDisplayString(), e.message()));
            status = kExitFailed;
        }
    }
    // Damage only adds a message on stderr and leaves the status unchanged, so a damaged store
    // whose values all decode still dumps with kExitOk; for example, one 19-byte span at byte 20
    // reads "19 damaged bytes in 1 span (19 bytes at byte 20)".
    if (result.isDamaged()) {
        report(QStringLiteral("the store \"%1\" has %2 damaged bytes in %3 (%4) that were not read; the file was "
                              "left as it is.")
                   .arg(location.name)
                   .arg(result.damagedBytes())
                   .arg(spanCount(result.damagedSpans.size()), spanList(result.damagedSpans)));
    }
    return status;
}

ExitStatus verifyStore(const StoreLocation& location)
{
    location.requireExisting();
    const StoreFile file(location.dataPath, StoreFile::Mode::ReadOnly);
    ReplayResult result;
    try {
        result = replayDataFile(file);
    } catch (const StoreError& e) {
        // Most likely a frame whose checksum matches but whose contents cannot be decoded;
        // Penwick refuses to open such a store rather than cut it off there.
        report(QStringLiteral("%1. Penwick cannot open this store as it is.").arg(e.message()));
        // Stops before any count is printed, since the replay gave no result.
        return kExitDamagedOrInUse;
    }
    writeLine(QStringLiteral("frames: %1").arg(result.frameCount));
    writeLine(QStringLiteral("live keys: %1").arg(result.entries.size()));
    writeLine(QStringLiteral("superseded frames: %1").arg(result.supersededFrames));
    if (!result.isDamaged()) {
        writeLine(QStringLiteral("intact: yes"));
        return kExitOk;
    }
    writeLine(QStringLiteral("intact: no"));
    for (const QString& line : spanLines(result.damagedSpans, result.endsInCutFrame))
        writeLine(line);
    writeLine(QStringLiteral("damaged bytes: %1").arg(result.damagedBytes()));
    writeLine(QStringLiteral("last change lost: %1%2")
                  .arg(lostChangeCount(result.lastChangeLost.size(), result.lossFullyTraced),
                       keyList(QList<StoreKey>(result.lastChangeLost.begin(), result.lastChangeLost.end()))));
    return kExitDamagedOrInUse;
}

} // namespace penwick::storetool
