/*
 * Builds Backlink records: create stamps a new link with a fresh id and the clock's time, and
 * fromJson and toJson convert it to and from the stored map over the same six keys.
 */
#include "models/backlink.h"

#include "core/id/uuid.h"
#include "models/record_reading.h"

namespace penwick {

Backlink Backlink::create(const QString& sourceEntryId, const QString& targetEntryId,
                          const std::optional<QString>& context, bool autoDetected, const Clock& clock)
{
    Backlink link;
    // Each call gets a new id, so two links between the same entries are still distinct records.
    link.id_ = newUuid();
    link.sourceEntryId_ = sourceEntryId;
    link.targetEntryId_ = targetEntryId;
    link.context_ = context;
    link.autoDetected_ = autoDetected;
    link.createdAt_ = clock.now();
    return link;
}

Backlink Backlink::fromJson(const ValueMap& map)
{
    // The first key that cannot be read throws, so no partly filled link is returned.
    const RecordReader read(map, QStringLiteral("Backlink"));
    Backlink link;
    link.id_ = read.requiredText(QStringLiteral("id"));
    link.sourceEntryId_ = read.requiredText(QStringLiteral("sourceEntryId"));
    link.targetEntryId_ = read.requiredText(QStringLiteral("targetEntryId"));
    link.context_ = read.optionalText(QStringLiteral("context"));
    link.autoDetected_ = read.flag(QStringLiteral("autoDetected"));
    link.createdAt_ = read.requiredDateTime(QStringLiteral("createdAt"));
    return link;
}

ValueMap Backlink::toJson() const
{
    // A missing context is written as null rather than left out.
    return ValueMap{
        {QStringLiteral("id"), id_},
        {QStringLiteral("sourceEntryId"), sourceEntryId_},
        {QStringLiteral("targetEntryId"), targetEntryId_},
        {QStringLiteral("context"), context_ ? Value(*context_) : Value()},
        {QStringLiteral("autoDetected"), autoDetected_},
        {QStringLiteral("createdAt"), createdAt_.toIso8601()},
    };
}

} // namespace penwick
