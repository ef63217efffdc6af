// The rooms of the approximate lookup: one struct for the state of each, with what every field
// holds and for how long, and the operations each offers the others. Internal to the lookup
// library. approximate_lookup.cpp tells what one call does; each room lives in its own file:
//
//   nearest_selection.cpp    the nearest ten and the record of the smallest distances met
//   grid_columns.cpp         the grid columns of the word being measured and their lower bounds
//   table_summary.cpp        the slots read once: lengths, shared prefixes, letters by block
//   run_skipping.cpp         passing over the runs of words that cannot be kept
//   letter_filter.cpp        the letter filter's cost tables, built per query
//   letter_filter_ssse3.cpp  the letter filter itself: sixteen words by their letters (SSSE3)
//   letter_filter_avx2.cpp   the same, two places of them at a time (AVX2); both start a look
//                            at a block with letter_filter_look.h
//   kept_copy.cpp            the slots as the summary read them, to prove the table unchanged
//   kept_table.cpp           a table copied once with its summary, which needs no proof
//   workspace.cpp            the caller's memory laid out as a Workspace
//
// No room holds state of its own: each operation takes the state it reads and writes as its
// first argument, as the caller's Workspace or KeptTable holds it, so that two lookups at once
// (two threads, two workspaces) never meet.
#pragma once

#include "dictionary/simd.h"
#include "edit_columns.h"
#include "letter_rule.h"
#include "lookup.h"

#include <atomic>
#include <cstdint>

#if defined(DICTIONARY_SSE2_PATHS)
#include <emmintrin.h>
#endif

