#pragma once
// JournalEntry: one piece of writing in a journal, as an immutable record that converts to and
// from the map the "entries" store holds.

#include "core/storage/value.h"
#include "core/time/clock.h"
#include "core/time/local_date_time.h"
#include "models/entry_mood.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace penwick {

// The fields a copy of a JournalEntry may change; a field left empty keeps its value.
//
// mood has two levels so that clearing differs from leaving alone:
//   mood left empty (std::nullopt)      keeps the mood;
//   mood = EntryChanges::kNoMood        clears it (an explicit none);
//   mood = EntryMood::good              sets it.
// plainText cannot be cleared: an empty plainText keeps the old value.
struct EntryChanges {
    static constexpr std::optional<EntryMood> kNoMood{};

    std::optional<QString> title{};
    std::optional<QString> content{};
    std::optional<QString> plainText{};
    std::optional<QStringList> tags{};
    std::optional<std::optional<EntryMood>> mood{};
    std::optional<bool> isPinned{};
    std::optional<bool> isBookmarked{};
    std::optional<LocalDateTime> modifiedAt{};  // empty: the clock's now
};

// One entry. id, journalId, attachments and createdAt never change after creation. content is
// the rich-text document in the editor's serial form ("" for a new entry); plainText is its
// plain text as the editor last wrote it, or none. tags are tag names in the order added.
// == compares every field; the state holders find an entry by id.
class JournalEntry {
public:
    // A new entry in journalId: a new id, empty content, no plain text, tags, mood or
    // attachments, not pinned or bookmarked, created and modified now.
    static JournalEntry create(const QString& journalId, const QString& title, const Clock& clock);

    // Reads a stored map; throws RecordError naming the key that cannot be read.
    static JournalEntry fromJson(const ValueMap& map);
    // Keys "id", "journalId", "title", "content", "plainText", "tags", "mood", "attachments",
    // "createdAt", "modifiedAt", "isPinned", "isBookmarked" in that order; an absent
    // optional is null, the mood is its name.
    ValueMap toJson() const;

    // A copy with the given changes; modifiedAt becomes changes.modifiedAt or clock.now().
    JournalEntry copyWith(const EntryChanges& changes, const Clock& clock) const;

    const QString& id() const { return id_; }
    const QString& journalId() const { return journalId_; }
    const QString& title() const { return title_; }
    const QString& content() const { return content_; }
    const std::optional<QString>& plainText() const { return plainText_; }
    const QStringList& tags() const { return tags_; }
    const std::optional<EntryMood>& mood() const { return mood_; }
    const QStringList& attachments() const { return attachments_; }
    const LocalDateTime& createdAt() const { return createdAt_; }
    const LocalDateTime& modifiedAt() const { return modifiedAt_; }
    bool isPinned() const { return isPinned_; }
    bool isBookmarked() const { return isBookmarked_; }

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;

private:
    JournalEntry() = default;

    QString id_;
    QString journalId_;
    QString title_;
    QString content_;
    std::optional<QString> plainText_;
    QStringList tags_;
    std::optional<EntryMood> mood_;
    QStringList attachments_;
    LocalDateTime createdAt_;
    LocalDateTime modifiedAt_;
    bool isPinned_ = false;
    bool isBookmarked_ = false;
};

} // namespace penwick
