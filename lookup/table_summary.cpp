// The summary of the table's slots: one pass reads every slot for its length, whether each rule
// measures it and how many characters it shares with the slot before; with SSE2 also its first
// sixteen characters, laid out so that sixteen words are read at once. The walks then pass over
// whole runs of words that cannot be kept by these alone (run_skipping.cpp).
#include "approximate_internal.h"

#include <cstddef>

#if defined(DICTIONARY_SSE2_PATHS)
static_assert(dict::WORD_SIZE == 2 * dict::SLOT_HALF - 1,
              "readSlots reads a slot as two halves of 16 bytes, 0..15 and 15..30: for another "
              "MAX_WORD_LENGTH widen it (and storeLineAt in dictionary/loading.cpp), or build "
              "with DICTIONARY_NO_SIMD");
#endif

namespace dict {

void placeSummary(TableSummary* summary, unsigned char** bytes, int32_t count) {
    const auto entries = static_cast<size_t>(count) + BLOCK;
    const auto aligned = [](size_t size) { return (size + 15) / 16 * 16; };
    summary->common = reinterpret_cast<int8_t*>(*bytes);
    *bytes += aligned(entries);
    summary->lengths = *bytes;
    *bytes += aligned(entries);
#if defined(DICTIONARY_SSE2_PATHS)
    summary->letters = reinterpret_cast<uint8_t(*)[LETTER_PLACES][BLOCK]>(*bytes);
    *bytes += static_cast<size_t>(letterBlocks(count)) * LETTER_PLACES * BLOCK;
#endif
    summary->count = 0;
    summary->first_not_small = 0;
    summary->in_order = false;
}

#if defined(DICTIONARY_SSE2_PATHS)

namespace {

// Stores the letters of the sixteen slots of block b, rows[lane] holding slot 16 b + lane's
// first sixteen, as letters[b][k]: a 16 x 16 transpose in four rounds of interleaving.
void storeLetters(TableSummary& summary, int32_t b, const __m128i rows[BLOCK]) {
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

void readSlots(const Word* words, int32_t count, TableSummary* summary, KeptCopy* proof) {
    TableSummary& s = *summary;
    const __m128i zero = _mm_setzero_si128();
    // Shifted so that a..z become -128..-103 as signed bytes: every other byte is greater. With
    // bit 5 set first (the capital fold of LETTERS_OF_EITHER_CASE) A..Z become a..z too.
    const __m128i capital_fold = _mm_set1_epi8(0x20);
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i last_letter = _mm_set1_epi8(static_cast<char>(-128 + LETTER_COUNT - 1));
    const auto not_letters = [&](__m128i bytes) {
        return _mm_cmpgt_epi8(_mm_add_epi8(_mm_or_si128(bytes, capital_fold), shift), last_letter);
    };
    const auto not_small = [&](__m128i bytes) {
        return _mm_cmpgt_epi8(_mm_add_epi8(bytes, shift), last_letter);
    };
    static const Word no_word = {};
    const char* previous = no_word;
    __m128i previous_low = zero;
    __m128i block[BLOCK]; // the letters of the block of sixteen being read, a slot each
    __m128i heads[BLOCK]; // the same slots' first sixteen bytes, for the kept copy
    uint32_t long_lanes = 0;
    bool in_order = true;
    if (proof != nullptr) {
        startKeeping(proof);
    }
    s.first_not_small = count;
    for (int32_t position = 0; position < count; ++position) {
        const char* t = words[position];
        const int32_t lane = position % BLOCK;
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const auto low_ends = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)));
        uint32_t others_small = 0; // characters outside a..z
        uint32_t same = 0;
        int32_t n = 0;
        __m128i high = zero; // bytes 15..30, read only for a word that reaches them
        if (low_ends != 0) {
            // A word of up to 15 characters lies in the first half of its slot.
            n = static_cast<int32_t>(__builtin_ctz(low_ends));
            others_small = static_cast<uint32_t>(_mm_movemask_epi8(not_small(low)));
            same = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, previous_low)));
            same &= 0xFFFFU; // a difference, or the end, lies within the half
        } else {
            high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + SLOT_HALF - 1));
            const __m128i previous_high =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + SLOT_HALF - 1));
            const uint32_t ends = slotMask(_mm_cmpeq_epi8(low, zero), _mm_cmpeq_epi8(high, zero));
            n = static_cast<int32_t>(__builtin_ctz(ends | (1U << 31)));
            others_small = slotMask(not_small(low), not_small(high));
            same = slotMask(_mm_cmpeq_epi8(low, previous_low), _mm_cmpeq_epi8(high, previous_high));
            long_lanes |= 1U << lane;
        }
        const auto shared = static_cast<int32_t>(__builtin_ctz(~same | (1U << 31)));
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        // The first byte that differs, or the word's end, orders it against the one before.
        const int32_t differs = smaller(smaller(shared, n), WORD_SIZE - 1);
        in_order = in_order && static_cast<unsigned char>(t[differs]) >=
                                   static_cast<unsigned char>(previous[differs]);
        s.lengths[position] = static_cast<uint8_t>(n);
        const uint32_t in_word = (1U << n) - 1;
        // Almost every word holds a..z only: only one that does not is asked about capitals.
        if ((others_small & in_word) != 0) {
            s.first_not_small = s.first_not_small < count ? s.first_not_small : position;
            const uint32_t others = slotMask(not_letters(low), not_letters(high));
            if ((others & in_word) != 0) {
                s.lengths[position] = LEFT_OUT; // a character other than a letter of either case
            }
        }
        heads[lane] = low;
        block[lane] = letterPlaces(low, n);
        if (lane == BLOCK - 1) {
            storeLetters(s, position / BLOCK, block);
            if (proof != nullptr) {
                keepSlots(proof, words, position - lane, heads, BLOCK, long_lanes);
            }
            long_lanes = 0;
        }
        previous = t;
        previous_low = low;
    }
    const int32_t filled = count % BLOCK;
    if (filled != 0) {
        if (proof != nullptr) {
            keepSlots(proof, words, count - filled, heads, filled, long_lanes);
        }
        for (int32_t lane = filled; lane < BLOCK; ++lane) {
            block[lane] = zero;
        }
        storeLetters(s, count / BLOCK, block);
    }
    s.in_order = in_order;
    s.count = count;
}

