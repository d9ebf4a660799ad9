/*
 * Checks and decodes UTF-8 strictly. sequenceLength reads a lead byte to fix both a sequence's
 * length and the range its second byte may take. isValid walks a buffer and fails at the first
 * sequence whose length comes back 0. toQString relies on that check having passed and converts to
 * UTF-16.
 */
#include "core/storage/utf8.h"

#include "core/machine/machine.h"

namespace penwick::utf8 {

std::size_t sequenceLength(const char* p, const char* end)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const unsigned char c = b[0];
    if (c < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so this range starts at C2; F5 and
    // above, and stray continuation bytes 80 to BF, fall to the else and give 0.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;  // overlong
        else if (c == 0xED)
            high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;  // overlong
        else if (c == 0xF4)
            high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The length is checked before b[1] is read, so a sequence cut off at end gives 0 without
    // reading past it.
    if (std::size_t(end - p) < length)
        return 0;
    if (b[1] < low || b[1] > high)
        return 0;
    // Bytes after the second need only be continuation bytes, 80 to BF.
    for (std::size_t i = 2; i < length; ++i) {
        if (b[i] < 0x80 || b[i] > 0xBF)
            return 0;
    }
    return length;
}

bool isValid(const char* data, std::size_t size)
{
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        p += machine::asciiPrefix(p, std::size_t(end - p));
        if (p == end)
            break;
        const std::size_t length = sequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

QString toQString(const char* data, std::size_t size)
{
    QString out(qsizetype(size), Qt::Uninitialized);  // never more code units than bytes
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    char16_t* const begin = dst;
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            *dst++ = c;
            ++p;
            continue;
        }
        // The lead byte alone picks the length, with no checks, because isValid has already run;
        // 0xE2 gives 3.
        const std::size_t length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const char32_t codePoint = decodeSequence(p, length);
        // Code points above U+FFFF take two UTF-16 units, so U+1F600 becomes D83D DE00; its four
        // bytes still fit the size-long buffer.
        if (QChar::requiresSurrogates(codePoint)) {
            *dst++ = QChar::highSurrogate(codePoint);
            *dst++ = QChar::lowSurrogate(codePoint);
        } else {
            *dst++ = char16_t(codePoint);
        }
        p += length;
    }
    // Shrinks to the units written: the three bytes E2 82 AC decode to one unit, U+20AC, so the
    // length goes from 3 to 1.
    out.truncate(qsizetype(dst - begin));
    return out;
}

} // namespace penwick::utf8
