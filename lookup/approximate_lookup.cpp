// Approximate lookup: the ten words nearest to a query by the keyboard-weighted edit distance.
//
// The answer is exactly that of measuring every word in table position order and keeping the
// ten nearest by the selection rule below. The shortcuts leave it unchanged:
// - one pass reads every slot first: its length, whether it can be measured, how many
//   characters it shares with the slot before it and, with SSE2, its first sixteen characters,
//   laid out so that sixteen words are read at once;
// - what that pass found is kept, with each slot's first sixteen bytes (and the last sixteen of
//   a long word), and used again while the table holds the same words;
// - neighbouring words share prefixes, and the grid columns of a shared prefix are the same for
//   both, so they are computed once;
// - a bound on the tenth distance, from the words beside the query's place and then from a walk
//   over the words that begin with its first two letters, and then the worst distance held, let
//   a word go as soon as a column's lower bound reaches it; the words that follow with the same
//   prefix then go without being measured, unless their length could still be kept and, with
//   SSSE3, their letters do not rule them out (each character costs at least its least key
//   distance to the query letters that a path cheap enough may meet);
// - for queries of up to 15 letters each column is sixteen bytes, computed with SSE2.
#include "edit_columns.h"
#include "in_order.h"
#include "lookup.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__) && defined(__GNUC__) && !defined(DICTIONARY_NO_SIMD)
#define READ_SLOTS_WITH_SSE2 1
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

Word closestMatches[MAX_MATCHES];
int32_t closestDistances[MAX_MATCHES];

namespace {

constexpr int32_t TABLE_ROWS = 64; // query rows -16..47, as the letter filter may read them
constexpr int32_t LETTER_BLOCKS = MAX_WORDS / 16 + 1; // blocks of sixteen words, see letters
constexpr int32_t READ_AHEAD = 4; // blocks ahead of the pass whose letters are fetched early

// The working values of one lookup, reset by startSearch.
struct Search {
    // The selection.
    int32_t matchDistances[MAX_MATCHES]; // distance of the word in each slot filled
    int32_t matchCount;                  // slots filled by this lookup, 0..MAX_MATCHES
    int32_t worstDistance;               // largest distance held, -1 before the first slot
    int32_t worstSlot;                   // a slot holding worstDistance
    int32_t bestDistance;                // smallest distance met, -1 before the first word

    // The measuring. columns[j] is grid column j for the first j characters of the word
    // measured last, over the query's m characters; ahead[j] and behind[j] are that column's
    // lower-bound minima (see boundColumn).
    int32_t columns[WORD_SIZE][MAX_SHARED_QUERY_LENGTH + 1];
    int32_t lastColumn[MAX_SHARED_QUERY_LENGTH + 1]; // the last column of the word measured
    int32_t ahead[WORD_SIZE];                        // min over i of column[i] + (m - i)
    int32_t behind[WORD_SIZE];                       // min over i of column[i] - (m - i)
#if defined(READ_SLOTS_WITH_SSE2)
    __m128i narrowColumns[WORD_SIZE]; // the same columns as bytes, for queries of up to 15
    __m128i letterCosts[26];          // lane i: the cost of the letter for query letter i - 1
    __m128i stepCosts;                // lane i: a step along the query in column i's row
    __m128i toEnd;                    // lane i: m - i, and 255 past the query
    __m128i fromStart;                // lane i: i, and 255 past the query
    __m128i past;                     // lane i: 0, and 255 past the query
    bool narrow;                      // the byte columns are in use for this query
    int32_t narrowLength;             // the query's length while they are
    // costTables[r + ROWS_BEFORE][w - 1]: for the query rows r to r + w - 1, the least cost
    // of a diagonal step from one of them, by a word's character & 0x1F (0 past its end,
    // costing 0), as two tables of sixteen bytes; at most STEP_COST.
    __m128i costTables[TABLE_ROWS][16][2];
    // The rows of the column the letter filter works from (see startLetterFilter).
    __m128i rowGaps[16];      // give_up less the row's cost
    __m128i rowQueryLeft[16]; // the query's characters after the row, plus j
    int32_t rowCount;         // rows a path cheaper than give_up may leave from
    int32_t lowestOffset;     // the lowest offset from the diagonal their paths may take
    int32_t offsetCount;      // and how many offsets, from there
#endif

    // The slots as the first pass read them, by position, padded so that sixteen can be read
    // at once from any block. common: the characters shared with the slot before, less one
    // when the word goes no further, -1 for an empty word; a lower bound. lengths: the word's
    // length, or LEFT_OUT.
    alignas(16) int8_t common[MAX_WORDS + 16];
    alignas(16) uint8_t lengths[MAX_WORDS + 16];
#if defined(READ_SLOTS_WITH_SSE2)
    // letters[p / 16][k][p % 16]: character k of the word at p as the letter filter looks it
    // up (see LETTER_PLACES), 0 past its end, for its first sixteen characters; so sixteen
    // words' characters k are read at once, and all sixteen characters of sixteen words lie
    // together.
    uint8_t letters[LETTER_BLOCKS][16][16];
#endif

    // What the first pass read, kept so that the next lookup over the same table can use it:
    // it does so only after comparing the table with the slots as the pass read them, byte for
    // byte. A word of up to 15 characters lies, with its end, in the first sixteen bytes of its
    // slot; for a longer one the last sixteen are kept too.
    alignas(16) uint8_t heads[MAX_WORDS][16]; // the first sixteen bytes of each slot read
    alignas(16) uint8_t tails[MAX_WORDS][16]; // the last sixteen of each long one, in order
    int32_t longSlots[MAX_WORDS];             // the positions of the long ones
    int32_t longCount;                        // how many
    int32_t readCount;   // wordCount then (0 before the first pass, as for an empty table)
    int32_t readRule;    // the rule it read them under
    int32_t readStopped; // where it stopped, as readSlots returns
};

constexpr uint8_t LEFT_OUT = 0xFF; // a word the search leaves out (LETTERS_OF_EITHER_CASE)
constexpr size_t HEAD = 16;        // bytes of each slot kept, see heads
constexpr size_t TAIL_START = WORD_SIZE - 16; // where the last sixteen begin, see tails

Search search = {};

void startSearch() {
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        std::memset(closestMatches[k], 0, WORD_SIZE);
        closestDistances[k] = -1;
    }
    search.matchCount = 0;
    search.worstDistance = -1;
    search.worstSlot = 0;
    search.bestDistance = -1;
}

