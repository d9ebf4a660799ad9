/*
 * Turns an entry's plain text into backlinks to other entries and keeps the stored auto-detected
 * links up to date. Two helpers do the matching against a LinkTargetIndex: explicitLinks reads
 * bracketed titles and mentions finds bare title phrases. The public detect methods build a
 * throwaway index from the list they are given. detectAndSaveLinks instead uses linkTargets, an
 * index rebuilt only when the entries cache's generation moves, and saving asks autoLinks_, the
 * observer of the backlinks cache, which stored keys belong to a source entry.
 */
#include "services/backlink_service.h"

#include "core/storage/storage_service.h"
#include "services/link_syntax.h"
#include "services/mention_matcher.h"

#include <memory>

#include <QHash>
#include <QSet>

namespace penwick {

namespace {

QList<LinkTarget> targetsOf(const QList<JournalEntry>& entries)
{
    QList<LinkTarget> targets;
    targets.reserve(entries.size());
    for (const JournalEntry& entry : entries)
        targets.append({entry.id(), entry.title()});
    return targets;
}

// Keys are trimmed and lowercased before lookup, so "[[ Garden ]]" and "[[garden]]" reach the same
// target; linkedIds keeps only the first bracket naming each target, which also takes the snippet
// from that first spot.
QList<Backlink> explicitLinks(const QString& sourceId, const QString& text, const LinkTargetIndex& targets,
                              const Clock& clock)
{
    if (text.isEmpty())
        return {};
    const QList<BracketLink> written = findBracketLinks(text);
    QList<Backlink> links;
    QSet<QString> linkedIds;
    for (const BracketLink& link : written) {
        const QString key = link.captured.trimmed().toLower();
        if (key.isEmpty())
            continue;
        const LinkTarget* target = targets.target(key, sourceId);
        if (target == nullptr || linkedIds.contains(target->id))
            continue;
        linkedIds.insert(target->id);
        links.append(Backlink::create(sourceId, target->id, contextSnippet(text, link.start, link.end), true, clock));
    }
    return links;
}

// The bracketed set holds the same trimmed, lowercased keys explicitLinks looks up, so a title
// already written in brackets is not reported again as a mention.
QList<Backlink> mentions(const QString& sourceId, const QString& text, const LinkTargetIndex& targets,
                         const Clock& clock)
{
    if (text.isEmpty() || targets.phrases().isEmpty())
        return {};
    QSet<QString> bracketed;
    for (const BracketLink& link : findBracketLinks(text))
        bracketed.insert(link.captured.trimmed().toLower());

    // starts has one slot per phrase, in phrase order, and a negative slot means the phrase never
    // occurs.
    const QList<qsizetype> starts = MentionMatcher(text).firstOccurrences(targets.matcherPhrases());
    QList<Backlink> links;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        if (starts[i] < 0)
            continue;
        const LinkTarget& target = targets.phraseTarget(i);
        const QString& phrase = targets.phrases()[i];
        if (target.id == sourceId || bracketed.contains(phrase))
            continue;
        const QString context = contextSnippet(text, starts[i], starts[i] + phrase.size());
        links.append(Backlink::create(sourceId, target.id, context, true, clock));
    }
    return links;
}

Backlink decodeLink(const StoreKey&, const ValueMap& map)
{
    return Backlink::fromJson(map);
}

LinkTarget decodeTarget(const StoreKey&, const ValueMap& map)
{
    const JournalEntry stored = JournalEntry::fromJson(map);
    return LinkTarget{stored.id(), stored.title()};
}

} // namespace

BacklinkService::BacklinkService(StorageService& storage, const Clock& clock)
    : storage_(storage), clock_(clock), entries_(decodeTarget), links_(decodeLink)
{
    // autoLinks_ is declared before links_, so it already exists when its address is registered
    // here.
    links_.setObserver(&autoLinks_);
}

QList<Backlink> BacklinkService::detectBacklinks(const JournalEntry& entry, const QList<JournalEntry>& allEntries) const
{
    // A fresh index is built from allEntries on every call, bypassing the caches; an entry with no
    // plain text gives an empty string and so no links.
    return explicitLinks(entry.id(), entry.plainText().value_or(QString()), LinkTargetIndex(targetsOf(allEntries)),
                         clock_);
}

QList<Backlink> BacklinkService::detectUnlinkedMentions(const JournalEntry& entry,
                                                        const QList<JournalEntry>& allEntries) const
{
    return mentions(entry.id(), entry.plainText().value_or(QString()), LinkTargetIndex(targetsOf(allEntries)), clock_);
}

void BacklinkService::saveDetectedLinks(const QString& sourceEntryId, const QList<Backlink>& links)
{
    Store& store = storage_.backlinksBox();
    // Syncing first brings autoLinks_ up to date with the store, so keysOf also sees links written
    // elsewhere; the keys are taken before any write, so only the old links are deleted.
    links_.sync(store);

    const QList<StoreKey> replaced = autoLinks_.keysOf(sourceEntryId);
    QList<std::pair<StoreKey, Value>> written;
    written.reserve(links.size());
    for (const Backlink& link : links)
        written.append({StoreKey(link.id()), Value(link.toJson())});
    store.deleteAll(replaced);
    store.putAll(written);
}

QList<Backlink> BacklinkService::getAllLinks() const
{
    return links_.all(storage_.backlinksBox());
}

void BacklinkService::detectAndSaveLinks(const JournalEntry& entry)
{
    const QString text = entry.plainText().value_or(QString());
    const LinkTargetIndex& targets = linkTargets();
    QList<Backlink> links = explicitLinks(entry.id(), text, targets, clock_);
    QSet<QString> linkedIds;
    // Mentions whose target an explicit link already reached are dropped by id, so each target is
    // saved once and the explicit link wins.
    for (const Backlink& link : links)
        linkedIds.insert(link.targetEntryId());
    for (const Backlink& mention : mentions(entry.id(), text, targets, clock_)) {
        if (!linkedIds.contains(mention.targetEntryId()))
            links.append(mention);
    }
    saveDetectedLinks(entry.id(), links);
}

const LinkTargetIndex& BacklinkService::linkTargets()
{
    const Store& store = storage_.entriesBox();
    entries_.sync(store);
    // The generation recorded at build time is the only staleness test, which is why the cache is
    // synced before the comparison.
    if (!targets_ || targetsGeneration_ != entries_.generation()) {
        targets_ = std::make_unique<LinkTargetIndex>(entries_.all(store));
        targetsGeneration_ = entries_.generation();
    }
    return *targets_;
}

} // namespace penwick