namespace dict {

constexpr int32_t NO_BOUND = 1 << 30; // larger than any distance a slot's word can have
constexpr int32_t GAVE_UP = -1;       // what measureWord answers for a word given up
constexpr uint8_t LEFT_OUT = 0xFF;    // the length of a word the search leaves out
constexpr int32_t BLOCK = 16;         // slots read together: one SSE2 register of bytes
static_assert(LEFT_OUT > MAX_WORD_LENGTH, "LEFT_OUT must not be a word's length");

// Blocks of a table of count slots: the last one part filled, or one to spare.
constexpr int32_t letterBlocks(int32_t count) {
    return count / BLOCK + 1;
}

// ---- The nearest ten (nearest_selection.cpp) -------------------------------------------------

// The selection of one lookup, reset by startSelection. The words themselves are in the
// caller's NearestWords.
struct Selection {
    NearestWords* out;                   // the answer being made
    int32_t matchDistances[MAX_MATCHES]; // distance of the word in each slot filled
    int32_t matchCount;                  // slots filled by this lookup, 0..MAX_MATCHES
    int32_t worstDistance;               // largest distance held, -1 before the first slot
    int32_t worstSlot;                   // a slot holding worstDistance
    int32_t bestDistance;                // smallest distance met, -1 before the first word
};

void startSelection(Selection* selection, NearestWords* out); // empties out
// Offers a word at distance d: the first ten fill the slots; after that only a strictly nearer
// word enters, in place of the greatest word (table order) among those at the worst distance.
void offerMatch(Selection* selection, const char* word, int32_t d);
// Offers a word that sorts before every word held that was offered by offerMatch (a table in
// order, walked from a later place first): once the selection is full it also enters at the
// worst distance, in place of the greatest word held there, when it sorts before that word. So
// the ten kept are the ten nearest, and of equal distances the first in table order, as
// offering every word in order would keep.
void offerEarlierMatch(Selection* selection, const char* word, int32_t d);
// Whether a word held at distance d sorts after word (compareWords).
bool holdsLaterAt(const Selection& selection, int32_t d, const char* word);
bool selectionFull(const Selection& selection);
int32_t worstDistanceHeld(const Selection& selection); // meaningful once the selection is full
// All ten slots of out in table order, with their distances, and the best distance met.
void finishSelection(Selection* selection);

// The smallest distances met by a walk, ascending: a bound on the tenth distance the search will
// keep once ten are met. A value that the story keeps for one walk.
struct NearestDistances {
    int32_t distances[MAX_MATCHES];
    int32_t count; // 0..MAX_MATCHES
};
void noteDistance(NearestDistances* nearest, int32_t d);
int32_t tenthDistance(const NearestDistances& nearest); // NO_BOUND before ten are met

// ---- Grid columns and their lower bounds (grid_columns.cpp) ----------------------------------

// The lower-bound minima of each column of the word measured last: no path from cell i of
// column j is cheaper than its steps off the diagonal, at least |(m - i) - r| of them with r
// characters of the word still to come, so the distance is at least
// max(ahead[j] - r, behind[j] + r). Valid for the columns measureWord reports as computed.
struct ColumnBounds {
    int32_t ahead[WORD_SIZE];  // min over i of column[i] + (m - i)
    int32_t behind[WORD_SIZE]; // min over i of column[i] - (m - i)
};

struct GridColumns {
    // Per query, set by startColumns.
    const LetterDistances* distances; // the workspace's layout
    const char* query;                // the query, m letters, read only
    int32_t query_length;             // m, 1..MAX_SHARED_QUERY_LENGTH
    // Per word measured: columns 0..j of the word measured last, over the query's m + 1 rows.
    int32_t columns[WORD_SIZE][MAX_SHARED_QUERY_LENGTH + 1]; // columns[j]: the first j characters
    int32_t last_column[MAX_SHARED_QUERY_LENGTH + 1];        // the word's last column
    ColumnBounds bounds;                                     // of columns 0..j
#if defined(DICTIONARY_SSE2_PATHS)
    // For queries of up to NARROW_QUERY letters the columns are bytes, lane i for row i; every
    // value stays below 255, which stands for "none", so adding with saturation is exact.
    bool narrow;                        // per query: the byte columns are in use
    __m128i narrow_columns[WORD_SIZE];  // per word: the same columns as bytes
    __m128i letter_costs[LETTER_COUNT]; // per query: lane i, the letter's cost against query[i - 1]
    __m128i step_costs;                 // per query: lane i, a step along the query in row i
    __m128i to_end;                     // per query: lane i, m - i, and 255 past the query
    __m128i from_start;                 // per query: lane i, i, and 255 past the query
    __m128i past;                       // per query: lane i, 0, and 255 past the query
#endif
};

// Starts the columns for a query of m letters (1..MAX_SHARED_QUERY_LENGTH), measurable under
// the rule of the lookup, on the layout of distances; column 0 and its bounds.
void startColumns(GridColumns* grid_columns, const LetterDistances* distances, const char* query,
                  int32_t m);
struct WordLetters;
// Measures the word t of n >= 1 letters, whose first `shared` characters are those of the word
// measured before it (so columns 0..shared still hold), giving it up as soon as a column's
// lower bound reaches give_up. Returns the distance (exact below give_up, else some value at or
// above it), or GAVE_UP; *depth is then the column where it gave up, else n - 1. Columns
// 0..*depth hold t's prefix afterwards: each cell its cost where that is below give_up, and at
// least give_up where it is not (byte columns need not hold more).
int32_t measureWord(GridColumns* grid_columns, const WordLetters& t, int32_t n, int32_t shared,
                    int32_t give_up, int32_t* depth);
#if defined(DICTIONARY_SSE2_PATHS)
// A grid column as the letter filter reads it: rows 0..FILTERED_QUERY as bytes, 255 past the
// query (and for any value above 254, which no row the filter uses can hold).
struct FilterColumn {
    __m128i rows[2];
};
FilterColumn filterColumn(const GridColumns& grid, int32_t j); // column j of the word measured last
#endif

// The lengths n > j of the words whose bound from column j, max(ahead - r, behind + r) with
// r = n - j, stays below give_up, as [*shortest, *longest]; empty when shortest > longest. The
// bound falls and then rises with r, so those lengths are one stretch.
inline void lengthsToMeasure(const ColumnBounds& bounds, int32_t j, int32_t give_up,
                             int32_t* shortest, int32_t* longest) {
    // ahead - r < give_up <=> r > ahead - give_up; behind + r < give_up <=> r < give_up - behind
    int32_t low = bounds.ahead[j] - give_up + 1;
    int32_t high = give_up - bounds.behind[j] - 1;
    low = low < 1 ? 1 : low;
    high = high > MAX_WORD_LENGTH - j ? MAX_WORD_LENGTH - j : high;
    *shortest = j + low;
    *longest = j + high;
}

// ---- The summary of the table's slots (table_summary.cpp) ------------------------------------

// What one pass over the slots found, per table: written by readSlots, read by the walks until
// the table changes. Its arrays lie in the caller's memory (a Workspace or a KeptTable), padded
// by a block, so that sixteen entries can be read from any block, and aligned to 16.
struct TableSummary {
    // common[p]: the characters the word at p shares with the word before, less one when the
    // word goes no further, -1 for an empty word; a lower bound.
    int8_t* common;   // count + BLOCK entries
    uint8_t* lengths; // count + BLOCK entries: the word's length, or LEFT_OUT for a word holding
                      // a character other than a letter of either case
#if defined(DICTIONARY_SSE2_PATHS)
    // letters[p / 16][k][p % 16]: character k of the word at p as the letter filter looks it up
    // (letterPlaces), 0 past its end, for its first LETTER_PLACES characters; sixteen words'
    // characters k are read at once. letterBlocks(count) blocks.
    uint8_t (*letters)[LETTER_PLACES][BLOCK];
#endif
    int32_t count;           // slots read
    int32_t first_not_small; // the first position whose word holds a character outside a..z,
                             // or count: where a search under SMALL_LETTERS_ONLY stops
    bool in_order;           // every slot's word sorts at or after the slot before's
                             // (compareWords): the table is in table order
};

// The letters of a word the walk measures, one of letters alone: the first LETTER_PLACES as the
// summary holds them (the block the letter filter has just read, so they are at hand, where the
// table's slot is often not), the rest from the slot. Either is what the summary was read from.
struct WordLetters {
    const char* slot; // the word in the table
#if defined(DICTIONARY_SSE2_PATHS)
    const uint8_t (*places)[BLOCK]; // its block of summary.letters
    int32_t lane;                   // its lane there
#endif
};

inline WordLetters wordLetters(const TableSummary& summary, const Word* words, int32_t position) {
#if defined(DICTIONARY_SSE2_PATHS)
    return {words[position], summary.letters[position / BLOCK], position % BLOCK};
#else
    static_cast<void>(summary);
    return {words[position]};
#endif
}

// Character k of the word, as a small letter where it comes from the summary: the grid weighs a
// letter of either case as the same key.
inline char letterAt(const WordLetters& word, int32_t k) {
#if defined(DICTIONARY_SSE2_PATHS)
    if (k < LETTER_PLACES) {
        // a..o are kept as 1..15, p..z as 0x80..0x8A (letterPlaces): bit 7 is bit 4 of the letter.
        const uint32_t place = word.places[k][word.lane];
        return static_cast<char>('a' - 1 + ((place & 0x0FU) | ((place >> 3) & 0x10U)));
    }
#endif
    return word.slot[k];
}

// Where a search under rule stops over what summary read: the position whose word ends it, or
// the count when none does.
inline int32_t summaryStop(const TableSummary& summary, LetterRule rule) {
    return meaningOf(rule).word_with_other == WordWithOtherCharacter::STOPS_THE_SEARCH
               ? summary.first_not_small
               : summary.count;
}

struct KeptCopy;

// Reads slots 0..count - 1 of words once, in position order, into summary: length, characters
// shared with the slot before, and whether a rule measures the word; where proof is not null,
// keeps each slot read in it. The same summary serves both rules (see summaryStop).
void readSlots(const Word* words, int32_t count, TableSummary* summary, KeptCopy* proof);

// ---- The letter filter (letter_filter.cpp, letter_filter_ssse3.cpp) --------------------------
//
// A path cheaper than give_up that leaves column j from row i has cost column[i] so far, so at
// most b = (give_up - 1 - column[i]) / STEP_COST steps off its diagonal are still to come. A
// character t[k] that it uses on a diagonal step therefore meets a query letter of row
// k + (i - j) - b to k + (i - j) + b, and costs at least the least of their keys' distances (at
// most STEP_COST, the cost of a step along); 1 in the last row if the path can reach it. With
// r characters of t left and the query's m - i, the path also needs max(0, (m - i) - r) steps
// down, each at least 1. A word whose sum reaches give_up from every row of column j cannot be
// kept. The least costs are looked up sixteen words at a time with SSSE3's byte shuffle.

#if defined(DICTIONARY_LETTER_FILTER)
struct LetterFilter {
    // Per query, from startCostTables: cost_tables[w - 1][half][r + ROWS_BEFORE] is, for the
    // query rows r..r + w - 1, the least cost of a diagonal step from one of them, by a word's
    // character as letterPlaces stores it, the lower half for a..o, the upper for p..z. The
    // tables of one width and half lie row after row, so that two rows are read at once.
    __m128i cost_tables[WIDEST_TABLE][2][COST_TABLE_ROWS];
    int32_t query_length; // m, 1..FILTERED_QUERY
    bool two_places;      // keptByLettersTwoAtOnce serves the query: the processor has AVX2
    // Per run of words given up at one column, from startLetterFilter, of the rows of that
    // column a path cheaper than give_up may leave from:
    int32_t lowest_offset; // the lowest offset from the diagonal their paths may take
    int32_t offset_count;  // and how many offsets, from there
    // From those rows, by a word's length (lane n of half h: length 16 h + n), the cost of its
    // characters that gives it up: what the most lenient row allows it. The second half only
    // holds for a run whose longest word reaches it.
    __m128i allowed_by_length[2];
    // Per query: the last run started at each column j, by what it was started from. A run
    // often starts again from the same column (after a word measured in it is given up there,
    // or when a shorter shared prefix leads back to it), and then takes what was found.
    struct StartedRun {
        FilterColumn column;
        int32_t give_up; // -1: none started at this column for the query
        int32_t halves;  // how many halves of allowed_by_length hold
        int32_t lowest_offset;
        int32_t offset_count;
        __m128i allowed_by_length[2];
    } started[WORD_SIZE];
};
#else
struct LetterFilter {
    int32_t query_length; // not built: nothing to hold
};
#endif

// Whether the filter runs in this process: built, and the processor has SSSE3.
bool letterFilterAvailable();
// Per query of m <= FILTERED_QUERY letters, where the filter is available.
void startCostTables(LetterFilter* filter, const LetterDistances& distances, const char* query,
                     int32_t m);
#if defined(DICTIONARY_SSE2_PATHS)
// A word's first sixteen bytes as the filter stores them: a..o as 1..15 (their place in the lower
// half of a cost table, bit 7 clear), p..z as 0x80..0x8A (the upper half, bit 7 set), that is
// bits 0..3 of the letter and bit 4 moved to bit 7; 0 from lane n (the word's end) on, which
// costs nothing. The byte shuffle reads 0 where bit 7 is set, so one shuffle of each half finds
// every letter's cost.
inline __m128i letterPlaces(__m128i bytes, int32_t n) {
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i in_word = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(n)), lanes);
    const __m128i index = _mm_or_si128(
        _mm_and_si128(bytes, _mm_set1_epi8(0x0F)),
        _mm_and_si128(_mm_slli_epi16(bytes, 3), _mm_set1_epi8(static_cast<char>(0x80))));
    return _mm_and_si128(index, in_word);
}
// The rows of column (column j of the word given up) that a path cheaper than give_up may leave
// from, for keptByLetters, with what each length up to longest (the longest word of the run that
// may be kept) is allowed; longer lengths keep what they held.
void startLetterFilter(LetterFilter* filter, const FilterColumn& column, int32_t j, int32_t give_up,
                       int32_t longest);
