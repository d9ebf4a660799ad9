/*
 * Carries out put, delete and salvage by opening the store through Store::open, after
 * requireExisting so that no store is ever created. openForWriting turns an open failure into a
 * ToolError and singles out the case where another process holds the store's lock. Each command
 * checks its input before opening, then changes the store and closes it. StoreErrors from the
 * engine are rethrown as ToolErrors with the same message.
 */
#include "edit_commands.h"

#include "console.h"
#include "damage_text.h"

#include "core/storage/byte_buffer.h"
#include "core/storage/frame_format.h"
#include "core/storage/json_codec.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"
#include "core/storage/store_file.h"
#include "core/storage/value_format.h"

#include <memory>

namespace penwick::storetool {

namespace {

// True when another open file holds the lock the engine takes on the store.
bool lockIsHeld(const StoreLocation& location)
{
    try {
        StoreFile lock(location.lockPath, StoreFile::Mode::ReadWrite);
        // tryLock succeeding means nobody else holds the lock, so the result is its negation.
        return !lock.tryLock();
    } catch (const StoreError&) {
        return false;  // no lock file: nobody holds it
    }
}

std::shared_ptr<Store> openForWriting(const StoreLocation& location)
{
    location.requireExisting();
    try {
        return Store::open(location.name, location.directory);
    } catch (const StoreError& e) {
        // The lock is probed only after Store::open has failed, to tell the in-use case apart from
        // other errors; that case gets kExitDamagedOrInUse, and any other failure gets the
        // one-argument ToolError.
        if (lockIsHeld(location))
            throw ToolError(QStringLiteral("the store \"%1\" is open in Penwick; close Penwick and try again.")
                                .arg(location.name),
                            kExitDamagedOrInUse);
        throw ToolError(e.message());
    }
}

} // namespace

ExitStatus putValue(const StoreLocation& location, const QString& key, const QByteArray& json)
{
    Value value;
    try {
        value = json::parse(json);
    } catch (const json::JsonError& e) {
        throw ToolError(QStringLiteral("the value is not valid JSON. %1").arg(e.message()));
    }
    // Refuse a key or value the store cannot hold before the store is opened, as opening it
    // may already set a damaged tail aside.
    try {
        frameformat::checkKey(key);
        // The encoded bytes are thrown away; encoding only proves the value can be stored.
        ByteBuffer scratch;
        valueformat::encode(value, scratch);
    } catch (const StoreError& e) {
        throw ToolError(e.message());
    }

    const std::shared_ptr<Store> store = openForWriting(location);
    try {
        store->put(key, value);
    } catch (const StoreError& e) {
        throw ToolError(e.message());
    }
    store->close();
    return kExitOk;
}

ExitStatus salvageStore(const StoreLocation& location)
{
    // Opening through the engine is the salvage: it reads past the damage, keeps the unreadable
    // bytes beside the store and rewrites the data file without them.
    const std::shared_ptr<Store> store = openForWriting(location);
    // Both are read before close, since they come from the open store.
    const std::optional<SalvageReport> salvage = store->salvageReport();
    const qsizetype records = store->length();
    store->close();
    // No salvage report means the open found nothing to repair.
    if (!salvage) {
        writeLine(QStringLiteral("intact: yes"));
        writeLine(QStringLiteral("records: %1").arg(records));
        return kExitOk;
    }
    writeLine(QStringLiteral("intact: no"));
    for (const QString& line : spanLines(salvage->damagedSpans, salvage->endsInCutFrame))
        writeLine(line);
    writeLine(QStringLiteral("damaged bytes: %1").arg(salvage->unreadableBytes));
    writeLine(QStringLiteral("records recovered: %1").arg(salvage->recordsRecovered));
    writeLine(QStringLiteral("last change lost: %1%2")
                  .arg(lostChangeCount(salvage->lastChangeLost.size(), salvage->lossFullyTraced),
                       keyList(salvage->lastChangeLost)));
    if (!salvage->damagedBytesPath.isEmpty())
        writeLine(QStringLiteral("damaged bytes kept in: %1").arg(salvage->damagedBytesPath));
    // The report is printed first; a problem the salvage ran into still ends the run as a
    // ToolError after it.
    if (!salvage->problem.isEmpty())
        throw ToolError(salvage->problem);
    return kExitOk;
}

ExitStatus deleteKey(const StoreLocation& location, const QString& key)
{
    try {
        frameformat::checkKey(key);
    } catch (const StoreError& e) {
        throw ToolError(e.message());
    }
    const std::shared_ptr<Store> store = openForWriting(location);
    // A missing key is refused with a message instead of being deleted silently.
    if (!store->contains(key))
        throw ToolError(QStringLiteral("the store \"%1\" has no key \"%2\"; nothing was deleted.")
                            .arg(location.name, key));
    try {
        store->deleteKey(key);
    } catch (const StoreError& e) {
        throw ToolError(e.message());
    }
    store->close();
    return kExitOk;
}

} // namespace penwick::storetool
