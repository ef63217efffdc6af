// The grid's rows as sixteen bytes, internal to the lookup library: for typed text of up to
// LANE_TEXT letters, each row of the typing cost (typo_grid.h) is one SSE2 register, a column a
// byte, filled whole in a handful of instructions where the rows of 32-bit cells are filled
// and bounded cell by cell, in loops whose length is as good as random at every row. The walk
// over the trie (suggestions.cpp) is the same for both kinds of rows; this file gives the lanes'
// form of each step it takes, beside the cells' in typo_grid.h and trie_bounds.h.
//
// A byte holds a cost up to 254; 255 stands for more (sums saturate), which is above every
// ceiling the lanes take (LANE_CEILING), so a cost that saturates is given up as the exact one
// would be. A lane that is not live holds 255, as a cell left unfilled reads UNREACHED: only a
// live cell leads to a word within the ceiling (typo_grid.h). Each row is the whole recurrence:
// the steps from the rows above at once, then the letters added, along the row, as a running
// least in shifts (each cell the least of those to its left, with the letters added since).
#pragma once

#include "dictionary/simd.h"
#include "trie_bounds.h"
#include "typo_grid.h"

#include <cstdint>
#include <cstring>

#if defined(DICTIONARY_SSE2_PATHS)
#include <emmintrin.h>

namespace dict {

constexpr int32_t LANES = 16;
constexpr int32_t LANE_TEXT = LANES - 1; // columns 0..LANE_TEXT: one lane each
constexpr int32_t LANE_CEILING = 254;    // 255 stands for above it
constexpr uint32_t TYPO_LETTER_BITS = (uint32_t{1} << TYPO_LETTERS) - 1;

// The typed text as lanes: lane i is column i. A lane past the text's last column holds 255 in
// every cost that bounds a word, so it is never live.
struct TypedLanes {
    __m128i text;                       // lane i: typed[i - 1], 0 at lane 0
    __m128i typing[TYPO_LETTERS];       // as Typed::typing; [LETTER_COUNT] before the bytes
    __m128i typing_first[TYPO_LETTERS]; // the first row's: first_letter at every column
    __m128i added_over[4];              // [k]: the letters added over the 2^k columns to lane i
    __m128i swap;                       // a swap ending at each column, rows past the second
    __m128i swap_second;                // in the second row: first_letter at every column
    __m128i absent;                     // lane t: Typed::absent_cost[t], 0 from the last column
    __m128i other_typing;               // Typed::other_typing
    __m128i leave[TYPO_LETTERS];        // leave_out, as every lane
    __m128i leave_first[TYPO_LETTERS];  // the first row's, first_letter added
    __m128i leave_double;               // leave_out_double
    __m128i other_leave;                // Typed::other_leave
    __m128i swap_step;                  // Typed::swap
    __m128i pattern_cost[MAX_TYPO_PATTERNS];
    __m128i added[ROWS];                      // Typed::added, 255 past the last column
    __m128i left_out[ROWS];                   // Typed::left_out, the same
    __m128i pattern_lanes[MAX_TYPO_PATTERNS]; // 0xff where Typed::pattern_ends has the column
    __m128i letter_bits[4]; // lane t of [t / 4], 32 bits: bit letterOf(typed[t]), 0 past the text
    uint32_t lane_letters[2][256]; // the letters (letterOf's bits) typed at lanes 0..7 and 8..15
    uint32_t pattern_columns;      // bit i: Typed::pattern_at[i] holds a letter
    // Whether four letters added one after another may cost no more than the ceiling: where
    // they cannot, no live cell is reached along a row by more than three, and the steps along a
    // row need not look further.
    bool long_runs;
};

// The rows of one beginning at a time, as Grid's.
struct LaneGrid {
    TypedLanes lanes;
    alignas(16) uint8_t cells[ROWS][LANES]; // 255 where not live
    alignas(16) uint8_t gaps[ROWS][LANES];  // [j]: what the lengths forced when row j was filled
    uint32_t live[ROWS];                    // [j], bit i: cell (j, i) is live
};

// Whether the walk can take typed text, a model and a ceiling in lanes: a text of up to
// LANE_TEXT letters, steps spanning two rows at most and no pattern with nothing meant (which
// would step along a row), under a ceiling of LANE_CEILING or less.
inline bool lanesFit(const Typed& typed, int32_t most_cost) {
    return typed.length <= LANE_TEXT && typed.span == 2 &&
           (typed.special_letters & ~(uint32_t{1} << LETTER_COUNT)) == 0 &&
           most_cost <= LANE_CEILING;
}

// The lanes of typed (read for costs), for a walk under the ceiling most_cost, and row 0 from
// grid's (startGrid).
void startLanes(const TypoCosts* costs, const Typed& typed, int32_t most_cost, const Grid& grid,
                LaneGrid* lanes);

// 0xff at each lane whose bit is set.
inline __m128i lanesOf(uint32_t bits) {
    const __m128i select =
        _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    __m128i spread = _mm_cvtsi32_si128(static_cast<int32_t>(bits));
    spread = _mm_unpacklo_epi8(spread, spread);  // b0 b0 b1 b1
    spread = _mm_unpacklo_epi16(spread, spread); // b0 x4, b1 x4
    spread = _mm_unpacklo_epi32(spread, spread); // b0 x8, b1 x8
    return _mm_cmpeq_epi8(_mm_and_si128(spread, select), select);
}

inline __m128i loadLanes(const uint8_t* lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
}

// Bit i: lane i is at most most (none where most is below 0).
inline uint32_t lanesWithin(__m128i v, int32_t most) {
    if (most < 0) {
        return 0;
    }
    // most in every lane: four bytes of it, then four of those (SSE2 has no byte broadcast).
    const __m128i ceiling = _mm_shuffle_epi32(
        _mm_cvtsi32_si128(static_cast<int32_t>(static_cast<uint32_t>(most) * 0x01010101U)), 0);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, ceiling), v)));
}

