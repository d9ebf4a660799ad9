#pragma once
// A store key: an unsigned 32-bit integer or a text of at most 255 UTF-8 bytes.
// Integer keys sort before text keys; integers by value, texts code unit by code unit.

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <cstdint>

namespace penwick {

class StoreKey {
public:
    StoreKey() = default;  // the empty text
    StoreKey(const QString& text) : text_(text), isText_(true) {}        // NOLINT: implicit on purpose
    StoreKey(const char* text) : text_(QString::fromUtf8(text)), isText_(true) {} // NOLINT
    explicit StoreKey(std::uint32_t integer) : integer_(integer), isText_(false) {}

    bool isText() const { return isText_; }
    bool isInteger() const { return !isText_; }
    const QString& text() const { return text_; }
    std::uint32_t integer() const { return integer_; }

    // The key as a person reads it: the text itself, or the integer in decimal.
    QString toDisplayString() const;

    friend bool operator==(const StoreKey& a, const StoreKey& b);
    friend std::strong_ordering operator<=>(const StoreKey& a, const StoreKey& b);

private:
    QString text_;
    std::uint32_t integer_ = 0;
    bool isText_ = true;
};

// Compares two texts by their UTF-16 code units, the order of every key listing.
std::strong_ordering compareCodeUnits(const QString& a, const QString& b);

// The hash QHash uses for a key: a text key's text, an integer key's number.
inline size_t qHash(const StoreKey& key, size_t seed = 0) noexcept
{
    return key.isText() ? ::qHash(key.text(), seed) : ::qHash(key.integer(), seed);
}

} // namespace penwick
