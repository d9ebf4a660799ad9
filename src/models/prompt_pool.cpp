/*
 * Builds, reads, writes and copies PromptPool records. create stamps a fresh id and sets the
 * created and modified times to the same instant. fromJson reads a stored map, tolerating an
 * unknown delivery mode and missing counters or flags, and toJson writes every field back.
 * copyWith returns a changed copy and always restamps the modification time.
 */
#include "models/prompt_pool.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

namespace penwick {
namespace {

// true/false, or fallback for null or a missing key.
bool flagOr(const RecordReader& read, const ValueMap& map, const QString& key, bool fallback)
{
    // Null and missing are handled here before RecordReader::flag is called, because flag reads
    // both as false while these pool flags default to true; a non-boolean value still throws
    // inside flag.
    const Value* value = map.find(key);
    if (!value || value->isNull())
        return fallback;
    return read.flag(key);
}

} // namespace

PromptPool PromptPool::create(const QString& name, const std::optional<QString>& description, DeliveryMode mode,
                              bool enabled, qint64 priority, const Clock& clock)
{
    PromptPool pool;
    pool.id_ = newUuid();
    pool.name_ = name;
    pool.description_ = description;
    pool.deliveryMode_ = mode;
    pool.enabled_ = enabled;
    pool.priority_ = priority;
    pool.createdAt_ = clock.now();
    // Copied from createdAt_ rather than read from the clock again, so a new pool's two times are
    // equal.
    pool.modifiedAt_ = pool.createdAt_;
    return pool;
}

PromptPool PromptPool::fromJson(const ValueMap& map)
{
    const RecordReader read(map, QStringLiteral("PromptPool"));
    PromptPool pool;
    pool.id_ = read.requiredText(QStringLiteral("id"));
    pool.name_ = read.requiredText(QStringLiteral("name"));
    pool.description_ = read.optionalText(QStringLiteral("description"));
    const Value mode = map.value(QStringLiteral("deliveryMode"));
    // A mode that is not text, or text that names no known mode, falls back to random instead of
    // throwing, so such a pool still loads.
    pool.deliveryMode_ = mode.isText() ? deliveryModeFromName(mode.toText()).value_or(DeliveryMode::random)
                                       : DeliveryMode::random;
    pool.currentPosition_ = read.integerOr(QStringLiteral("currentPosition"), 0);
    pool.enabled_ = flagOr(read, map, QStringLiteral("enabled"), true);
    pool.noRepeatUntilCycled_ = flagOr(read, map, QStringLiteral("noRepeatUntilCycled"), true);
    pool.priority_ = read.integerOr(QStringLiteral("priority"), 0);
    pool.createdAt_ = read.requiredDateTime(QStringLiteral("createdAt"));
    pool.modifiedAt_ = read.requiredDateTime(QStringLiteral("modifiedAt"));
    return pool;
}

ValueMap PromptPool::toJson() const
{
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("name"), name_},
        {QStringLiteral("description"), description_ ? Value(*description_) : Value()},
        {QStringLiteral("deliveryMode"), deliveryModeName(deliveryMode_)},
        {QStringLiteral("currentPosition"), currentPosition_},
        {QStringLiteral("enabled"), enabled_},
        {QStringLiteral("noRepeatUntilCycled"), noRepeatUntilCycled_},
        {QStringLiteral("priority"), priority_},
        {QStringLiteral("createdAt"), createdAt_.toIso8601()},
        {QStringLiteral("modifiedAt"), modifiedAt_.toIso8601()},
    };
}

PromptPool PromptPool::copyWith(const PromptPoolChanges& changes, const Clock& clock) const
{
    PromptPool copy = *this;
    if (changes.name)
        copy.name_ = *changes.name;
    if (changes.description)
        copy.description_ = *changes.description;
    if (changes.deliveryMode)
        copy.deliveryMode_ = *changes.deliveryMode;
    if (changes.currentPosition)
        copy.currentPosition_ = *changes.currentPosition;
    if (changes.enabled)
        copy.enabled_ = *changes.enabled;
    if (changes.priority)
        copy.priority_ = *changes.priority;
    // Set even when changes is empty, so copyWith({}, clock) changes only the modification time.
    copy.modifiedAt_ = clock.now();
    return copy;
}

} // namespace penwick
