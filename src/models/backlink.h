#pragma once
// Backlink: a link from one entry to another found by link detection, as an immutable record
// that converts to and from the map the "backlinks" store holds. It has no copy: a changed
// link is replaced as a whole.

#include "core/storage/value.h"
#include "core/time/clock.h"
#include "core/time/local_date_time.h"

#include <QString>

#include <optional>

namespace penwick {

// One link: sourceEntryId contains the link to targetEntryId; context is the surrounding text.
// == compares every field.
class Backlink {
public:
    // A new link: a new id, created now.
    static Backlink create(const QString& sourceEntryId, const QString& targetEntryId,
                           const std::optional<QString>& context, bool autoDetected, const Clock& clock);

    // Reads a stored map; throws RecordError naming the key that cannot be read.
    static Backlink fromJson(const ValueMap& map);
    // Keys "id", "sourceEntryId", "targetEntryId", "context", "autoDetected", "createdAt" in
    // that order; no context is null.
    ValueMap toJson() const;

    const QString& id() const { return id_; }
    const QString& sourceEntryId() const { return sourceEntryId_; }
    const QString& targetEntryId() const { return targetEntryId_; }
    const std::optional<QString>& context() const { return context_; }
    bool autoDetected() const { return autoDetected_; }
    const LocalDateTime& createdAt() const { return createdAt_; }

    friend bool operator==(const Backlink&, const Backlink&) = default;

private:
    Backlink() = default;

    QString id_;
    QString sourceEntryId_;
    QString targetEntryId_;
    std::optional<QString> context_;
    bool autoDetected_ = false;
    LocalDateTime createdAt_;
};

} // namespace penwick
