// The letter filter: sixteen words at a time given up by their letters, each character costing
// at least its least key distance to the query letters that a path cheap enough may meet (see
// approximate_internal.h). The one file built with -mssse3, for the byte shuffle; it runs only
// after letterFilterAvailable() has found SSSE3, so it uses nothing inline from other files but
// the start of a look at a block, of which each file built for its own instructions has a copy
// (startBlockLook, static).
#include "approximate_internal.h"
#include "letter_filter_look.h"

#if defined(DICTIONARY_LETTER_FILTER)

#if !defined(__SSSE3__)
#error "letter_filter_ssse3.cpp is built with -mssse3 (see lookup/CMakeLists.txt)"
#endif

#include <tmmintrin.h>

namespace dict {

namespace {

// The least cost of the sixteen letters of index, over the query rows of a table's halves.
__m128i leastCosts(const __m128i& lower, const __m128i& upper, const uint8_t* index_bytes) {
    const __m128i index = _mm_load_si128(reinterpret_cast<const __m128i*>(index_bytes));
    // A lane whose bit 7 is set reads 0: each letter is looked up in its own half.
    return _mm_or_si128(_mm_shuffle_epi8(lower, index),
                        _mm_shuffle_epi8(upper, _mm_xor_si128(index, _mm_set1_epi8(-128))));
}

} // namespace

// Each row allows a word some cost (startLetterFilter has it by length); the least costs of its
// characters are summed over the offsets that all the rows' paths may take, and a word is given
// up once they reach what the most lenient row allows.
uint32_t keptByLetters(const LetterFilter& f, const uint8_t (*letters)[BLOCK],
                       const uint8_t* lengths, uint32_t candidates, int32_t j, int32_t longest) {
    const BlockLook look = startBlockLook(f, lengths, candidates, j, longest);
    if (look.done) {
        return look.kept;
    }
    __m128i allowed = look.left;
    const int32_t last_place = look.last_place;
    const auto open = [&candidates](__m128i v) { return stillOpen(v, candidates); };
    // The table of place j for the run's offsets; place k's lies k - j rows further on. Taken
    // once here, so that the loop below reads the filter's state no more.
    const __m128i* const lower =
        &f.cost_tables[f.offset_count - 1][0][ROWS_BEFORE + j + f.lowest_offset];
    const __m128i* const upper =
        &f.cost_tables[f.offset_count - 1][1][ROWS_BEFORE + j + f.lowest_offset];
    const auto cost = [lower, upper, letters, j](int32_t place) {
        return leastCosts(lower[place - j], upper[place - j], letters[place]);
    };
    // Two characters at a time, so that one need not wait for the other.
    const auto pair = [&allowed, &cost](int32_t place) {
        allowed = _mm_subs_epu8(_mm_subs_epu8(allowed, cost(place)), cost(place + 1));
        countWork(places_read, 2);
    };
    // The first eight places are summed before any test. How many places give a block's words up
    // varies from block to block, so a test after each pair is mispredicted about once a block
    // wherever it stands; after eight, fewer blocks are left to test, and more of their letters
    // lie past the lines asked for early.
    int32_t place = j;
    if (place + 3 < last_place) {
        pair(place);
        pair(place + 2);
        place += 4;
    }
    if (place + 1 < last_place) {
        pair(place);
        place += 2;
    }
    if (place + 1 < last_place) {
        pair(place);
        place += 2;
    }
    for (; place + 1 < last_place && open(allowed) != 0; place += 2) {
        pair(place);
    }
    if (place < last_place && open(allowed) != 0) {
        allowed = _mm_subs_epu8(allowed, cost(place));
        countWork(places_read, 1);
    }
    return open(allowed);
}

} // namespace dict

#endif
