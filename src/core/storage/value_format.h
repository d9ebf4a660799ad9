#pragma once
// The binary encoding of values inside a store frame: a type byte and its payload,
// little-endian, texts in UTF-8.

#include "core/storage/byte_buffer.h"
#include "core/storage/little_endian.h"
#include "core/storage/value.h"

#include <cstddef>
#include <cstdint>

namespace penwick::valueformat {

// The type byte that starts a value's encoding: the number of its Value::Type.
constexpr std::uint8_t typeByte(Value::Type type) { return static_cast<std::uint8_t>(type); }
inline constexpr std::size_t kTypeByteSize = 1;
// The little-endian u32 before a text's UTF-8 bytes and before the items of a list or map.
inline constexpr std::size_t kCountSize = littleendian::kUint32Size;

// A key is its key type byte, then a u32 for an integer key, or a one-byte count and the
// UTF-8 bytes for a text key.
enum class KeyType : std::uint8_t { Integer = 0, Text = 1 };
constexpr std::size_t textKeySize(std::size_t utf8Bytes) { return 2 + utf8Bytes; }

// Appends the encoding of value. Only the types the application writes are accepted: null,
// true/false, integer, floating-point number, text, list of texts, list of values and map.
// Throws StoreError naming the type otherwise, or for an integer beyond 2^53 in magnitude,
// which the on-disk double could not hold exactly.
void encode(const Value& value, ByteBuffer& out);

// Appends text as it stands inside a value of type Text or TextList: the count of its UTF-8
// bytes, then those bytes. Throws StoreError for a text of 2^32 bytes or more.
void encodeText(const QString& text, ByteBuffer& out);

// Appends key in the frame key encoding; the caller has checked its length.
void encodeKey(const StoreKey& key, ByteBuffer& out);

// Checks that data starts with one well-formed value of any readable type and returns the
// number of bytes it takes. Throws StoreError: "Not enough bytes available." when the value
// runs past size, an error naming the type byte for an unknown type, one for malformed UTF-8.
std::size_t validate(const char* data, std::size_t size);

// Decodes the value at the start of data; accepts exactly what validate accepts.
Value decode(const char* data, std::size_t size);

// Reads a key in the frame key encoding.
StoreKey decodeKey(const char* data, std::size_t size, std::size_t* consumed);

// Values nest at most this deep; deeper ones are refused when read.
inline constexpr int kMaxDepth = 512;

} // namespace penwick::valueformat
