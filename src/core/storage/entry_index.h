#pragma once
// EntryIndex: the in-memory index of a store's live keys. Lookups are by hash; the ascending
// key order is derived when it is asked for, merging in the keys added since the last time,
// so neither replaying a large file nor a stream of puts pays for ordering.

#include "core/storage/store_key.h"

#include <QByteArray>
#include <QHashFunctions>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace penwick {

// What memory keeps of a live key: its encoded value and where its frame lies in the file.
// The value bytes live in the store's ValueArena.
struct StoredEntry {
    const char* value = nullptr;  // type byte and payload
    std::uint32_t valueSize = 0;
    std::uint32_t length = 0;     // of the whole frame
    qint64 offset = -1;           // of the frame in the data file
};

struct StoreKeyHash {
    std::size_t operator()(const StoreKey& key) const noexcept
    {
        return key.isText() ? qHash(key.text()) : std::size_t(key.integer()) * 0x9E3779B97F4A7C15ULL;
    }
};

class EntryIndex {
public:
    using Map = std::unordered_map<StoreKey, StoredEntry, StoreKeyHash>;

    std::size_t size() const { return map_.size(); }
    bool isEmpty() const { return map_.empty(); }

    const StoredEntry* find(const StoreKey& key) const;
    StoredEntry* find(const StoreKey& key);
    bool contains(const StoreKey& key) const { return map_.find(key) != map_.end(); }

    // Sets the entry of key; returns true when the key was already present.
    bool assign(const StoreKey& key, StoredEntry entry);
    // Removes key; returns true when it was present.
    bool erase(const StoreKey& key);
    void clear();
    void reserve(std::size_t count) { map_.reserve(count); }

    // Every key, ascending: integers before texts, texts by UTF-16 code unit.
    const std::vector<StoreKey>& sortedKeys() const;

    // Unordered access to every entry, for work that sorts by other means.
    Map::iterator begin() { return map_.begin(); }
    Map::iterator end() { return map_.end(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }

private:
    Map map_;
    mutable std::vector<StoreKey> sorted_;  // ascending; may hold keys removed since
    mutable std::vector<StoreKey> added_;   // keys added since sorted_ was made, in any order
    mutable bool removedSinceSort_ = false;
};

} // namespace penwick
