// Passing over runs of words: after a word is given up at column j, the words that follow and
// share its first j characters can only be kept if their length, and (with the letter filter)
// their letters, let the bound of that column stay below the bound; a word that shares less
// leads back to a shorter column. This room joins three others: it reads the table's summary,
// the grid's column bounds and, where it is in use, the letter filter.
#include "approximate_internal.h"

#include <cstddef>

namespace dict {

#if defined(DICTIONARY_SSE2_PATHS)

#if defined(DICTIONARY_LETTER_FILTER)
namespace {

// keptByLetters, two places at a time where the processor takes them: the same bits.
uint32_t keptByLettersHere(const LetterFilter& filter, const uint8_t (*letters)[BLOCK],
                           const uint8_t* lengths, uint32_t candidates, int32_t j,
                           int32_t longest) {
#if defined(DICTIONARY_TWO_PLACE_FILTER)
    if (filter.two_places) {
        return keptByLettersTwoAtOnce(filter, letters, lengths, candidates, j, longest);
    }
#endif
    return keptByLetters(filter, letters, lengths, candidates, j, longest);
}

} // namespace
#endif

// Sixteen positions at a time: a word leaves the run of column j where its common falls below
// j; the words of the run are kept only by their length and, with the filter, their letters.
int32_t nextToMeasure(const RunSkipping& skipping, int32_t from, int32_t to, int32_t* depth,
                      int32_t give_up) {
    const TableSummary& summary = *skipping.summary;
    const ColumnBounds& bounds = skipping.grid->bounds;
#if defined(DICTIONARY_LETTER_FILTER)
    LetterFilter* const filter = give_up < LETTER_FILTER_LIMIT ? skipping.filter : nullptr;
#endif
    int32_t j = *depth;
    int32_t b = from / BLOCK;
    uint32_t from_here = ~((1U << (from % BLOCK)) - 1); // the lanes of block b still to read
    while (BLOCK * b < to) {
        int32_t shortest = 0;
        int32_t longest = 0;
        lengthsToMeasure(bounds, j, give_up, &shortest, &longest);
        const __m128i limit = _mm_set1_epi8(static_cast<char>(j));
        // LEFT_OUT reads as -1, below any shortest, so a left-out word is never measured.
        const __m128i below_shortest = _mm_set1_epi8(static_cast<char>(shortest - 1));
        const __m128i above_longest = _mm_set1_epi8(static_cast<char>(longest + 1));
#if defined(DICTIONARY_LETTER_FILTER)
        bool filter_started = false; // the filter's rows are those of column j
#endif
        for (; BLOCK * b < to; ++b) {
            const auto first = BLOCK * static_cast<std::ptrdiff_t>(b);
            countWork(blocks_read, 1);
            const __m128i common =
                _mm_load_si128(reinterpret_cast<const __m128i*>(summary.common + first));
            const __m128i length =
                _mm_load_si128(reinterpret_cast<const __m128i*>(summary.lengths + first));
            const __m128i fits = _mm_and_si128(_mm_cmpgt_epi8(length, below_shortest),
                                               _mm_cmpgt_epi8(above_longest, length));
            const uint32_t leaves =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(limit, common))) & from_here;
            const uint32_t before_leaving = (leaves & (0U - leaves)) - 1; // all if none
            uint32_t candidates =
                static_cast<uint32_t>(_mm_movemask_epi8(fits)) & from_here & before_leaving;
#if defined(DICTIONARY_LETTER_FILTER)
            if (filter != nullptr && candidates != 0) {
                if (!filter_started) {
                    startLetterFilter(filter, filterColumn(*skipping.grid, j), j, give_up, longest);
                    filter_started = true;
                }
                countWork(blocks_filtered, 1);
                countWork(words_filtered, __builtin_popcount(candidates));
                candidates = keptByLettersHere(*filter, summary.letters[b], summary.lengths + first,
                                               candidates, j, longest);
                countWork(words_kept_by_filter, __builtin_popcount(candidates));
            }
#endif
            if (candidates != 0) {
                const int32_t found = BLOCK * b + static_cast<int32_t>(__builtin_ctz(candidates));
                *depth = j;
                return found < to ? found : to;
            }
            if (leaves != 0) {
                const int32_t next = BLOCK * b + static_cast<int32_t>(__builtin_ctz(leaves));
                if (next >= to || summary.common[next] < 0) {
                    *depth = j;
                    return next < to ? next : to;
                }
                // A shorter shared prefix: read on from that word with its column.
                j = j < summary.common[next] ? j : summary.common[next];
                from_here = ~((1U << (next % BLOCK)) - 1);
                break;
            }
            from_here = ~0U; // the next block is read whole
        }
    }
    *depth = j;
    return to;
}

#else

int32_t nextToMeasure(const RunSkipping& skipping, int32_t from, int32_t to, int32_t* depth,
                      int32_t give_up) {
    const TableSummary& summary = *skipping.summary;
    const ColumnBounds& bounds = skipping.grid->bounds;
    int32_t j = *depth;
    int32_t shortest = 0;
    int32_t longest = 0;
    lengthsToMeasure(bounds, j, give_up, &shortest, &longest);
    int32_t k = from;
    for (; k < to; ++k) {
        if (summary.common[k] < j) {
            if (summary.common[k] < 0) {
                break;
            }
            j = summary.common[k];
            lengthsToMeasure(bounds, j, give_up, &shortest, &longest);
        }
        const int32_t n = summary.lengths[k];
        if (n != LEFT_OUT && n >= shortest && n <= longest) {
            break;
        }
    }
    *depth = j;
    return k;
}

#endif

} // namespace dict
