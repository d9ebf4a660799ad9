#pragma once
// ValueArena: the memory that holds a store's encoded values. Opening a store reads the whole
// data file into one block and keeps values where they lie; later values are copied into
// smaller blocks. Nothing is freed piecemeal: compaction slides the live values together in
// the memory the arena already has and gives back what is left over. Pointers handed out stay
// valid until then.

#include "core/storage/byte_buffer.h"

#include <cstddef>
#include <memory>
#include <optional>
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

    // A value that is to stay: where its pointer is kept, and its size.
    struct LiveValue {
        const char** at;
        std::size_t size;
    };
    // The live values in the order they will be moved. Fails (with std::bad_alloc) before
    // anything moves; nullopt when a value does not lie in this arena.
    using SlidePlan = std::vector<LiveValue>;
    std::optional<SlidePlan> planSlide(std::vector<LiveValue> values) const;
    // Moves the planned values together at the start of the arena's blocks, keeping their
    // order, points each pointer at its value's new place, and frees the memory left over.
    // Values not in the plan are gone afterwards.
    void slide(const SlidePlan& plan) noexcept;

private:
    struct Block {
        char* data = nullptr;
        std::size_t size = 0;
        bool mapped = false;  // from machine::allocatePages rather than new[]
    };
    static constexpr std::size_t kAppendBlockSize = 256 * 1024;

    Block& newBlock(std::size_t size);
    static void release(const Block& block) noexcept;
    // The index in blocks_ of the block holding p, or blocks_.size().
    std::size_t blockOf(const char* p, const std::vector<std::size_t>& byAddress) const;

    std::vector<Block> blocks_;
    char* appendAt_ = nullptr;  // free space in the current append block
    std::size_t appendLeft_ = 0;
    std::size_t reserved_ = 0;
};

} // namespace penwick
