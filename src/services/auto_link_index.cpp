/*
 * Keeps the store keys of auto-detected links for each source entry, updated through the cache's
 * cleared, added and removed notifications; keysOf copies one source's set, which std::set already
 * holds in key order.
 */
#include "services/auto_link_index.h"

namespace penwick {

QList<StoreKey> AutoLinkIndex::keysOf(const QString& sourceEntryId) const
{
    const auto it = bySource_.constFind(sourceEntryId);
    if (it == bySource_.cend())
        return {};
    return QList<StoreKey>(it->begin(), it->end());
}

void AutoLinkIndex::cleared() { bySource_.clear(); }

void AutoLinkIndex::added(const StoreKey& key, const Backlink& link)
{
    if (link.autoDetected())
        bySource_[link.sourceEntryId()].insert(key);
}

void AutoLinkIndex::removed(const StoreKey& key, const Backlink& link)
{
    if (!link.autoDetected())
        return;
    const auto it = bySource_.find(link.sourceEntryId());
    if (it == bySource_.end())
        return;
    it->erase(key);
    // Dropping a set once it is emptied keeps sources with no auto links out of the hash.
    if (it->empty())
        bySource_.erase(it);
}

} // namespace penwick
