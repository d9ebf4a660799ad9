#include "services/backlink_service.h"

#include "core/storage/storage_service.h"
#include "services/link_syntax.h"
#include "services/mention_matcher.h"

#include <QHash>
#include <QSet>

namespace penwick {

namespace {

constexpr qsizetype kMinimumMentionLength = 3;

QList<LinkTarget> targetsOf(const QList<JournalEntry>& entries)
{
    QList<LinkTarget> targets;
    targets.reserve(entries.size());
    for (const JournalEntry& entry : entries)
        targets.append({entry.id(), entry.title()});
    return targets;
}

QList<Backlink> explicitLinks(const QString& sourceId, const QString& text, const QList<LinkTarget>& targets,
                              const Clock& clock)
{
    if (text.isEmpty())
        return {};
    const QList<BracketLink> written = findBracketLinks(text);
    if (written.isEmpty())
        return {};

    // Lower-cased title to target; a later entry with the same title wins.
    QHash<QString, const LinkTarget*> byTitle;
    for (const LinkTarget& target : targets) {
        if (target.id != sourceId)
            byTitle.insert(target.title.toLower(), &target);
    }

    QList<Backlink> links;
    QSet<QString> linkedIds;
    for (const BracketLink& link : written) {
        const QString key = link.captured.trimmed().toLower();
        if (key.isEmpty())
            continue;
        const LinkTarget* target = byTitle.value(key);
        if (target == nullptr || linkedIds.contains(target->id))
            continue;
        linkedIds.insert(target->id);
        links.append(Backlink::create(sourceId, target->id, contextSnippet(text, link.start, link.end), true, clock));
    }
    return links;
}

QList<Backlink> mentions(const QString& sourceId, const QString& text, const QList<LinkTarget>& targets,
                         const Clock& clock)
{
    if (text.isEmpty())
        return {};
    QSet<QString> bracketed;
    for (const BracketLink& link : findBracketLinks(text))
        bracketed.insert(link.captured.trimmed().toLower());

    QList<const LinkTarget*> candidates;
    QList<QString> phrases;
    for (const LinkTarget& target : targets) {
        if (target.id == sourceId)
            continue;
        const QString title = target.title.trimmed();
        if (title.size() < kMinimumMentionLength)
            continue;
        const QString phrase = title.toLower();
        if (bracketed.contains(phrase))
            continue;
        candidates.append(&target);
        phrases.append(phrase);
    }
    if (candidates.isEmpty())
        return {};

    const QList<qsizetype> starts = MentionMatcher(text).firstOccurrences(phrases);
    QList<Backlink> links;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (starts[i] < 0)
            continue;
        const QString context = contextSnippet(text, starts[i], starts[i] + phrases[i].size());
        links.append(Backlink::create(sourceId, candidates[i]->id, context, true, clock));
    }
    return links;
}

} // namespace

BacklinkService::BacklinkService(StorageService& storage, const Clock& clock)
    : storage_(storage), clock_(clock) {}

QList<Backlink> BacklinkService::detectBacklinks(const JournalEntry& entry, const QList<JournalEntry>& allEntries) const
{
    return explicitLinks(entry.id(), entry.plainText().value_or(QString()), targetsOf(allEntries), clock_);
}

QList<Backlink> BacklinkService::detectUnlinkedMentions(const JournalEntry& entry,
                                                        const QList<JournalEntry>& allEntries) const
{
    return mentions(entry.id(), entry.plainText().value_or(QString()), targetsOf(allEntries), clock_);
}

void BacklinkService::saveDetectedLinks(const QString& sourceEntryId, const QList<Backlink>& links)
{
    Store& store = storage_.backlinksBox();
    links_.sync(store, [](const StoreKey&, const ValueMap& map) { return Backlink::fromJson(map); });

    QList<StoreKey> replaced;
    for (const auto& [key, link] : links_.records()) {
        if (link.sourceEntryId() == sourceEntryId && link.autoDetected())
            replaced.append(key);
    }
    for (const StoreKey& key : replaced) {
        store.deleteKey(key);
        links_.remove(key);
    }
    for (const Backlink& link : links) {
        store.put(link.id(), link.toJson());
        links_.set(link.id(), link);
    }
}

QList<Backlink> BacklinkService::getAllLinks() const
{
    links_.sync(storage_.backlinksBox(), [](const StoreKey&, const ValueMap& map) { return Backlink::fromJson(map); });
    QList<Backlink> links;
    links.reserve(qsizetype(links_.records().size()));
    for (const auto& [key, link] : links_.records())
        links.append(link);
    return links;
}

void BacklinkService::detectAndSaveLinks(const JournalEntry& entry)
{
    Store& store = storage_.entriesBox();
    entries_.sync(store, [](const StoreKey&, const ValueMap& map) {
        const JournalEntry stored = JournalEntry::fromJson(map);
        return LinkTarget{stored.id(), stored.title()};
    });
    // The caller has just stored entry under its id; its title may be newer than the cache's.
    if (entries_.records().count(StoreKey(entry.id())) != 0)
        entries_.set(entry.id(), LinkTarget{entry.id(), entry.title()});

    QList<LinkTarget> targets;
    targets.reserve(qsizetype(entries_.records().size()));
    for (const auto& [key, target] : entries_.records())
        targets.append(target);

    const QString text = entry.plainText().value_or(QString());
    QList<Backlink> links = explicitLinks(entry.id(), text, targets, clock_);
    QSet<QString> linkedIds;
    for (const Backlink& link : links)
        linkedIds.insert(link.targetEntryId());
    for (const Backlink& mention : mentions(entry.id(), text, targets, clock_)) {
        if (!linkedIds.contains(mention.targetEntryId()))
            links.append(mention);
    }
    saveDetectedLinks(entry.id(), links);
}

void BacklinkService::forgetCachedEntries()
{
    entries_.clear();
}

} // namespace penwick
