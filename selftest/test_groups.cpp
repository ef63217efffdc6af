// The self-test's five test groups and the report lines they print.
#include "test_groups.h"

#include "default_table/default_table.h"

#include <cstdio>
#include <cstring>

namespace dict {

namespace {

// The report line form: "Test F<n> (<group>) Passed." or "... Failed.". The prefix lookup's
// Passed line has two spaces after "F4", as it always has.
void report(bool passed, const char* passed_line, const char* failed_line) {
    // fputs adds no newline, so each line passed in carries its own. A failed row shows only here;
    // the run goes on to the next.
    std::fputs(passed ? passed_line : failed_line, stdout);
}

} // namespace

// Compares slot by slot, so the same words in another order count as different. Returns 1 when all
// n slots agree, which includes n = 0.
int32_t compareWordLists(const Word expected[], const Word actual[], int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (std::strcmp(expected[i], actual[i]) != 0) {
            return 0;
        }
    }
    return 1;
}

// Not a mere check: it sorts the shared dictionary, which the later groups then search.
void testF1(int32_t expected) {
    sortDictionary();
    const int32_t sorted = checkDictionaryIsSorted(dictionary);
    report(sorted == expected, "Test F1 (dictionary sorted) Passed.\n",
           "Test F1 (dictionary sorted) Failed.\n");
}

void testF2(const char* word, int32_t expected) {
    report(plainLookup(word) == expected, "Test F2 (plain lookup) Passed.\n",
           "Test F2 (plain lookup) Failed.\n");
}

void testF3(const char* word, int32_t expected_low, int32_t expected_high) {
    // rangeSearch delivers its answer through these two; both bounds must match for the row to
    // pass.
    int32_t low_index = 0;
    int32_t high_index = 0;
    rangeSearch(word, low_index, high_index);
    report(low_index == expected_low && high_index == expected_high,
           "Test F3 (range search) Passed.\n", "Test F3 (range search) Failed.\n");
}

void testF4(const char* prefix, int32_t expected_count, const Word expected_list[]) {
    const int32_t count = prefixLookup(prefix);
    // The count is checked first, so the words are compared only when prefixLookup found as many
    // as expected, and slots of prefixMatches beyond that number are not looked at.
    const bool passed = count == expected_count &&
                        (expected_count == 0 ||
                         compareWordLists(expected_list, prefixMatches, expected_count) != 0);
    report(passed, "Test F4  (prefix lookup) Passed.\n", "Test F4 (prefix lookup) Failed.\n");
}

void testF5(const char* word, int32_t expected_distance, const Word expected_list[]) {
    const int32_t distance = approximateLookup(word);
    // closestMatches holds the answer of the approximateLookup call just above. The right distance
    // is not enough: all MAX_MATCHES words must agree too, in table order and not by nearness.
    const bool passed = distance == expected_distance &&
                        compareWordLists(expected_list, closestMatches, MAX_MATCHES) != 0;
    report(passed, "Test F5 (approximate lookup) Passed.\n",
           "Test F5 (approximate lookup) Failed.\n");
}

} // namespace dict