// ---- Selection -------------------------------------------------------------------------------

bool selectionFull() {
    return search.matchCount == MAX_MATCHES;
}

// Offers a word at distance d. The first ten words fill the slots; after that only a strictly
// nearer word enters, in place of the greatest word (table order) among those at the worst
// distance, so that of words at an equal distance the earlier ones stay.
void offerMatch(const char* word, int32_t d) {
    Search& s = search;
    if (s.bestDistance == -1 || d < s.bestDistance) {
        s.bestDistance = d;
    }
    if (!selectionFull()) {
        std::strcpy(closestMatches[s.matchCount], word);
        s.matchDistances[s.matchCount] = d;
        if (s.worstDistance == -1 || d >= s.worstDistance) {
            s.worstDistance = d;
            s.worstSlot = s.matchCount;
        }
        ++s.matchCount;
        return;
    }
    if (d >= s.worstDistance) {
        return;
    }
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] == s.worstDistance &&
            compareWords(closestMatches[s.worstSlot], closestMatches[k]) < 0) {
            s.worstSlot = k;
        }
    }
    s.matchDistances[s.worstSlot] = d;
    std::strcpy(closestMatches[s.worstSlot], word);
    s.worstDistance = d;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] > s.worstDistance) {
            s.worstDistance = s.matchDistances[k];
            s.worstSlot = k;
        }
    }
}

bool sortsAfter(const char* a, int32_t a_distance, const char* b, int32_t b_distance) {
    const int32_t order = compareWords(a, b);
    return order > 0 || (order == 0 && a_distance > b_distance);
}

// Ten slots, so a plain insertion sort; slots move whole, each with its distance. Of equal
// words the unfilled slot (distance -1) comes first, so that empty slots always lead.
void sortClosestMatches() {
    for (int32_t k = 0; k < search.matchCount; ++k) {
        closestDistances[k] = search.matchDistances[k];
    }
    for (int32_t i = 1; i < MAX_MATCHES; ++i) {
        Word held;
        std::memcpy(held, closestMatches[i], WORD_SIZE);
        const int32_t held_distance = closestDistances[i];
        int32_t k = i;
        while (k > 0 &&
               sortsAfter(closestMatches[k - 1], closestDistances[k - 1], held, held_distance)) {
            std::memcpy(closestMatches[k], closestMatches[k - 1], WORD_SIZE);
            closestDistances[k] = closestDistances[k - 1];
            --k;
        }
        std::memcpy(closestMatches[k], held, WORD_SIZE);
        closestDistances[k] = held_distance;
    }
}

// ---- Measuring -------------------------------------------------------------------------------

constexpr int32_t NO_BOUND = 1 << 30; // larger than any distance a slot's word can have

// Lower bounds on the distance from a column: no path from cell i of column j to the end is
// cheaper than its steps off the diagonal, each costing at least 1, and at least
// |(m - i) - r| of them are needed, r being the characters of t still to come. As
// |x| = max(x, -x), the bound is at least max(ahead[j] - r, behind[j] + r), with the two minima
// kept for every column so that each word's check costs O(1).
void boundColumn(int32_t j, int32_t m) {
    const int32_t* column = search.columns[j];
    int32_t low_ahead = column[0] + m;
    int32_t low_behind = column[0] - m;
    for (int32_t i = 1; i <= m; ++i) {
        low_ahead = smaller(low_ahead, column[i] + (m - i));
        low_behind = smaller(low_behind, column[i] - (m - i));
    }
    search.ahead[j] = low_ahead;
    search.behind[j] = low_behind;
}

int32_t lowerBound(int32_t j, int32_t remaining) {
    const int32_t from_ahead = search.ahead[j] - remaining;
    const int32_t from_behind = search.behind[j] + remaining;
    return from_ahead > from_behind ? from_ahead : from_behind;
}

// The lengths n > j of the words whose lowerBound(j, n - j) stays below give_up, as
// [*shortest, *longest]; empty (shortest > longest) when there is none. The bound
// max(ahead - r, behind + r) falls and then rises with r, so those lengths are one stretch.
void lengthsToMeasure(int32_t j, int32_t give_up, int32_t* shortest, int32_t* longest) {
    // ahead - r < give_up  <=>  r > ahead - give_up;  behind + r < give_up  <=>  r < give_up -
    // behind
    int32_t low = search.ahead[j] - give_up + 1;
    int32_t high = give_up - search.behind[j] - 1;
    low = low < 1 ? 1 : low;
    high = high > MAX_WORD_LENGTH - j ? MAX_WORD_LENGTH - j : high;
    *shortest = j + low;
    *longest = j + high;
}

// ---- Columns of bytes, for queries of up to 15 letters ---------------------------------------

#if defined(READ_SLOTS_WITH_SSE2)

constexpr int32_t NARROW_QUERY = 15; // longest query whose column fits sixteen bytes

