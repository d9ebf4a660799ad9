/*
 * Builds and splits the frames of a store's data file. The append functions write a zero
 * placeholder for the length, the encoded key and, for a value frame, the value. finishFrame then
 * patches the real length and appends a CRC-32. parseFrame takes a frame whose length and checksum
 * were already checked. It decodes the key and treats a key that fills the whole body as a
 * deletion.
 */
#include "core/storage/frame_format.h"

#include "core/storage/store_error.h"
#include "core/storage/value_format.h"

#include <zlib.h>

#include <limits>

namespace penwick::frameformat {

namespace {

std::uint32_t finishFrame(ByteBuffer& out, std::size_t start)
{
    // The length counts the length field, key and value already in the buffer plus the checksum
    // still to come. With 4 + 10 + 20 bytes written, the length is 38.
    const std::size_t length = out.size() - start + kChecksumSize;
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw StoreError(QStringLiteral("A value of %1 bytes is too large for one store frame.").arg(length));
    }
    out.patchUint32(start, std::uint32_t(length));
    // The length is patched before the checksum is computed, so the CRC covers the real length
    // field as well as the key and value.
    out.appendUint32(crc32(out.data() + start, length - kChecksumSize));
    return std::uint32_t(length);
}

} // namespace

std::uint32_t crc32(const char* data, std::size_t size)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib's crc32 takes a uInt count, so input is fed in pieces of at most 2^30 bytes to keep
        // each count in range for very large frames.
        const uInt chunk = size > (1u << 30) ? (1u << 30) : uInt(size);
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return std::uint32_t(crc);
}

void checkKey(const StoreKey& key)
{
    if (key.isInteger())
        return;
    // The limit is on UTF-8 bytes, not QString length: 100 characters of three UTF-8 bytes each
    // make 300 bytes and are rejected.
    const qsizetype bytes = key.text().toUtf8().size();
    if (std::size_t(bytes) > kMaxTextKeyBytes) {
        throw StoreError(QStringLiteral("The key \"%1…\" is %2 bytes long in UTF-8; a store key holds at most %3 bytes.")
                             .arg(key.text().left(32))
                             .arg(bytes)
                             .arg(kMaxTextKeyBytes));
    }
}

AppendedFrame appendValueFrame(ByteBuffer& out, const StoreKey& key, const Value& value)
{
    return appendEncodedValueFrame(out, key, [&](ByteBuffer& to) { valueformat::encode(value, to); });
}

AppendedFrame appendEncodedValueFrame(ByteBuffer& out, const StoreKey& key,
                                      const std::function<void(ByteBuffer&)>& writeValue)
{
    checkKey(key);
    AppendedFrame frame;
    frame.start = out.size();
    const std::size_t start = frame.start;
    // checkKey has already run, so nothing is appended when the key is refused. The try covers key
    // encoding and the caller's writeValue alike.
    try {
        out.appendUint32(0);
        valueformat::encodeKey(key, out);
        frame.valueStart = out.size();
        writeValue(out);
        frame.valueSize = out.size() - frame.valueStart;
        frame.length = finishFrame(out, start);
        return frame;
    } catch (...) {
        // Drop the partial frame so the buffer holds only whole frames.
        out.truncate(start);
        throw;
    }
}

// A deletion frame is the length, the key and the checksum; with no value, valueSize stays 0.
AppendedFrame appendDeletionFrame(ByteBuffer& out, const StoreKey& key)
{
    checkKey(key);
    AppendedFrame frame;
    frame.start = out.size();
    out.appendUint32(0);
    valueformat::encodeKey(key, out);
    frame.valueStart = out.size();
    frame.length = finishFrame(out, frame.start);
    return frame;
}

FrameContents parseFrame(const char* frame, std::uint32_t length)
{
    const char* body = frame + kLengthSize;
    // This relies on the checked length being at least kMinFrameLength; a smaller one would wrap
    // the unsigned subtraction.
    const std::size_t bodySize = length - kMinFrameLength;  // between the length field and the checksum
    FrameContents contents;
    std::size_t keySize = 0;
    contents.key = valueformat::decodeKey(body, bodySize, &keySize);
    // Nothing after the key means a deletion, which is how the writer marks one.
    if (keySize == bodySize) {
        contents.isDeletion = true;
        return contents;
    }
    // value points into the caller's frame bytes, so it is valid only while they are.
    contents.value = body + keySize;
    contents.valueSize = bodySize - keySize;
    valueformat::validate(contents.value, contents.valueSize);
    return contents;
}

} // namespace penwick::frameformat