#endif
#if defined(DICTIONARY_LETTER_FILTER)
// Of the sixteen words of a block (letters: its LETTER_PLACES rows; lengths: its sixteen
// lengths) whose bits are set in candidates, those that the rows of startLetterFilter and their
// letters leave possibly below give_up, as bits again. longest: the longest length kept.
uint32_t keptByLetters(const LetterFilter& filter, const uint8_t (*letters)[BLOCK],
                       const uint8_t* lengths, uint32_t candidates, int32_t j, int32_t longest);
#endif
#if defined(DICTIONARY_TWO_PLACE_FILTER)
// Whether the processor has AVX2, for keptByLettersTwoAtOnce.
bool letterFilterTakesTwoPlaces();
// keptByLetters, two places of the sixteen words at a time (AVX2): the same bits.
uint32_t keptByLettersTwoAtOnce(const LetterFilter& filter, const uint8_t (*letters)[BLOCK],
                                const uint8_t* lengths, uint32_t candidates, int32_t j,
                                int32_t longest);
#endif

// ---- Passing over runs of words (run_skipping.cpp) -------------------------------------------

// What the skipping of runs reads: the summary of the table searched, the columns of the word
// measured last, and the letter filter where it is in use (null otherwise).
struct RunSkipping {
    const TableSummary* summary;
    const GridColumns* grid;
    LetterFilter* filter;
};

