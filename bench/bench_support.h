// What the benchmarks share: one query's lookup timed, and the lookup over the table kept whole
// (approximateLookup's search over a kept copy of the dictionary, keepTableForLookup, which needs
// no proof that it is unchanged).
#pragma once

#include "default_table/default_table.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace dict; // the system's own names, as the self-test speaks them

// One call of lookup on query, in microseconds of the steady clock.
template <typename Lookup>
double timeOneQuery(Lookup lookup, const char* query) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lookup(query));
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// The kept copy of the dictionary that keptLookup searches.
inline const KeptTable*& keptDictionary() {
    static const KeptTable* kept = nullptr;
    return kept;
}

// Keeps a copy of the dictionary as it stands, in place of the copy kept before.
inline void keepDictionaryForLookup() {
    static std::vector<unsigned char> memory;
    const size_t size = keptTableSize(wordCount);
    memory.assign(size + 16, 0);
    unsigned char* const start =
        memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    keptDictionary() = keepTableForLookup(start, size, &defaultTable);
}

// The lookup over the kept copy through the default workspace, its answer left in
// closestMatches and closestDistances as approximateLookup leaves it.
inline int32_t keptLookup(const char* query) {
    NearestWords nearest;
    findClosestMatchesInKept(keptDictionary(), query, SMALL_LETTERS_ONLY, defaultWorkspace(),
                             &nearest);
    std::memcpy(closestMatches, nearest.words, sizeof closestMatches);
    std::memcpy(closestDistances, nearest.distances, sizeof closestDistances);
    return nearest.best_distance;
}
