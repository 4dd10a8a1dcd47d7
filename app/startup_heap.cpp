#include "startup_heap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vantor {

void prepareStartupHeap()
{
#if defined(__GLIBC__)
    // Each growth of the heap asks for this much more than it needs; what is
    // never touched costs no memory.
    constexpr std::size_t padding = std::size_t(64) << 20;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    if (mallopt(M_TOP_PAD, int(padding)) != 1)
        return;
    // One heap for all threads: the QML loader's and the renderer's
    // allocations then land in the prepared memory too. The app has few
    // threads, so they seldom wait for each other there.
    mallopt(M_ARENA_MAX, 1);
    // Blocks below the mmap threshold come from the heap: allocating until
    // the break moves makes the heap grow once now, by the padding.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<void *> blocks;
    while (reinterpret_cast<std::uintptr_t>(sbrk(0)) == before && blocks.size() < 64) {
        void *block = std::malloc(64 * 1024);
        if (!block)
            break;
        blocks.push_back(block);
    }
    for (void *block : blocks)
        std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (before + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = after & ~(hugePage - 1);
    // Only where the kernel leaves huge pages to the program (madvise mode);
    // elsewhere this changes nothing.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace vantor