// Passes over the words from `from` on that cannot be kept, as far as the columns of the word
// measured last tell, and returns the first that may be: one whose length lets the bound of
// column *depth stay below give_up and (with the filter) whose letters do not rule it out, an
// empty word, or `to`. *depth, on entry the column where the word measured last was given up,
// falls to the common of each word that shares less with it.
int32_t nextToMeasure(const RunSkipping& skipping, int32_t from, int32_t to, int32_t* depth,
                      int32_t give_up);

// ---- The kept copy of the table (kept_copy.cpp) ----------------------------------------------

// The slots as the summary last read them, per workspace, so that the next lookup over a table
// of the same bytes uses the summary again: only after comparing the table with them, byte for
// byte up to each word's end. A word of up to 15 characters lies, with its end, in the first
// HEAD_BYTES of its slot; for a longer one the rest of the slot is kept too. The arrays lie in
// the workspace's memory, capacity entries each.
struct KeptCopy {
    uint8_t (*heads)[HEAD_BYTES]; // the first bytes of each slot read, aligned to 16
    uint8_t (*tails)[TAIL_BYTES]; // the rest of each long one, in order
    int32_t* long_slots;          // the positions of the long ones
    int32_t long_count;           // how many
    int32_t read_count;           // the count of the table at the pass; -1 before the first
};