// Sixteen lanes, lane i for row i; every value stays far below 255 (at most 3 per character of
// either word), so adding with saturation never changes a real one, and 255 stands for "none".
__m128i bytesOf(int32_t (*lane)(int32_t i)) {
    alignas(16) uint8_t bytes[16];
    for (int32_t i = 0; i < 16; ++i) {
        bytes[i] = static_cast<uint8_t>(lane(i));
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

void startNarrowColumns(const char* query, int32_t m) {
    Search& s = search;
    s.narrowLength = m;
    for (int32_t c = 0; c < 26; ++c) {
        alignas(16) uint8_t bytes[16];
        for (int32_t i = 0; i < 16; ++i) {
            bytes[i] = i >= 1 && i <= m
                           ? static_cast<uint8_t>(letterDistance[c][keyIndex(query[i - 1])])
                           : 255;
        }
        s.letterCosts[c] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    s.stepCosts =
        bytesOf([](int32_t i) { return i == search.narrowLength ? LEFTOVER_COST : STEP_COST; });
    s.toEnd =
        bytesOf([](int32_t i) { return i <= search.narrowLength ? search.narrowLength - i : 255; });
    s.fromStart = bytesOf([](int32_t i) { return i <= search.narrowLength ? i : 255; });
    s.past = bytesOf([](int32_t i) { return i <= search.narrowLength ? 0 : 255; });
    s.narrowColumns[0] =
        bytesOf([](int32_t i) { return i <= search.narrowLength ? STEP_COST * i : 255; });
}

// The least of the sixteen lanes.
int32_t leastLane(__m128i v) {
    v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 1));
    return _mm_cvtsi128_si32(v) & 0xFF;
}

void boundNarrowColumn(int32_t j) {
    const __m128i column = search.narrowColumns[j];
    search.ahead[j] = leastLane(_mm_adds_epu8(column, search.toEnd));
    search.behind[j] = leastLane(_mm_adds_epu8(column, search.fromStart)) - search.narrowLength;
}

// Lanes moved up by k, the lowest k lanes 255: a lane's neighbour k rows up, or none.
template <int K>
__m128i rowsBelow(__m128i v) {
    const __m128i none = _mm_srli_si128(_mm_set1_epi8(static_cast<char>(-1)), 16 - K);
    return _mm_or_si128(_mm_slli_si128(v, K), none);
}

// Column j + 1 from column j, for t's character c; down_cost as in advanceColumn. Each row
// takes the diagonal or the step along the query from column j, then the steps down the
// column (a cheapest path to row i from any row k above, at down_cost a row) in four doublings.
__m128i nextNarrowColumn(__m128i column, char c, int32_t down_cost) {
    const __m128i diagonal = _mm_adds_epu8(rowsBelow<1>(column), search.letterCosts[keyIndex(c)]);
    __m128i next = _mm_min_epu8(diagonal, _mm_adds_epu8(column, search.stepCosts));
    const auto down = [down_cost](int32_t rows) {
        return _mm_set1_epi8(static_cast<char>(rows * down_cost));
    };
    next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<1>(next), down(1)));
    next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<2>(next), down(2)));
    next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<4>(next), down(4)));
    next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<8>(next), down(8)));
    return next;
}

// ---- Giving up words by their letters, with the byte columns ---------------------------------
//
// A path cheaper than give_up that leaves column j from row i has cost at least column[i] so
// far, so at most b = (give_up - 1 - column[i]) / STEP_COST steps off its diagonal are still to
// come while both words have characters, each costing STEP_COST. A character t[k] that such a
// path uses on a diagonal step therefore meets a query letter of row k + (i - j) - b to
// k + (i - j) + b, and costs at least the least of their keys' distances; on a step along it
// costs STEP_COST, or 1 in the last row if the path can reach it. With r characters of t left
// and the query's m - i, the path also needs (m - i) - r steps down if that is positive, each
// costing at least 1 and using no character of t, and at least r - (m - i) steps along, each
// costing at least 1. So the path costs at least
//   column[i] + max(costs + max(0, (m - i) - r), max(0, r - (m - i)))
// with costs the sum of those least costs over the characters of t from k = j (among its first
// LETTER_PLACES). A word whose bound reaches give_up from every row of column j cannot be kept.
// The rows' offsets are taken together, so one sum serves them all. The least costs are looked
// up sixteen words at a time with SSSE3's byte shuffle: where the processor lacks it, no word
// is given up this way.

constexpr int32_t LETTER_PLACES = 16; // characters of each word that the filter reads

// How the filter stores a letter of either case (readSlots): a..o as 1..15 (their place in the
// lower half of a cost table, bit 7 clear), p..z as 0x80..0x8A (their place in the upper half,
// bit 7 set), that is bits 0..3 of the letter and bit 4 moved to bit 7. The byte shuffle reads
// 0 where bit 7 is set, so one shuffle of each half, the upper with bit 7 turned over, finds
// every letter's cost. 0 past a word's end reads the lower half's entry 0, which costs nothing.
constexpr int32_t ROWS_BEFORE = 16;  // costTables[r + ROWS_BEFORE] serves query row r
constexpr int32_t WIDEST_TABLE = 16; // the most query rows one table covers
// give_up below this: every row the filter looks up lies within costTables
constexpr int32_t LETTER_FILTER_LIMIT = STEP_COST * 15 + 1;

#if defined(DICTIONARY_NO_SSSE3)
const bool lettersByTable = false; // as on a processor without SSSE3, for the tests
#else
const bool lettersByTable = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

