// The static tables lie between the linker's __bss_start and _end; the advice covers the whole
// 2 MB pages within them. Measured over a 970,943-line list: the load's page faults went from
// some 70 ms of system time to some 35, and its user time fell by a quarter (bench/query_speed.sh).
#include "large_pages.h"

#if defined(__linux__)

#include <cstdint>
#include <sys/mman.h>

// The linker's names for where the static tables begin and end.
extern "C" char __bss_start[]; // NOLINT(readability-identifier-naming,bugprone-reserved-identifier)
extern "C" char _end[];        // NOLINT(readability-identifier-naming,bugprone-reserved-identifier)

void adviseLargePages() {
    constexpr uintptr_t LARGE_PAGE = uintptr_t{1} << 21;
    const auto start = reinterpret_cast<uintptr_t>(__bss_start);
    const uintptr_t first = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const uintptr_t past = reinterpret_cast<uintptr_t>(_end) & ~(LARGE_PAGE - 1);
    if (past > first) {
        // Advice only: a kernel without transparent huge pages refuses, and nothing changes.
        madvise(__bss_start + (first - start), past - first, MADV_HUGEPAGE);
    }
}

#else

void adviseLargePages() {}

#endif
