#pragma once
// DecodedRecordCache: the decoded records of one store, kept between calls and brought in line
// with the store's keys, so a caller that reads every record on each call decodes each record
// only once.

#include "core/storage/record_loader.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <map>
#include <utility>

namespace penwick {

// Contract: holds one Record per key of a store (absent and null values are not held), in
// store key order. sync() decodes keys it does not hold yet and drops keys the store no longer
// has; a record under a key it already holds is not read again, so a value rewritten under the
// same key is only seen through set() or clear(). A record that cannot be decoded makes sync()
// throw; every record held is still the decoding of its key, so the cache stays usable.
template <class Record>
class DecodedRecordCache {
public:
    // decode: callable (const StoreKey&, const ValueMap&) -> Record. Throws StoreError naming
    // a key whose value is not a map with text keys, and whatever decode throws.
    template <class Decode>
    void sync(const Store& store, Decode&& decode)
    {
        const QList<StoreKey> keys = store.keys();
        auto held = records_.begin();
        for (const StoreKey& key : keys) {
            while (held != records_.end() && held->first < key)
                held = records_.erase(held);
            if (held != records_.end() && held->first == key) {
                ++held;
                continue;
            }
            const Value value = store.get(key);
            if (value.isNull())
                continue;
            held = std::next(records_.emplace_hint(held, key, decode(key, recordMap(store, key, value))));
        }
        records_.erase(held, records_.end());
    }

    const std::map<StoreKey, Record>& records() const { return records_; }

    // Records what the caller has just written under key.
    void set(const StoreKey& key, Record record) { records_.insert_or_assign(key, std::move(record)); }
    // Records that the caller has just deleted key.
    void remove(const StoreKey& key) { records_.erase(key); }
    // Forgets everything; the next sync decodes every record.
    void clear() { records_.clear(); }

private:
    std::map<StoreKey, Record> records_;
};

} // namespace penwick
