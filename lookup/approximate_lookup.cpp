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
//    whether each rule measures it, and the characters it shares with the slot before. The
//    workspace uses it again while its kept copy (kept_copy.cpp) proves the table unchanged; a
//    kept table (kept_table.cpp) has its own, read when it was made. Under SMALL_LETTERS_ONLY
//    the first word the rule does not measure is the whole answer: measuring every word in turn
//    would end there.
// 3. A first bound on the tenth distance: the tenth smallest among the words beside the query's
//    place. No word farther than the ten nearest of some ten words can be among the ten nearest
//    of all, whatever the order of the table.
// 4. The walk over every word. A word is measured column by column from the columns its
//    predecessor left (grid_columns.cpp) and given up as soon as a column's lower bound reaches
//    the bound, which falls to the worst distance held once ten words are held. A table in order
//    (the summary says) is walked from the run of the query's first two letters to the end, then
//    from the start to that run: its ten are the ten nearest, the first of equal distances, in
//    whatever order the words are offered, as long as a word offered later that stands earlier
//    may take a tie's place (walkTableInOrder). Any other table is walked in position order, the
//    bound first brought down by the same walk over the words of the query's first two letters
//    alone (walkTable).
//    After a word is given up, the words that follow and share its prefix are passed over by
//    their lengths and, where the processor has SSSE3, their letters (letter_filter*.cpp), and
//    so on for the runs that share less (run_skipping.cpp).
// 5. The ten slots are sorted in table order, each with its distance.
//
// docs/design.md draws the rooms and what flows between them.
#include "approximate_internal.h"
#include "edit_columns.h"
#include "in_order.h"

#include <cstring>

