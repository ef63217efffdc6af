// The letter filter's baseline half: whether it runs in this process, and the cost tables and
// rows it works from, built with SSE2. The filter itself, which needs SSSE3, is in
// letter_filter_ssse3.cpp; the story of the filter is in approximate_internal.h.
#include "approximate_internal.h"
#include "edit_columns.h"

namespace dict {

#if defined(DICTIONARY_LETTER_FILTER)

namespace {

// Asked once, before anything of letter_filter_ssse3.cpp can run.
const bool processorHasSsse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();

#if defined(DICTIONARY_TWO_PLACE_FILTER)
const bool processorHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

} // namespace

bool letterFilterAvailable() {
    return processorHasSsse3;
}

#if defined(DICTIONARY_TWO_PLACE_FILTER)
bool letterFilterTakesTwoPlaces() {
    return processorHasAvx2;
}
#endif

// cost_tables[w - 1][half][r + ROWS_BEFORE] for every r and every w up to WIDEST_TABLE. A row
// before the query allows no diagonal step, so it costs STEP_COST; a row past its last letter
// stands for a step along the last row, which costs LEFTOVER_COST.
void startCostTables(LetterFilter* filter, const LetterDistances& distances, const char* query,
                     int32_t m) {
    LetterFilter& f = *filter;
    f.query_length = m;
#if defined(DICTIONARY_TWO_PLACE_FILTER)
    f.two_places = letterFilterTakesTwoPlaces();
#else
    f.two_places = false;
#endif
    for (LetterFilter::StartedRun& run : f.started) {
        run.give_up = -1;
    }
    for (int32_t r = -ROWS_BEFORE; r < COST_TABLE_ROWS - ROWS_BEFORE; ++r) {
        alignas(16) uint8_t costs[2 * SLOT_HALF] = {}; // by character & 0x1F: 0 past the end,
                                                       // a..z 1..26
        for (int32_t c = 0; c < LETTER_COUNT; ++c) {
            const int32_t cost = r < 0   ? STEP_COST
                                 : r < m ? distances[c][keyIndex(query[r])]
                                         : LEFTOVER_COST;
            costs[c + 1] = static_cast<uint8_t>(cost < STEP_COST ? cost : STEP_COST);
        }
        f.cost_tables[0][0][r + ROWS_BEFORE] =
            _mm_load_si128(reinterpret_cast<const __m128i*>(costs));
        f.cost_tables[0][1][r + ROWS_BEFORE] =
            _mm_load_si128(reinterpret_cast<const __m128i*>(costs + SLOT_HALF));
    }
    for (int32_t w = 2; w <= WIDEST_TABLE; ++w) {
        for (int32_t half = 0; half < 2; ++half) {
            for (int32_t r = 0; r + w <= COST_TABLE_ROWS; ++r) {
                f.cost_tables[w - 1][half][r] =
                    _mm_min_epu8(f.cost_tables[w - 2][half][r], f.cost_tables[0][half][r + w - 1]);
            }
        }
    }
}

void startLetterFilter(LetterFilter* filter, const FilterColumn& column, int32_t j, int32_t give_up,
                       int32_t longest) {
    LetterFilter& f = *filter;
    const int32_t halves = longest < 16 ? 1 : 2;
    LetterFilter::StartedRun& run = f.started[j];
    const auto same = [](const FilterColumn& a, const FilterColumn& b) {
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(a.rows[0], b.rows[0])) &
                _mm_movemask_epi8(_mm_cmpeq_epi8(a.rows[1], b.rows[1]))) == 0xFFFF;
    };
    if (run.give_up == give_up && run.halves >= halves && same(run.column, column)) {
        f.lowest_offset = run.lowest_offset;
        f.offset_count = run.offset_count;
        f.allowed_by_length[0] = run.allowed_by_length[0];
        f.allowed_by_length[1] = run.allowed_by_length[1];
        return;
    }
    alignas(16) uint8_t rows_of[2 * SLOT_HALF];
    _mm_store_si128(reinterpret_cast<__m128i*>(rows_of), column.rows[0]);
    _mm_store_si128(reinterpret_cast<__m128i*>(rows_of + SLOT_HALF), column.rows[1]);
    // Rows past the query hold 255, never below give_up.
    const __m128i most = _mm_set1_epi8(static_cast<char>(give_up - 1));
    const auto below = [&most](__m128i v) {
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, most), v)));
    };
    uint32_t rows = below(column.rows[0]) | (below(column.rows[1]) << SLOT_HALF);
    // Per length, once for the run rather than once for each block of it: a row allows its gap,
    // less the steps down the word's length leaves, unless the steps along use the gap up. The
    // lengths of 16 and more only where the run's longest reaches them.
    const __m128i short_lengths =
        _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i long_lengths = _mm_add_epi8(short_lengths, _mm_set1_epi8(16));
    const auto allows = [](__m128i gap, __m128i query_left, __m128i length) {
        const __m128i down = _mm_subs_epu8(query_left, length);  // max(0, (m - i) - r)
        const __m128i along = _mm_subs_epu8(length, query_left); // max(0, r - (m - i))
        const __m128i along_reaches = _mm_cmpeq_epi8(_mm_min_epu8(along, gap), gap);
        return _mm_andnot_si128(along_reaches, _mm_subs_epu8(gap, down));
    };
    __m128i allowed[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
    int32_t lowest = MAX_WORD_LENGTH;
    int32_t highest = -MAX_WORD_LENGTH;
    for (; rows != 0; rows &= rows - 1) {
        const auto i = static_cast<int32_t>(__builtin_ctz(rows));
        const int32_t reach = (give_up - 1 - rows_of[i]) / STEP_COST;
        lowest = smaller(lowest, i - j - reach);
        highest = i - j + reach > highest ? i - j + reach : highest;
        const __m128i gap = _mm_set1_epi8(static_cast<char>(give_up - rows_of[i]));
        const __m128i query_left = _mm_set1_epi8(static_cast<char>(f.query_length - i + j));
        allowed[0] = _mm_max_epu8(allowed[0], allows(gap, query_left, short_lengths));
        if (halves == 2) {
            allowed[1] = _mm_max_epu8(allowed[1], allows(gap, query_left, long_lengths));
        }
    }
    f.lowest_offset = lowest;
    f.offset_count = highest - lowest + 1;
    f.allowed_by_length[0] = allowed[0];
    f.allowed_by_length[1] = allowed[1];
    run = {column, give_up, halves, f.lowest_offset, f.offset_count, {}};
    run.allowed_by_length[0] = f.allowed_by_length[0];
    run.allowed_by_length[1] = f.allowed_by_length[1];
    countWork(filter_starts, 1);
}

#else

bool letterFilterAvailable() {
    return false; // not built: no word is given up by its letters
}

void startCostTables(LetterFilter* /*filter*/, const LetterDistances& /*distances*/,
                     const char* /*query*/, int32_t /*m*/) {}

#if defined(DICTIONARY_SSE2_PATHS)
void startLetterFilter(LetterFilter* /*filter*/, const FilterColumn& /*column*/, int32_t /*j*/,
                       int32_t /*give_up*/, int32_t /*longest*/) {}
#endif

#endif

} // namespace dict
