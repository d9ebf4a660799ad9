#pragma once
// BacklinkService: finds the links an entry's plain text makes to other entries, written as
// [[Title]] or as a plain mention of a title, and keeps each entry's detected links in the
// "backlinks" store.

#include "core/time/clock.h"
#include "models/backlink.h"
#include "models/entry.h"
#include "services/auto_link_index.h"
#include "services/decoded_record_cache.h"
#include "services/link_target.h"
#include "services/link_target_index.h"

#include <QList>
#include <QString>

#include <memory>

namespace penwick {

class StorageService;

// Contract: detection is pure; it reads nothing but its arguments and returns links with a new
// id, autoDetected true and the clock's now as createdAt.
//   detectBacklinks: one link per distinct target written between double square brackets on
//     one line ("[[ morning WALK ]]" finds the entry titled "Morning walk"), in text order,
//     with the context of its first occurrence. An entry never links to itself.
//   detectUnlinkedMentions: one link per other entry whose trimmed title (3 or more UTF-16
//     code units, not written in brackets anywhere in the text) occurs as a whole phrase,
//     ignoring case, with \b meaning an ASCII word boundary; the first occurrence gives the
//     context. In the order of the entry list.
// The context of a match at [s, e) is the text from s - 60 to e + 60, clipped to the text and
// trimmed.
//
// saveDetectedLinks replaces the auto-detected links whose source is the given entry; links
// from other sources, and links not auto-detected, are never touched. getAllLinks lists the
// store in key order. Both throw StoreError on a store failure and RecordError when a stored
// link cannot be read (then nothing is changed). saveDetectedLinks makes two writes, the
// deletions and then the new links; when the second fails the old links are gone while the
// new ones are missing.
//
// Calls are synchronous and run to completion on the UI thread, so two runs for one source
// entry never interleave: each finishes its deletes and writes before the next starts, and
// the store ends with exactly the links of the last call.
//
// Caches. The service decodes each record of the "entries" and "backlinks" stores once and keeps
// what it needs (each entry's id and title, prepared for matching; each link), so a save does
// not decode every record again. Before each use a cache asks its store which keys changed
// since and decodes just those (or reads the whole store when the store cannot say), so it
// sees every change whoever made it. Each instance keeps its own caches and none depends on
// another's, so instances stay interchangeable.
class BacklinkService {
public:
    // storage must be initialised; storage and clock must outlive the service.
    BacklinkService(StorageService& storage, const Clock& clock);
    BacklinkService(const BacklinkService&) = delete;
    BacklinkService& operator=(const BacklinkService&) = delete;

    // The explicit links of entry; allEntries: every entry of every journal.
    QList<Backlink> detectBacklinks(const JournalEntry& entry, const QList<JournalEntry>& allEntries) const;
    // The unlinked mentions of entry; allEntries: every entry of every journal.
    QList<Backlink> detectUnlinkedMentions(const JournalEntry& entry, const QList<JournalEntry>& allEntries) const;

    // Replaces the auto-detected links of sourceEntryId in the store by links, each written
    // under its id in list order.
    void saveDetectedLinks(const QString& sourceEntryId, const QList<Backlink>& links);

    // Every stored link, in store key order.
    QList<Backlink> getAllLinks() const;

    // One link detection run for entry, which the caller has just stored: reads every entry
    // of the "entries" store (through the cache), then saves the explicit links followed by
    // the mentions of targets not linked explicitly. Throws what reading or saving throws;
    // the save path ignores the failure.
    void detectAndSaveLinks(const JournalEntry& entry);

private:
    // The link targets of every stored entry, prepared again only when an id or title changed.
    const LinkTargetIndex& linkTargets();

    StorageService& storage_;
    const Clock& clock_;
    DecodedRecordCache<LinkTarget> entries_;
    std::unique_ptr<LinkTargetIndex> targets_;
    quint64 targetsGeneration_ = 0;
    AutoLinkIndex autoLinks_;  // follows links_
    mutable DecodedRecordCache<Backlink> links_;
};

} // namespace penwick
