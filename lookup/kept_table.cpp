// The table kept whole: the library's own copy of a caller's table, for lookups over a table
// that is read many times. No caller can change it, so the summary read from it is used again
// without comparing it with the kept copy: for a table of 300,000 words that comparison reads
// some 15 MB a query, more than the lookup itself.
#include "approximate_internal.h"

#include <cstring>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

namespace {

KeptTable whole = {};

} // namespace

void keepTableForLookup(const Word table[], int32_t count) {
    count = count < 0 ? 0 : count > MAX_WORDS ? MAX_WORDS : count;
    std::memcpy(whole.words, table, sizeof(Word) * static_cast<size_t>(count));
    whole.count = count;
    ++whole.generation;
}

const KeptTable& keptTable() {
    return whole;
}

int32_t findClosestMatchesInKept(const char* word, LetterRule rule, int32_t* best_distance,
                                 char* bad_s, char* bad_t) {
    return findClosestMatchesIn(whole.words, whole.count, word, rule, best_distance, bad_s, bad_t);
}

} // namespace DICTIONARY_TABLE_NAMESPACE
