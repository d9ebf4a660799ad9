#include "providers/entry_draft.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "providers/entry_provider.h"

#include <QtGlobal>

namespace penwick {
namespace {

const QString kUntitled = QStringLiteral("Untitled Entry");

} // namespace

EntryDraft::EntryDraft(EntryListNotifier& entries, const Clock& clock) : entries_(entries), clock_(clock) {}

void EntryDraft::open(const QString& entryId)
{
    entryId_ = entryId;
    discard();
}

void EntryDraft::discard()
{
    dirty_ = false;
    failure_.reset();
}

void EntryDraft::markEdited() { dirty_ = true; }

DraftSaveResult EntryDraft::save(const QString& titleText, const QString& content, const QString& plainText)
{
    if (!entryId_)
        return {};
    // The record decides: an entry whose record is gone was deleted (perhaps with its journal,
    // while a stale list still shows it) and must not come back. One that merely left the list,
    // because another journal was opened, still gets its last edits.
    std::optional<JournalEntry> stored;
    try {
        stored = entries_.storedEntry(*entryId_);
    } catch (const Error& e) {
        return fail(e.message());
    }
    if (!stored)
        return {};
    const JournalEntry base = entries_.state().listedEntry(*entryId_).value_or(*stored);

    const QString title = titleText.trimmed();
    EntryChanges changes;
    changes.title = title.isEmpty() ? kUntitled : title;
    changes.content = content;
    changes.plainText = plainText;
    const JournalEntry edited = base.copyWith(changes, clock_);
    try {
        entries_.updateEntry(edited);
    } catch (const Error& e) {
        return fail(e.message());
    }
    discard();
    return {DraftSaveResult::Outcome::saved, edited, {}};
}

DraftSaveResult EntryDraft::fail(const QString& reason)
{
    qCWarning(lcPenwick, "Could not save the entry \"%s\": %s", qUtf8Printable(*entryId_), qUtf8Printable(reason));
    failure_ = reason;
    dirty_ = true;  // even a save asked for without edits (Ctrl+S) is owed until it succeeds
    return {DraftSaveResult::Outcome::failed, std::nullopt, reason};
}

} // namespace penwick
