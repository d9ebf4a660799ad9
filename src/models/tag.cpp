/*
 * Builds, reads, writes and copies Tag records. Every path that sets usageCount_ clamps it at 0,
 * and color is only ever taken from a stored map.
 */
#include "models/tag.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

#include <algorithm>

namespace penwick {

Tag Tag::create(const QString& name)
{
    Tag tag;
    tag.id_ = newUuid();
    tag.name_ = name;
    return tag;
}

Tag Tag::fromJson(const ValueMap& map)
{
    const RecordReader read(map, QStringLiteral("Tag"));
    Tag tag;
    tag.id_ = read.requiredText(QStringLiteral("id"));
    tag.name_ = read.requiredText(QStringLiteral("name"));
    tag.color_ = read.optionalText(QStringLiteral("color"));
    // A stored count of -3 reads as 0, and a missing or null count reads as 0 through the
    // fallback.
    tag.usageCount_ = std::max<qint64>(0, read.integerOr(QStringLiteral("usageCount"), 0));
    return tag;
}

ValueMap Tag::toJson() const
{
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("name"), name_},
        {QStringLiteral("color"), color_ ? Value(*color_) : Value()},
        {QStringLiteral("usageCount"), usageCount_},
    };
}

Tag Tag::copyWith(std::optional<qint64> usageCount) const
{
    Tag copy = *this;
    if (usageCount)
        copy.usageCount_ = std::max<qint64>(0, *usageCount);
    return copy;
}

} // namespace penwick
