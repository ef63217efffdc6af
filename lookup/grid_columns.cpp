// The grid columns of the word being measured against the query, and their lower bounds. The
// words of a sorted table share prefixes with their neighbours, and the columns of a shared
// prefix are the same for both, so a word is measured from the columns its predecessor left.
// Queries of up to NARROW_QUERY letters use columns of sixteen bytes, computed with SSE2; the
// others columns of 32-bit integers, with the step that editDistance uses.
#include "approximate_internal.h"
#include "edit_columns.h"

namespace dict {

namespace {

// Lower bounds from column j of the integer columns (see ColumnBounds).
void boundColumn(GridColumns& grid, int32_t j) {
    const int32_t m = grid.query_length;
    const int32_t* column = grid.columns[j];
    int32_t low_ahead = column[0] + m;
    int32_t low_behind = column[0] - m;
    for (int32_t i = 1; i <= m; ++i) {
        low_ahead = smaller(low_ahead, column[i] + (m - i));
        low_behind = smaller(low_behind, column[i] - (m - i));
    }
    grid.bounds.ahead[j] = low_ahead;
    grid.bounds.behind[j] = low_behind;
}

int32_t lowerBound(const GridColumns& grid, int32_t j, int32_t remaining) {
    const int32_t from_ahead = grid.bounds.ahead[j] - remaining;
    const int32_t from_behind = grid.bounds.behind[j] + remaining;
    return from_ahead > from_behind ? from_ahead : from_behind;
}

#if defined(DICTIONARY_SSE2_PATHS)

// Every value stays far below 255 (see NARROW_QUERY), so adding with saturation never changes a
// real one, and 255 stands for "none".
template <typename Lane>
__m128i bytesOf(Lane lane) {
    alignas(16) uint8_t bytes[SLOT_HALF];
    for (int32_t i = 0; i < SLOT_HALF; ++i) {
        bytes[i] = static_cast<uint8_t>(lane(i));
    }
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

void startNarrowColumns(GridColumns& grid, const char* query, int32_t m) {
    const LetterDistances& distances = *grid.distances;
    for (int32_t c = 0; c < LETTER_COUNT; ++c) {
        alignas(16) uint8_t bytes[SLOT_HALF];
        for (int32_t i = 0; i < SLOT_HALF; ++i) {
            bytes[i] =
                i >= 1 && i <= m ? static_cast<uint8_t>(distances[c][keyIndex(query[i - 1])]) : 255;
        }
        grid.letter_costs[c] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    grid.step_costs = bytesOf([m](int32_t i) { return i == m ? LEFTOVER_COST : STEP_COST; });
    grid.to_end = bytesOf([m](int32_t i) { return i <= m ? m - i : 255; });
    grid.from_start = bytesOf([m](int32_t i) { return i <= m ? i : 255; });
    grid.past = bytesOf([m](int32_t i) { return i <= m ? 0 : 255; });
    grid.narrow_columns[0] = bytesOf([m](int32_t i) { return i <= m ? STEP_COST * i : 255; });
}

// The least of the sixteen lanes.
int32_t leastLane(__m128i v) {
    v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 1));
    return _mm_cvtsi128_si32(v) & 0xFF;
}

void boundNarrowColumn(GridColumns& grid, int32_t j) {
    const __m128i column = grid.narrow_columns[j];
    grid.bounds.ahead[j] = leastLane(_mm_adds_epu8(column, grid.to_end));
    grid.bounds.behind[j] = leastLane(_mm_adds_epu8(column, grid.from_start)) - grid.query_length;
}

// Lanes moved up by k, the lowest k lanes 255: a lane's neighbour k rows up, or none.
template <int K>
__m128i rowsBelow(__m128i v) {
    const __m128i none = _mm_srli_si128(_mm_set1_epi8(static_cast<char>(-1)), 16 - K);
    return _mm_or_si128(_mm_slli_si128(v, K), none);
}

// Column j + 1 from column j, for t's character c; down_cost as in advanceColumn. Each row
// takes the diagonal or the step along the query from column j, then the steps down the
// column (a cheapest path to row i from any row k above, at down_cost a row) in doublings, as
// many as runs of up to `downs` steps need. A cell that only a longer run reaches holds more
// than its cost, but then its cost is at least the bound that made downs (see measureWord),
// and whatever reads a column reads every cell at or above that bound alike: too far.
__m128i nextNarrowColumn(const GridColumns& grid, __m128i column, char c, int32_t down_cost,
                         int32_t downs) {
    const __m128i diagonal = _mm_adds_epu8(rowsBelow<1>(column), grid.letter_costs[keyIndex(c)]);
    __m128i next = _mm_min_epu8(diagonal, _mm_adds_epu8(column, grid.step_costs));
    const auto down = [down_cost](int32_t rows) {
        return _mm_set1_epi8(static_cast<char>(rows * down_cost));
    };
    if (downs >= 1) {
        next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<1>(next), down(1)));
    }
    if (downs >= 2) {
        next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<2>(next), down(2)));
    }
    if (downs >= 4) {
        next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<4>(next), down(4)));
    }
    if (downs >= 8) {
        next = _mm_min_epu8(next, _mm_adds_epu8(rowsBelow<8>(next), down(8)));
    }
    return next;
}

