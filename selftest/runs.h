// The self-test's script as data: the three runs, each its dictionary file and then its rows of
// tests F1 to F5 with their queries and expected values. main runs it, make-dictionaries builds
// and checks the dictionary files against it, and the end-to-end tests count its report lines
// from it.
#pragma once

#include "default_table/default_table.h"

#include <cstdint>

namespace dict {

struct PresenceRow { // F2
    const char* word;
    int32_t expected; // 1 when the word is in the table
};

struct RangeRow { // F3
    const char* word;
    int32_t expected_low;  // the last position before the word
    int32_t expected_high; // the first position after it
};

struct PrefixRow { // F4
    const char* prefix;
    int32_t expected_count;    // words found, 0..MAX_MATCHES
    const Word* expected_list; // its first expected_count slots are compared
};

struct NearestRow { // F5
    const char* word;
    int32_t expected_distance; // the smallest distance to any word
    const Word* expected_list; // all ten slots are compared
};

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): each group of rows beside its count
struct SelfTestRun {
    const char* file;        // loaded from the working directory
    int32_t expected_sorted; // F1: what the order check gives after sorting
    const PresenceRow* presence;
    int32_t presence_count;
    const RangeRow* ranges;
    int32_t range_count;
    const PrefixRow* prefixes;
    int32_t prefix_count;
    const NearestRow* nearest;
    int32_t nearest_count;
};

constexpr int32_t SELFTEST_RUN_COUNT = 3;
extern const SelfTestRun selfTestRuns[SELFTEST_RUN_COUNT]; // in the order they run

// Loads run.file into dictionary, then performs its rows, F1 first and F5 last, each printing
// its report line. Ends the process as loadDictionary and approximateLookup do.
void performRun(const SelfTestRun& run);

} // namespace dict