// Each lane the least of itself and every lane to its left with the letters added since (or
// the three to its left, where no more can be live: TypedLanes::long_runs): the steps along a
// row.
inline __m128i addLetters(__m128i row, const TypedLanes& lanes) {
    row = _mm_min_epu8(row, _mm_adds_epu8(_mm_slli_si128(row, 1), lanes.added_over[0]));
    row = _mm_min_epu8(row, _mm_adds_epu8(_mm_slli_si128(row, 2), lanes.added_over[1]));
    if (lanes.long_runs) {
        row = _mm_min_epu8(row, _mm_adds_epu8(_mm_slli_si128(row, 4), lanes.added_over[2]));
        row = _mm_min_epu8(row, _mm_adds_epu8(_mm_slli_si128(row, 8), lanes.added_over[3]));
    }
    return row;
}

// Each lane the sum of itself and every lane to its right.
inline __m128i sumFromRight(__m128i v) {
    v = _mm_adds_epu8(v, _mm_srli_si128(v, 1));
    v = _mm_adds_epu8(v, _mm_srli_si128(v, 2));
    v = _mm_adds_epu8(v, _mm_srli_si128(v, 4));
    return _mm_adds_epu8(v, _mm_srli_si128(v, 8));
}

// The letters (letterOf's bits) typed at the lanes of bits.
inline uint32_t lettersAt(const TypedLanes& lanes, uint32_t bits) {
    return lanes.lane_letters[0][bits & 0xff] | lanes.lane_letters[1][(bits >> 8) & 0xff];
}

// What the lengths of the words of `shortest` to `longest` letters after row j force.
inline __m128i gapOf(const TypedLanes& lanes, int32_t j, int32_t shortest, int32_t longest) {
    return _mm_adds_epu8(lanes.added[longest - j], lanes.left_out[shortest - j]);
}

// The steps into row j of meant from row j - 1: the letter typed as the next one, or left out.
inline __m128i stepsDown(__m128i up, __m128i typing, __m128i leave) {
    return _mm_min_epu8(_mm_adds_epu8(up, leave), _mm_adds_epu8(_mm_slli_si128(up, 1), typing));
}

