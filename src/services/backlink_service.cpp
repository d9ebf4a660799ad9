#include "services/backlink_service.h"

#include "core/storage/storage_service.h"

namespace penwick {

BacklinkService::BacklinkService(StorageService& storage, const Clock& clock)
    : storage_(storage), clock_(clock) {}

QList<Backlink> BacklinkService::detectBacklinks(const JournalEntry&, const QList<JournalEntry>&) const
{
    return {};
}

QList<Backlink> BacklinkService::detectUnlinkedMentions(const JournalEntry&, const QList<JournalEntry>&) const
{
    return {};
}

void BacklinkService::saveDetectedLinks(const QString&, const QList<Backlink>&) {}

QList<Backlink> BacklinkService::getAllLinks() const
{
    return {};
}

void BacklinkService::detectAndSaveLinks(const JournalEntry&) {}

void BacklinkService::forgetCachedEntries()
{
    entries_.clear();
}

} // namespace penwick