// costTables[r + ROWS_BEFORE][w - 1] for every r and every w up to WIDEST_TABLE: a query row
// outside the query allows no diagonal step, so it costs STEP_COST.
void startCostTables(const char* query, int32_t m) {
    Search& s = search;
    for (int32_t r = -ROWS_BEFORE; r < TABLE_ROWS - ROWS_BEFORE; ++r) {
        alignas(16) uint8_t costs[32] = {}; // by character & 0x1F: 0 past the end, a..z 1..26
        for (int32_t c = 0; c < 26; ++c) {
            const int32_t cost =
                r >= 0 && r < m ? letterDistance[c][keyIndex(query[r])] : STEP_COST;
            costs[c + 1] = static_cast<uint8_t>(cost < STEP_COST ? cost : STEP_COST);
        }
        __m128i* single = s.costTables[r + ROWS_BEFORE][0];
        single[0] = _mm_load_si128(reinterpret_cast<const __m128i*>(costs));
        single[1] = _mm_load_si128(reinterpret_cast<const __m128i*>(costs + 16));
    }
    for (int32_t w = 2; w <= WIDEST_TABLE; ++w) {
        for (int32_t r = 0; r + w <= TABLE_ROWS; ++r) {
            for (int32_t half = 0; half < 2; ++half) {
                s.costTables[r][w - 1][half] =
                    _mm_min_epu8(s.costTables[r][w - 2][half], s.costTables[r + w - 1][0][half]);
            }
        }
    }
}

// The rows of column j that a path cheaper than give_up may leave from, for keptByLetters.
void startLetterFilter(int32_t j, int32_t give_up) {
    Search& s = search;
    alignas(16) uint8_t column[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(column), s.narrowColumns[j]);
    // Lanes past the query hold 255 or more than it, never below give_up.
    const __m128i most = _mm_set1_epi8(static_cast<char>(give_up - 1));
    const __m128i row_column = _mm_adds_epu8(s.narrowColumns[j], s.past);
    auto rows = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(row_column, most), row_column)));
    int32_t lowest = MAX_WORD_LENGTH;
    int32_t highest = -MAX_WORD_LENGTH;
    s.rowCount = 0;
    for (; rows != 0; rows &= rows - 1) {
        const auto i = static_cast<int32_t>(__builtin_ctz(rows));
        const int32_t reach = (give_up - 1 - column[i]) / STEP_COST;
        lowest = smaller(lowest, i - j - reach);
        highest = i - j + reach > highest ? i - j + reach : highest;
        s.rowGaps[s.rowCount] = _mm_set1_epi8(static_cast<char>(give_up - column[i]));
        s.rowQueryLeft[s.rowCount] = _mm_set1_epi8(static_cast<char>(s.narrowLength - i + j));
        ++s.rowCount;
    }
    s.lowestOffset = lowest;
    s.offsetCount = highest - lowest + 1;
}

// The least cost of character k of the sixteen words of block b, over the query rows of table.
__attribute__((target("ssse3"))) __m128i leastCosts(const __m128i* table, int32_t b, int32_t k) {
    const __m128i index = _mm_load_si128(reinterpret_cast<const __m128i*>(search.letters[b][k]));
    // A lane whose bit 7 is set reads 0: each letter is looked up in its own half.
    return _mm_or_si128(_mm_shuffle_epi8(table[0], index),
                        _mm_shuffle_epi8(table[1], _mm_xor_si128(index, _mm_set1_epi8(-128))));
}

// Of the sixteen words of block b whose bits are set in candidates, those that column j (as
// startLetterFilter read it) and their letters leave possibly below give_up, as bits again.
// Each row allows a word some cost; the least costs of its characters are summed over the
// offsets that all the rows' paths may take, and a word is given up once they reach what the
// most lenient row allows.
__attribute__((target("ssse3"))) uint32_t keptByLetters(int32_t b, uint32_t candidates, int32_t j,
                                                        int32_t longest) {
    const Search& s = search;
    if (s.offsetCount > WIDEST_TABLE) {
        return candidates; // far from the end of the search; no table covers so many rows
    }
    const __m128i length = _mm_load_si128(
        reinterpret_cast<const __m128i*>(s.lengths + 16 * static_cast<std::ptrdiff_t>(b)));
    __m128i allowed = _mm_setzero_si128(); // per word, the cost that gives it up
    for (int32_t row = 0; row < s.rowCount; ++row) {
        const __m128i query_left = s.rowQueryLeft[row];
        const __m128i gap = s.rowGaps[row];
        const __m128i down = _mm_subs_epu8(query_left, length);  // max(0, (m - i) - r)
        const __m128i along = _mm_subs_epu8(length, query_left); // max(0, r - (m - i))
        const __m128i along_reaches = _mm_cmpeq_epi8(_mm_min_epu8(along, gap), gap);
        allowed = _mm_max_epu8(allowed, _mm_andnot_si128(along_reaches, _mm_subs_epu8(gap, down)));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const auto open = [&zero, &candidates](__m128i left) {
        return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(left, zero))) & candidates;
    };
    const int32_t highest = s.lowestOffset + s.offsetCount - 1;
    const int32_t last_place = longest < LETTER_PLACES ? longest : LETTER_PLACES;
    // Two characters at a time, so that one need not wait for the other.
    for (int32_t k = j; k < last_place && open(allowed) != 0; k += 2) {
        for (int32_t place = k; place < k + 2 && place < last_place; ++place) {
            __m128i cost = leastCosts(
                s.costTables[ROWS_BEFORE + place + s.lowestOffset][s.offsetCount - 1], b, place);
            if (place + highest >= s.narrowLength) {
                cost = _mm_min_epu8(cost, one); // a step along the last row
            }
            allowed = _mm_subs_epu8(allowed, cost);
        }
    }
    return open(allowed);
}

#endif

// ---- Columns, either kind --------------------------------------------------------------------

// The byte columns serve queries of up to 15 letters where SSE2 is at hand; the others use the
// columns of 32-bit integers.

void startColumns([[maybe_unused]] const char* query, int32_t m) {
#if defined(READ_SLOTS_WITH_SSE2)
    search.narrow = m <= NARROW_QUERY;
    if (search.narrow) {
        startNarrowColumns(query, m);
        if (lettersByTable) {
            startCostTables(query, m);
        }
        boundNarrowColumn(0);
        return;
    }
#endif
    startColumn(search.columns[0], m);
    boundColumn(0, m);
}

