#pragma once
// EntryCache: the entries of the "entries" store kept decoded between calls, so that searches
// and the all-entries list do not decode every record again while the store is unchanged.

#include "core/storage/store.h"
#include "models/entry.h"
#include "services/store_version.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace penwick {

// Contract: answers exactly what decoding the store's current value would. What the store has
// changed since it was decoded is dropped (everything, when the store cannot say what changed). One cache per store,
// shared by whoever asks forStore for it. A value that is not a map with text keys fails with
// StoreError; a map that is not an entry fails with the RecordError of JournalEntry::fromJson.
class EntryCache {
public:
    static std::shared_ptr<EntryCache> forStore(Store& store);

    explicit EntryCache(Store& store) : store_(store) {}

    // The entry stored under key; none when the key is absent or holds null.
    std::optional<JournalEntry> entryAt(const StoreKey& key);
    // Every entry in store key order, absent and null values skipped.
    QList<JournalEntry> all();

private:
    void sync();
    std::optional<JournalEntry> decode(const StoreKey& key) const;

    Store& store_;
    StoreVersion version_;
    QHash<QString, std::optional<JournalEntry>> byId_;
    std::optional<QList<JournalEntry>> all_;
};

} // namespace penwick
