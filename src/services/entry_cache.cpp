#include "services/entry_cache.h"

#include "core/storage/store_error.h"

#include <unordered_map>

namespace penwick {

std::shared_ptr<EntryCache> EntryCache::forStore(Store& store)
{
    static std::unordered_map<const Store*, std::weak_ptr<EntryCache>> caches;
    for (auto it = caches.begin(); it != caches.end();) {
        if (it->second.expired())
            it = caches.erase(it);
        else
            ++it;
    }
    if (auto it = caches.find(&store); it != caches.end())
        return it->second.lock();
    auto cache = std::make_shared<EntryCache>(store);
    caches[&store] = cache;
    return cache;
}

std::optional<JournalEntry> EntryCache::entryAt(const StoreKey& key)
{
    sync();
    if (!key.isText())
        return decode(key);
    if (const auto it = byId_.constFind(key.text()); it != byId_.constEnd())
        return *it;
    std::optional<JournalEntry> entry = decode(key);
    byId_.insert(key.text(), entry);
    return entry;
}

QList<JournalEntry> EntryCache::all()
{
    sync();
    if (all_)
        return *all_;
    QList<JournalEntry> entries;
    for (const StoreKey& key : store_.keys()) {
        if (std::optional<JournalEntry> entry = entryAt(key))
            entries.append(std::move(*entry));
    }
    all_ = entries;
    return entries;
}

void EntryCache::sync()
{
    const StoreVersion current = StoreVersion::of(store_);
    if (current == version_)
        return;
    all_.reset();
    if (const std::optional<QList<StoreKey>> changed = store_.changedKeysSince(version_.changes)) {
        for (const StoreKey& key : *changed) {
            if (key.isText())
                byId_.remove(key.text());
        }
    } else {
        byId_.clear();
    }
    version_ = current;
}

std::optional<JournalEntry> EntryCache::decode(const StoreKey& key) const
{
    const Value value = store_.get(key);
    if (value.isNull())
        return std::nullopt;
    if (!value.isMap() || !value.toMap().hasOnlyTextKeys()) {
        throw StoreError(QStringLiteral("The record \"%1\" in the store \"%2\" is not a map with text keys.")
                             .arg(key.toDisplayString(), store_.name()));
    }
    return JournalEntry::fromJson(value.toMap());
}

} // namespace penwick
