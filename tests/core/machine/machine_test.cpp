// Every path of the machine-specific code, the machine's own and the portable one, gives the same
// answers over the same inputs, so a portable build behaves as the usual one does.

#include "core/machine/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace penwick {
namespace {

template <class Function>
struct Path {
    const char* name;
    Function function;
};

using AsciiPrefix = std::size_t (*)(const char*, std::size_t);
using NarrowAscii = std::size_t (*)(const char16_t*, std::size_t, char*);

const std::vector<Path<AsciiPrefix>> kAsciiPrefixPaths = {
    {"portable", machine::portable::asciiPrefix},
#ifdef PENWICK_MACHINE_HAS_SSE2
    {"sse2", machine::sse2::asciiPrefix},
#endif
};

const std::vector<Path<NarrowAscii>> kNarrowAsciiPaths = {
    {"portable", machine::portable::narrowAscii},
#ifdef PENWICK_MACHINE_HAS_SSE2
    {"sse2", machine::sse2::narrowAscii},
#endif
};

TEST(MachineTest, AsciiPrefixStopsAtTheFirstHighByteOnEveryPath)
{
    // Lengths around the 16-byte blocks, every place for the first high byte (or none), and
    // starts off any alignment.
    for (const auto& path : kAsciiPrefixPaths) {
        for (const char high : {'\x80', '\xFF', '\xC3'}) {
            for (std::size_t length = 0; length <= 40; ++length) {
                for (std::size_t at = 0; at <= length; ++at) {
                    for (std::size_t offset : {0, 1, 7}) {
                        std::string bytes(offset, '\xFF');
                        bytes += std::string(length, '\x7F');
                        if (at < length)
                            bytes[offset + at] = high;
                        bytes += '\x80';  // a high byte just past the end must not count
                        ASSERT_EQ(path.function(bytes.data() + offset, length), at)
                            << path.name << " length " << length << " at " << at << " offset " << offset;
                    }
                }
            }
        }
    }
}

TEST(MachineTest, NarrowAsciiCopiesTheAsciiUnitsBeforeTheFirstOtherOnEveryPath)
{
    // Units just past ASCII, ones whose low byte is ASCII, and surrogates all stop the copy.
    for (const auto& path : kNarrowAsciiPaths) {
        for (const char16_t other : {u'\u0080', u'\u00FF', u'\u0100', u'\u0141', u'\uFF80', char16_t(0xD83D)}) {
            for (std::size_t length = 0; length <= 24; ++length) {
                for (std::size_t at = 0; at <= length; ++at) {
                    std::u16string units;
                    for (std::size_t i = 0; i < length; ++i)
                        units += char16_t(u'!' + i % 90);
                    if (at < length)
                        units[at] = other;
                    std::string out(length, '\0');
                    ASSERT_EQ(path.function(units.data(), length, out.data()), at)
                        << path.name << " length " << length << " at " << at << " unit " << int(other);
                    for (std::size_t i = 0; i < at; ++i)
                        ASSERT_EQ(out[i], char(units[i])) << path.name << " length " << length << " at " << i;
                }
            }
        }
    }
}

struct PagePath {
    const char* name;
    char* (*allocate)(std::size_t);
    void (*free)(char*, std::size_t) noexcept;
    std::size_t (*shrink)(char*, std::size_t, std::size_t) noexcept;
    void (*advise)(char*, std::size_t) noexcept;
};

TEST(MachineTest, PageBlocksKeepTheirHeadWhenShrunkOnEveryPath)
{
    const std::vector<PagePath> paths = {
        {"portable", machine::portable::allocatePages, machine::portable::freePages,
         machine::portable::shrinkPages, machine::portable::adviseHugePages},
#ifdef PENWICK_MACHINE_HAS_POSIX_PAGES
        {"posix", machine::posix::allocatePages, machine::posix::freePages, machine::posix::shrinkPages,
         machine::posix::adviseHugePages},
#endif
    };
    constexpr std::size_t kSize = 3 * 1024 * 1024 + 100;
    for (const PagePath& path : paths) {
        char* block = path.allocate(kSize);
        path.advise(block + 1, kSize - 1);
        for (std::size_t i = 0; i < kSize; ++i)
            block[i] = char(i * 7);
        for (const std::size_t keep : {kSize, std::size_t(5000)}) {
            const std::size_t size = path.shrink(block, kSize, keep);
            ASSERT_GE(size, keep) << path.name;
            ASSERT_LE(size, kSize) << path.name;
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_EQ(block[i], char(i * 7)) << path.name << " at " << i;
            if (keep == kSize)
                continue;
            block[size - 1] = 'x';  // what is kept stays writable
            path.free(block, size);
        }
    }
}

} // namespace
} // namespace penwick
