// The grid of a word's typing cost, internal to the lookup library: one row for each letter of
// the word meant and one column for each letter typed, and the typed text read once for every
// word measured against it. typo_grid.cpp fills it; suggestions.cpp walks a table with it.
//
// Cell (j, i) is the least cost of typing typed[0..i) for meant[0..j). It is reached from
//   (j-1, i-1)  meant[j-1] typed as typed[i-1]: substitute[meant][typed], 0 when they are equal
//   (j-1, i)    meant[j-1] left out
//   (j, i-1)    typed[i-1] added
//   (j-2, i-2)  meant[j-2..j) typed the other way round
//   (j-a, i-b)  a pattern: its `meant` (a letters) ends meant[0..j), its `typed` (b) typed[0..i)
// A step that touches the first letter of either word also pays first_letter. So a row depends
// only on the letters of meant up to it, and words that share a beginning share its rows.
#pragma once

#include "suggest.h"

#include <cstdint>

namespace dict {

constexpr int32_t ROWS = WORD_SIZE;   // a slot's word has at most WORD_SIZE - 1 letters
constexpr int32_t REACH_BUDGETS = 64; // of Typed::add_reach
constexpr int32_t COLUMNS = MAX_TYPED_LENGTH + 1;
static_assert(COLUMNS <= 64, "the ends of a pattern in the typed text are bits of a 64-bit mask");
// More places than any path moves off its diagonal: a word's letters and the text's, and more.
constexpr int32_t ALL_PLACES = ROWS + COLUMNS;
static_assert(ALL_PLACES <= UINT8_MAX, "a reach is a byte");

inline int32_t least(int32_t a, int32_t b) {
    return a < b ? a : b;
}

// The typed text, read once for every word measured against it.
struct Typed {
    const char* text;
    int32_t length;
    int32_t letters[COLUMNS];  // letterOf each character, from 0
    int32_t add_cost[COLUMNS]; // [i]: the cost of typed[i-1] added, first_letter included
    // [letter][i]: the cost of typing typed[i-1] where letter (a..z) was meant, 0 for the same
    // letter, first_letter included at i = 1; for rows past the first.
    int32_t typing[LETTER_COUNT][COLUMNS];
    int32_t swap_cost[COLUMNS]; // [i]: a swap ending at typed[i-1], first_letter included at 2
    uint64_t pattern_ends[MAX_TYPO_PATTERNS]; // bit i: the pattern's typed side ends typed[0..i)
    int32_t meant_lengths[MAX_TYPO_PATTERNS]; // of each pattern's two sides
    int32_t typed_lengths[MAX_TYPO_PATTERNS];
    int32_t span; // the most rows one step spans: 2, or a pattern's
    int32_t swap; // the least a swap costs
    // What a path pays for each place it moves off its diagonal: toward the word meant (a letter
    // left out) at least leave_unit; toward the typed text (a letter added) from column i on at
    // least add_unit[i], from the letters still to type, which are known.
    int32_t leave_unit;
    int32_t add_unit[COLUMNS];
    // How many places off its diagonal a path can still afford from a cell with `budget` left
    // (the last, REACH_BUDGETS - 1, standing for that or more): toward the typed text from column
    // i on, add_reach[i][budget]; toward the word meant, leave_reach[budget].
    uint8_t add_reach[COLUMNS][REACH_BUDGETS];
    uint8_t leave_reach[REACH_BUDGETS];
    // The least a path still pays from cell i of a row with `rest` letters of the word after it,
    // for the places it must still move off its diagonal, rest - (length - i): at least
    // added[rest][i] where the word has fewer letters left than the text (a letter added for each
    // place), at least left_out[rest][i] where it has more. One of the two is 0. For words of
    // several lengths after a beginning, rests lo..hi, the least over them is
    // added[hi][i] + left_out[lo][i].
    int32_t added[ROWS][COLUMNS];
    int32_t left_out[ROWS][COLUMNS];
    // [byte]: bit p, pattern p's meant side ends with byte, or is empty, and its typed side is
    // in the text; no other pattern can end a beginning that ends with byte.
    uint32_t patterns_ending[256];
    // Where a path may pass over a row without a cell in it, in a model whose steps span two
    // rows at most: [byte], bit i: a step may take a row whose letter, meant[j - 1], is byte from
    // cell (j - 1, i) to row j + 1. A swap, where typed[i + 1] is byte (it costs costs->swap at
    // least, and leaves the path on its diagonal); or a pattern whose meant side is two letters,
    // byte the first, and whose typed side starts at typed[i] (its cost may be what the lengths
    // force, which the bound counts already).
    uint64_t swap_from[256];
    uint64_t pattern_from[256];
    uint64_t at[256]; // [byte], bit i: typed[i] is byte
    // [i]: the least any step costs that types typed[i] where the word meant holds no such letter
    // (letters_below): a letter added, typed for another, or within a pattern's typed side.
    int32_t absent_cost[COLUMNS];
    uint32_t letters_from[COLUMNS]; // [i]: bit letterOf of each letter typed from typed[i] on
    // For the rows of letters that nothing in a row's reach makes special: [i], the least cost
    // of typing typed[i - 1] for a letter that is not it (first_letter included at 1), and the
    // least cost of a letter left out that does not double. special_letters: bit 26 (any byte
    // outside a..z, as letterOf), or every letter where a pattern with nothing meant can be used.
    int32_t other_typing[COLUMNS];
    int32_t other_leave;
    uint32_t special_letters;
    // [i]: the first (or only) meant letter of each pattern whose typed side starts at typed[i].
    uint32_t pattern_at[COLUMNS];
    // [byte]: the second meant letters of the patterns of two that begin with byte, and the
    // columns where their typed sides start.
    uint32_t pair_second[256];
    uint64_t pair_starts[256];
};
static_assert(MAX_TYPO_PATTERNS <= 32, "a pattern is a bit of Typed::patterns_ending");

// The grid's rows for one beginning at a time: rows 0..j are those of the beginning walked.
//
// A cell is live when its cost and what the lengths of the words after it still force
// (Typed::added, Typed::left_out) stay within the ceiling the row was filled under; only a live
// cell leads to a word within it, and a live cell is reached from live cells alone (what the
// lengths force never falls along a step by more than the step costs). So a row is filled only
// where a cell can be live, and is read only there and one column on each side, where a cell is
// filled or UNREACHED: the cells of a word within the ceiling come out exact, and the others never
// less than theirs.
struct Grid {
    int32_t cells[ROWS][COLUMNS];
    int32_t row_least[ROWS];  // [j]: a lower bound on the cost of the word from row j on
    int32_t live_first[ROWS]; // [j]: the first and last columns of row j that may be live (none
    int32_t live_last[ROWS];  // when first > last); column 0 is filled in every row
    // [j]: what the lengths of the words after row j forced, from each column, when it was filled
    // (Typed::added, Typed::left_out); row 0's are set for the walk.
    const int32_t* added_of[ROWS];
    const int32_t* left_out_of[ROWS];
};

// The cost of a cell no live cell leads to, and a ceiling that every cell is within.
constexpr int32_t UNREACHED = 1 << 24;
constexpr int32_t NO_CEILING = UNREACHED - 1;
constexpr int32_t NO_COLUMN = COLUMNS; // a live_first past every column

// Whether a model can be used: its patterns within MAX_TYPO_PATTERNS, none longer than
// MAX_PATTERN_LENGTH and none with both sides empty.
bool modelIsSound(const TypoCosts* costs);

// Reads text, of length bytes (at most MAX_TYPED_LENGTH), for costs.
void readTyped(const TypoCosts* costs, const char* text, int32_t length, Typed* typed);

// Row 0: the typed text's beginnings for nothing meant, each letter added or, by a pattern with
// nothing meant, typed.
void startGrid(const TypoCosts* costs, const Typed& typed, Grid* grid);

inline int32_t letterOf(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' : LETTER_COUNT;
}

// The columns first..last as bits of a 64-bit mask (none when first > last), as COLUMNS allows.
inline uint64_t columnsFrom(int32_t first, int32_t last) {
    if (first > last) {
        return 0;
    }
    const uint64_t width =
        last - first == 63 ? ~uint64_t{0} : (uint64_t{1} << (last - first + 1)) - 1;
    return width << first;
}

// Whether the cell of row j at column i is live (within the row's live columns), and its cost.
inline bool isLive(const Grid& grid, int32_t j, int32_t i) {
    return i >= grid.live_first[j] && i <= grid.live_last[j];
}

inline int32_t costAt(const Grid& grid, int32_t j, int32_t i) {
    return grid.cells[j][i];
}

// Row 0 stands before the words of the trie's lengths, shortest to longest.
inline void startWalk(const Typed& typed, int32_t shortest, int32_t longest, Grid* grid) {
    grid->added_of[0] = typed.added[longest];
    grid->left_out_of[0] = typed.left_out[shortest];
}

// Row j of meant, every column: the first row, a row that a pattern may end, or one for a byte
// outside a..z. As fillRow.
void fillWholeRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                  int32_t shortest, int32_t longest, int32_t most, Grid* grid);

