// The summary of the table's slots: one pass reads every slot for its length, whether the rule
// measures it and how many characters it shares with the slot before; with SSE2 also its first
// sixteen characters, laid out so that sixteen words are read at once. The walks then pass over
// whole runs of words that cannot be kept by these alone (nextToMeasure).
#include "approximate_internal.h"

#include <cstddef>

#if defined(DICTIONARY_SSE2_PATHS)
static_assert(WORD_SIZE == 2 * SLOT_HALF - 1,
              "readSlots reads a slot as two halves of 16 bytes, 0..15 and 15..30: for another "
              "MAX_WORD_LENGTH widen it (and storeLineAt in dictionary/loading.cpp), or build "
              "with DICTIONARY_NO_SIMD");
#endif

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

namespace {

#if defined(DICTIONARY_LETTER_FILTER)
constexpr int32_t READ_AHEAD = 8; // blocks ahead of the pass whose letters are fetched early
#endif

TableSummary summary = {};

} // namespace

const int8_t* slotCommons() {
    return summary.common;
}

const uint8_t* slotLengths() {
    return summary.lengths;
}

#if defined(DICTIONARY_SSE2_PATHS)

namespace {

// Stores the letters of the sixteen slots of block b, rows[lane] holding slot 16 b + lane's
// first sixteen, as letters[b][k]: a 16 x 16 transpose in four rounds of interleaving.
void storeLetters(int32_t b, const __m128i rows[BLOCK]) {
    __m128i a[BLOCK];
    __m128i c[BLOCK];
    for (int32_t i = 0; i < 16; i += 2) { // bytes: slots 2i', 2i'+1 side by side
        a[i] = _mm_unpacklo_epi8(rows[i], rows[i + 1]);
        a[i + 1] = _mm_unpackhi_epi8(rows[i], rows[i + 1]);
    }
    for (int32_t i = 0; i < 16; i += 4) { // pairs: four slots side by side
        for (int32_t h = 0; h < 2; ++h) {
            c[i + 2 * h] = _mm_unpacklo_epi16(a[i + h], a[i + h + 2]);
            c[i + 2 * h + 1] = _mm_unpackhi_epi16(a[i + h], a[i + h + 2]);
        }
    }
    for (int32_t i = 0; i < 16; i += 8) { // quads: eight slots side by side
        for (int32_t h = 0; h < 4; ++h) {
            a[i + 2 * h] = _mm_unpacklo_epi32(c[i + h], c[i + h + 4]);
            a[i + 2 * h + 1] = _mm_unpackhi_epi32(c[i + h], c[i + h + 4]);
        }
    }
    for (int32_t k = 0; k < 16; k += 2) { // halves: all sixteen
        _mm_store_si128(reinterpret_cast<__m128i*>(summary.letters[b][k]),
                        _mm_unpacklo_epi64(a[k / 2], a[k / 2 + 8]));
        _mm_store_si128(reinterpret_cast<__m128i*>(summary.letters[b][k + 1]),
                        _mm_unpackhi_epi64(a[k / 2], a[k / 2 + 8]));
    }
}

// One bit per byte of a 31-byte slot, from its two overlapping 16-byte halves.
uint32_t slotMask(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
           (static_cast<uint32_t>(_mm_movemask_epi8(high)) << (SLOT_HALF - 1));
}

} // namespace

