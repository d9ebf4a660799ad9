#pragma once
// A growable byte buffer for serialising frames: it starts at 4,096 bytes and, when too
// small, grows to the smallest power of two that is at least twice the bytes needed.

#include "core/storage/little_endian.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace penwick {

class ByteBuffer {
public:
    ByteBuffer() : data_(new char[kInitialCapacity]), capacity_(kInitialCapacity) {}

    const char* data() const { return data_.get(); }
    char* data() { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    void truncate(std::size_t size) { if (size < size_) size_ = size; }
    // Empties the buffer and, when it has grown past limit bytes, gives its memory back.
    void clearAndShrink(std::size_t limit)
    {
        size_ = 0;
        if (capacity_ > limit) {
            data_.reset(new char[kInitialCapacity]);
            capacity_ = kInitialCapacity;
        }
    }
    // Hands the memory over to the caller (new[]-allocated, size() bytes of it written) and
    // starts again empty with a fresh small block.
    std::unique_ptr<char[]> release()
    {
        std::unique_ptr<char[]> fresh(new char[kInitialCapacity]);
        std::unique_ptr<char[]> taken = std::exchange(data_, std::move(fresh));
        capacity_ = kInitialCapacity;
        size_ = 0;
        return taken;
    }
    // Makes room for n more bytes and returns where they go; commit(n) then counts them.
    char* appendSpace(std::size_t n)
    {
        reserveMore(n);
        return data_.get() + size_;
    }
    void commit(std::size_t n) { size_ += n; }

    void reserveMore(std::size_t extra)
    {
        const std::size_t needed = size_ + extra;
        if (needed <= capacity_)
            return;
        const std::size_t capacity = std::bit_ceil(needed * 2);
        std::unique_ptr<char[]> grown(new char[capacity]);  // left uninitialised: every byte is written before use
        std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    void append(const void* bytes, std::size_t n)
    {
        reserveMore(n);
        std::memcpy(data_.get() + size_, bytes, n);
        size_ += n;
    }
    void appendByte(std::uint8_t b) { append(&b, 1); }
    void appendUint32(std::uint32_t v)
    {
        littleendian::writeUint32(appendSpace(littleendian::kUint32Size), v);
        commit(littleendian::kUint32Size);
    }
    void appendDouble(double d)
    {
        littleendian::writeFloat64(appendSpace(littleendian::kFloat64Size), d);
        commit(littleendian::kFloat64Size);
    }
    // Overwrites four bytes already appended, at position pos.
    void patchUint32(std::size_t pos, std::uint32_t v) { littleendian::writeUint32(data_.get() + pos, v); }

private:
    static constexpr std::size_t kInitialCapacity = 4096;
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

} // namespace penwick
