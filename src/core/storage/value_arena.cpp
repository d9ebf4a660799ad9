#include "core/storage/value_arena.h"

#include "core/machine/machine.h"

#include <algorithm>
#include <cstring>

namespace penwick {

namespace {

// Large blocks come straight from the kernel and ask for huge pages (where the machine has
// them), which makes filling a block of a hundred megabytes take thousands of page faults fewer.
constexpr std::size_t kMapThreshold = 2 * 1024 * 1024;

} // namespace

ValueArena::~ValueArena()
{
    for (const Block& block : blocks_)
        release(block);
}

void ValueArena::release(const Block& block) noexcept
{
    if (block.mapped)
        machine::freePages(block.data, block.size);
    else
        delete[] block.data;
}

ValueArena::Block& ValueArena::newBlock(std::size_t size)
{
    Block block;
    block.size = size;
    if (size >= kMapThreshold) {
        block.data = machine::allocatePages(size);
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

std::size_t ValueArena::blockOf(const char* p, const std::vector<std::size_t>& byAddress) const
{
    // The last block starting at or before p, if p lies inside it.
    const auto after = std::upper_bound(byAddress.begin(), byAddress.end(), p,
                                        [this](const char* q, std::size_t i) { return q < blocks_[i].data; });
    if (after == byAddress.begin())
        return blocks_.size();
    const Block& block = blocks_[*(after - 1)];
    return p < block.data + block.size ? *(after - 1) : blocks_.size();
}

std::optional<ValueArena::SlidePlan> ValueArena::planSlide(std::vector<LiveValue> values) const
{
    std::vector<std::size_t> byAddress(blocks_.size());
    for (std::size_t i = 0; i < byAddress.size(); ++i)
        byAddress[i] = i;
    std::sort(byAddress.begin(), byAddress.end(), [this](std::size_t a, std::size_t b) { return blocks_[a].data < blocks_[b].data; });

    std::vector<std::pair<std::size_t, std::size_t>> order;  // (block, index in values)
    order.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t block = blockOf(*values[i].at, byAddress);
        if (block == blocks_.size() || *values[i].at + values[i].size > blocks_[block].data + blocks_[block].size)
            return std::nullopt;
        order.emplace_back(block, i);
    }
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : *values[a.second].at < *values[b.second].at;
    });
    SlidePlan plan;
    plan.reserve(values.size());
    for (const auto& [block, index] : order)
        plan.push_back(values[index]);
    return plan;
}

void ValueArena::slide(const SlidePlan& plan) noexcept
{
    // Values move forward only, block by block in the order the blocks were made and by address
    // within a block: every value of a block fits in it at its old place, so it fits at a place
    // no later, and nothing not yet moved is ever overwritten.
    std::size_t block = 0;
    std::size_t used = 0;
    for (const LiveValue& value : plan) {
        while (used + value.size > blocks_[block].size) {
            ++block;
            used = 0;
        }
        char* to = blocks_[block].data + used;
        if (to != *value.at)
            std::memmove(to, *value.at, value.size);
        *value.at = to;
        used += value.size;
    }

    // The block the last value went to is kept; so is the first block when nothing stays,
    // unless it is left empty.
    std::size_t kept = blocks_.empty() ? 0 : block + 1;
    if (kept > 0 && used == 0)
        --kept;
    for (std::size_t i = kept; i < blocks_.size(); ++i)
        release(blocks_[i]);
    blocks_.resize(kept);
    reserved_ = 0;
    for (const Block& b : blocks_)
        reserved_ += b.size;
    appendAt_ = nullptr;
    appendLeft_ = 0;
    if (kept == 0)
        return;
    // The last block keeps what is left of it for the next small values; a mapped block gives
    // its whole pages past that back.
    Block& last = blocks_.back();
    if (last.mapped) {
        const std::size_t size = machine::shrinkPages(last.data, last.size, used);
        reserved_ -= last.size - size;
        last.size = size;
    }
    appendAt_ = last.data + used;
    appendLeft_ = last.size - used;
}

} // namespace penwick