// As boundOfBeginning, in lanes (steps span two rows at most: lanesFit), for a row j none of
// whose cells is within most: whether the steps over it from row j - 1 are beyond most too.
inline bool beyondOverRow(const LaneGrid& grid, const Typed& typed, const char* meant, int32_t j,
                          int32_t most) {
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    const int32_t up = j - 1;
    const uint32_t live = grid.live[up];
    const uint8_t* cells = grid.cells[up];
    const uint8_t* gaps = grid.gaps[up];
    for (auto from = static_cast<uint32_t>(typed.swap_from[letter] & live); from != 0;
         from &= from - 1) {
        const int32_t i = __builtin_ctz(from);
        if (cells[i] + gaps[i] + typed.swap <= most) {
            return false;
        }
    }
    for (auto from = static_cast<uint32_t>(typed.pattern_from[letter] & live); from != 0;
         from &= from - 1) {
        const int32_t i = __builtin_ctz(from);
        if (cells[i] + gaps[i] <= most) {
            return false;
        }
    }
    return true;
}

// Whether row j is the common row: entered by no step but the letter typed as the next one or
// left out (not the first row, a letter a..z that does not double, no pattern ends it, no swap
// lands in it), so that those steps bound it before it is filled (boundBeforeRow).
inline bool commonRow(const Typed& typed, const char* meant, int32_t j, const LaneGrid& grid) {
    return j >= 2 && letterOf(meant[j - 1]) != LETTER_COUNT && meant[j - 2] != meant[j - 1] &&
           typed.patterns_ending[static_cast<unsigned char>(meant[j - 1])] == 0 &&
           (typed.at[static_cast<unsigned char>(meant[j - 1])] &
            typed.swap_from[static_cast<unsigned char>(meant[j - 2])] & grid.live[j - 2]) == 0;
}

// Row j from its steps along it on, the steps into it being in row: the letters added, then
// what is live under most, where the lengths force gap.
inline void storeRow(int32_t j, __m128i row, __m128i gap, int32_t most, LaneGrid* grid) {
    row = addLetters(row, grid->lanes);
    const uint32_t live = lanesWithin(_mm_adds_epu8(row, gap), most);
    _mm_store_si128(reinterpret_cast<__m128i*>(grid->cells[j]),
                    _mm_or_si128(row, _mm_xor_si128(lanesOf(live), _mm_set1_epi8(-1))));
    _mm_store_si128(reinterpret_cast<__m128i*>(grid->gaps[j]), gap);
    grid->live[j] = live;
}

// As fillRow, in lanes: every row, the first, those a pattern ends and those of other bytes too.
inline void fillRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                    int32_t shortest, int32_t longest, int32_t most, LaneGrid* grid) {
    const TypedLanes& lanes = grid->lanes;
    const auto byte = static_cast<unsigned char>(meant[j - 1]);
    const int32_t letter = letterOf(meant[j - 1]);
    const bool doubled = j >= 2 && meant[j - 2] == meant[j - 1];
    __m128i leave = j == 1 ? lanes.leave_first[letter] : lanes.leave[letter];
    if (doubled) {
        leave = _mm_min_epu8(leave, lanes.leave_double);
    }
    __m128i typing = j == 1 ? lanes.typing_first[letter] : lanes.typing[letter];
    if (letter == LETTER_COUNT) { // a byte outside a..z is typed right only as itself
        typing = _mm_andnot_si128(_mm_cmpeq_epi8(lanes.text, _mm_set1_epi8(meant[j - 1])), typing);
    }
    __m128i row = stepsDown(loadLanes(grid->cells[j - 1]), typing, leave);
    if (j >= 2 && !doubled) {
        const auto lands = static_cast<uint32_t>(
            (typed.at[byte] & typed.swap_from[static_cast<unsigned char>(meant[j - 2])] &
             grid->live[j - 2])
            << 2);
        if (lands != 0) {
            const __m128i swapped = _mm_adds_epu8(_mm_slli_si128(loadLanes(grid->cells[j - 2]), 2),
                                                  j == 2 ? lanes.swap_second : lanes.swap);
            row = _mm_min_epu8(
                row, _mm_or_si128(swapped, _mm_xor_si128(lanesOf(lands), _mm_set1_epi8(-1))));
        }
    }
    for (uint32_t candidates = typed.patterns_ending[byte]; candidates != 0;
         candidates &= candidates - 1) {
        const int32_t p = __builtin_ctz(candidates);
        const int32_t side = typed.meant_lengths[p];
        if (side > j || std::memcmp(meant + j - side, costs->patterns[p].meant,
                                    static_cast<size_t>(side)) != 0) {
            continue;
        }
        __m128i from = loadLanes(grid->cells[j - side]);
        switch (typed.typed_lengths[p]) { // a shift takes its count as a constant
        case 1:
            from = _mm_slli_si128(from, 1);
            break;
        case 2:
            from = _mm_slli_si128(from, 2);
            break;
        case 3:
            from = _mm_slli_si128(from, 3);
            break;
        default:
            break;
        }
        const __m128i step = _mm_adds_epu8(from, lanes.pattern_cost[p]);
        row = _mm_min_epu8(
            row, _mm_or_si128(step, _mm_xor_si128(lanes.pattern_lanes[p], _mm_set1_epi8(-1))));
    }
    storeRow(j, row, gapOf(lanes, j, shortest, longest), most, grid);
}

