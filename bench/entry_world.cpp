/*
 * Builds a fresh storage folder whose entries store holds the given entries, each keyed by its id
 * and stored as its JSON. Entries go in through putAll in batches of 1,000, and any remainder is
 * written last. For example, 2,500 entries make writes of 1,000, 1,000 and 500.
 */
#include "bench/entry_world.h"

#include "core/storage/store.h"

#include <QDir>

namespace penwick::bench {

std::unique_ptr<StorageService> openEntryWorld(const BenchContext& context, const QString& name,
                                               const std::vector<JournalEntry>& entries)
{
    const QString directory = QDir(context.directory).filePath(name);
    QDir(directory).removeRecursively();
    auto storage = std::make_unique<StorageService>(directory);
    storage->init();
    QList<std::pair<StoreKey, Value>> batch;
    for (const JournalEntry& entry : entries) {
        batch.append({StoreKey(entry.id()), Value(entry.toJson())});
        if (batch.size() == 1000) {
            storage->entriesBox().putAll(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        storage->entriesBox().putAll(batch);
    return storage;
}

} // namespace penwick::bench