int32_t readSlots(LetterRule rule) {
    TableSummary& s = summary;
    const LetterRuleMeaning& meaning = meaningOf(rule);
    const bool leaves_out = meaning.word_with_other == WordWithOtherCharacter::LEFT_OUT;
    const __m128i zero = _mm_setzero_si128();
    // The rule's capital fold, then shifted so that a..z become -128..-103 as signed bytes:
    // every other byte is greater.
    const __m128i fold = _mm_set1_epi8(static_cast<char>(meaning.capital_fold));
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i last_letter = _mm_set1_epi8(static_cast<char>(-128 + LETTER_COUNT - 1));
    static const Word no_word = {};
    const char* previous = no_word;
    __m128i previous_low = zero;
    __m128i block[BLOCK]; // the letters of the block of sixteen being read, a slot each
    __m128i heads[BLOCK]; // the same slots' first sixteen bytes, for the kept copy
    uint32_t long_lanes = 0;
    startKeeping();
    const Word* const words = searched.words; // held: the calls below could change a global
    const int32_t count = searched.count;
    for (int32_t position = 0; position < count; ++position) {
        const char* t = words[position];
        const int32_t lane = position % BLOCK;
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const auto low_ends = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)));
        uint32_t others = 0;
        uint32_t same = 0;
        int32_t n = 0;
        if (low_ends != 0) {
            // A word of up to 15 characters lies in the first half of its slot.
            n = static_cast<int32_t>(__builtin_ctz(low_ends));
            others = static_cast<uint32_t>(_mm_movemask_epi8(
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(low, fold), shift), last_letter)));
            same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, previous_low)));
            same &= 0xFFFFU; // a difference, or the end, lies within the half
        } else {
            const __m128i high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + SLOT_HALF - 1));
            const __m128i previous_high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + SLOT_HALF - 1));
            const uint32_t ends = slotMask(_mm_cmpeq_epi8(low, zero), _mm_cmpeq_epi8(high, zero));
            n = static_cast<int32_t>(__builtin_ctz(ends | (1U << 31)));
            others = slotMask(
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(low, fold), shift), last_letter),
                _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(high, fold), shift), last_letter));
            same = slotMask(_mm_cmpeq_epi8(low, previous_low), _mm_cmpeq_epi8(high, previous_high));
            long_lanes |= 1U << lane;
        }
        const auto shared = static_cast<int32_t>(__builtin_ctz(~same | (1U << 31)));
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        s.lengths[position] = static_cast<uint8_t>(n);
        heads[lane] = low;
        block[lane] = letterPlaces(low, n);
        if ((others & ((1U << n) - 1)) != 0) {
            if (!leaves_out) {
                // The search ends here: what it depends on is kept, up to this slot.
                keepSlots(position - lane, heads, lane + 1, long_lanes);
                return position;
            }
            s.lengths[position] = LEFT_OUT;
        }
        if (lane == BLOCK - 1) {
            storeLetters(position / BLOCK, block);
            keepSlots(position - lane, heads, BLOCK, long_lanes);
            long_lanes = 0;
        }
        previous = t;
        previous_low = low;
    }
    const int32_t filled = count % BLOCK;
    if (filled != 0) {
        keepSlots(count - filled, heads, filled, long_lanes);
        for (int32_t lane = filled; lane < BLOCK; ++lane) {
            block[lane] = zero;
        }
        storeLetters(count / BLOCK, block);
    }
    return count;
}

// Sixteen positions at a time: a word leaves the run of column j where its common falls below
// j; the words of the run are kept only by their length and, with by_letters, their letters.
int32_t nextToMeasure(int32_t from, int32_t to, int32_t* depth, int32_t give_up, bool by_letters) {
    const ColumnBounds& bounds = columnBounds();
    by_letters = by_letters && give_up < LETTER_FILTER_LIMIT;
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
#if defined(DICTIONARY_LETTER_FILTER)
            // The letters of each block are read at random to the processor: ask early.
            const int32_t ahead = b + READ_AHEAD < LETTER_BLOCKS ? b + READ_AHEAD : b;
            // The filter reads from place j on, often past the cache line that holds it.
            const int32_t place = j < LETTER_PLACES ? j : LETTER_PLACES - 1;
            const int32_t next_line = place + 4 < LETTER_PLACES ? place + 4 : place;
            _mm_prefetch(reinterpret_cast<const char*>(summary.letters[ahead][place]), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(summary.letters[ahead][next_line]),
                         _MM_HINT_T0);
#endif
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
            if (by_letters && candidates != 0) {
                if (!filter_started) {
                    startLetterFilter(filterColumn(j), j, give_up, longest);
                    filter_started = true;
                }
                countWork(blocks_filtered, 1);
                countWork(words_filtered, __builtin_popcount(candidates));
                candidates = keptByLetters(summary.letters[b], summary.lengths + first, candidates,
                                           j, longest);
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

int32_t readSlots(LetterRule rule) {
    TableSummary& s = summary;
    const bool leaves_out = meaningOf(rule).word_with_other == WordWithOtherCharacter::LEFT_OUT;
    static const Word no_word = {};
    const char* previous = no_word;
    startKeeping();
    for (int32_t position = 0; position < searched.count; ++position) {
        const char* t = searched.words[position];
        int32_t shared = 0;
        while (t[shared] != '\0' && t[shared] == previous[shared]) {
            ++shared;
        }
        int32_t n = 0;
        bool measurable = true;
        for (; t[n] != '\0'; ++n) {
            measurable = measurable && measuredUnder(rule, t[n]);
        }
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        s.lengths[position] = static_cast<uint8_t>(n);
        if (!measurable) {
            if (!leaves_out) {
                keepSlots(0, position + 1);
                return position;
            }
            s.lengths[position] = LEFT_OUT;
        }
        previous = t;
    }
    keepSlots(0, searched.count);
    return searched.count;
}

int32_t nextToMeasure(int32_t from, int32_t to, int32_t* depth, int32_t give_up,
                      bool /*by_letters*/) {
    const ColumnBounds& bounds = columnBounds();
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

} // namespace DICTIONARY_TABLE_NAMESPACE