// Fills row j unless its first steps already give up every word below (givenUpBeforeRow);
// whether it filled it. The common row's first steps, worked out for that, are its own.
inline bool fillReachedRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                           int32_t shortest, int32_t longest, int32_t most, LaneGrid* grid) {
    if (!commonRow(typed, meant, j, *grid)) {
        fillRow(costs, typed, meant, j, shortest, longest, most, grid);
        return true;
    }
    const TypedLanes& lanes = grid->lanes;
    const int32_t letter = letterOf(meant[j - 1]);
    const __m128i down =
        stepsDown(loadLanes(grid->cells[j - 1]), lanes.typing[letter], lanes.leave[letter]);
    const __m128i gap = gapOf(lanes, j, shortest, longest);
    if (lanesWithin(_mm_adds_epu8(down, gap), most) == 0 &&
        beyondOverRow(*grid, typed, meant, j, most)) {
        return false;
    }
    storeRow(j, down, gap, most, grid);
    return true;
}

// Whether the cell of row j at column i is live, and its cost.
inline bool isLive(const LaneGrid& grid, int32_t j, int32_t i) {
    return (grid.live[j] >> i & 1U) != 0;
}

inline int32_t costAt(const LaneGrid& grid, int32_t j, int32_t i) {
    return grid.cells[j][i];
}

// Row 0 stands before the words of the trie's lengths, shortest to longest.
inline void startWalk(const Typed& typed, int32_t shortest, int32_t longest, LaneGrid* grid) {
    (void)typed;
    _mm_store_si128(reinterpret_cast<__m128i*>(grid->gaps[0]),
                    gapOf(grid->lanes, 0, shortest, longest));
}

// As givenUpByRow, in lanes: a row none of whose cells is live gives up every word below, but
// for the steps over it; where the words below hold every letter still to type a live cell
// keeps them; else each letter still to type that none of them holds costs at least its
// absent_cost (boundOfRow).
inline bool givenUpByRow(const LaneGrid& grid, const Typed& typed, const char* meant, int32_t j,
                         uint32_t letters_below, int32_t most) {
    const uint32_t live = grid.live[j];
    if (live != 0) {
        const uint32_t absent = typed.letters_from[__builtin_ctz(live)] & ~letters_below;
        if (absent == 0) {
            return false;
        }
        const TypedLanes& lanes = grid.lanes;
        // 0xff at each column whose letter no word below holds (and past the text, where
        // nothing is absent).
        const __m128i below = _mm_set1_epi32(static_cast<int32_t>(letters_below));
        const auto none_below = [&](int32_t k) {
            return _mm_cmpeq_epi32(_mm_and_si128(lanes.letter_bits[k], below), _mm_setzero_si128());
        };
        const __m128i columns = _mm_packs_epi16(_mm_packs_epi32(none_below(0), none_below(1)),
                                                _mm_packs_epi32(none_below(2), none_below(3)));
        const __m128i need = sumFromRight(_mm_and_si128(columns, lanes.absent));
        const __m128i bound =
            _mm_adds_epu8(loadLanes(grid.cells[j]), _mm_max_epu8(loadLanes(grid.gaps[j]), need));
        if (lanesWithin(bound, most) != 0) {
            return false;
        }
    }
    return beyondOverRow(grid, typed, meant, j, most);
}

