#pragma once
// Strict UTF-8 checking and decoding at the file and text boundary, the one reader of UTF-8
// bytes: overlong forms, surrogates and code points past U+10FFFF are malformed.

#include <QString>

#include <cstddef>

namespace penwick::utf8 {

bool isValid(const char* data, std::size_t size);

// The length (1 to 4) of the well-formed sequence that starts at p, before end; 0 when it is
// malformed or cut short.
std::size_t sequenceLength(const char* p, const char* end);

// The code point of a well-formed sequence of the given length.
inline char32_t decodeSequence(const char* p, std::size_t length)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    switch (length) {
    case 1:
        return b[0];
    case 2:
        return char32_t(b[0] & 0x1F) << 6 | char32_t(b[1] & 0x3F);
    case 3:
        return char32_t(b[0] & 0x0F) << 12 | char32_t(b[1] & 0x3F) << 6 | char32_t(b[2] & 0x3F);
    default:
        return char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12 | char32_t(b[2] & 0x3F) << 6
            | char32_t(b[3] & 0x3F);
    }
}

// Converts bytes already checked by isValid, every character kept (a leading U+FEFF too).
QString toQString(const char* data, std::size_t size);

} // namespace penwick::utf8
