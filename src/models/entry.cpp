/*
 * Creates, reads, writes and edits journal entries. create fills a new entry from the clock, and
 * fromJson and toJson mirror each other over the same twelve keys, with the mood stored as its
 * name. copyWith derives an edited copy that always gets a new modification time.
 */
#include "models/entry.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

namespace penwick {

JournalEntry JournalEntry::create(const QString& journalId, const QString& title, const Clock& clock)
{
    JournalEntry entry;
    entry.id_ = newUuid();
    entry.journalId_ = journalId;
    entry.title_ = title;
    entry.createdAt_ = clock.now();
    // The creation time is copied rather than read again, so a new entry's two times are exactly
    // equal.
    entry.modifiedAt_ = entry.createdAt_;
    return entry;
}

JournalEntry JournalEntry::fromJson(const ValueMap& map)
{
    const RecordReader read(map, QStringLiteral("JournalEntry"));
    JournalEntry entry;
    entry.id_ = read.requiredText(QStringLiteral("id"));
    entry.journalId_ = read.requiredText(QStringLiteral("journalId"));
    entry.title_ = read.requiredText(QStringLiteral("title"));
    entry.content_ = read.requiredText(QStringLiteral("content"));
    entry.plainText_ = read.optionalText(QStringLiteral("plainText"));
    entry.tags_ = read.textList(QStringLiteral("tags"));
    // A null or missing mood leaves none. A name that is not an exact mood name, such as "Great",
    // throws instead of being dropped.
    if (const std::optional<QString> moodName = read.optionalText(QStringLiteral("mood"))) {
        entry.mood_ = entryMoodFromName(*moodName);
        if (!entry.mood_)
            throw read.mismatch(QStringLiteral("mood"), QStringLiteral("null or one of great, good, neutral, bad, terrible"));
    }
    entry.attachments_ = read.textList(QStringLiteral("attachments"));
    entry.createdAt_ = read.requiredDateTime(QStringLiteral("createdAt"));
    entry.modifiedAt_ = read.requiredDateTime(QStringLiteral("modifiedAt"));
    entry.isPinned_ = read.flag(QStringLiteral("isPinned"));
    entry.isBookmarked_ = read.flag(QStringLiteral("isBookmarked"));
    return entry;
}

ValueMap JournalEntry::toJson() const
{
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("journalId"), journalId_},
        {QStringLiteral("title"), title_},
        {QStringLiteral("content"), content_},
        {QStringLiteral("plainText"), plainText_ ? Value(*plainText_) : Value()},
        {QStringLiteral("tags"), tags_},
        {QStringLiteral("mood"), mood_ ? Value(entryMoodName(*mood_)) : Value()},
        {QStringLiteral("attachments"), attachments_},
        {QStringLiteral("createdAt"), createdAt_.toIso8601()},
        {QStringLiteral("modifiedAt"), modifiedAt_.toIso8601()},
        {QStringLiteral("isPinned"), isPinned_},
        {QStringLiteral("isBookmarked"), isBookmarked_},
    };
}

JournalEntry JournalEntry::copyWith(const EntryChanges& changes, const Clock& clock) const
{
    // id, journalId, attachments and createdAt come only from this copy, because EntryChanges
    // cannot name them.
    JournalEntry copy = *this;
    copy.title_ = changes.title.value_or(title_);
    copy.content_ = changes.content.value_or(content_);
    if (changes.plainText)
        copy.plainText_ = changes.plainText;
    copy.tags_ = changes.tags.value_or(tags_);
    // This assigns the inner optional, so kNoMood clears the mood and an empty outer optional
    // leaves it.
    if (changes.mood)
        copy.mood_ = *changes.mood;
    copy.isPinned_ = changes.isPinned.value_or(isPinned_);
    copy.isBookmarked_ = changes.isBookmarked.value_or(isBookmarked_);
    // clock.now() runs on every call, even when changes.modifiedAt is given, because value_or
    // takes its argument eagerly.
    copy.modifiedAt_ = changes.modifiedAt.value_or(clock.now());
    return copy;
}

} // namespace penwick
