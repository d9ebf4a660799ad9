#pragma once
// Reading rules shared by the records' fromJson: each helper reads one key of a stored map and
// fails with a RecordError that names the record kind and the offending key.

#include "core/error.h"
#include "core/storage/value.h"
#include "core/time/local_date_time.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace penwick {

// A stored map that cannot be read as a record. The message reads, for example,
// Journal: "createdAt" must be an ISO-8601 date-time text, not the text "yesterday".
class RecordError : public Error {
public:
    using Error::Error;
};

// Reads the keys of one stored map as the record kind named (e.g. "Journal"). A missing key
// reads as null. Holds a reference: the map must outlive the reader.
class RecordReader {
public:
    RecordReader(const ValueMap& map, QString kind) : map_(map), kind_(std::move(kind)) {}

    // A text; anything else fails.
    QString requiredText(const QString& key) const;
    // A text, or none for null or a missing key; anything else fails.
    std::optional<QString> optionalText(const QString& key) const;
    // true/false; null or a missing key reads as false.
    bool flag(const QString& key) const;
    // A list whose every element is a text; null or a missing key reads as empty.
    QStringList textList(const QString& key) const;
    // A text holding any ISO-8601 date-time.
    LocalDateTime requiredDateTime(const QString& key) const;
    // An integer; null or a missing key reads as fallback.
    qint64 integerOr(const QString& key, qint64 fallback) const;

    // The error for key holding something other than what the record needs.
    // expected completes "must be ...", e.g. "a text" or "one of great, good".
    [[nodiscard]] RecordError mismatch(const QString& key, const QString& expected) const;

private:
    const ValueMap& map_;
    QString kind_;
};

} // namespace penwick
