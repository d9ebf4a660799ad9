#pragma once
// JSON text to and from Value, keeping the order of object keys as written, which records and
// backups rely on and QJsonObject (which sorts its keys) cannot give.

#include "core/error.h"
#include "core/storage/value.h"

#include <QByteArray>
#include <QString>

namespace penwick::json {

// A JSON text that cannot be read, or a value that cannot be written as JSON.
class JsonError : public Error {
public:
    explicit JsonError(const QString& message, qsizetype position = -1)
        : Error(message), position_(position) {}

    // The byte offset (from 0) in the input where reading failed; -1 when writing failed.
    qsizetype position() const noexcept { return position_; }

private:
    qsizetype position_;
};

enum class Indent { None, TwoSpaces };

// Objects and arrays nest at most this deep.
inline constexpr int kMaxDepth = 512;

// Reads one JSON value from UTF-8 text, surrounded by nothing but whitespace.
//   integer literal (no fraction, no exponent) -> Integer, or Double when beyond 64 bits
//   any other number                           -> Double (one too large throws; one too small is 0)
//   array of strings only, the empty one too   -> TextList; any other array -> List
//   object -> Map with text keys in the order written; a repeated key keeps its first place
//             and takes its last value
// Throws JsonError ("Invalid JSON at byte 17: expected ':'") for anything else, including
// malformed UTF-8, unescaped control characters in strings and nesting past kMaxDepth.
Value parse(const QByteArray& utf8);
Value parse(const QString& text);

// Writes value as JSON, UTF-8. Integers have no decimal point; floating-point numbers take the
// shortest form that reads back as the same number and always a '.' or an exponent, so the two
// stay apart after a round trip. A lone UTF-16 surrogate is escaped, so every text round-trips.
// Throws JsonError naming the type for a value JSON cannot hold: a non-finite number, a map
// with a key that is not text, and every type the application never writes.
QByteArray serialize(const Value& value, Indent indent = Indent::None);

} // namespace penwick::json
