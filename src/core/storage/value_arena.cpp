#include "core/storage/value_arena.h"

#include <cstring>
#include <new>
#include <sys/mman.h>

namespace penwick {

namespace {

// Large blocks come straight from the kernel and ask for huge pages, which makes filling a
// block of a hundred megabytes take thousands of page faults fewer.
constexpr std::size_t kMapThreshold = 2 * 1024 * 1024;

} // namespace

ValueArena::~ValueArena()
{
    for (Block& block : blocks_) {
        if (block.mapped)
            ::munmap(block.data, block.size);
        else
            delete[] block.data;
    }
}

ValueArena::Block& ValueArena::newBlock(std::size_t size)
{
    Block block;
    block.size = size;
    if (size >= kMapThreshold) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        ::madvise(p, size, MADV_HUGEPAGE);
#endif
        block.data = static_cast<char*>(p);
        block.mapped = true;
    } else {
        block.data = new char[size == 0 ? 1 : size];
    }
    blocks_.push_back(block);
    reserved_ += size;
    return blocks_.back();
}

void ValueArena::adopt(ByteBuffer& buffer)
{
    blocks_.reserve(blocks_.size() + 1);  // so that nothing can throw once the memory is ours
    const std::size_t size = buffer.size();
    blocks_.push_back(Block{buffer.release().release(), size, false});
    reserved_ += size;
}

char* ValueArena::allocateBlock(std::size_t size) { return newBlock(size).data; }

const char* ValueArena::copy(const char* bytes, std::size_t size)
{
    if (size > appendLeft_) {
        if (size > kAppendBlockSize / 4) {
            char* own = newBlock(size).data;
            std::memcpy(own, bytes, size);
            return own;
        }
        Block& block = newBlock(kAppendBlockSize);
        appendAt_ = block.data;
        appendLeft_ = block.size;
    }
    char* at = appendAt_;
    std::memcpy(at, bytes, size);
    appendAt_ += size;
    appendLeft_ -= size;
    return at;
}

} // namespace penwick