// Column j + 1 of the word measured, for its character c = t[j], with its bounds.
void advanceColumns(const char* query, int32_t m, int32_t j, char c) {
#if defined(READ_SLOTS_WITH_SSE2)
    if (search.narrow) {
        search.narrowColumns[j + 1] = nextNarrowColumn(search.narrowColumns[j], c, STEP_COST);
        boundNarrowColumn(j + 1);
        return;
    }
#endif
    advanceColumn(search.columns[j], search.columns[j + 1], query, m, c, STEP_COST);
    boundColumn(j + 1, m);
}

// The distance of a word of j + 1 characters whose last is c, from its column j.
int32_t lastDistance(const char* query, int32_t m, int32_t j, char c) {
#if defined(READ_SLOTS_WITH_SSE2)
    if (search.narrow) {
        alignas(16) uint8_t bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes),
                        nextNarrowColumn(search.narrowColumns[j], c, LEFTOVER_COST));
        return bytes[m];
    }
#endif
    advanceColumn(search.columns[j], search.lastColumn, query, m, c, LEFTOVER_COST);
    return search.lastColumn[m];
}

// ---- Reading the slots -----------------------------------------------------------------------

// Reads every slot once, in position order: its length, how many characters it shares with the
// slot before it, and whether it can be measured (a..z, or letters of either case when
// either_case is set). A word that cannot be measured is marked LEFT_OUT where words are left
// out; otherwise the pass stops there. Returns the position it stopped at, or wordCount.
#if defined(READ_SLOTS_WITH_SSE2)

// Keeps slot p, whose first sixteen bytes are head, for slotsAsKept; with its last sixteen if
// its word is longer than 15 characters.
void keepSlot(int32_t p, __m128i head, bool long_word) {
    Search& s = search;
    _mm_store_si128(reinterpret_cast<__m128i*>(s.heads[p]), head);
    if (long_word) {
        std::memcpy(s.tails[s.longCount], dictionary[p] + TAIL_START, 16);
        s.longSlots[s.longCount++] = p;
    }
}

// Stores the letters of the sixteen slots of block b, rows[lane] holding slot 16 b + lane's
// first sixteen, as letters[b][k]: a 16 x 16 transpose in four rounds of interleaving.
void storeLetters(int32_t b, const __m128i rows[16]) {
    __m128i a[16];
    __m128i c[16];
    for (int32_t i = 0; i < 16; i += 2) { // bytes: slots 2i', 2i'+1 side by side
        a[i] = _mm_unpacklo_epi8(rows[i], rows[i + 1]);
        a[i + 1] = _mm_unpackhi_epi8(rows[i], rows[i + 1]);
    }
    for (int32_t i = 0; i < 16; i += 4) { // pairs: four slots side by side
        for (int32_t h = 0; h < 2; ++h) {
            c[i + 2 * h] = _mm_unpacklo_epi16(a[i + h], a[i + h + 2]);
            c[i + 2 * h + 1] = _mm_unpackhi_epi16(a[i + h], a[i + h + 2]);
        }
    }
    for (int32_t i = 0; i < 16; i += 8) { // quads: eight slots side by side
        for (int32_t h = 0; h < 4; ++h) {
            a[i + 2 * h] = _mm_unpacklo_epi32(c[i + h], c[i + h + 4]);
            a[i + 2 * h + 1] = _mm_unpackhi_epi32(c[i + h], c[i + h + 4]);
        }
    }
    for (int32_t k = 0; k < 16; k += 2) { // halves: all sixteen
        _mm_store_si128(reinterpret_cast<__m128i*>(search.letters[b][k]),
                        _mm_unpacklo_epi64(a[k / 2], a[k / 2 + 8]));
        _mm_store_si128(reinterpret_cast<__m128i*>(search.letters[b][k + 1]),
                        _mm_unpackhi_epi64(a[k / 2], a[k / 2 + 8]));
    }
}

// One bit per byte of a 31-byte slot, from its two overlapping 16-byte halves.
uint32_t slotMask(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
           (static_cast<uint32_t>(_mm_movemask_epi8(high)) << 15);
}

int32_t readSlots(bool either_case) {
    Search& s = search;
    const __m128i zero = _mm_setzero_si128();
    // Bit 5 set where capitals count, then shifted so that a..z become -128..-103 as signed
    // bytes: every other byte is greater.
    const __m128i fold = either_case ? _mm_set1_epi8(0x20) : zero;
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i last_letter = _mm_set1_epi8(static_cast<char>(-128 + 25));
    static const Word no_word = {};
    const char* previous = no_word;
    __m128i previous_low = zero;
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i block[16]; // the letters of the block of sixteen being read, a slot each
    s.longCount = 0;
    for (int32_t position = 0; position < wordCount; ++position) {
        const char* t = dictionary[position];
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const auto low_ends = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)));
        uint32_t others = 0;
        uint32_t same = 0;
        int32_t n = 0;
        if (low_ends != 0) {
            // A word of up to 15 characters lies in the first half of its slot.
            n = static_cast<int32_t>(__builtin_ctz(low_ends));
            others = static_cast<uint32_t>(_mm_movemask_epi8(
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(low, fold), shift), last_letter)));
            same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, previous_low)));
            same &= 0xFFFFU; // a difference, or the end, lies within the half
        } else {
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 15));
            const __m128i previous_high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + 15));
            const uint32_t ends = slotMask(_mm_cmpeq_epi8(low, zero), _mm_cmpeq_epi8(high, zero));
            n = static_cast<int32_t>(__builtin_ctz(ends | (1U << 31)));
            others = slotMask(
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(low, fold), shift), last_letter),
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(high, fold), shift), last_letter));
            same = slotMask(_mm_cmpeq_epi8(low, previous_low), _mm_cmpeq_epi8(high, previous_high));
        }
        const auto shared = static_cast<int32_t>(__builtin_ctz(~same | (1U << 31)));
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        s.lengths[position] = static_cast<uint8_t>(n);
        keepSlot(position, low, low_ends == 0);
        // As the letter filter stores them (see LETTER_PLACES), 0 from the word's end on.
        const __m128i in_word = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(n)), lanes);
        const __m128i index = _mm_or_si128(
            _mm_and_si128(low, _mm_set1_epi8(0x0F)),
            _mm_and_si128(_mm_slli_epi16(low, 3), _mm_set1_epi8(static_cast<char>(0x80))));
        block[position % 16] = _mm_and_si128(index, in_word);
        if (position % 16 == 15) {
            storeLetters(position / 16, block);
        }
        if ((others & ((1U << n) - 1)) != 0) {
            if (!either_case) {
                return position;
            }
            s.lengths[position] = LEFT_OUT;
        }
        previous = t;
        previous_low = low;
    }
    if (wordCount % 16 != 0) {
        for (int32_t lane = wordCount % 16; lane < 16; ++lane) {
            block[lane] = zero;
        }
        storeLetters(wordCount / 16, block);
    }
    return wordCount;
}

