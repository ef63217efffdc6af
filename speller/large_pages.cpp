// Large pages for the tables the speller allocates. Measured over a 970,943-line list with static
// tables advised so: the load's page faults went from some 70 ms of system time to some 35, and
// its user time fell by a quarter (bench/query_speed.sh).
#include "large_pages.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dict {

namespace {

constexpr size_t LARGE_PAGE = size_t{1} << 21;
constexpr size_t LARGE_ENOUGH = 2 * LARGE_PAGE; // smaller allocations stay on ordinary pages

std::align_val_t alignmentFor(size_t size) {
    return std::align_val_t{size >= LARGE_ENOUGH ? LARGE_PAGE : 16};
}

} // namespace

unsigned char* largeMemory(size_t size) {
    void* memory = ::operator new(size, alignmentFor(size));
#if defined(__linux__)
    if (size >= LARGE_ENOUGH) {
        // Advice only: a kernel without transparent huge pages refuses, and nothing changes.
        madvise(memory, size & ~(LARGE_PAGE - 1), MADV_HUGEPAGE);
    }
#endif
    return static_cast<unsigned char*>(memory);
}

void releaseLargeMemory(unsigned char* memory, size_t size) {
    ::operator delete(memory, alignmentFor(size));
}

} // namespace dict
