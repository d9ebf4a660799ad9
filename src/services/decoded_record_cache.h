#pragma once
// DecodedRecordCache: the decoded records of one store, kept between calls and brought in line
// with the store before each use, so a caller that reads every record on each call decodes each
// record only when it was written.

#include "core/storage/record_loader.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <map>
#include <set>
#include <utility>

namespace penwick {

// Told of every record a DecodedRecordCache gains or loses, so that its owner can keep a lookup
// of its own over the records in step with the cache. A replaced record is removed, then the new
// one added; cleared() means the cache starts afresh and will add every record again.
template <class Record>
class RecordCacheObserver {
public:
    virtual void cleared() = 0;
    virtual void added(const StoreKey& key, const Record& record) = 0;
    virtual void removed(const StoreKey& key, const Record& record) = 0;

protected:
    ~RecordCacheObserver() = default;
};

// Contract: after sync(), holds exactly one Record per key of the store whose value is not null,
// decoded from the current value, in store key order. sync() decodes only the keys the store
// reports as changed since the last sync (or, when the store cannot say, every key it does not
// hold yet, and drops the keys that are gone, decoding again everything when the store was
// cleared behind its back). A record that cannot be decoded makes sync() throw and leaves the
// cache to read the whole store at the next sync. generation() moves on whenever a held
// record is added, removed or replaced by a different one.
template <class Record>
class DecodedRecordCache {
public:
    // decode: callable (const StoreKey&, const ValueMap&) -> Record. Throws StoreError naming
    // a key whose value is not a map with text keys, and whatever decode throws.
    template <class Decode>
    void sync(const Store& store, Decode&& decode)
    {
        if (synced_ && syncedVersion_ == store.version())
            return;
        const bool wasSynced = synced_;
        synced_ = false;  // until this sync has finished
        std::optional<QList<StoreKey>> changed;
        if (wasSynced)
            changed = store.changedKeysSince(syncedVersion_);
        if (changed) {
            std::set<StoreKey> seen;
            for (const StoreKey& key : *changed) {
                if (seen.insert(key).second)
                    refresh(store, key, decode);
            }
        } else {
            walkAllKeys(store, decode);
        }
        syncedVersion_ = store.version();
        synced_ = true;
    }

    const std::map<StoreKey, Record>& records() const { return records_; }
    quint64 generation() const { return generation_; }
    // observer (or none) hears of every change from now on; it must outlive the cache or be unset.
    void setObserver(RecordCacheObserver<Record>* observer) { observer_ = observer; }

private:
    template <class Decode>
    void refresh(const Store& store, const StoreKey& key, Decode& decode)
    {
        const Value value = store.get(key);
        if (value.isNull()) {
            if (auto held = records_.find(key); held != records_.end()) {
                if (observer_)
                    observer_->removed(key, held->second);
                records_.erase(held);
                ++generation_;
            }
            return;
        }
        Record record = decode(key, recordMap(store, key, value));
        auto held = records_.find(key);
        if (held == records_.end()) {
            held = records_.emplace(key, std::move(record)).first;
            ++generation_;
            if (observer_)
                observer_->added(key, held->second);
        } else if (!(held->second == record)) {
            if (observer_)
                observer_->removed(key, held->second);
            held->second = std::move(record);
            ++generation_;
            if (observer_)
                observer_->added(key, held->second);
        }
    }

    template <class Decode>
    void walkAllKeys(const Store& store, Decode& decode)
    {
        // A value rewritten under a key already held cannot be told apart here: start afresh.
        records_.clear();
        ++generation_;
        if (observer_)
            observer_->cleared();
        for (const StoreKey& key : store.keys()) {
            const Value value = store.get(key);
            if (value.isNull())
                continue;
            const auto added = records_.emplace_hint(records_.end(), key, decode(key, recordMap(store, key, value)));
            if (observer_)
                observer_->added(key, added->second);
        }
    }

    std::map<StoreKey, Record> records_;
    RecordCacheObserver<Record>* observer_ = nullptr;
    bool synced_ = false;
    quint64 syncedVersion_ = 0;
    quint64 generation_ = 0;
};

} // namespace penwick
