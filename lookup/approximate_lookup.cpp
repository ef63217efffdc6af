// Approximate lookup: the ten words nearest to a query by the keyboard-weighted edit distance.
//
// The answer is exactly that of measuring every word in table position order with
// editDistance and keeping the ten nearest by the selection rule (nearest_selection.cpp). One
// call, top to bottom:
//
// 1. The query decides the way. Under SMALL_LETTERS_ONLY a query holding anything but a..z, the
//    empty query and a query longer than MAX_SHARED_QUERY_LENGTH are measured word by word, as
//    the definition says. Under LETTERS_OF_EITHER_CASE a query holding anything but letters is
//    refused. Every other query is measured with shared columns (2 to 5).
// 2. The summary of the table (table_summary.cpp) is read once per table: each slot's length,
//    whether the rule measures it, and the characters it shares with the slot before. It is
//    used again while the kept copy (kept_copy.cpp) proves the table unchanged. Under
//    SMALL_LETTERS_ONLY the first word the rule does not measure is the whole answer: measuring
//    every word in turn would end there.
// 3. A first bound on the tenth distance: the tenth smallest among the words beside the query's
//    place, then among the words that begin with its first two letters, found by the same walk
//    as step 4 over those alone. No word farther than the ten nearest of some ten words can be
//    among the ten nearest of all, whatever the order of the table.
// 4. The walk over every word, in position order. A word is measured column by column from the
//    columns its predecessor left (grid_columns.cpp) and given up as soon as a column's lower
//    bound reaches the bound, which falls to the worst distance held once ten words are held.
//    After a word is given up, the words that follow and share its prefix are passed over by
//    their lengths and, where the processor has SSSE3, their letters (letter_filter*.cpp), and
//    so on for the runs that share less (nextToMeasure).
// 5. The ten slots are sorted in table order, each with its distance.
//
// docs/design.md draws the rooms and what flows between them.
#include "approximate_internal.h"
#include "edit_columns.h"
#include "in_order.h"

#include <cstring>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

namespace {

// Every word measured in full, one by one: for the empty query, a query longer than the shared
// columns hold, and under SMALL_LETTERS_ONLY a query that the rule does not measure.
int32_t measureEveryWord(const char* query, LetterRule rule, char* bad_s, char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(query));
    const bool leaves_out = meaningOf(rule).word_with_other == WordWithOtherCharacter::LEFT_OUT;
    for (int32_t i = 0; i < searched.count; ++i) {
        const char* t = searched.words[i];
        int32_t d = 0;
        if (!leaves_out) {
            if (measureEditDistance(query, t, &d, bad_s, bad_t) == 0) {
                return 0;
            }
        } else {
            if (holdsMeasurableLetters(t, rule) == 0) {
                continue;
            }
            const auto n = static_cast<int32_t>(std::strlen(t));
            d = m == 0 || n == 0 ? m + n : letterEditDistance(query, m, t, n);
        }
        offerMatch(t, d);
    }
    return 1;
}

// The summary, read again unless the table is the table kept whole as it was read, or holds the
// words it was read from under the same rule. Returns where the pass stopped, as readSlots does.
int32_t summarizeUnlessUnchanged(LetterRule rule) {
    int32_t stopped = 0;
    if (keptTableAsRead(rule, &stopped)) {
        return stopped;
    }
    if (tableAsKept(rule, &stopped)) {
        // The summary is this table's too: where it is the table kept whole, which no caller can
        // change, the next lookups need not compare it again.
        noteSlotsRead(rule, stopped);
        return stopped;
    }
    stopped = readSlots(rule);
    noteSlotsRead(rule, stopped);
    return stopped;
}

constexpr int32_t NEIGHBOURS = 12; // words measured around the query's place

// The tenth smallest distance among the measurable words around the place the query would take
// in a sorted table, or NO_BOUND when fewer than ten were measured.
int32_t neighbourBound(const char* query, int32_t m) {
    const uint8_t* lengths = slotLengths();
    NearestDistances nearest = {};
    const int32_t place = firstNotBeforeIn(searched.words, query, 0, searched.count);
    const int32_t first = place > NEIGHBOURS / 2 ? place - NEIGHBOURS / 2 : 0;
    const int32_t last = first + NEIGHBOURS < searched.count ? first + NEIGHBOURS : searched.count;
    for (int32_t i = first; i < last; ++i) {
        const int32_t n = lengths[i];
        if (n != LEFT_OUT) {
            noteDistance(&nearest, n == 0 ? m : letterEditDistance(query, m, searched.words[i], n));
        }
    }
    return tenthDistance(nearest);
}

// Measures the words at positions from..to - 1 in turn, giving up each one whose lower bound
// reaches give_up and offering the others: offer(word, distance, give_up) returns give_up as
// that offer leaves it. Returns the last give_up.
template <typename Offer>
int32_t walkWords(int32_t m, int32_t from, int32_t to, int32_t give_up, bool by_letters,
                  Offer offer) {
    const int8_t* common = slotCommons();
    const uint8_t* lengths = slotLengths();
    constexpr int32_t ALL = WORD_SIZE; // more characters than a word has
    int32_t valid = 0; // columns 0..valid hold the grid for the prefix of the word measured last
    int32_t chain = 0; // characters the current word surely shares with that word
    for (int32_t position = from; position < to; ++position) {
        const char* t = searched.words[position];
        chain = smaller(chain, common[position]);
        const int32_t n = lengths[position];
        if (n == LEFT_OUT) {
            continue;
        }
        if (n == 0) {
            give_up = offer(t, m, give_up);
            continue;
        }
        const int32_t shared = chain < 0 ? 0 : smaller(chain, valid);
        int32_t depth = 0;
        const int32_t d = measureWord(t, n, shared, give_up, &depth);
        valid = depth;
        chain = ALL;
        if (d == GAVE_UP) {
            // The words that follow with the same first `depth` characters can only be kept if
            // their length, and their letters, let the bound of that column stay below give_up.
            position = nextToMeasure(position + 1, to, &depth, give_up, by_letters) - 1;
            chain = depth;
            continue;
        }
        give_up = offer(t, d, give_up);
    }
    return give_up;
}