// As childrenGivenUp, in lanes: the letters of the children of meant[0..j) whose words are all
// given up unread.
inline uint32_t childrenGivenUp(const LaneGrid& grid, const Typed& typed, const char* meant,
                                int32_t j, int32_t shortest, int32_t longest, int32_t most) {
    const TypedLanes& lanes = grid.lanes;
    const int32_t m = typed.length;
    const int32_t rest_low = (shortest > j + 1 ? shortest : j + 1) - (j + 1);
    const __m128i gap_below =
        _mm_adds_epu8(lanes.added[longest - (j + 1)], lanes.left_out[rest_low]);
    const __m128i cells = loadLanes(grid.cells[j]);
    // Row j + 1 for a letter only the common steps reach.
    const __m128i other =
        addLetters(stepsDown(cells, lanes.other_typing, lanes.other_leave), lanes);
    if (lanesWithin(_mm_adds_epu8(other, gap_below), most) != 0) {
        return 0;
    }
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    uint32_t read = typed.special_letters | uint32_t{1} << letterOf(meant[j - 1]);
    const uint32_t live_up = grid.live[j - 1];
    read |= lettersAt(lanes, static_cast<uint32_t>(typed.swap_from[letter]) & live_up);
    if ((typed.pair_starts[letter] & live_up) != 0) {
        read |= typed.pair_second[letter];
    }
    const uint32_t live = grid.live[j];
    if (live != 0) {
        const int32_t last = 31 - __builtin_clz(live);
        const auto columns = static_cast<uint32_t>(
            columnsFrom(__builtin_ctz(live), least(last + 1, m)) & lanes.pattern_columns);
        for (uint32_t at = columns; at != 0; at &= at - 1) {
            read |= typed.pattern_at[__builtin_ctz(at)];
        }
    }
    // The next letter typed, matched; and the one after it, swapped with it.
    const uint32_t typed_lanes = (uint32_t{1} << m) - 1;
    const uint32_t matched =
        lanesWithin(_mm_adds_epu8(cells, _mm_srli_si128(gap_below, 1)), most) & typed_lanes;
    const uint32_t swapped =
        lanesWithin(_mm_adds_epu8(_mm_adds_epu8(cells, loadLanes(grid.gaps[j])), lanes.swap_step),
                    most) &
        (typed_lanes >> 1);
    read |= lettersAt(lanes, matched | swapped << 1);
    return ~read & TYPO_LETTER_BITS;
}

// As lengthsWithin, in lanes.
inline Lengths lengthsWithin(const LaneGrid& grid, const Typed& typed, const char* meant, int32_t j,
                             int32_t shortest, int32_t longest, int32_t most) {
    const int32_t low = shortest > j + 1 ? shortest : j + 1;
    const Lengths span = {low, longest};
    const auto letter = static_cast<unsigned char>(meant[j - 1]);
    if (low > longest ||
        ((typed.swap_from[letter] | typed.pattern_from[letter]) & grid.live[j - 1]) != 0) {
        return span;
    }
    const uint8_t* cells = grid.cells[j];
    int32_t from = ROWS;
    int32_t to = -1;
    const int32_t diagonal = j + typed.length;
    for (uint32_t live = grid.live[j]; live != 0; live &= live - 1) {
        const int32_t i = __builtin_ctz(live);
        const int32_t left = most - cells[i]; // a live cell is within most
        const int32_t budget = left < REACH_BUDGETS - 1 ? left : REACH_BUDGETS - 1;
        from = least(from, diagonal - i - typed.add_reach[i][budget]);
        const int32_t cell_to = diagonal - i + typed.leave_reach[budget];
        to = to > cell_to ? to : cell_to;
    }
    return {from > low ? from : low, to < longest ? to : longest};
}

} // namespace dict

#endif
