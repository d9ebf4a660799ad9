/*
 * Builds, reads, writes and updates JournalPrompt records. create stamps a fresh id and the
 * clock's now; fromJson reads a stored map through RecordReader, which throws on a key of the
 * wrong type, and toJson writes the same keys back. copyWith and markUsed return altered copies
 * and leave the prompt itself unchanged, and isOnCooldown compares the last use with a given
 * instant.
 */
#include "models/journal_prompt.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

namespace penwick {

JournalPrompt JournalPrompt::create(const QString& poolId, const QString& text, const std::optional<QString>& category,
                                    double weight, std::optional<qint64> cooldownDays, const Clock& clock)
{
    // lastUsedAt_, used_ and useCount_ keep their defaults, so a new prompt has no last use, is
    // not used and has a count of 0.
    JournalPrompt prompt;
    prompt.id_ = newUuid();
    prompt.poolId_ = poolId;
    prompt.text_ = text;
    prompt.category_ = category;
    prompt.weight_ = weight;
    prompt.cooldownDays_ = cooldownDays;
    prompt.createdAt_ = clock.now();
    return prompt;
}

JournalPrompt JournalPrompt::fromJson(const ValueMap& map)
{
    const RecordReader read(map, QStringLiteral("JournalPrompt"));
    JournalPrompt prompt;
    prompt.id_ = read.requiredText(QStringLiteral("id"));
    prompt.poolId_ = read.requiredText(QStringLiteral("poolId"));
    prompt.text_ = read.requiredText(QStringLiteral("text"));
    prompt.category_ = read.optionalText(QStringLiteral("category"));
    // weight is checked here by hand because RecordReader's only numeric reader is integerOr,
    // which accepts integers alone; null or missing gives 1.0 and any non-number throws.
    const Value weight = map.value(QStringLiteral("weight"));
    if (!weight.isNull() && !weight.isNumber())
        throw read.mismatch(QStringLiteral("weight"), QStringLiteral("a number or null"));
    prompt.weight_ = weight.isNull() ? 1.0 : weight.toDouble();
    prompt.used_ = read.flag(QStringLiteral("used"));
    // A null or missing lastUsedAt leaves the optional empty; any other value must parse as an
    // ISO-8601 date-time or the read throws.
    if (!map.value(QStringLiteral("lastUsedAt")).isNull())
        prompt.lastUsedAt_ = read.requiredDateTime(QStringLiteral("lastUsedAt"));
    prompt.useCount_ = read.integerOr(QStringLiteral("useCount"), 0);
    // The null check keeps the optional empty for null, so integerOr's fallback 0 is never used
    // here.
    if (!map.value(QStringLiteral("cooldownDays")).isNull())
        prompt.cooldownDays_ = read.integerOr(QStringLiteral("cooldownDays"), 0);
    prompt.createdAt_ = read.requiredDateTime(QStringLiteral("createdAt"));
    return prompt;
}

ValueMap JournalPrompt::toJson() const
{
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("poolId"), poolId_},
        {QStringLiteral("text"), text_},
        {QStringLiteral("category"), category_ ? Value(*category_) : Value()},
        {QStringLiteral("weight"), weight_},
        {QStringLiteral("used"), used_},
        {QStringLiteral("lastUsedAt"), lastUsedAt_ ? Value(lastUsedAt_->toIso8601()) : Value()},
        {QStringLiteral("useCount"), useCount_},
        {QStringLiteral("cooldownDays"), cooldownDays_ ? Value(*cooldownDays_) : Value()},
        {QStringLiteral("createdAt"), createdAt_.toIso8601()},
    };
}

JournalPrompt JournalPrompt::copyWith(const JournalPromptChanges& changes) const
{
    // id, pool, category, weight, cooldown and createdAt have no entry in JournalPromptChanges and
    // are carried over as they are.
    JournalPrompt copy = *this;
    if (changes.text)
        copy.text_ = *changes.text;
    if (changes.used)
        copy.used_ = *changes.used;
    if (changes.lastUsedAt)
        copy.lastUsedAt_ = *changes.lastUsedAt;
    if (changes.useCount)
        copy.useCount_ = *changes.useCount;
    return copy;
}

JournalPrompt JournalPrompt::markUsed(const Clock& clock) const
{
    // A prompt with useCount_ 4 gives a copy with used true, lastUsedAt at the clock's now and
    // useCount 5.
    return copyWith({.used = true, .lastUsedAt = clock.now(), .useCount = useCount_ + 1});
}

bool JournalPrompt::isOnCooldown(const LocalDateTime& now) const
{
    if (!cooldownDays_ || !lastUsedAt_)
        return false;
    // Elapsed time between the two instants, so a change of daylight-saving time counts as lived.
    const qint64 elapsedMs = lastUsedAt_->toQDateTime().msecsTo(now.toQDateTime());
    // kMicrosPerDay / 1000 is the day length in milliseconds, and integer division truncates. With
    // a cooldown of 2, a last use 47 hours ago counts as 1 day, so the prompt is still withheld;
    // at 48 hours it is released.
    const qint64 wholeDays = elapsedMs / (LocalDateTime::kMicrosPerDay / 1000);
    return wholeDays < *cooldownDays_;
}

} // namespace penwick