#endif

// Column j + 1 of the word measured, for its character c = t[j], with its bounds; byte columns
// step down runs of up to `downs` rows (integer columns every run).
void advanceColumns(GridColumns& grid, int32_t j, char c, int32_t downs) {
#if defined(DICTIONARY_SSE2_PATHS)
    if (grid.narrow) {
        grid.narrow_columns[j + 1] =
            nextNarrowColumn(grid, grid.narrow_columns[j], c, STEP_COST, downs);
        boundNarrowColumn(grid, j + 1);
        return;
    }
#else
    static_cast<void>(downs);
#endif
    advanceColumn(*grid.distances, grid.columns[j], grid.columns[j + 1], grid.query,
                  grid.query_length, c, STEP_COST);
    boundColumn(grid, j + 1);
}

// The distance of a word of j + 1 characters whose last is c, from its column j.
int32_t lastDistance(GridColumns& grid, int32_t j, char c) {
    const int32_t m = grid.query_length;
#if defined(DICTIONARY_SSE2_PATHS)
    if (grid.narrow) {
        alignas(16) uint8_t bytes[SLOT_HALF];
        _mm_store_si128(
            reinterpret_cast<__m128i*>(bytes),
            nextNarrowColumn(grid, grid.narrow_columns[j], c, LEFTOVER_COST, grid.query_length));
        return bytes[m];
    }
#endif
    advanceColumn(*grid.distances, grid.columns[j], grid.last_column, grid.query, m, c,
                  LEFTOVER_COST);
    return grid.last_column[m];
}

} // namespace

void startColumns(GridColumns* grid_columns, const LetterDistances* distances, const char* query,
                  int32_t m) {
    GridColumns& grid = *grid_columns;
    grid.distances = distances;
    grid.query = query;
    grid.query_length = m;
#if defined(DICTIONARY_SSE2_PATHS)
    grid.narrow = m <= NARROW_QUERY;
    if (grid.narrow) {
        startNarrowColumns(grid, query, m);
        boundNarrowColumn(grid, 0);
        return;
    }
#endif
    startColumn(grid.columns[0], m);
    boundColumn(grid, 0);
}

int32_t measureWord(GridColumns* columns, const WordLetters& t, int32_t n, int32_t shared,
                    int32_t give_up, int32_t* depth) {
    GridColumns& grid = *columns;
    // Columns before the last one are the same for every word with this prefix.
    int32_t j = shared < n - 1 ? shared : n - 1;
    // A path below give_up takes fewer than give_up / STEP_COST steps down in a row: the columns
    // hold every cost below give_up exactly, and the bound only falls while they are used.
    const int32_t downs =
        give_up / STEP_COST < grid.query_length ? give_up / STEP_COST : grid.query_length;
    countWork(words_measured, 1);
    for (;;) {
        if (lowerBound(grid, j, n - j) >= give_up) {
            *depth = j;
            countWork(words_given_up, 1);
            countWork(columns, j - (shared < n - 1 ? shared : n - 1));
            return GAVE_UP;
        }
        if (j == n - 1) {
            break;
        }
        advanceColumns(grid, j, letterAt(t, j), downs);
        ++j;
    }
    *depth = j;
    countWork(columns, j + 1 - (shared < n - 1 ? shared : n - 1));
    return lastDistance(grid, n - 1, letterAt(t, n - 1));
}

#if defined(DICTIONARY_SSE2_PATHS)
FilterColumn filterColumn(const GridColumns& grid, int32_t j) {
    if (grid.narrow) {
        return {{_mm_adds_epu8(grid.narrow_columns[j], grid.past), _mm_set1_epi8(-1)}};
    }
    alignas(16) uint8_t rows[2 * SLOT_HALF];
    for (int32_t i = 0; i < 2 * SLOT_HALF; ++i) {
        rows[i] = i <= grid.query_length && grid.columns[j][i] < 255
                      ? static_cast<uint8_t>(grid.columns[j][i])
                      : 255;
    }
    return {{_mm_load_si128(reinterpret_cast<const __m128i*>(rows)),
             _mm_load_si128(reinterpret_cast<const __m128i*>(rows + SLOT_HALF))}};
}
#endif

} // namespace dict
