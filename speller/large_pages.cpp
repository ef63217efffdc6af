// Large pages for the tables the speller allocates. Measured over a 970,943-line list with static
// tables advised so: the load's page faults went from some 70 ms of system time to some 35, and
// its user time fell by a quarter (bench/query_speed.sh).
#include "large_pages.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dict {

namespace {

constexpr size_t LARGE_PAGE = size_t{1} << 21;
constexpr size_t LARGE_ENOUGH = 2 * LARGE_PAGE; // smaller allocations stay on ordinary pages
constexpr size_t PAGE = 4096;                   // the unit of a mapping's length
constexpr size_t MAPPED_FROM = size_t{1} << 17; // smaller allocations come from the heap

std::align_val_t alignmentFor(size_t size) {
    return std::align_val_t{size >= LARGE_ENOUGH ? LARGE_PAGE : 16};
}

} // namespace

#if defined(__linux__)
// Blocks of 128 KiB and more are mapped of their own, not taken from the heap: a block released
// goes back to the system at once. From the heap it might not (once a mapped block is freed, the
// allocator takes blocks up to its size from the heap, and keeps what is freed there: after a
// list's 10 MB of bytes, every array of the load below that), and the load's peak would hold
// the blocks it has done with beside those it makes next.
unsigned char* largeMemory(size_t size) {
    if (size < MAPPED_FROM) {
        return static_cast<unsigned char*>(::operator new(size, alignmentFor(size)));
    }
    if (size < LARGE_ENOUGH) {
        void* memory =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return static_cast<unsigned char*>(memory);
    }
    // Mapped with a large page to spare, then trimmed to start on one.
    const size_t mapped = size + LARGE_PAGE;
    void* memory =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    auto* start = static_cast<unsigned char*>(memory);
    const size_t head = (LARGE_PAGE - reinterpret_cast<uintptr_t>(start) % LARGE_PAGE) % LARGE_PAGE;
    const size_t length = (size + PAGE - 1) & ~(PAGE - 1);
    if (head > 0) {
        munmap(start, head);
    }
    unsigned char* aligned = start + head;
    if (mapped > head + length) {
        munmap(aligned + length, mapped - head - length);
    }
    // Advice only: a kernel without transparent huge pages refuses, and nothing changes.
    madvise(aligned, size & ~(LARGE_PAGE - 1), MADV_HUGEPAGE);
    return aligned;
}

void releaseLargeMemory(unsigned char* memory, size_t size) {
    if (size < MAPPED_FROM) {
        ::operator delete(memory, alignmentFor(size));
    } else if (memory != nullptr) {
        munmap(memory, (size + PAGE - 1) & ~(PAGE - 1));
    }
}
#else
unsigned char* largeMemory(size_t size) {
    return static_cast<unsigned char*>(::operator new(size, alignmentFor(size)));
}

void releaseLargeMemory(unsigned char* memory, size_t size) {
    ::operator delete(memory, alignmentFor(size));
}
#endif

unsigned char* zeroedLargeMemory(size_t size) {
    unsigned char* memory = largeMemory(size);
#if defined(__linux__)
    if (size >= MAPPED_FROM) {
        return memory; // mapped of its own: zero already
    }
#endif
    std::memset(memory, 0, size);
    return memory;
}

} // namespace dict