// The positions of the words that begin with the query's first `length` characters, where the
// table is in order (elsewhere some other stretch of it), as [*first, *last).
void prefixRun(const char* query, int32_t length, int32_t* first, int32_t* last) {
    Word prefix = {};
    std::memcpy(prefix, query, static_cast<size_t>(length));
    *first = firstNotBeforeIn(searched.words, prefix, 0, searched.count);
    *last = searched.count;
    // The words with that prefix sort before the prefix with its last character raised.
    auto& end = reinterpret_cast<unsigned char&>(prefix[length - 1]);
    if (end < 0xFF) {
        ++end;
        *last = firstNotBeforeIn(searched.words, prefix, 0, searched.count);
    }
    *last = *last < *first ? *first : *last;
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY_LENGTH, each measured under rule.
int32_t measureSharingPrefixes(const char* query, int32_t m, LetterRule rule, char* bad_s,
                               char* bad_t) {
    const int32_t stopped = summarizeUnlessUnchanged(rule);
    if (stopped < searched.count) {
        findBadPair(query, searched.words[stopped], bad_s, bad_t);
        return 0;
    }
    const int32_t bound = neighbourBound(query, m);
    int32_t give_up = bound == NO_BOUND ? NO_BOUND : bound + 1;
    countWork(neighbour_bound, bound);
    startColumns(query, m);
    const bool by_letters = m <= FILTERED_QUERY && letterFilterAvailable();
    if (by_letters) {
        startCostTables(query, m);
    }
    NearestDistances nearest = {};
    const auto note = [&nearest](const char*, int32_t d, int32_t limit) {
        noteDistance(&nearest, d);
        // Only a nearer word can bring the tenth distance down.
        return tenthDistance(nearest) < limit ? tenthDistance(nearest) : limit;
    };
    int32_t first = 0;
    int32_t last = 0;
    prefixRun(query, m < 2 ? m : 2, &first, &last);
    walkWords(m, first, last, give_up, by_letters, note);
    if (tenthDistance(nearest) < NO_BOUND && tenthDistance(nearest) + 1 < give_up) {
        give_up = tenthDistance(nearest) + 1;
    }
    countWork(prefix_bound, give_up == NO_BOUND ? NO_BOUND : give_up - 1);
    const auto keep = [](const char* t, int32_t d, int32_t limit) {
        offerMatch(t, d);
        return selectionFull() && worstDistanceHeld() < limit ? worstDistanceHeld() : limit;
    };
    walkWords(m, 0, searched.count, give_up, by_letters, keep);
    countWork(tenth_distance, worstDistanceHeld());
    return 1;
}

// The first character of word that rule does not measure; the word holds one.
char firstUnmeasured(const char* word, LetterRule rule) {
    while (measuredUnder(rule, *word)) {
        ++word;
    }
    return *word;
}

} // namespace

SearchedTable searched = {dictionary, 0};

#if defined(DICTIONARY_LOOKUP_COUNTS)
LookupCounts& lookupCounts() {
    static LookupCounts counts = {};
    return counts;
}
#endif

int32_t findClosestMatches(const char* word, LetterRule rule, int32_t* best_distance, char* bad_s,
                           char* bad_t) {
    return findClosestMatchesIn(dictionary, wordCount, word, rule, best_distance, bad_s, bad_t);
}

int32_t findClosestMatchesIn(const Word table[], int32_t count, const char* word, LetterRule rule,
                             int32_t* best_distance, char* bad_s, char* bad_t) {
    searched = {table, count};
#if defined(DICTIONARY_LOOKUP_COUNTS)
    lookupCounts() = {};
#endif
    startSelection();
    const size_t length = std::strlen(word);
    const bool measurable = holdsMeasurableLetters(word, rule) != 0;
    int32_t measured = 1;
    if (!measurable && meaningOf(rule).query_with_other == QueryWithOtherCharacter::REFUSED) {
        *bad_s = firstUnmeasured(word, rule);
        *bad_t = '\0';
        measured = 0;
    } else if (measurable && length >= 1 && length <= MAX_SHARED_QUERY_LENGTH) {
        measured = measureSharingPrefixes(word, static_cast<int32_t>(length), rule, bad_s, bad_t);
    } else {
        // The empty query, a long one, or one that stops at the first non-empty word.
        measured = measureEveryWord(word, rule, bad_s, bad_t);
    }
    finishSelection();
    *best_distance = bestDistanceMet();
    return measured;
}

int32_t approximateLookup(const char* word) {
    int32_t best_distance = -1;
    char bad_s = 0;
    char bad_t = 0;
    if (findClosestMatches(word, SMALL_LETTERS_ONLY, &best_distance, &bad_s, &bad_t) == 0) {
        reportUnmeasurablePair(bad_s, bad_t);
    }
    return best_distance;
}

} // namespace DICTIONARY_TABLE_NAMESPACE
