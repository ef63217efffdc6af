// The self-test's three runs and their rows. What each row asks of its dictionary file is in
// data/README.md; the expected lists are in expected_lists.cpp.
#include "runs.h"

#include "expected_lists.h"
#include "test_groups.h"

#include <iterator>

namespace dict {

namespace {

// ---- small-dict.txt --------------------------------------------------------------------------

const PresenceRow smallPresence[] = {{"cover", 1}, {"tangible", 1}, {"oblivious", 0}, {"287", 0}};
// Low and high differ by 2 when the word is in the table once, by 1 when it is absent. The sorted
// small table holds positions 0..9: enhance is at 3, so 2 and 4; wolf falls between warrior at 8
// and zebra at 9; zoo sorts after zebra, so high is 10, one past the end.
const RangeRow smallRanges[] = {{"zoo", 9, 10}, {"enhance", 2, 4}, {"wolf", 8, 9}};
// With a count of 0 the list is never compared, so the row for opt can point at another row's
// list.
const PrefixRow smallPrefixes[] = {
    {"opt", 0, small_prefix_testF4_2},
    {"co", 1, small_prefix_testF4_2},
};
const NearestRow smallNearest[] = {
    {"null", 3, small_closest_testF5_1},
    {"lab", 6, small_closest_testF5_2},
};

// ---- medium-dict.txt -------------------------------------------------------------------------

const PresenceRow mediumPresence[] = {
    {"flower", 0}, {"octopus", 0}, {"new19", 0}, {"wednesday", 1}, {"silver", 1},
};
const RangeRow mediumRanges[] = {{"heaven", 120, 122}, {"aaa", -1, 0}, {"abs", 0, 1}};
// The count stops at MAX_MATCHES: more than ten words begin with w, yet its row expects 10.
const PrefixRow mediumPrefixes[] = {
    {"be", 4, medium_prefix_testF4_1},
    {"w", 10, medium_prefix_testF4_2},
    {"abt", 0, medium_prefix_testF4_2},
};
const NearestRow mediumNearest[] = {
    {"arms", 0, medium_closest_testF5_1},
    {"tall", 1, medium_closest_testF5_2},
};

// ---- large-dict.txt --------------------------------------------------------------------------

const PresenceRow largePresence[] = {
    {"abc", 0}, {"zimmerman", 1}, {"wyoming", 1}, {"utopy", 0}, {"pp2", 0}, {"operetta", 1},
};
const RangeRow largeRanges[] = {
    {"obvious", 28290, 28292},
    {"color", 8930, 8932},
    {"zw", 45383, 45384},
    {"aarhus", -1, 1},
};
const PrefixRow largePrefixes[] = {
    {"wy", 8, large_prefix_testF4_2},
    {"abdo", 3, large_prefix_testF4_3},
};
// The distance is the nearest word's alone: for cge, chef, chen and chew tie at 2, while the other
// seven words listed are at 3.
const NearestRow largeNearest[] = {
    {"cge", 2, large_closest_testF5_1},
    {"twilight", 0, large_closest_testF5_2},
};

// Taking the array by reference lets N be deduced, so a count follows its rows when one is added;
// a plain pointer would not compile.
template <typename Row, size_t N>
constexpr int32_t rowCount(const Row (&rows)[N]) {
    return static_cast<int32_t>(std::size(rows));
}

} // namespace

// Each count must come from the array named just before it: the compiler would accept another
// array's count, and performRun would then skip rows or read past the end.
const SelfTestRun selfTestRuns[SELFTEST_RUN_COUNT] = {
    {"small-dict.txt", 1, smallPresence, rowCount(smallPresence), smallRanges,
     rowCount(smallRanges), smallPrefixes, rowCount(smallPrefixes), smallNearest,
     rowCount(smallNearest)},
    {"medium-dict.txt", 1, mediumPresence, rowCount(mediumPresence), mediumRanges,
     rowCount(mediumRanges), mediumPrefixes, rowCount(mediumPrefixes), mediumNearest,
     rowCount(mediumNearest)},
    {"large-dict.txt", 1, largePresence, rowCount(largePresence), largeRanges,
     rowCount(largeRanges), largePrefixes, rowCount(largePrefixes), largeNearest,
     rowCount(largeNearest)},
};

// F1 must come first because testF1 does the sorting, and the positions and lists that the later
// rows expect are those of the sorted table.
void performRun(const SelfTestRun& run) {
    loadDictionary(run.file, dictionary);
    testF1(run.expected_sorted);
    for (int32_t i = 0; i < run.presence_count; ++i) {
        testF2(run.presence[i].word, run.presence[i].expected);
    }
    for (int32_t i = 0; i < run.range_count; ++i) {
        testF3(run.ranges[i].word, run.ranges[i].expected_low, run.ranges[i].expected_high);
    }
    for (int32_t i = 0; i < run.prefix_count; ++i) {
        testF4(run.prefixes[i].prefix, run.prefixes[i].expected_count,
               run.prefixes[i].expected_list);
    }
    for (int32_t i = 0; i < run.nearest_count; ++i) {
        testF5(run.nearest[i].word, run.nearest[i].expected_distance, run.nearest[i].expected_list);
    }
}

} // namespace dict
