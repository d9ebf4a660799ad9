/*
 * Finds stored entries whose "journalId" is missing, not text, or names no stored journal, and
 * collects them before writing anything. When there are some, it reuses the first journal with the
 * recovery title or creates one, rewrites each orphan's "journalId" to it, and writes all of them
 * back in a single putAll.
 */
#include "services/orphaned_entries.h"

#include "core/storage/storage_service.h"
#include "models/journal.h"

#include <QList>

#include <optional>
#include <utility>

namespace penwick {
namespace {

const QString kJournalIdKey = QStringLiteral("journalId");

// The stored journal titled title that comes first in key order.
std::optional<QString> journalTitled(const Store& journals, const QString& title)
{
    // Records that are not maps, or whose "title" is not text, are passed over. Ties go to the
    // first key in keys() order.
    for (const StoreKey& key : journals.keys()) {
        const Value stored = journals.get(key);
        if (!stored.isMap())
            continue;
        const Value* storedTitle = stored.toMap().find(QStringLiteral("title"));
        if (storedTitle && storedTitle->isText() && storedTitle->toText() == title)
            return key.toDisplayString();
    }
    return std::nullopt;
}

} // namespace

OrphanedEntries gatherOrphanedEntries(StorageService& storage, const Clock& clock)
{
    Store& journals = storage.journalsBox();
    Store& entries = storage.entriesBox();

    QList<std::pair<StoreKey, ValueMap>> orphans;
    for (const StoreKey& key : entries.keys()) {
        const Value stored = entries.get(key);
        if (!stored.isMap())
            continue;
        const Value* owner = stored.toMap().find(kJournalIdKey);
        // The owner's text is looked up as a journal key, so an entry survives only when that
        // exact key holds a journal.
        if (owner && owner->isText() && journals.contains(owner->toText()))
            continue;
        orphans.append({key, stored.toMap()});
    }
    OrphanedEntries result;
    if (orphans.isEmpty())
        return result;

    const QString title = QString::fromLatin1(OrphanedEntries::kJournalTitle);
    // Reusing a journal of that title keeps repeated start-ups from making one recovery journal
    // each time.
    if (std::optional<QString> existing = journalTitled(journals, title)) {
        result.journalId = *existing;
    } else {
        const Journal journal = Journal::create(
            title, QStringLiteral("Entries whose journal was lost when a store was damaged or a delete was cut short."),
            std::nullopt, std::nullopt, clock);
        // The journal is stored before any entry points to it. If putAll then throws, the entries
        // keep their old "journalId", and the next run finds this journal by title.
        journals.put(journal.id(), journal.toJson());
        result.journalId = journal.id();
        result.journalCreated = true;
    }

    QList<std::pair<StoreKey, Value>> moved;
    moved.reserve(orphans.size());
    for (auto& [key, record] : orphans) {
        record.insert(kJournalIdKey, result.journalId);
        moved.append({key, Value(std::move(record))});
    }
    entries.putAll(moved);
    result.moved = moved.size();
    return result;
}

} // namespace penwick