// Row j of meant, from the rows before it, and a lower bound on the cost of every word of
// `shortest` to `longest` letters that begins with meant[0..j): from cell i the rest of a path
// of a word of length n still moves off its diagonal by (n - j) - (m - i) places, each costing
// at least typed.leave_unit when that is above 0, and at least typed.add_unit[i] when below.
// Filled under the ceiling most (NO_CEILING: every cell exact), which may only fall from one
// row of a word to the next, as may the lengths' span narrow.
//
// Most rows are the common row, here, so that the walk's loop holds it: a letter past the
// first, that no pattern can end. A live cell is reached from a live one, so only the columns
// next to the live cells of the two rows above can hold one, and the letters added after them;
// every other cell is dead, and is never filled. Each stretch of cells filled has the next cell
// of each side filled or UNREACHED, which is all a row below reads.
inline void fillRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                    int32_t shortest, int32_t longest, int32_t most, Grid* grid) {
    const int32_t letter = letterOf(meant[j - 1]);
    if (j == 1 || letter == LETTER_COUNT ||
        typed.patterns_ending[static_cast<unsigned char>(meant[j - 1])] != 0) {
        fillWholeRow(costs, typed, meant, j, shortest, longest, most, grid);
        return;
    }
    const bool doubled = meant[j - 2] == meant[j - 1];
    const int32_t leave = doubled ? least(costs->leave_out[letter], costs->leave_out_double)
                                  : costs->leave_out[letter];
    const int32_t m = typed.length;
    const int32_t* up = grid->cells[j - 1];
    int32_t* row = grid->cells[j];
    // What the letters of the words still to come force, from each column.
    const int32_t* added = typed.added[longest - j];
    const int32_t* left_out = typed.left_out[shortest - j];
    row[0] = up[0] + leave; // column 0 is filled in every row
    int32_t row_least = row[0] + added[0] + left_out[0];
    int32_t live_first = row_least <= most ? 0 : NO_COLUMN;
    int32_t live_last = row_least <= most ? 0 : -1;
    const int32_t* typing = typed.typing[letter];
    const int32_t* two_up = grid->cells[j - 2];
    // The columns where a swap from a live cell of row j - 2 lands: typed[i - 2] is meant[j - 1]
    // and typed[i - 1] meant[j - 2] (never equal ones).
    const uint64_t lands = doubled ? 0
                                   : (typed.at[static_cast<unsigned char>(meant[j - 1])] &
                                      typed.swap_from[static_cast<unsigned char>(meant[j - 2])] &
                                      columnsFrom(grid->live_first[j - 2], grid->live_last[j - 2]))
                                         << 2;
    // A swap of the first two letters pays first_letter once, at any column.
    const int32_t swap_cost_here = j == 2 ? costs->swap + costs->first_letter : -1;
    int32_t from = grid->live_first[j - 1];
    int32_t to = grid->live_last[j - 1] + 1;
    if (lands != 0) {
        from = least(from, __builtin_ctzll(lands));
        to = to > 63 - __builtin_clzll(lands) ? to : 63 - __builtin_clzll(lands);
    }
    from = from < 1 ? 1 : from;
    to = least(to, m);
    if (from >= 2) {
        row[from - 1] = UNREACHED;
    }
    int32_t i = from;
    for (; i <= to; ++i) {
        // The columns from - 1 .. to of the row above are filled (see Grid).
        // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
        int32_t best = least(up[i - 1] + typing[i], up[i] + leave);
        best = least(best, row[i - 1] + typed.add_cost[i]);
        if ((lands >> i & 1U) != 0) {
            best = least(best, two_up[i - 2] +
                                   (swap_cost_here >= 0 ? swap_cost_here : typed.swap_cost[i]));
        }
        row[i] = best;
        const int32_t bound = best + added[i] + left_out[i];
        row_least = least(row_least, bound);
        // Whether the cell is live decides nothing but these two, so it is no branch: as a mask.
        const int32_t live = -static_cast<int32_t>(bound <= most);
        live_first = least(live_first, (i & live) | (NO_COLUMN & ~live));
        live_last = (i & live) | (live_last & ~live);
    }
    // Past the live cells above, only letters added keep a cell live.
    if (i <= m) {
        for (int32_t cost = row[i - 1] + typed.add_cost[i]; cost + added[i] + left_out[i] <= most;
             cost = row[i - 1] + typed.add_cost[i]) {
            row[i] = cost;
            row_least = least(row_least, cost + added[i] + left_out[i]);
            live_first = least(live_first, i);
            live_last = i;
            if (++i > m) {
                break;
            }
        }
    }
    if (i <= m) {
        row[i] = UNREACHED;
    }
    grid->row_least[j] = row_least;
    grid->live_first[j] = live_first;
    grid->live_last[j] = live_last;
    grid->added_of[j] = added;
    grid->left_out_of[j] = left_out;
}

} // namespace dict
