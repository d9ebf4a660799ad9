#pragma once
// Journal: a named collection of entries, as an immutable record that converts to and from
// the map the "journals" store holds.

#include "core/storage/value.h"
#include "core/time/clock.h"
#include "core/time/local_date_time.h"

#include <QString>

#include <optional>

namespace penwick {

// The fields a copy of a Journal may change; a field left empty keeps its value. There is no
// way to clear description, color or icon: an empty optional always means "keep".
struct JournalChanges {
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QString> color{};
    std::optional<QString> icon{};
    std::optional<bool> isFavorite{};
    std::optional<LocalDateTime> modifiedAt{};  // empty: the clock's now
};

// One journal. id, createdAt, isEncrypted and isArchived never change after creation; no
// operation sets icon, isEncrypted or isArchived, but they are carried through every copy.
// color is six upper-case hexadecimal digits RRGGBB without "#", or none.
// == compares every field; the state holders find a journal by id.
class Journal {
public:
    // A new journal: a new id, created and modified now, all three flags false.
    static Journal create(const QString& title, const std::optional<QString>& description,
                          const std::optional<QString>& color, const std::optional<QString>& icon, const Clock& clock);

    // Reads a stored map; throws RecordError naming the key that cannot be read.
    static Journal fromJson(const ValueMap& map);
    // Keys "id", "title", "description", "color", "icon", "createdAt", "modifiedAt",
    // "isEncrypted", "isArchived", "isFavorite" in that order; an absent optional is null.
    ValueMap toJson() const;

    // A copy with the given changes; modifiedAt becomes changes.modifiedAt or clock.now(), so
    // every copy counts as a modification.
    Journal copyWith(const JournalChanges& changes, const Clock& clock) const;

    const QString& id() const { return id_; }
    const QString& title() const { return title_; }
    const std::optional<QString>& description() const { return description_; }
    const std::optional<QString>& color() const { return color_; }
    const std::optional<QString>& icon() const { return icon_; }
    const LocalDateTime& createdAt() const { return createdAt_; }
    const LocalDateTime& modifiedAt() const { return modifiedAt_; }
    bool isEncrypted() const { return isEncrypted_; }
    bool isArchived() const { return isArchived_; }
    bool isFavorite() const { return isFavorite_; }

    friend bool operator==(const Journal&, const Journal&) = default;

private:
    Journal() = default;

    QString id_;
    QString title_;
    std::optional<QString> description_;
    std::optional<QString> color_;
    std::optional<QString> icon_;
    LocalDateTime createdAt_;
    LocalDateTime modifiedAt_;
    bool isEncrypted_ = false;
    bool isArchived_ = false;
    bool isFavorite_ = false;
};

} // namespace penwick
