/*
 * Keeps the live keys in a hash map and builds their ascending order lazily. assign notes each new
 * key in added_, and erase only sets a flag. sortedKeys then sorts the additions, merges them into
 * the last sorted list, and drops duplicates and keys that are no longer in the map.
 */
#include "core/storage/entry_index.h"

#include <algorithm>
#include <iterator>

namespace penwick {

const StoredEntry* EntryIndex::find(const StoreKey& key) const
{
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

StoredEntry* EntryIndex::find(const StoreKey& key)
{
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

bool EntryIndex::assign(const StoreKey& key, StoredEntry entry)
{
    // try_emplace inserts only when the key is absent. A present key just gets its entry
    // overwritten and is not queued again, since it already sits in sorted_ or added_.
    auto [it, inserted] = map_.try_emplace(key, std::move(entry));
    if (!inserted) {
        it->second = std::move(entry);
        return true;
    }
    added_.push_back(key);
    return false;
}

bool EntryIndex::erase(const StoreKey& key)
{
    // The key stays in sorted_ and added_; sortedKeys filters it out later.
    if (map_.erase(key) == 0)
        return false;
    removedSinceSort_ = true;
    return true;
}

void EntryIndex::clear()
{
    map_.clear();
    sorted_.clear();
    added_.clear();
    removedSinceSort_ = false;
}

const std::vector<StoreKey>& EntryIndex::sortedKeys() const
{
    // When nothing has changed since the last call, the cached list is returned without any work.
    if (added_.empty() && !removedSinceSort_)
        return sorted_;
    std::sort(added_.begin(), added_.end());
    std::vector<StoreKey> merged;
    merged.reserve(sorted_.size() + added_.size());
    std::merge(sorted_.begin(), sorted_.end(), added_.begin(), added_.end(), std::back_inserter(merged));
    // A key removed and added again appears twice; one removed for good must go.
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    // The filter runs only after an erase. A key erased and then assigned again passes it, because
    // contains is true again.
    if (removedSinceSort_)
        merged.erase(std::remove_if(merged.begin(), merged.end(), [this](const StoreKey& k) { return !contains(k); }),
                     merged.end());
    sorted_ = std::move(merged);
    added_.clear();
    removedSinceSort_ = false;
    return sorted_;
}

} // namespace penwick
