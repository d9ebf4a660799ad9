// Mutates as libFuzzer does, then, for most mutants, rewrites the CRC-32 of every frame whose
// length fits. A random mutation almost never keeps a checksum right, and replay stops at the
// first frame whose checksum is wrong, so without this the key and value decoders behind the
// checksum would hardly ever see a mutated frame.

#include "core/storage/frame_format.h"
#include "core/storage/little_endian.h"

#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

void fixChecksums(std::uint8_t* data, std::size_t size)
{
    std::size_t offset = 0;
    while (size - offset >= penwick::frameformat::kMinFrameLength) {
        char* frame = reinterpret_cast<char*>(data + offset);
        const std::uint32_t length = penwick::frameformat::readUint32(frame);
        if (length < penwick::frameformat::kMinFrameLength || length > size - offset)
            return;
        const std::size_t checksumAt = length - penwick::frameformat::kChecksumSize;
        penwick::littleendian::writeUint32(frame + checksumAt, penwick::frameformat::crc32(frame, checksumAt));
        offset += length;
    }
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One mutant in eight keeps its checksums as mutated, for the damaged-tail paths.
    if (seed % 8 != 0)
        fixChecksums(data, size);
    return size;
}
