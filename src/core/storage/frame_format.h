#pragma once
// The frame: the unit of a store's data file. Length (u32), key, optional value, CRC-32.
// A frame whose key fills everything up to the checksum deletes that key.

#include "core/storage/byte_buffer.h"
#include "core/storage/little_endian.h"
#include "core/storage/store_key.h"
#include "core/storage/value.h"
#include "core/storage/value_format.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace penwick::frameformat {

inline constexpr std::size_t kLengthSize = littleendian::kUint32Size;
inline constexpr std::size_t kChecksumSize = littleendian::kUint32Size;
inline constexpr std::uint32_t kMinFrameLength = kLengthSize + kChecksumSize;
inline constexpr std::size_t kMaxTextKeyBytes = 255;

// The bytes of a value frame under a text key of keyBytes UTF-8 bytes whose value encodes to
// valueBytes: length, key, value, checksum.
constexpr std::size_t textKeyFrameSize(std::size_t keyBytes, std::size_t valueBytes)
{
    return kLengthSize + valueformat::textKeySize(keyBytes) + valueBytes + kChecksumSize;
}

// CRC-32 (IEEE 802.3, reflected 0xEDB88320, init and final XOR 0xFFFFFFFF).
std::uint32_t crc32(const char* data, std::size_t size);

// The length field and the checksum, like every number in a frame, are little-endian.
using littleendian::readUint32;

// Throws StoreError when key cannot be stored (a text of more than 255 UTF-8 bytes).
void checkKey(const StoreKey& key);

// Where a frame just appended to a buffer lies in it.
struct AppendedFrame {
    std::size_t start = 0;
    std::uint32_t length = 0;
    std::size_t valueStart = 0;  // the value's type byte; valueSize is 0 for a deletion
    std::size_t valueSize = 0;
};

// Appends a complete frame to out. Throws StoreError, leaving out as it was, when the key or
// the value cannot be written.
AppendedFrame appendValueFrame(ByteBuffer& out, const StoreKey& key, const Value& value);
// The same for a value its caller encodes: writeValue(out) appends exactly the bytes that
// valueformat::encode appends for the value.
AppendedFrame appendEncodedValueFrame(ByteBuffer& out, const StoreKey& key,
                                      const std::function<void(ByteBuffer&)>& writeValue);
AppendedFrame appendDeletionFrame(ByteBuffer& out, const StoreKey& key);

// A frame whose length and checksum have been checked, split into its parts.
struct FrameContents {
    StoreKey key;
    bool isDeletion = false;
    const char* value = nullptr;  // type byte and payload, up to the checksum
    std::size_t valueSize = 0;
};

// Decodes the key and checks the value of a frame of the given length whose checksum matched.
// Throws StoreError when the frame cannot be decoded.
FrameContents parseFrame(const char* frame, std::uint32_t length);

} // namespace penwick::frameformat
