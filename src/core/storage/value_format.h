#pragma once
// The binary encoding of values inside a store frame: a type byte and its payload,
// little-endian, texts in UTF-8.

#include "core/storage/byte_buffer.h"
#include "core/storage/value.h"

#include <cstddef>

namespace penwick::valueformat {

// Appends the encoding of value. Only the types the application writes are accepted: null,
// true/false, integer, floating-point number, text, list of texts, list of values and map.
// Throws StoreError naming the type otherwise, or for an integer beyond 2^53 in magnitude,
// which the on-disk double could not hold exactly.
void encode(const Value& value, ByteBuffer& out);

// Checks that data starts with one well-formed value of any readable type and returns the
// number of bytes it takes. Throws StoreError: "Not enough bytes available." when the value
// runs past size, an error naming the type byte for an unknown type, one for malformed UTF-8.
std::size_t validate(const char* data, std::size_t size);

// Decodes the value at the start of data; accepts exactly what validate accepts.
Value decode(const char* data, std::size_t size);

// Reads a key in the frame key encoding (key type byte, then an integer or a text).
StoreKey decodeKey(const char* data, std::size_t size, std::size_t* consumed);

// Values nest at most this deep; deeper ones are refused when read.
inline constexpr int kMaxDepth = 512;

} // namespace penwick::valueformat