void startKeeping(KeptCopy* kept); // before a pass
#if defined(DICTIONARY_SSE2_PATHS)
// Keeps count slots of words from position first, heads[k] holding the first sixteen bytes of
// slot first + k; long_lanes has bit k set for a word longer than 15 characters.
void keepSlots(KeptCopy* kept, const Word* words, int32_t first, const __m128i* heads,
               int32_t count, uint32_t long_lanes);
#else
void keepSlots(KeptCopy* kept, const Word* words, int32_t first, int32_t count);
#endif
// After a pass over count slots: what tableAsKept compares with.
void noteSlotsRead(KeptCopy* kept, int32_t count);
// Whether the count slots of words hold the words of the last pass, byte for byte.
bool tableAsKept(const KeptCopy& kept, const Word* words, int32_t count);

// ---- The workspace (workspace.cpp) and a kept table (kept_table.cpp) --------------------------

struct Workspace {
    uint32_t mark;                    // WORKSPACE_MARK once startWorkspace has made it
    std::atomic<uint32_t> in_use;     // 1 while a call works in it: a second at once is refused
    KeyboardLayout layout;            // the layout the lookups weigh keys on
    const LetterDistances* distances; // its table of key distances
    int32_t capacity;                 // the largest table whose summary it can hold
    Selection selection;              // per lookup
    GridColumns grid;                 // per query and per word
    LetterFilter filter;              // per query and per run
    EditColumns edit_columns;         // per measurement of two words
    TableSummary summary;             // of the caller's table read last; count -1 before one
    KeptCopy kept;                    // the bytes that summary read
};
constexpr uint32_t WORKSPACE_MARK = 0x44574B53; // "DWKS"
static_assert(sizeof(Workspace) + 256 <= WORKSPACE_BASE_BYTES,
              "a Workspace no longer fits WORKSPACE_BASE_BYTES (lookup/lookup.h): raise it");
