#pragma once
// EntryDraft: the editor's edits of the open entry on their way to the store: whether some are
// not written yet, why the last save failed, and the save itself, which decides what record
// the edits go over and keeps every field the editor does not edit.

#include "core/time/clock.h"
#include "models/entry.h"

#include <QString>

#include <optional>

namespace penwick {

class EntryListNotifier;

// What one save did.
struct DraftSaveResult {
    enum class Outcome {
        saved,    // written; entry is the edited entry as handed to updateEntry
        skipped,  // nothing to write to: no entry is open, or its record was deleted
        failed,   // not written; failure says why
    };
    Outcome outcome = Outcome::skipped;
    std::optional<JournalEntry> entry{};
    QString failure{};
};

// Contract: holds no text of its own; the editor hands the title field's text and the
// document's content and plain text to save(). An edit marks the draft dirty; only a save that
// wrote the record clears it. A failed save leaves the draft dirty (even one made without
// edits) and failure() says why, until a later save succeeds. A save writes over the entry as listed, or, when it has
// left the list (another journal was opened), as stored; an entry whose record is gone was
// deleted and is skipped, changing nothing. Only title (trimmed; "Untitled Entry" when blank),
// content and plainText change; updateEntry stamps modifiedAt.
class EntryDraft {
public:
    // entries must outlive the draft.
    explicit EntryDraft(EntryListNotifier& entries, const Clock& clock);

    // Starts on entryId: nothing unsaved, no failure.
    void open(const QString& entryId);
    // Lets the edits go: nothing unsaved, no failure; the entry stays open.
    void discard();

    const std::optional<QString>& entryId() const { return entryId_; }
    bool isDirty() const { return dirty_; }
    // Why the last save failed; none when it succeeded or none was tried since open().
    const std::optional<QString>& failure() const { return failure_; }

    void markEdited();

    // Writes the edits (whether dirty or not) and says how that went.
    DraftSaveResult save(const QString& titleText, const QString& content, const QString& plainText);

private:
    DraftSaveResult fail(const QString& reason);

    EntryListNotifier& entries_;
    const Clock& clock_;
    std::optional<QString> entryId_;
    bool dirty_ = false;
    std::optional<QString> failure_;
};

} // namespace penwick