#else

void readSlots(const Word* words, int32_t count, TableSummary* summary, KeptCopy* proof) {
    TableSummary& s = *summary;
    static const Word no_word = {};
    const char* previous = no_word;
    bool in_order = true;
    if (proof != nullptr) {
        startKeeping(proof);
    }
    s.first_not_small = count;
    for (int32_t position = 0; position < count; ++position) {
        const char* t = words[position];
        int32_t shared = 0;
        while (t[shared] != '\0' && t[shared] == previous[shared]) {
            ++shared;
        }
        // The first byte that differs, or the word's end, orders it against the one before.
        in_order = in_order && static_cast<unsigned char>(t[shared]) >=
                                   static_cast<unsigned char>(previous[shared]);
        int32_t n = 0;
        bool letters = true;
        bool small_letters = true;
        for (; t[n] != '\0'; ++n) {
            letters = letters && measuredUnder(LETTERS_OF_EITHER_CASE, t[n]);
            small_letters = small_letters && measuredUnder(SMALL_LETTERS_ONLY, t[n]);
        }
        s.common[position] = static_cast<int8_t>(shared < n ? shared : n - 1);
        s.lengths[position] = letters ? static_cast<uint8_t>(n) : LEFT_OUT;
        if (!small_letters && s.first_not_small == count) {
            s.first_not_small = position;
        }
        previous = t;
    }
    if (proof != nullptr) {
        keepSlots(proof, words, 0, count);
    }
    s.in_order = in_order;
    s.count = count;
}

#endif

} // namespace dict
