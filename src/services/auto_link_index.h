#pragma once
// AutoLinkIndex: the keys of the auto-detected links of each source entry, kept in step with
// the cache of decoded links, so that replacing one entry's links does not read every link.

#include "core/storage/store_key.h"
#include "models/backlink.h"
#include "services/decoded_record_cache.h"

#include <QHash>
#include <QList>
#include <QString>

#include <set>

namespace penwick {

// Contract: once observing a cache, keysOf(source) lists, in store key order, the keys of the
// cached links whose sourceEntryId is source and whose autoDetected is true.
class AutoLinkIndex final : public RecordCacheObserver<Backlink> {
public:
    QList<StoreKey> keysOf(const QString& sourceEntryId) const;

    void cleared() override;
    void added(const StoreKey& key, const Backlink& link) override;
    void removed(const StoreKey& key, const Backlink& link) override;

private:
    QHash<QString, std::set<StoreKey>> bySource_;
};

} // namespace penwick
