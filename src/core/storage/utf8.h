#pragma once
// Strict UTF-8 checking and conversion at the file boundary: overlong forms, surrogates and
// code points past U+10FFFF are malformed.

#include <QString>

#include <cstddef>

namespace penwick::utf8 {

bool isValid(const char* data, std::size_t size);

// Converts bytes already checked by isValid, every character kept (a leading U+FEFF too).
QString toQString(const char* data, std::size_t size);

} // namespace penwick::utf8
