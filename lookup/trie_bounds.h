// The bounds the walk over a trie of the words (suggestions.cpp) reads from the grid's rows
// (typo_grid.h), internal to the lookup library: a lower bound on the cost of every word below a
// beginning, before its row is filled and after, and what is known of its children before they
// are read. Each holds only where the rows of the beginning were filled under the ceiling it is
// asked about; suggestions.cpp says why giving up is safe.
#pragma once

#include "typo_grid.h"

#include <cstdint>

namespace dict {

// A lower bound on the cost of every word below a beginning whose row j is filled, through a
// live cell of row j: besides what the lengths force, each letter still to type that no word
// below holds after the beginning (letters_below, as TrieNode's) costs at least its absent_cost;
// a path pays the more of the two.
inline int32_t boundOfRow(const Grid& grid, const Typed& typed, int32_t j, uint32_t letters_below) {
    const int32_t first = grid.live_first[j];
    const int32_t last = grid.live_last[j];
    int32_t bound = UNREACHED;
    if (first > last) {
        return bound;
    }
    // Where the words below hold every letter still to type, the lengths alone are left: the
    // row's own bound, which the live cells hold.
    if ((typed.letters_from[first] & ~letters_below) == 0) {
        return grid.row_least[j];
    }
    const int32_t* cells = grid.cells[j];
    const int32_t* added = grid.added_of[j];
    const int32_t* left_out = grid.left_out_of[j];
    // From the last column back: the letters still to type, and the live cells' bounds. No branch
    // but the loop's: which way each goes is as good as random.
    const auto absent = [&](int32_t t) {
        const uint32_t held = letters_below >> typed.letters[t] & 1U;
        return static_cast<int32_t>(static_cast<uint32_t>(typed.absent_cost[t]) & (held - 1U));
    };
    int32_t need = 0; // of the letters typed from column t on
    for (int32_t t = typed.length - 1; t > last; --t) {
        need += absent(t);
    }
    for (int32_t t = last; t >= first; --t) {
        need += t < typed.length ? absent(t) : 0;
        const int32_t gap = added[t] + left_out[t];
        bound = least(bound, cells[t] + (gap > need ? gap : need));
    }
    return bound;
}

// A lower bound on the cost of every word below a child of the beginning meant[0..j) whose letter
// nothing but the common steps reach (childrenGivenUp): the least, over row j + 1 filled with the
// cheapest step into it that such a letter allows, of each cell and what the lengths of the words
// below force (the beginning's `shortest` to `longest`).
inline int32_t boundOfOtherLetters(const Grid& grid, const Typed& typed, int32_t j,
                                   int32_t shortest, int32_t longest) {
    const int32_t first = grid.live_first[j];
    const int32_t last = grid.live_last[j];
    const int32_t m = typed.length;
    const int32_t rest_low = (shortest > j + 1 ? shortest : j + 1) - (j + 1);
    const int32_t* added = typed.added[longest - (j + 1)];
    const int32_t* left_out = typed.left_out[rest_low];
    const int32_t* up = grid.cells[j];
    if (first > last) {
        return UNREACHED;
    }
    // Column first: only a letter left out reaches it. Then each live column from a letter left
    // out, typed for another or added; past last + 1 only letters added reach a cell, and a letter
    // added never costs less than what the lengths no longer force: the bound there only grows.
    int32_t before = up[first] + typed.other_leave; // the cell to the left in row j + 1
    int32_t bound = before + added[first] + left_out[first];
    for (int32_t i = first + 1; i <= last; ++i) {
        const int32_t best = least(least(before + typed.add_cost[i], up[i] + typed.other_leave),
                                   up[i - 1] + typed.other_typing[i]);
        bound = least(bound, best + added[i] + left_out[i]);
        before = best;
    }
    if (last + 1 <= m) {
        const int32_t i = last + 1;
        const int32_t best = least(before + typed.add_cost[i], up[i - 1] + typed.other_typing[i]);
        bound = least(bound, best + added[i] + left_out[i]);
    }
    return bound;
}

// The letters of the children of the beginning meant[0..j) whose words are all given up unread,
// as letterOf's bits, where most is what the worst kept leaves them. A child's row is reached
// from the live cells of row j: by the steps boundOfOtherLetters bounds for any letter, by its
// letter typed at the next column (a match, free), or, over its row, by a swap with the letter
// typed before it. Every child is read whose bound by these is within most, and every one whose
// letter other steps may reach: meant[j - 1] (a doubled letter), the letters typed where a swap
// over row j from row j - 1 can start, those of a pattern that can start beside a live cell,
// and Typed::special_letters. 0 where the model has steps spanning more than two rows.
inline uint32_t childrenGivenUp(const Grid& grid, const Typed& typed, const char* meant, int32_t j,
                                int32_t shortest, int32_t longest, int32_t most) {
    if (typed.span != 2 || boundOfOtherLetters(grid, typed, j, shortest, longest) <= most) {
        return 0;
    }
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    uint32_t read = typed.special_letters | uint32_t{1} << letterOf(meant[j - 1]);
    const int32_t up = j - 1;
    const uint64_t live_up = columnsFrom(grid.live_first[up], grid.live_last[up]);
    for (uint64_t from = typed.swap_from[letter] & live_up; from != 0; from &= from - 1) {
        read |= uint32_t{1} << typed.letters[__builtin_ctzll(from)];
    }
    if ((typed.pair_starts[letter] & live_up) != 0) {
        read |= typed.pair_second[letter];
    }
    const int32_t m = typed.length;
    const int32_t first = grid.live_first[j];
    const int32_t last = grid.live_last[j];
    for (int32_t i = first; i <= least(last + 1, m); ++i) {
        read |= typed.pattern_at[i];
    }
    // What the lengths force in the children's row, as boundOfOtherLetters has it, and in row j.
    const int32_t rest_low = (shortest > j + 1 ? shortest : j + 1) - (j + 1);
    const int32_t* added = typed.added[longest - (j + 1)];
    const int32_t* left_out = typed.left_out[rest_low];
    const int32_t* cells = grid.cells[j];
    for (int32_t i = first; i <= last; ++i) {
        if (i < m && cells[i] + added[i + 1] + left_out[i + 1] <= most) {
            read |= uint32_t{1} << typed.letters[i];
        }
        if (i + 1 < m &&
            cells[i] + typed.swap + grid.added_of[j][i] + grid.left_out_of[j][i] <= most) {
            read |= uint32_t{1} << typed.letters[i + 1];
        }
    }
    return ~read & ((uint32_t{1} << TYPO_LETTERS) - 1);
}

// The lengths of words from shortest to longest; none where shortest > longest.
struct Lengths {
    int32_t shortest;
    int32_t longest;
};

// What the walk knows of a node's children before it reads them: the letters given up (bits of
// letterOf's, childrenGivenUp) and the lengths of the words below them that may be kept
// (lengthsWithin).
struct ChildFilter {
    uint32_t letters_given_up;
    Lengths lengths;
};

// The lengths of the words below the children of the beginning meant[0..j), whose row j is
// filled, that may stay within most: a word of n letters costs at least,
// through a live cell of row j, the cell and what n forces from it (Typed::added and
// Typed::left_out, for the n - j letters after). The children's own lengths are known only when
// they are read, so this lets the walk leave unread, like a letter childrenGivenUp gives up, a
// child of whose lengths none is here. Each cell keeps the lengths it can afford about its
// diagonal, and cells side by side have diagonals side by side: together, the lengths from the
// least to the most of them. Every length of the children's span where a path may pass over row
// j (a step from row j - 1, which touches no cell of it) or a model's steps span more than two
// rows.
inline Lengths lengthsWithin(const Grid& grid, const Typed& typed, const char* meant, int32_t j,
                             int32_t shortest, int32_t longest, int32_t most) {
    const int32_t low = shortest > j + 1 ? shortest : j + 1; // a child's words are longer than j
    const Lengths span = {low, longest};
    if (typed.span != 2 || low > longest) {
        return span;
    }
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    const uint64_t live_up = columnsFrom(grid.live_first[j - 1], grid.live_last[j - 1]);
    if (((typed.swap_from[letter] | typed.pattern_from[letter]) & live_up) != 0) {
        return span;
    }
    const int32_t* cells = grid.cells[j];
    int32_t from = ROWS; // the least and most lengths any live cell affords
    int32_t to = -1;
    const int32_t diagonal = j + typed.length; // a word of diagonal - i letters stays on i's
    for (int32_t i = grid.live_first[j]; i <= grid.live_last[j]; ++i) {
        const int32_t left = most - cells[i];
        const int32_t budget = left < REACH_BUDGETS - 1 ? left : REACH_BUDGETS - 1;
        // A cell beyond most affords nothing: no branch, as which cells are is as good as random.
        const int32_t afford = -static_cast<int32_t>(left >= 0);
        const int32_t at = budget < 0 ? 0 : budget;
        const int32_t cell_from =
            ((diagonal - i - typed.add_reach[i][at]) & afford) | (ROWS & ~afford);
        const int32_t cell_to = ((diagonal - i + typed.leave_reach[at]) & afford) | ~afford;
        from = least(from, cell_from);
        to = to > cell_to ? to : cell_to;
    }
    return {from > low ? from : low, to < longest ? to : longest};
}

// A lower bound on the cost of every word that begins with meant[0..j), from the live cells of
// row j - 1 alone, before row j is filled: the cheapest step into row j from each (meant[j - 1]
// typed as the next letter, or left out), with what the lengths force there; letters added
// after it only add to that. NO_BOUND where another step may enter the row (the first row, a
// byte outside a..z, a doubled letter, a pattern, a swap from row j - 2): then the row is filled.
constexpr int32_t NO_BOUND = -1;
inline int32_t boundBeforeRow(const TypoCosts* costs, const Typed& typed, const char* meant,
                              int32_t j, int32_t shortest, int32_t longest, const Grid& grid) {
    const int32_t letter = letterOf(meant[j - 1]);
    if (j == 1 || letter == LETTER_COUNT || meant[j - 2] == meant[j - 1] ||
        typed.patterns_ending[static_cast<unsigned char>(meant[j - 1])] != 0 ||
        (typed.at[static_cast<unsigned char>(meant[j - 1])] &
         typed.swap_from[static_cast<unsigned char>(meant[j - 2])] &
         columnsFrom(grid.live_first[j - 2], grid.live_last[j - 2])) != 0) {
        return NO_BOUND;
    }
    const int32_t m = typed.length;
    const int32_t* up = grid.cells[j - 1];
    const int32_t* typing = typed.typing[letter];
    const int32_t leave = costs->leave_out[letter];
    const int32_t* added = typed.added[longest - j];
    const int32_t* left_out = typed.left_out[shortest - j];
    int32_t bound = UNREACHED;
    const int32_t last = grid.live_last[j - 1];
    for (int32_t i = grid.live_first[j - 1]; i <= last; ++i) {
        bound = least(bound, up[i] + leave + added[i] + left_out[i]);
        if (i < m) {
            bound = least(bound, up[i] + typing[i + 1] + added[i + 1] + left_out[i + 1]);
        }
    }
    return bound;
}

// A lower bound on the cost of every word that begins with meant[0..j): the least of row j's
// bounds and of those of the cells of the rows above from which a step may pass over row j.
// Where no step spans more than two rows, those are the cells of row j - 1 from which a swap of
// meant[j - 1] with the letter after it, or a pattern whose meant side begins with it, can start
// (Typed::swap_from, Typed::pattern_from).
inline int32_t boundOfBeginning(const Grid& grid, const Typed& typed, const char* meant, int32_t j,
                                int32_t row_bound) {
    int32_t bound = row_bound;
    if (typed.span != 2) {
        for (int32_t k = 1; k < typed.span && j - k >= 0; ++k) {
            bound = least(bound, grid.row_least[j - k]);
        }
        return bound;
    }
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    const int32_t up = j - 1;
    const int32_t first = grid.live_first[up];
    const int32_t last = grid.live_last[up];
    if (first > last) {
        return bound;
    }
    // The columns first..last of the row above: bits of a 64-bit mask, as COLUMNS allows.
    const uint64_t live =
        (last - first == 63 ? ~uint64_t{0} : ((uint64_t{1} << (last - first + 1)) - 1)) << first;
    const int32_t* cells = grid.cells[up];
    const int32_t* added = grid.added_of[up];
    const int32_t* left_out = grid.left_out_of[up];
    for (uint64_t from = typed.swap_from[letter] & live; from != 0; from &= from - 1) {
        const auto i = static_cast<int32_t>(__builtin_ctzll(from));
        bound = least(bound, cells[i] + added[i] + left_out[i] + typed.swap);
    }
    for (uint64_t from = typed.pattern_from[letter] & live; from != 0; from &= from - 1) {
        const auto i = static_cast<int32_t>(__builtin_ctzll(from));
        bound = least(bound, cells[i] + added[i] + left_out[i]);
    }
    return bound;
}

// Whether every word that begins with meant[0..j) is given up before row j is filled: most rows
// cost more than most from their first step.
inline bool givenUpBeforeRow(const TypoCosts* costs, const Typed& typed, const char* meant,
                             int32_t j, int32_t shortest, int32_t longest, int32_t most,
                             const Grid& grid) {
    const int32_t before = boundBeforeRow(costs, typed, meant, j, shortest, longest, grid);
    return before > most && boundOfBeginning(grid, typed, meant, j, before) > most;
}

// Fills row j unless its first steps already give up every word below; whether it filled it.
inline bool fillReachedRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                           int32_t shortest, int32_t longest, int32_t most, Grid* grid) {
    if (givenUpBeforeRow(costs, typed, meant, j, shortest, longest, most, *grid)) {
        return false;
    }
    fillRow(costs, typed, meant, j, shortest, longest, most, grid);
    return true;
}

// Whether every word that begins with meant[0..j) is given up once row j is filled: the row's own
// bound first, and the sharper one, which reads the live cells again, only where that does not
// give them up.
inline bool givenUpByRow(const Grid& grid, const Typed& typed, const char* meant, int32_t j,
                         uint32_t letters_below, int32_t most) {
    const int32_t row_bound =
        grid.row_least[j] > most ? grid.row_least[j] : boundOfRow(grid, typed, j, letters_below);
    return row_bound > most && boundOfBeginning(grid, typed, meant, j, row_bound) > most;
}

} // namespace dict
