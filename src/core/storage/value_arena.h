#pragma once
// ValueArena: the memory that holds a store's encoded values. Opening a store reads the whole
// data file into one block and keeps values where they lie; later values are copied into
// smaller blocks. Nothing is freed piecemeal: compaction builds a fresh arena of live values.
// Pointers handed out stay valid for the arena's life.

#include "core/storage/byte_buffer.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace penwick {

class ValueArena {
public:
    ValueArena() = default;
    ~ValueArena();
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;

    // A block of exactly size bytes, for the caller to fill; later copies never use it.
    char* allocateBlock(std::size_t size);
    // Takes over the memory of buffer (which starts again empty), so values already lying in
    // it need no copy.
    void adopt(ByteBuffer& buffer);
    // Copies bytes into the arena and returns where they now live.
    const char* copy(const char* bytes, std::size_t size);

    std::size_t bytesReserved() const { return reserved_; }

private:
    struct Block {
        char* data = nullptr;
        std::size_t size = 0;
        bool mapped = false;  // from mmap rather than new[]
    };
    static constexpr std::size_t kAppendBlockSize = 256 * 1024;

    Block& newBlock(std::size_t size);

    std::vector<Block> blocks_;
    char* appendAt_ = nullptr;  // free space in the current append block
    std::size_t appendLeft_ = 0;
    std::size_t reserved_ = 0;
};

} // namespace penwick
