#pragma once
// DecodedRecordCache: the decoded records of one store, kept between calls and brought in line
// with the store before each use, so that a record is decoded again only after it was written.
// A caller asks for single records (only those are decoded) or for all of them.

#include "core/storage/record_loader.h"
#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <QHash>
#include <QList>

#include <optional>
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

// Contract: every call passes the same store, and every answer is what decoding that store's
// current values gives: null and absent values are no record. Before each use the cache asks
// the store which keys changed since it last looked and drops just those, decoding them again
// once it holds every record (or drops everything, when the store cannot say). recordAt decodes
// only the record asked for; sync and all decode every record not held yet. A value that is
// not a map with text keys fails with StoreError naming its key, and whatever decode throws
// propagates; the records held stay right, and a failure while bringing the held records in
// line makes the cache start afresh at the next call. generation() moves on whenever a held
// record is added, removed or replaced by a different one.
template <class Record>
class DecodedRecordCache {
public:
    using Decode = Record (*)(const StoreKey& key, const ValueMap& map);

    explicit DecodedRecordCache(Decode decode) : decode_(decode) {}

    // The record under key; none when the key is absent or holds null.
    std::optional<Record> recordAt(const Store& store, const StoreKey& key)
    {
        catchUp(store);
        if (const auto held = records_.constFind(key); held != records_.constEnd())
            return *held;
        if (complete_)
            return std::nullopt;
        const Value value = store.get(key);
        if (value.isNull())
            return std::nullopt;
        return *add(key, decode_(key, recordMap(store, key, value)));
    }

    // Holds every record of the store from now on.
    void sync(const Store& store)
    {
        catchUp(store);
        if (complete_)
            return;
        for (const StoreKey& key : store.keys()) {
            if (records_.contains(key))
                continue;
            const Value value = store.get(key);
            if (!value.isNull())
                add(key, decode_(key, recordMap(store, key, value)));
        }
        complete_ = true;
    }

    // Every record, in store key order.
    QList<Record> all(const Store& store)
    {
        sync(store);
        if (!list_ || listGeneration_ != generation_) {
            QList<Record> records;
            records.reserve(records_.size());
            for (const StoreKey& key : store.keys()) {
                if (const auto held = records_.constFind(key); held != records_.constEnd())
                    records.append(*held);
            }
            list_ = std::move(records);
            listGeneration_ = generation_;
        }
        return *list_;
    }

    quint64 generation() const { return generation_; }
    // observer (or none) hears of every change from now on; it must outlive the cache or be unset.
    void setObserver(RecordCacheObserver<Record>* observer) { observer_ = observer; }

private:
    void catchUp(const Store& store)
    {
        if (upToDate_ && version_ == store.version())
            return;
        std::optional<QList<StoreKey>> changed;
        if (upToDate_)
            changed = store.changedKeysSince(version_);
        upToDate_ = false;  // until every change is in
        if (changed) {
            std::set<StoreKey> seen;
            for (const StoreKey& key : *changed) {
                if (seen.insert(key).second)
                    refresh(store, key);
            }
        } else {
            // A value rewritten under a key already held cannot be told apart here: start afresh.
            records_.clear();
            complete_ = false;
            ++generation_;
            if (observer_)
                observer_->cleared();
        }
        version_ = store.version();
        upToDate_ = true;
    }

    // Brings the record under key in line with its value: decoded again when the cache holds
    // every record, else only dropped.
    void refresh(const Store& store, const StoreKey& key)
    {
        const auto held = records_.find(key);
        if (!complete_) {
            if (held != records_.end())
                remove(held);
            return;
        }
        const Value value = store.get(key);
        if (value.isNull()) {
            if (held != records_.end())
                remove(held);
            return;
        }
        Record record = decode_(key, recordMap(store, key, value));
        if (held == records_.end()) {
            add(key, std::move(record));
        } else if (!(*held == record)) {
            remove(held);
            add(key, std::move(record));
        }
    }

    typename QHash<StoreKey, Record>::const_iterator add(const StoreKey& key, Record record)
    {
        const auto added = records_.insert(key, std::move(record));
        ++generation_;
        if (observer_)
            observer_->added(key, *added);
        return added;
    }

    void remove(typename QHash<StoreKey, Record>::iterator held)
    {
        if (observer_)
            observer_->removed(held.key(), *held);
        records_.erase(held);
        ++generation_;
    }

    Decode decode_;
    QHash<StoreKey, Record> records_;
    RecordCacheObserver<Record>* observer_ = nullptr;
    bool upToDate_ = false;  // records_ answers for the store as it stood at version_
    quint64 version_ = 0;
    bool complete_ = false;  // records_ holds every record of the store
    quint64 generation_ = 0;
    std::optional<QList<Record>> list_;  // what all() answered, while generation_ is listGeneration_
    quint64 listGeneration_ = 0;
};

} // namespace penwick
