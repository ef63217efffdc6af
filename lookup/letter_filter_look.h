// The start of the letter filter's look at a block, the same on both of its paths. For the
// filter's own files alone, each built for its instruction set (letter_filter_ssse3.cpp,
// letter_filter_avx2.cpp): static, so that each has a copy of its own, built as it is built,
// and none is ever shared with code built for the baseline. Internal to the lookup library.
#pragma once

#include "approximate_internal.h"

#if defined(DICTIONARY_LETTER_FILTER) && defined(__SSSE3__)

#include <tmmintrin.h>

namespace dict {

// Each word's allowance, looked up by its length, and the places to read.
struct BlockLook {
    __m128i left;       // each word's allowance, to take its letters' costs from
    int32_t last_place; // the places to read are j..last_place - 1
    bool done;          // nothing to read (or no table covers the rows): kept is the answer
    uint32_t kept;
};

// Of candidates, the words with some allowance left.
static inline uint32_t stillOpen(__m128i left, uint32_t candidates) {
    const __m128i used_up = _mm_cmpeq_epi8(left, _mm_setzero_si128());
    return ~static_cast<uint32_t>(_mm_movemask_epi8(used_up)) & candidates;
}

static inline BlockLook startBlockLook(const LetterFilter& f, const uint8_t* lengths,
                                       uint32_t candidates, int32_t j, int32_t longest) {
    if (f.offset_count > WIDEST_TABLE) {
        // Far from the end of the search: no table covers so many rows.
        return {_mm_setzero_si128(), 0, true, candidates};
    }
    // A word left out has no candidate bit, so what its lane reads does not matter.
    const __m128i length = _mm_load_si128(reinterpret_cast<const __m128i*>(lengths));
    const __m128i long_word = _mm_cmpgt_epi8(length, _mm_set1_epi8(15));
    const __m128i left =
        _mm_or_si128(_mm_andnot_si128(long_word, _mm_shuffle_epi8(f.allowed_by_length[0], length)),
                     _mm_and_si128(long_word, _mm_shuffle_epi8(f.allowed_by_length[1], length)));
    const int32_t last_place = longest < LETTER_PLACES ? longest : LETTER_PLACES;
    const uint32_t open = stillOpen(left, candidates);
    // No letter to read, or every word given up by its length (a run with no row below give_up
    // has no offsets, and no table).
    return {left, last_place, j >= last_place || open == 0, open};
}

} // namespace dict

#endif
