/*
 * Provides two ways to get large memory blocks. The portable one uses new[] and delete[] and
 * cannot shrink or advise. The posix one maps anonymous pages, asks for huge pages and unmaps
 * tails in whole pages. A block must be freed by the same set that allocated it.
 */
#include "core/machine/machine.h"

#include <new>

#ifdef PENWICK_MACHINE_HAS_POSIX_PAGES
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace penwick::machine {

namespace portable {

// A zero size still yields a pointer that delete[] accepts.
char* allocatePages(std::size_t size) { return new char[size == 0 ? 1 : size]; }

void freePages(char* data, std::size_t) noexcept { delete[] data; }

// Nothing is given back, so the size stays as it was.
std::size_t shrinkPages(char*, std::size_t size, std::size_t) noexcept { return size; }

void adviseHugePages(char*, std::size_t) noexcept {}

} // namespace portable

#ifdef PENWICK_MACHINE_HAS_POSIX_PAGES
namespace posix {

char* allocatePages(std::size_t size)
{
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(p, size, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(p);
}

void freePages(char* data, std::size_t size) noexcept { ::munmap(data, size); }

std::size_t shrinkPages(char* data, std::size_t size, std::size_t keep) noexcept
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    // keep rounds up to a page: with 4096-byte pages, keep 5000 gives 8192, and only bytes from
    // 8192 on are unmapped.
    const std::size_t kept = (keep + page - 1) / page * page;
    if (kept >= size)
        return size;
    ::munmap(data + kept, size - kept);
    return kept;
}

void adviseHugePages(char* data, std::size_t size) noexcept
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    // begin rounds up and end rounds down to 2 MiB, so only whole huge pages inside the block are
    // advised.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace posix
#endif

} // namespace penwick::machine