// Passes over the words from `from` on that cannot be kept, as far as the columns already
// computed tell, and returns the position of the first word that may be: one whose length lets
// the bound of column *depth stay below give_up and (with the byte columns) whose letters do not
// rule it out, an empty word, or `to`. *depth is the number of characters that the words share
// with the word measured last: j, the column where that word was given up, on entry; as the
// words that follow share fewer, it falls to the common of each, and their run is read in turn
// with the bound of that column. Sixteen positions at a time.
int32_t nextToMeasure(int32_t from, int32_t to, int32_t* depth, int32_t give_up) {
    const bool by_letters = lettersByTable && search.narrow && give_up < LETTER_FILTER_LIMIT;
    int32_t j = *depth;
    int32_t b = from / 16;
    uint32_t from_here = ~((1U << (from % 16)) - 1); // the lanes of block b still to read
    while (16 * b < to) {
        int32_t shortest = 0;
        int32_t longest = 0;
        lengthsToMeasure(j, give_up, &shortest, &longest);
        const __m128i limit = _mm_set1_epi8(static_cast<char>(j));
        // LEFT_OUT reads as -1, below any shortest, so a left-out word is never measured.
        const __m128i below_shortest = _mm_set1_epi8(static_cast<char>(shortest - 1));
        const __m128i above_longest = _mm_set1_epi8(static_cast<char>(longest + 1));
        bool filter_started = false;
        for (; 16 * b < to; ++b, from_here = ~0U) {
            // The letters of each block are read at random to the processor: ask early.
            const int32_t ahead = b + READ_AHEAD < LETTER_BLOCKS ? b + READ_AHEAD : b;
            const int32_t place = j < LETTER_PLACES ? j : LETTER_PLACES - 1;
            _mm_prefetch(reinterpret_cast<const char*>(search.letters[ahead][place]), _MM_HINT_T0);
            const __m128i common = _mm_load_si128(reinterpret_cast<const __m128i*>(
                search.common + 16 * static_cast<std::ptrdiff_t>(b)));
            const __m128i length = _mm_load_si128(reinterpret_cast<const __m128i*>(
                search.lengths + 16 * static_cast<std::ptrdiff_t>(b)));
            const __m128i fits = _mm_and_si128(_mm_cmpgt_epi8(length, below_shortest),
                                               _mm_cmpgt_epi8(above_longest, length));
            const uint32_t leaves =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(limit, common))) & from_here;
            const uint32_t before_leaving = (leaves & (0U - leaves)) - 1; // all if none
            uint32_t candidates =
                static_cast<uint32_t>(_mm_movemask_epi8(fits)) & from_here & before_leaving;
            if (by_letters && candidates != 0) {
                if (!filter_started) {
                    startLetterFilter(j, give_up);
                    filter_started = true;
                }
                candidates = keptByLetters(b, candidates, j, longest);
            }
            if (candidates != 0) {
                const int32_t found = 16 * b + static_cast<int32_t>(__builtin_ctz(candidates));
                *depth = j;
                return found < to ? found : to;
            }
            if (leaves != 0) {
                const int32_t next = 16 * b + static_cast<int32_t>(__builtin_ctz(leaves));
                if (next >= to || search.common[next] < 0) {
                    *depth = j;
                    return next < to ? next : to;
                }
                // A shorter shared prefix: read on from that word with its column.
                j = smaller(j, search.common[next]);
                from_here = ~((1U << (next % 16)) - 1);
                break;
            }
        }
    }
    *depth = j;
    return to;
}

#else

int32_t readSlots(bool either_case) {
    Search& s = search;
    static const Word no_word = {};
    const char* previous = no_word;
    for (int32_t position = 0; position < wordCount; ++position) {
        const char* t = dictionary[position];
        int32_t shared = 0;
        while (t[shared] != '\0' && t[shared] == previous[shared]) {
            ++shared;
        }
        int32_t n = shared;
        bool measurable = true;
        for (; t[n] != '\0'; ++n) {
            measurable = measurable && (either_case ? isLetterOfEitherCase(t[n]) : isLetter(t[n]));
        }
        for (int32_t i = 0; i < shared; ++i) {
            measurable = measurable && (either_case ? isLetterOfEitherCase(t[i]) : isLetter(t[i]));
        }
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        s.lengths[position] = static_cast<uint8_t>(n);
        if (!measurable) {
            if (!either_case) {
                return position;
            }
            s.lengths[position] = LEFT_OUT;
        }
        previous = t;
    }
    return wordCount;
}

