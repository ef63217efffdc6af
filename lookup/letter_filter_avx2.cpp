// The letter filter two places at a time: the same sums as letter_filter_ssse3.cpp, each AVX2
// byte shuffle looking up a place's sixteen letters in its lower lane and the next place's in
// its upper one, so that a block takes half the instructions. The one file built with -mavx2; it
// runs only after letterFilterTakesTwoPlaces() has found AVX2, so it uses nothing inline from
// other files but its own copy of the start of a look at a block (startBlockLook, static).
#include "approximate_internal.h"
#include "letter_filter_look.h"

#if defined(DICTIONARY_TWO_PLACE_FILTER)

#if !defined(__AVX2__)
#error "letter_filter_avx2.cpp is built with -mavx2 (see lookup/CMakeLists.txt)"
#endif

#include <immintrin.h>

namespace dict {

uint32_t keptByLettersTwoAtOnce(const LetterFilter& f, const uint8_t (*letters)[BLOCK],
                                const uint8_t* lengths, uint32_t candidates, int32_t j,
                                int32_t longest) {
    const BlockLook look = startBlockLook(f, lengths, candidates, j, longest);
    if (look.done) {
        return look.kept;
    }
    const int32_t first_row = ROWS_BEFORE + j + f.lowest_offset;
    const __m128i* const lower = &f.cost_tables[f.offset_count - 1][0][first_row];
    const __m128i* const upper = &f.cost_tables[f.offset_count - 1][1][first_row];
    const __m256i flip = _mm256_set1_epi8(-128);
    // Places k and k + 1: their letters lie one row after the other, and so do their tables.
    const auto two_costs = [&](int32_t place) {
        const auto at = [](const void* p) {
            return _mm256_loadu_si256(static_cast<const __m256i*>(p));
        };
        const __m256i index = at(letters[place]);
        return _mm256_or_si256(
            _mm256_shuffle_epi8(at(lower + (place - j)), index),
            _mm256_shuffle_epi8(at(upper + (place - j)), _mm256_xor_si256(index, flip)));
    };
    // Every place up to the longest length kept, with no test between: at two places an
    // instruction, a test that a block's words are all given up, and the branch it takes, cost
    // more than the places it would save.
    int32_t place = j;
    __m256i sums = _mm256_setzero_si256();
    for (; place + 1 < look.last_place; place += 2) {
        sums = _mm256_adds_epu8(sums, two_costs(place));
    }
    __m128i left = _mm_subs_epu8(_mm_subs_epu8(look.left, _mm256_castsi256_si128(sums)),
                                 _mm256_extracti128_si256(sums, 1));
    if (place < look.last_place) {
        const __m128i index = _mm_load_si128(reinterpret_cast<const __m128i*>(letters[place]));
        const __m128i costs = _mm_or_si128(
            _mm_shuffle_epi8(lower[place - j], index),
            _mm_shuffle_epi8(upper[place - j], _mm_xor_si128(index, _mm_set1_epi8(-128))));
        left = _mm_subs_epu8(left, costs);
    }
    return stillOpen(left, candidates);
}

} // namespace dict

#endif