namespace dict {

namespace {

// One call's view: the table searched, its summary, and the workspace that measures.
struct Search {
    const Word* words;           // the table's slots, read only
    int32_t count;               // words in it
    const TableSummary* summary; // of those words; null when measured word by word
    Workspace* work;
};

// Every word measured in full, one by one: for the empty query, a query longer than the shared
// columns hold, under SMALL_LETTERS_ONLY a query that the rule does not measure, and a table
// larger than the workspace can summarise.
int32_t measureEveryWord(const Search& search, const char* query, LetterRule rule,
                         NearestWords* nearest) {
    Workspace* const work = search.work;
    const auto m = static_cast<int32_t>(std::strlen(query));
    const bool leaves_out = meaningOf(rule).word_with_other == WordWithOtherCharacter::LEFT_OUT;
    for (int32_t i = 0; i < search.count; ++i) {
        const char* t = search.words[i];
        int32_t d = 0;
        if (!leaves_out) {
            if (measureInWorkspace(work, query, t, &d, &nearest->bad_s, &nearest->bad_t) == 0) {
                return LOOKUP_CANNOT_MEASURE;
            }
        } else {
            if (holdsMeasurableLetters(t, rule) == 0) {
                continue;
            }
            const auto n = static_cast<int32_t>(std::strlen(t));
            d = m == 0 || n == 0
                    ? m + n
                    : letterEditDistance(*work->distances, &work->edit_columns, query, m, t, n);
        }
        offerMatch(&work->selection, t, d);
    }
    return LOOKUP_DONE;
}

constexpr int32_t NEIGHBOURS = 12; // words measured around the query's place

// The tenth smallest distance among the measurable words around the place the query would take
// in a sorted table, or NO_BOUND when fewer than ten were measured.
int32_t neighbourBound(const Search& search, const char* query, int32_t m) {
    const uint8_t* lengths = search.summary->lengths;
    Workspace* const work = search.work;
    NearestDistances nearest = {};
    const int32_t place = firstNotBeforeIn(search.words, query, 0, search.count);
    // Near either end of the table, the words on the other side stand in: all twelve count.
    int32_t first = place > NEIGHBOURS / 2 ? place - NEIGHBOURS / 2 : 0;
    const int32_t last = first + NEIGHBOURS < search.count ? first + NEIGHBOURS : search.count;
    first = last > NEIGHBOURS ? last - NEIGHBOURS : 0;
    for (int32_t i = first; i < last; ++i) {
        const int32_t n = lengths[i];
        if (n != LEFT_OUT) {
            noteDistance(&nearest, n == 0
                                       ? m
                                       : letterEditDistance(*work->distances, &work->edit_columns,
                                                            query, m, search.words[i], n));
        }
    }
    return tenthDistance(nearest);
}

// Measures the words at positions from..to - 1 in turn, giving up each one whose lower bound
// reaches give_up and offering the others: offer(word, distance, give_up) returns give_up as
// that offer leaves it. Returns the last give_up.
template <typename Offer>
int32_t walkWords(const Search& search, int32_t m, int32_t from, int32_t to, int32_t give_up,
                  bool by_letters, Offer offer) {
    const int8_t* common = search.summary->common;
    const uint8_t* lengths = search.summary->lengths;
    GridColumns* const grid = &search.work->grid;
    const RunSkipping skipping = {search.summary, grid,
                                  by_letters ? &search.work->filter : nullptr};
    constexpr int32_t ALL = WORD_SIZE; // more characters than a word has
    int32_t valid = 0; // columns 0..valid hold the grid for the prefix of the word measured last
    int32_t chain = 0; // characters the current word surely shares with that word
    for (int32_t position = from; position < to; ++position) {
        const char* t = search.words[position];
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
        const int32_t d = measureWord(grid, wordLetters(*search.summary, search.words, position), n,
                                      shared, give_up, &depth);
        valid = depth;
        chain = ALL;
        if (d == GAVE_UP) {
            // The words that follow with the same first `depth` characters can only be kept if
            // their length, and their letters, let the bound of that column stay below give_up.
            position = nextToMeasure(skipping, position + 1, to, &depth, give_up) - 1;
            chain = depth;
            continue;
        }
        give_up = offer(t, d, give_up);
    }
    return give_up;
}

// The positions of the words that begin with the query's first `length` characters, where the
// table is in order (elsewhere some other stretch of it), as [*first, *last).
void prefixRun(const Search& search, const char* query, int32_t length, int32_t* first,
               int32_t* last) {
    Word prefix = {};
    std::memcpy(prefix, query, static_cast<size_t>(length));
    *first = firstNotBeforeIn(search.words, prefix, 0, search.count);
    *last = search.count;
    // The words with that prefix sort before the prefix with its last character raised.
    auto& end = reinterpret_cast<unsigned char&>(prefix[length - 1]);
    if (end < 0xFF) {
        ++end;
        *last = firstNotBeforeIn(search.words, prefix, 0, search.count);
    }
    *last = *last < *first ? *first : *last;
}

// The offer of a walk in position order that keeps the ten: the bound falls to the worst
// distance held once ten are held, for no word as far can enter after them.
auto keepingIn(Selection* selection) {
    return [selection](const char* t, int32_t d, int32_t limit) {
        offerMatch(selection, t, d);
        return selectionFull(*selection) && worstDistanceHeld(*selection) < limit
                   ? worstDistanceHeld(*selection)
                   : limit;
    };
}

// A table in order, whose ten kept are the ten nearest and, of equal distances, the first: the
// walk may take its stretches in another order and keep the same ten. It walks from the run of
// the query's first two letters to the end first, where the nearest are likeliest, so that the
// selection fills there and the bound falls to the worst distance held; then the words before
// that run, each of which stands before every word held, and so also enters at the worst
// distance in place of a later word.
void walkTableInOrder(const Search& search, const char* query, int32_t m, int32_t give_up,
                      bool by_letters) {
    Selection* const selection = &search.work->selection;
    int32_t first = 0;
    int32_t last = 0;
    prefixRun(search, query, m < 2 ? m : 2, &first, &last);
    const auto keep = keepingIn(selection);
    walkWords(search, m, first, search.count, give_up, by_letters, keep);
    const auto keep_earlier = [selection](const char* t, int32_t d, int32_t limit) {
        offerEarlierMatch(selection, t, d);
        if (!selectionFull(*selection)) {
            return limit;
        }
        // A word at the worst distance still enters while a word held there stands after it:
        // after t, which every word walked from here on stands after too.
        const int32_t worst = worstDistanceHeld(*selection);
        const int32_t bound = holdsLaterAt(*selection, worst, t) ? worst + 1 : worst;
        return bound < limit ? bound : limit;
    };
    const int32_t limit = selectionFull(*selection) ? worstDistanceHeld(*selection) + 1 : give_up;
    countWork(prefix_bound, limit == NO_BOUND ? NO_BOUND : limit - 1);
    walkWords(search, m, 0, first, limit, by_letters, keep_earlier);
}

// A table in any order, walked in position order, as measuring every word in turn keeps its
// ten. The bound first falls to the tenth distance among the words that begin with the query's
// first two letters, those that begin with its first three walked first: those are the
// likeliest to be near, so the bound they give makes the rest of the run quicker to pass over.
// The inner run is kept inside the outer one, so that no word's distance is noted twice.
void walkTable(const Search& search, const char* query, int32_t m, int32_t give_up,
               bool by_letters) {
    NearestDistances met = {};
    const auto note = [&met](const char*, int32_t d, int32_t limit) {
        noteDistance(&met, d);
        // Only a nearer word can bring the tenth distance down.
        return tenthDistance(met) < limit ? tenthDistance(met) : limit;
    };
    int32_t first = 0;
    int32_t last = 0;
    prefixRun(search, query, m < 2 ? m : 2, &first, &last);
    int32_t inner_first = first;
    int32_t inner_last = first;
    if (m > 2) {
        prefixRun(search, query, 3, &inner_first, &inner_last);
        inner_first = inner_first < first ? first : inner_first > last ? last : inner_first;
        inner_last = inner_last < inner_first ? inner_first : inner_last > last ? last : inner_last;
    }
    // A word at the tenth distance met cannot bring it down: these walks give up at it.
    int32_t limit = walkWords(search, m, inner_first, inner_last, give_up, by_letters, note);
    limit = walkWords(search, m, first, inner_first, limit, by_letters, note);
    walkWords(search, m, inner_last, last, limit, by_letters, note);
    if (tenthDistance(met) < NO_BOUND && tenthDistance(met) + 1 < give_up) {
        give_up = tenthDistance(met) + 1;
    }
    countWork(prefix_bound, give_up == NO_BOUND ? NO_BOUND : give_up - 1);
    Selection* const selection = &search.work->selection;
    const auto keep = keepingIn(selection);
    walkWords(search, m, 0, search.count, give_up, by_letters, keep);
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY_LENGTH, each measured under rule.
int32_t measureSharingPrefixes(const Search& search, const char* query, int32_t m, LetterRule rule,
                               NearestWords* nearest) {
    Workspace* const work = search.work;
    const int32_t stopped = summaryStop(*search.summary, rule);
    if (stopped < search.count) {
        findBadPair(query, search.words[stopped], &nearest->bad_s, &nearest->bad_t);
        return LOOKUP_CANNOT_MEASURE;
    }
    const int32_t bound = neighbourBound(search, query, m);
    const int32_t give_up = bound == NO_BOUND ? NO_BOUND : bound + 1;
    countWork(neighbour_bound, bound);
    startColumns(&work->grid, work->distances, query, m);
    const bool by_letters = m <= FILTERED_QUERY && letterFilterAvailable();
    if (by_letters) {
        startCostTables(&work->filter, *work->distances, query, m);
    }
    if (search.summary->in_order) {
        walkTableInOrder(search, query, m, give_up, by_letters);
    } else {
        walkTable(search, query, m, give_up, by_letters);
    }
    countWork(tenth_distance, worstDistanceHeld(work->selection));
    return LOOKUP_DONE;
}

// The first character of word that rule does not measure; the word holds one.
char firstUnmeasured(const char* word, LetterRule rule) {
    while (measuredUnder(rule, *word)) {
        ++word;
    }
    return *word;
}

// The workspace's summary of the table, read again unless its kept copy proves the table holds
// the bytes it was read from; null when the table is larger than the workspace can summarise.
const TableSummary* workspaceSummary(Workspace* work, const Word* words, int32_t count) {
    if (count > work->capacity) {
        return nullptr;
    }
    if (!tableAsKept(work->kept, words, count)) {
        readSlots(words, count, &work->summary, &work->kept);
        noteSlotsRead(&work->kept, count);
    }
    return &work->summary;
}

bool callIsSound(const char* word, LetterRule rule, const Workspace* work,
                 const NearestWords* nearest) {
    return word != nullptr && ruleIsKnown(rule) && workspaceIsSound(work) && nearest != nullptr;
}

} // namespace

#if defined(DICTIONARY_LOOKUP_COUNTS)
LookupCounts& lookupCounts() {
    thread_local LookupCounts counts = {};
    return counts;
}
#endif

// The query decides the way (step 1); summary is null where the table is measured word by word.
int32_t findClosestWithSummary(const Word* words, int32_t count, const TableSummary* summary,
                               const char* word, LetterRule rule, Workspace* work,
                               NearestWords* nearest) {
#if defined(DICTIONARY_LOOKUP_COUNTS)
    lookupCounts() = {};
#endif
    const Search search = {words, count, summary, work};
    startSelection(&work->selection, nearest);
    const size_t length = std::strlen(word);
    const bool measurable = holdsMeasurableLetters(word, rule) != 0;
    int32_t status = LOOKUP_DONE;
    if (!measurable && meaningOf(rule).query_with_other == QueryWithOtherCharacter::REFUSED) {
        nearest->bad_s = firstUnmeasured(word, rule);
        nearest->bad_t = '\0';
        status = LOOKUP_CANNOT_MEASURE;
    } else if (measurable && length >= 1 && length <= MAX_SHARED_QUERY_LENGTH &&
               summary != nullptr) {
        status = measureSharingPrefixes(search, word, static_cast<int32_t>(length), rule, nearest);
    } else {
        // The empty query, a long one, one that stops at the first non-empty word, or a table
        // too large for the workspace's summary.
        status = measureEveryWord(search, word, rule, nearest);
    }
    finishSelection(&work->selection);
    return status;
}

int32_t findClosestMatchesIn(const Table* table, const char* word, LetterRule rule, Workspace* work,
                             NearestWords* nearest) {
    if (tableIsUsable(table) == 0 || !callIsSound(word, rule, work, nearest)) {
        return LOOKUP_BAD_CALL;
    }
    const Word* const words = table->words;
    const int32_t count = table->count;
    // The summary is needed only where the query is measured with shared columns; reading it
    // for any other query would cost a pass for nothing.
    const size_t length = std::strlen(word);
    const bool shared =
        length >= 1 && length <= MAX_SHARED_QUERY_LENGTH && holdsMeasurableLetters(word, rule) != 0;
    if (!claimWorkspace(work)) {
        return LOOKUP_WORKSPACE_BUSY;
    }
    const TableSummary* summary = shared ? workspaceSummary(work, words, count) : nullptr;
    const int32_t status = findClosestWithSummary(words, count, summary, word, rule, work, nearest);
    releaseWorkspace(work);
    return status;
}

} // namespace dict