int32_t nextToMeasure(int32_t from, int32_t to, int32_t* depth, int32_t give_up) {
    int32_t j = *depth;
    int32_t shortest = 0;
    int32_t longest = 0;
    lengthsToMeasure(j, give_up, &shortest, &longest);
    int32_t k = from;
    for (; k < to; ++k) {
        if (search.common[k] < j) {
            if (search.common[k] < 0) {
                break;
            }
            j = search.common[k];
            lengthsToMeasure(j, give_up, &shortest, &longest);
        }
        const int32_t n = search.lengths[k];
        if (n != LEFT_OUT && n >= shortest && n <= longest) {
            break;
        }
    }
    *depth = j;
    return k;
}

#endif

// Every word measured in full, one by one: for the empty query, a query longer than the shared
// columns hold, and under SMALL_LETTERS_ONLY a query that cannot be measured.
int32_t measureEveryWord(const char* query, int32_t rule, char* bad_s, char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(query));
    for (int32_t i = 0; i < wordCount; ++i) {
        const char* t = dictionary[i];
        int32_t d = 0;
        if (rule == SMALL_LETTERS_ONLY) {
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

// The smallest distances met so far, ascending: an upper bound on the tenth distance the
// search will keep, once ten are met.
struct Nearest {
    int32_t distances[MAX_MATCHES];
    int32_t count; // up to MAX_MATCHES
};

void noteDistance(Nearest* nearest, int32_t d) {
    int32_t slot = nearest->count < MAX_MATCHES ? nearest->count++ : MAX_MATCHES;
    for (; slot > 0 && nearest->distances[slot - 1] > d; --slot) {
        if (slot < MAX_MATCHES) {
            nearest->distances[slot] = nearest->distances[slot - 1];
        }
    }
    if (slot < MAX_MATCHES) {
        nearest->distances[slot] = d;
    }
}

// The tenth distance met, or NO_BOUND before ten are.
int32_t tenthDistance(const Nearest& nearest) {
    return nearest.count == MAX_MATCHES ? nearest.distances[MAX_MATCHES - 1] : NO_BOUND;
}

constexpr int32_t NEIGHBOURS = 12; // words measured around the query's place

// An upper bound on the distance of the tenth word the search will keep: the tenth smallest
// distance among the measurable words around the place the query would take in a sorted table.
// The search keeps the ten nearest of all words, so no word farther than this can be among
// them, whatever the order of the table: it may be given up as soon as its lower bound passes
// this one. NO_BOUND when fewer than ten words were measured.
int32_t neighbourBound(const char* query, int32_t m) {
    Nearest nearest = {};
    const int32_t place = firstNotBefore(query, 0, wordCount); // its place in a sorted table
    const int32_t first = place > NEIGHBOURS / 2 ? place - NEIGHBOURS / 2 : 0;
    const int32_t last = first + NEIGHBOURS < wordCount ? first + NEIGHBOURS : wordCount;
    for (int32_t i = first; i < last; ++i) {
        const int32_t n = search.lengths[i];
        if (n != LEFT_OUT) {
            noteDistance(&nearest, n == 0 ? m : letterEditDistance(query, m, dictionary[i], n));
        }
    }
    return tenthDistance(nearest);
}

#if !defined(READ_SLOTS_WITH_SSE2)
// Keeps the first `count` slots as they are now, for slotsAsKept. (The pass with SSE2 keeps
// each slot as it reads it.)
void keepSlots(int32_t count) {
    Search& s = search;
    s.longCount = 0;
    for (int32_t p = 0; p < count; ++p) {
        std::memcpy(s.heads[p], dictionary[p], HEAD);
        if (std::memchr(s.heads[p], '\0', HEAD) == nullptr) {
            std::memcpy(s.tails[s.longCount], dictionary[p] + TAIL_START, 16);
            s.longSlots[s.longCount++] = p;
        }
    }
}
#endif

// Whether the first `count` slots hold the words keepSlots kept: every byte up to each end is
// the same. Sixteen bytes at a time where SSE2 is at hand, four slots before each test.
bool slotsAsKept(int32_t count) {
    const Search& s = search;
    int32_t p = 0;
#if defined(READ_SLOTS_WITH_SSE2)
    const auto differs = [](int32_t q) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dictionary[q])),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(search.heads[q])));
    };
    for (; p + 4 <= count; p += 4) {
        const __m128i any = _mm_or_si128(_mm_or_si128(differs(p), differs(p + 1)),
                                         _mm_or_si128(differs(p + 2), differs(p + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) {
            return false;
        }
    }
#endif
    for (; p < count; ++p) {
        if (std::memcmp(s.heads[p], dictionary[p], HEAD) != 0) {
            return false;
        }
    }
    for (int32_t k = 0; k < s.longCount; ++k) {
        if (std::memcmp(s.tails[k], dictionary[s.longSlots[k]] + TAIL_START, 16) != 0) {
            return false;
        }
    }
    return true;
}

// readSlots, unless the table holds the words it read last under the same rule: then what it
// found then still holds. Comparing costs a small part of reading.
int32_t readSlotsUnlessUnchanged(int32_t rule) {
    Search& s = search;
    // Under SMALL_LETTERS_ONLY the pass ends at a word it cannot measure, and what it found
    // depends on the words up to that one alone.
    const auto covered = [] {
        return search.readStopped < wordCount ? search.readStopped + 1 : wordCount;
    };
    if (s.readCount == wordCount && s.readRule == rule && slotsAsKept(covered())) {
        return s.readStopped;
    }
    s.readStopped = readSlots(rule == LETTERS_OF_EITHER_CASE);
    s.readCount = wordCount;
    s.readRule = rule;
#if !defined(READ_SLOTS_WITH_SSE2)
    keepSlots(covered());
#endif
    return s.readStopped;
}

// Measures the words at positions from..to - 1 in turn, giving up each one whose lower bound
// reaches give_up and offering the others: offer(word, distance, give_up) returns give_up as
// that offer leaves it. Returns the last give_up.
template <typename Offer>
int32_t walkWords(const char* query, int32_t m, int32_t from, int32_t to, int32_t give_up,
                  Offer offer) {
    const Search& s = search;
    constexpr int32_t ALL = WORD_SIZE; // more characters than a word has
    int32_t valid = 0; // columns 0..valid hold the grid for the prefix of the word measured last
    int32_t chain = 0; // characters the current word surely shares with that word
    for (int32_t position = from; position < to; ++position) {
        const char* t = dictionary[position];
        chain = smaller(chain, s.common[position]);
        const int32_t n = s.lengths[position];
        if (n == LEFT_OUT) {
            continue;
        }
        if (n == 0) {
            give_up = offer(t, m, give_up);
            continue;
        }
        // Columns before the last one are the same for every word with this prefix.
        const int32_t shared = chain < 0 ? 0 : smaller(chain, valid);
        int32_t j = shared < n - 1 ? shared : n - 1;
        bool cannot_enter = false;
        for (;;) {
            if (lowerBound(j, n - j) >= give_up) {
                cannot_enter = true;
                break;
            }
            if (j == n - 1) {
                break;
            }
            advanceColumns(query, m, j, t[j]);
            ++j;
        }
        valid = j;
        chain = ALL;
        if (cannot_enter) {
            // The words that follow with the same first j characters (a run whose common stays
            // at j or more) can only be kept if their length lets the bound of column j stay
            // below give_up, and their letters do not rule them out; the others go without
            // being looked at, and so on for the runs with fewer characters in common.
            int32_t depth = j;
            position = nextToMeasure(position + 1, to, &depth, give_up) - 1;
            chain = depth;
            continue;
        }
        give_up = offer(t, lastDistance(query, m, n - 1, t[n - 1]), give_up);
    }
    return give_up;
}

// The positions of the words that begin with the query's first `length` characters, where the
// table is in order (elsewhere some other stretch of it), as [*first, *last).
void prefixRun(const char* query, int32_t length, int32_t* first, int32_t* last) {
    Word prefix = {};
    std::memcpy(prefix, query, static_cast<size_t>(length));
    *first = firstNotBefore(prefix, 0, wordCount);
    *last = wordCount;
    // The words with that prefix sort before the prefix with its last character raised.
    auto& end = reinterpret_cast<unsigned char&>(prefix[length - 1]);
    if (end < 0xFF) {
        ++end;
        *last = firstNotBefore(prefix, 0, wordCount);
    }
    *last = *last < *first ? *first : *last;
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY_LENGTH, each measurable under rule.
int32_t measureSharingPrefixes(const char* query, int32_t m, int32_t rule, char* bad_s,
                               char* bad_t) {
    // Under SMALL_LETTERS_ONLY measuring every word in turn would end at the first word that
    // cannot be measured, whatever came before it, so that word is the whole answer.
    const int32_t stopped = readSlotsUnlessUnchanged(rule);
    if (stopped < wordCount) {
        findBadPair(query, dictionary[stopped], bad_s, bad_t);
        return 0;
    }
    // A word whose lower bound reaches give_up cannot be kept: it lies beyond the tenth
    // distance of some ten words, or, once ten words are held, at least as far as the worst of
    // them. The ten words are first the query's neighbours, then the nearest ten of the words
    // that begin with its first two letters, found by the same walk over those alone.
    const int32_t bound = neighbourBound(query, m);
    int32_t give_up = bound == NO_BOUND ? NO_BOUND : bound + 1;
    startColumns(query, m);
    Nearest nearest = {}; // the smallest distances among those words
    const auto note = [&nearest](const char*, int32_t d, int32_t limit) {
        noteDistance(&nearest, d);
        // Only a nearer word can bring the tenth distance down.
        return tenthDistance(nearest) < limit ? tenthDistance(nearest) : limit;
    };
    int32_t first = 0;
    int32_t last = 0;
    prefixRun(query, m < 2 ? m : 2, &first, &last);
    walkWords(query, m, first, last, give_up, note);
    if (tenthDistance(nearest) < NO_BOUND && tenthDistance(nearest) + 1 < give_up) {
        give_up = tenthDistance(nearest) + 1;
    }
    const auto keep = [](const char* t, int32_t d, int32_t limit) {
        offerMatch(t, d);
        return selectionFull() && search.worstDistance < limit ? search.worstDistance : limit;
    };
    walkWords(query, m, 0, wordCount, give_up, keep);
    return 1;
}

} // namespace

int32_t findClosestMatches(const char* word, int32_t rule, int32_t* best_distance, char* bad_s,
                           char* bad_t) {
    startSearch();
    const size_t length = std::strlen(word);
    int32_t measured = 1;
    if (rule == LETTERS_OF_EITHER_CASE && holdsMeasurableLetters(word, rule) == 0) {
        for (const char* c = word; *c != '\0'; ++c) {
            if (!isLetterOfEitherCase(*c)) {
                *bad_s = *c;
                *bad_t = '\0';
                break;
            }
        }
        measured = 0;
    } else if (length >= 1 && length <= MAX_SHARED_QUERY_LENGTH &&
               holdsMeasurableLetters(word, rule) != 0) {
        measured = measureSharingPrefixes(word, static_cast<int32_t>(length), rule, bad_s, bad_t);
    } else {
        // The empty query, a long one, or one that stops at the first non-empty word.
        measured = measureEveryWord(word, rule, bad_s, bad_t);
    }
    sortClosestMatches();
    *best_distance = search.bestDistance;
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