static_assert(WORKSPACE_SLOT_BYTES >= 2 + LETTER_PLACES + HEAD_BYTES + TAIL_BYTES + 4,
              "WORKSPACE_SLOT_BYTES must cover a slot's summary and proof");

bool workspaceIsSound(const Workspace* work);

// Takes the workspace for one call: false when another call is working in it at the same time
// (two threads sharing one workspace), which the call then refuses with LOOKUP_WORKSPACE_BUSY
// instead of corrupting the other's state. An atomic exchange: nanoseconds a call.
inline bool claimWorkspace(Workspace* work) {
    return work->in_use.exchange(1, std::memory_order_acquire) == 0;
}
inline void releaseWorkspace(Workspace* work) {
    work->in_use.store(0, std::memory_order_release);
}

// measureEditDistance within a call that holds the workspace already (distance.cpp).
int32_t measureInWorkspace(Workspace* work, const char* s, const char* t, int32_t* distance,
                           char* bad_s, char* bad_t);

struct KeptTable {
    uint32_t mark;        // KEPT_TABLE_MARK once keepTableForLookup has made it
    Table table;          // over the copy, which lies after this struct
    TableSummary summary; // of the copy, read once
};
constexpr uint32_t KEPT_TABLE_MARK = 0x444B5442; // "DKTB"
static_assert(sizeof(KeptTable) + 256 <= KEPT_TABLE_BASE_BYTES,
              "a KeptTable no longer fits KEPT_TABLE_BASE_BYTES (lookup/lookup.h): raise it");
static_assert(KEPT_TABLE_SLOT_BYTES >= WORD_SIZE + 2 + LETTER_PLACES,
              "KEPT_TABLE_SLOT_BYTES must cover a word and its summary");

// Lays the summary's arrays for count slots out from *bytes (aligned to 16), and moves *bytes
// past them; the bytes a summary of count slots takes, with its alignment.
void placeSummary(TableSummary* summary, unsigned char** bytes, int32_t count);

// The story's entry over a table and its summary (approximate_lookup.cpp): the kept table's, or
// the workspace's read afresh or proved unchanged.
int32_t findClosestWithSummary(const Word* words, int32_t count, const TableSummary* summary,
                               const char* word, LetterRule rule, Workspace* work,
                               NearestWords* nearest);

// ---- Counts of one lookup's work (builds with DICTIONARY_LOOKUP_COUNTS only) ----------------
//
// For finding where slow queries spend their time (bench/lookup_breakdown.cpp). Only the
// lookup_counts library of the bench preset defines DICTIONARY_LOOKUP_COUNTS; elsewhere
// countWork compiles to nothing and the lookup pays nothing.
struct LookupCounts {
    int64_t words_measured;       // words whose columns were computed, kept or given up
    int64_t words_given_up;       // of those, given up before their last column
    int64_t columns;              // columns computed
    int64_t blocks_read;          // blocks of sixteen words nextToMeasure read
    int64_t blocks_filtered;      // blocks the letter filter looked at
    int64_t words_filtered;       // words handed to the filter
    int64_t words_kept_by_filter; // of those, not ruled out by their letters
    int64_t filter_starts;        // runs whose filter rows were found (not taken from before)
    int64_t places_read;          // places of a block the filter summed, over all its blocks
    int32_t neighbour_bound;      // the tenth distance among the query's neighbours, or NO_BOUND
    int32_t prefix_bound;         // the bound after the walk over its first two letters (in a
                                  // table in order, over them and every word after them)
    int32_t tenth_distance;       // the tenth distance kept, once the lookup is done
};
#if defined(DICTIONARY_LOOKUP_COUNTS)
// The counts of the calling thread's last lookup, reset by each: thread-local state, which only
// this build for measuring has.
LookupCounts& lookupCounts();
#define countWork(field, amount) (lookupCounts().field += (amount))
#else
#define countWork(field, amount) static_cast<void>(0)
#endif

} // namespace dict
