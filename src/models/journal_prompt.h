#pragma once
// JournalPrompt: one writing prompt of a user's prompt pool with its weight, cooldown and
// delivery record, as an immutable record that converts to and from the map the "prompts"
// store holds in the pool's prompt list.

#include "core/storage/value.h"
#include "core/time/clock.h"
#include "core/time/local_date_time.h"

#include <QString>

#include <optional>

namespace penwick {

// The fields a copy of a prompt may change; a field left empty keeps its value.
struct JournalPromptChanges {
    std::optional<QString> text{};
    std::optional<bool> used{};
    std::optional<LocalDateTime> lastUsedAt{};
    std::optional<qint64> useCount{};
};

// One prompt. Only the text and the delivery record (used, lastUsedAt, useCount) change after
// creation; used is cleared only by importing the prompt into a new pool. == compares every field.
class JournalPrompt {
public:
    // The longest prompt text, by hand or by import, so every exported pool imports back.
    static constexpr qsizetype kMaxTextLength = 100'000;

    // A new prompt of pool poolId: a new id, never delivered, created now.
    static JournalPrompt create(const QString& poolId, const QString& text, const std::optional<QString>& category,
                                double weight, std::optional<qint64> cooldownDays, const Clock& clock);

    // Reads a stored map; throws RecordError naming the key that cannot be read. A missing
    // weight reads as 1.0, a missing used flag as false and a missing use count as 0.
    static JournalPrompt fromJson(const ValueMap& map);
    // Keys "id", "poolId", "text", "category", "weight", "used", "lastUsedAt", "useCount",
    // "cooldownDays", "createdAt" in that order; an absent optional is null.
    ValueMap toJson() const;

    JournalPrompt copyWith(const JournalPromptChanges& changes) const;

    // The prompt as delivered at clock's now: used, last used now, counted once more.
    JournalPrompt markUsed(const Clock& clock) const;

    // Whether a delivery withholds it at now: never without a cooldown or a last use; otherwise
    // while the whole days elapsed since the last use (24-hour periods, truncated) are fewer
    // than cooldownDays. A cooldown of 0 never withholds.
    bool isOnCooldown(const LocalDateTime& now) const;

    const QString& id() const { return id_; }
    const QString& poolId() const { return poolId_; }
    const QString& text() const { return text_; }
    const std::optional<QString>& category() const { return category_; }
    double weight() const { return weight_; }
    bool used() const { return used_; }
    const std::optional<LocalDateTime>& lastUsedAt() const { return lastUsedAt_; }
    qint64 useCount() const { return useCount_; }
    std::optional<qint64> cooldownDays() const { return cooldownDays_; }
    const LocalDateTime& createdAt() const { return createdAt_; }

    friend bool operator==(const JournalPrompt&, const JournalPrompt&) = default;

private:
    JournalPrompt() = default;

    QString id_;
    QString poolId_;
    QString text_;
    std::optional<QString> category_;
    double weight_ = 1.0;
    bool used_ = false;
    std::optional<LocalDateTime> lastUsedAt_;
    qint64 useCount_ = 0;
    std::optional<qint64> cooldownDays_;
    LocalDateTime createdAt_;
};

} // namespace penwick
