#pragma once
// Tag: a label that entries refer to by name, with the number of entries using it, as an
// immutable record that converts to and from the map the "tags" store holds.

#include "core/storage/value.h"

#include <QString>

#include <optional>

namespace penwick {

// One tag. Only usageCount ever changes, and it never goes below 0: a copy asked for a
// negative count, or a stored negative count, reads as 0. No operation sets color.
// == compares every field; the state holders find a tag by id.
class Tag {
public:
    // A new tag named exactly as typed: a new id, no colour, used by no entry.
    static Tag create(const QString& name);

    // Reads a stored map; throws RecordError naming the key that cannot be read.
    static Tag fromJson(const ValueMap& map);
    // Keys "id", "name", "color", "usageCount" in that order; no colour is null.
    ValueMap toJson() const;

    // A copy with usageCount replaced (clamped at 0) when given; the other fields stay.
    Tag copyWith(std::optional<qint64> usageCount) const;

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    const std::optional<QString>& color() const { return color_; }
    qint64 usageCount() const { return usageCount_; }

    friend bool operator==(const Tag&, const Tag&) = default;

private:
    Tag() = default;

    QString id_;
    QString name_;
    std::optional<QString> color_;
    qint64 usageCount_ = 0;
};

} // namespace penwick
