// What the benchmarks share: one query's lookup timed, and the lookup over the table kept whole
// (approximateLookup's search over the library's own copy, keepTableForLookup, which needs no
// proof that it is unchanged).
#pragma once

#include "lookup/lookup.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>

// One call of lookup on query, in microseconds of the steady clock.
template <typename Lookup>
double timeOneQuery(Lookup lookup, const char* query) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lookup(query));
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

inline int32_t keptLookup(const char* query) {
    int32_t best = -1;
    char bad_s = 0;
    char bad_t = 0;
    findClosestMatchesInKept(query, SMALL_LETTERS_ONLY, &best, &bad_s, &bad_t);
    return best;
}
