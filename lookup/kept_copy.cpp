// The kept copy of the table: the slots as the summary last read them, so that the next lookup
// through the same workspace over a table of the same bytes uses that summary again. Comparing
// costs a small part of reading.
#include "approximate_internal.h"

#include <cstring>

namespace dict {

namespace {

void keepTail(KeptCopy* kept, const Word* words, int32_t p) {
    std::memcpy(kept->tails[kept->long_count], words[p] + HEAD_BYTES, TAIL_BYTES);
    kept->long_slots[kept->long_count++] = p;
}

} // namespace

void startKeeping(KeptCopy* kept) {
    kept->long_count = 0;
    kept->read_count = -1; // nothing proved until the pass is done
}

#if defined(DICTIONARY_SSE2_PATHS)

void keepSlots(KeptCopy* kept, const Word* words, int32_t first, const __m128i* heads,
               int32_t count, uint32_t long_lanes) {
    for (int32_t k = 0; k < count; ++k) {
        _mm_store_si128(reinterpret_cast<__m128i*>(kept->heads[first + k]), heads[k]);
    }
    for (; long_lanes != 0; long_lanes &= long_lanes - 1) {
        keepTail(kept, words, first + static_cast<int32_t>(__builtin_ctz(long_lanes)));
    }
}

#else

void keepSlots(KeptCopy* kept, const Word* words, int32_t first, int32_t count) {
    for (int32_t p = first; p < first + count; ++p) {
        std::memcpy(kept->heads[p], words[p], HEAD_BYTES);
        if (std::memchr(kept->heads[p], '\0', HEAD_BYTES) == nullptr) {
            keepTail(kept, words, p);
        }
    }
}

#endif

void noteSlotsRead(KeptCopy* kept, int32_t count) {
    kept->read_count = count;
}

namespace {

// Whether the first `count` slots hold the words kept: every byte up to each end is the same.
// Sixteen bytes at a time where SSE2 is at hand, four slots before each test.
bool slotsAsKept(const KeptCopy& kept, const Word* words, int32_t count) {
    int32_t p = 0;
#if defined(DICTIONARY_SSE2_PATHS)
    const auto differs = [&kept, words](int32_t q) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words[q])),
                             _mm_load_si128(reinterpret_cast<const __m128i*>(kept.heads[q])));
    };
    for (; p + 4 <= count; p += 4) {
        const __m128i any = _mm_or_si128(_mm_or_si128(differs(p), differs(p + 1)),
                                         _mm_or_si128(differs(p + 2), differs(p + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) {
            return false;
        }
    }
#endif
    for (; p < count; ++p) {
        if (std::memcmp(kept.heads[p], words[p], HEAD_BYTES) != 0) {
            return false;
        }
    }
    for (int32_t k = 0; k < kept.long_count; ++k) {
        if (std::memcmp(kept.tails[k], words[kept.long_slots[k]] + HEAD_BYTES, TAIL_BYTES) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool tableAsKept(const KeptCopy& kept, const Word* words, int32_t count) {
    return kept.read_count == count && slotsAsKept(kept, words, count);
}

} // namespace dict
