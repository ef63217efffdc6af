// The self-test's five test groups. Each call runs one scripted check against the loaded table
// and prints one report line on standard output, "Passed." or "Failed."; a failure changes
// nothing else and never stops the run.
#pragma once

#include "default_table/default_table.h"

#include <cstdint>

namespace dict {

// 1 when each of the first n slots of expected holds the same string as that slot of actual;
// nothing is compared when n is 0 or less.
int32_t compareWordLists(const Word expected[], const Word actual[], int32_t n);

// F1: sorts the table, then passes when the order check gives expected.
void testF1(int32_t expected);

// F2: passes when plainLookup(word) gives expected.
void testF2(const char* word, int32_t expected);

// F3: passes when rangeSearch(word) gives both expected positions.
void testF3(const char* word, int32_t expected_low, int32_t expected_high);

// F4: passes when prefixLookup(prefix) finds expected_count words, the first expected_count of
// expected_list in that order; the list is not read when the count is 0.
void testF4(const char* prefix, int32_t expected_count, const Word expected_list[]);

// F5: passes when approximateLookup(word) gives expected_distance and all ten slots of
// closestMatches equal expected_list.
void testF5(const char* word, int32_t expected_distance, const Word expected_list[]);

} // namespace dict
