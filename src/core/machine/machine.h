#pragma once
// The code that depends on the CPU or the operating system Penwick runs on: vector scans over
// ASCII text (SSE2) and blocks of memory taken from the kernel a page at a time (POSIX mmap,
// Linux's huge-page advice). Each has a portable fallback in plain C++ that gives the same
// results. The build uses the machine's own path where it has one, unless PENWICK_PORTABLE is
// defined; both paths are always compiled where the machine has them, so tests run both.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define PENWICK_MACHINE_HAS_SSE2 1
#endif
#if defined(__unix__)
#define PENWICK_MACHINE_HAS_POSIX_PAGES 1
#endif

namespace penwick::machine {

// The plain C++ paths.
namespace portable {

inline std::size_t asciiPrefix(const char* data, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

inline std::size_t narrowAscii(const char16_t* units, std::size_t count, char* to)
{
    std::size_t i = 0;
    for (; i < count && units[i] < 0x80; ++i)
        to[i] = char(units[i]);
    return i;
}

char* allocatePages(std::size_t size);
void freePages(char* data, std::size_t size) noexcept;
std::size_t shrinkPages(char* data, std::size_t size, std::size_t keep) noexcept;
void adviseHugePages(char* data, std::size_t size) noexcept;

} // namespace portable

#ifdef PENWICK_MACHINE_HAS_SSE2
namespace sse2 {

inline std::size_t asciiPrefix(const char* data, std::size_t size)
{
    // Sixteen bytes at a time, straight to the first byte with its high bit set.
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (mask != 0)
            return i + std::size_t(std::countr_zero(unsigned(mask)));
    }
    return i + portable::asciiPrefix(data + i, size - i);
}

inline std::size_t narrowAscii(const char16_t* units, std::size_t count, char* to)
{
    // Eight code units at a time while all of them are ASCII, then one at a time.
    std::size_t i = 0;
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 8 <= count; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i high = _mm_and_si128(block, highBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(block, block));
    }
    return i + portable::narrowAscii(units + i, count - i, to + i);
}

} // namespace sse2
#endif

#ifdef PENWICK_MACHINE_HAS_POSIX_PAGES
namespace posix {

char* allocatePages(std::size_t size);
void freePages(char* data, std::size_t size) noexcept;
std::size_t shrinkPages(char* data, std::size_t size, std::size_t keep) noexcept;
void adviseHugePages(char* data, std::size_t size) noexcept;

} // namespace posix
#endif

#if defined(PENWICK_MACHINE_HAS_SSE2) && !defined(PENWICK_PORTABLE)
namespace text = sse2;
#else
namespace text = portable;
#endif
#if defined(PENWICK_MACHINE_HAS_POSIX_PAGES) && !defined(PENWICK_PORTABLE)
namespace pages = posix;
#else
namespace pages = portable;
#endif

// How many bytes data starts with that are ASCII (below 0x80).
inline std::size_t asciiPrefix(const char* data, std::size_t size) { return text::asciiPrefix(data, size); }

// Copies the UTF-16 code units units starts with that are ASCII to to, one byte each, and
// returns how many. to has room for count bytes; bytes past the returned count may be written.
inline std::size_t narrowAscii(const char16_t* units, std::size_t count, char* to)
{
    return text::narrowAscii(units, count, to);
}

// A block of size bytes for a large buffer, which goes back to the system when freed (where it
// can, straight from the kernel and asking for huge pages). Throws std::bad_alloc.
inline char* allocatePages(std::size_t size) { return pages::allocatePages(size); }
// Frees a block from allocatePages, of the size it now has.
inline void freePages(char* data, std::size_t size) noexcept { pages::freePages(data, size); }
// Gives back what a block from allocatePages holds past its first keep bytes, in whole pages
// where the system can, and returns the block's new size (size where it cannot).
inline std::size_t shrinkPages(char* data, std::size_t size, std::size_t keep) noexcept
{
    return pages::shrinkPages(data, size, keep);
}
// Asks for huge pages on the whole 2 MiB pages of a fresh, large block from anywhere, so that
// filling it takes a handful of page faults instead of one per 4 KiB. Only advice: ignored
// where refused or unknown.
inline void adviseHugePages(char* data, std::size_t size) noexcept { pages::adviseHugePages(data, size); }

} // namespace penwick::machine
