#pragma once
// PromptPool: a named collection of the user's own writing prompts with the mode that picks
// the next one, as an immutable record that converts to and from the map the "prompts" store
// holds in its "pools" list.

#include "core/storage/value.h"
#include "core/time/clock.h"
#include "core/time/local_date_time.h"
#include "models/delivery_mode.h"

#include <QString>

#include <optional>

namespace penwick {

// The fields a copy of a pool may change; a field left empty keeps its value. description
// holds an inner none to clear the description.
struct PromptPoolChanges {
    std::optional<QString> name{};
    std::optional<std::optional<QString>> description{};
    std::optional<DeliveryMode> deliveryMode{};
    std::optional<qint64> currentPosition{};
    std::optional<bool> enabled{};
    std::optional<qint64> priority{};
};

// One pool. id, noRepeatUntilCycled and createdAt never change after creation;
// noRepeatUntilCycled is carried through copies and the stored form but decides nothing.
// currentPosition is the sequential cursor and grows without bound. == compares every field.
class PromptPool {
public:
    // The most prompts one pool takes, by hand or by import, so every exported pool imports back.
    static constexpr qsizetype kMaxPrompts = 100'000;

    // A new pool: a new id, cursor 0, noRepeatUntilCycled on, created and modified now.
    static PromptPool create(const QString& name, const std::optional<QString>& description, DeliveryMode mode,
                             bool enabled, qint64 priority, const Clock& clock);

    // Reads a stored map; throws RecordError naming the key that cannot be read. An unknown or
    // missing mode reads as random; missing cursor and priority as 0, missing flags as true.
    static PromptPool fromJson(const ValueMap& map);
    // Keys "id", "name", "description", "deliveryMode", "currentPosition", "enabled",
    // "noRepeatUntilCycled", "priority", "createdAt", "modifiedAt" in that order; no
    // description is null; the mode by name.
    ValueMap toJson() const;

    // A copy with the given changes; modifiedAt becomes clock.now(), so every copy counts as a
    // modification.
    PromptPool copyWith(const PromptPoolChanges& changes, const Clock& clock) const;

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    const std::optional<QString>& description() const { return description_; }
    DeliveryMode deliveryMode() const { return deliveryMode_; }
    qint64 currentPosition() const { return currentPosition_; }
    bool enabled() const { return enabled_; }
    bool noRepeatUntilCycled() const { return noRepeatUntilCycled_; }
    qint64 priority() const { return priority_; }
    const LocalDateTime& createdAt() const { return createdAt_; }
    const LocalDateTime& modifiedAt() const { return modifiedAt_; }

    friend bool operator==(const PromptPool&, const PromptPool&) = default;

private:
    PromptPool() = default;

    QString id_;
    QString name_;
    std::optional<QString> description_;
    DeliveryMode deliveryMode_ = DeliveryMode::random;
    qint64 currentPosition_ = 0;
    bool enabled_ = true;
    bool noRepeatUntilCycled_ = true;
    qint64 priority_ = 0;
    LocalDateTime createdAt_;
    LocalDateTime modifiedAt_;
};

} // namespace penwick
