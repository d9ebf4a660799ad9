/*
 * Gives store keys their equality and order. Keys of different kinds never compare equal, integer
 * keys sort before text keys, and texts compare by raw UTF-16 code units with no locale.
 */
#include "core/storage/store_key.h"

#include <algorithm>

namespace penwick {

QString StoreKey::toDisplayString() const
{
    return isText_ ? text_ : QString::number(integer_);
}

std::strong_ordering compareCodeUnits(const QString& a, const QString& b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.utf16());
    const qsizetype n = std::min(a.size(), b.size());
    // When every code unit matches up to the shorter length, the shorter text comes first, so "ab"
    // sorts before "abc".
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.size() <=> b.size();
}

bool operator==(const StoreKey& a, const StoreKey& b)
{
    if (a.isText_ != b.isText_)
        return false;
    return a.isText_ ? a.text_ == b.text_ : a.integer_ == b.integer_;
}

std::strong_ordering operator<=>(const StoreKey& a, const StoreKey& b)
{
    // Whichever side is text is greater, so StoreKey(5u) sorts before "0".
    if (a.isText_ != b.isText_)
        return a.isText_ ? std::strong_ordering::greater : std::strong_ordering::less;
    if (!a.isText_)
        return a.integer_ <=> b.integer_;
    return compareCodeUnits(a.text_, b.text_);
}

} // namespace penwick
