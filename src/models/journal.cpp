/*
 * Creates, reads, writes and edits journals. fromJson and toJson mirror each other over ten keys,
 * with empty optionals written as null. copyWith derives an edited copy whose modification time
 * always moves.
 */
#include "models/journal.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

namespace penwick {
namespace {

// An empty optional gives a null value, so the key is written rather than left out.
Value textOrNull(const std::optional<QString>& text)
{
    return text ? Value(*text) : Value();
}

} // namespace

Journal Journal::create(const QString& title, const std::optional<QString>& description,
                        const std::optional<QString>& color, const std::optional<QString>& icon, const Clock& clock)
{
    Journal journal;
    journal.id_ = newUuid();
    journal.title_ = title;
    journal.description_ = description;
    // The color is stored as given; neither create nor copyWith checks it against the RRGGBB form.
    journal.color_ = color;
    journal.icon_ = icon;
    journal.createdAt_ = clock.now();
    journal.modifiedAt_ = journal.createdAt_;
    return journal;
}

Journal Journal::fromJson(const ValueMap& map)
{
    const RecordReader read(map, QStringLiteral("Journal"));
    Journal journal;
    journal.id_ = read.requiredText(QStringLiteral("id"));
    journal.title_ = read.requiredText(QStringLiteral("title"));
    journal.description_ = read.optionalText(QStringLiteral("description"));
    journal.color_ = read.optionalText(QStringLiteral("color"));
    journal.icon_ = read.optionalText(QStringLiteral("icon"));
    journal.createdAt_ = read.requiredDateTime(QStringLiteral("createdAt"));
    journal.modifiedAt_ = read.requiredDateTime(QStringLiteral("modifiedAt"));
    // isEncrypted and isArchived are set only here, after starting at false, so only a stored map
    // can make them true.
    journal.isEncrypted_ = read.flag(QStringLiteral("isEncrypted"));
    journal.isArchived_ = read.flag(QStringLiteral("isArchived"));
    journal.isFavorite_ = read.flag(QStringLiteral("isFavorite"));
    return journal;
}

ValueMap Journal::toJson() const
{
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("title"), title_},
        {QStringLiteral("description"), textOrNull(description_)},
        {QStringLiteral("color"), textOrNull(color_)},
        {QStringLiteral("icon"), textOrNull(icon_)},
        {QStringLiteral("createdAt"), createdAt_.toIso8601()},
        {QStringLiteral("modifiedAt"), modifiedAt_.toIso8601()},
        {QStringLiteral("isEncrypted"), isEncrypted_},
        {QStringLiteral("isArchived"), isArchived_},
        {QStringLiteral("isFavorite"), isFavorite_},
    };
}

Journal Journal::copyWith(const JournalChanges& changes, const Clock& clock) const
{
    // The copy carries id, createdAt, isEncrypted and isArchived, which JournalChanges cannot
    // name.
    Journal copy = *this;
    copy.title_ = changes.title.value_or(title_);
    // These fields are replaced only when given, so a description, color or icon, once set, can be
    // changed but never removed.
    if (changes.description)
        copy.description_ = changes.description;
    if (changes.color)
        copy.color_ = changes.color;
    if (changes.icon)
        copy.icon_ = changes.icon;
    copy.isFavorite_ = changes.isFavorite.value_or(isFavorite_);
    // Even empty changes move modifiedAt: copyWith({}, clock) differs from the original whenever
    // the clock has advanced.
    copy.modifiedAt_ = changes.modifiedAt.value_or(clock.now());
    return copy;
}

} // namespace penwick
