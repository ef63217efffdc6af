// Approximate lookup: the ten words nearest to a query by the keyboard-weighted edit distance.
//
// The answer is exactly that of measuring every word in table position order and keeping the
// ten nearest by the selection rule below. Two shortcuts leave it unchanged:
// - neighbouring words of the sorted table share prefixes, and the grid columns of a shared
//   prefix are the same for both, so they are computed once;
// - once ten words are held, a word whose distance provably reaches the worst one held cannot
//   enter, so its measuring stops as soon as a column's lower bound shows it.
#include "edit_columns.h"
#include "lookup.h"

#include <cstring>

#if defined(__SSE2__) && defined(__GNUC__) && !defined(DICTIONARY_NO_SIMD)
#define READ_SLOTS_WITH_SSE2 1
#include <emmintrin.h>
#endif

Word closestMatches[MAX_MATCHES];

namespace {

// ---- Selection -------------------------------------------------------------------------------

// Working values of one lookup, reset when it starts.
int32_t matchDistances[MAX_MATCHES]; // distance of the word in each filled slot
int32_t matchCount = 0;              // slots filled by this lookup, 0..MAX_MATCHES
int32_t worstDistance = -1;          // largest distance held, -1 before the first slot
int32_t worstSlot = 0;               // a slot holding worstDistance
int32_t bestDistance = -1;           // smallest distance met, -1 before the first word

void startSelection() {
    for (Word& slot : closestMatches) {
        std::memset(slot, 0, WORD_SIZE);
    }
    matchCount = 0;
    worstDistance = -1;
    worstSlot = 0;
    bestDistance = -1;
}

bool selectionFull() {
    return matchCount == MAX_MATCHES;
}

// Offers a word at distance d. The first ten words fill the slots; after that only a strictly
// nearer word enters, in place of the greatest word (table order) among those at the worst
// distance, so that of words at an equal distance the earlier ones stay.
void offerMatch(const char* word, int32_t d) {
    if (bestDistance == -1 || d < bestDistance) {
        bestDistance = d;
    }
    if (!selectionFull()) {
        std::strcpy(closestMatches[matchCount], word);
        matchDistances[matchCount] = d;
        if (worstDistance == -1 || d >= worstDistance) {
            worstDistance = d;
            worstSlot = matchCount;
        }
        ++matchCount;
        return;
    }
    if (d >= worstDistance) {
        return;
    }
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (matchDistances[k] == worstDistance &&
            compareWords(closestMatches[worstSlot], closestMatches[k]) < 0) {
            worstSlot = k;
        }
    }
    matchDistances[worstSlot] = d;
    std::strcpy(closestMatches[worstSlot], word);
    worstDistance = d;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (matchDistances[k] > worstDistance) {
            worstDistance = matchDistances[k];
            worstSlot = k;
        }
    }
}

// Ten slots, so a plain insertion sort; slots move whole.
void sortClosestMatches() {
    for (int32_t i = 1; i < MAX_MATCHES; ++i) {
        Word held;
        std::memcpy(held, closestMatches[i], WORD_SIZE);
        int32_t k = i;
        while (k > 0 && compareWords(closestMatches[k - 1], held) > 0) {
            std::memcpy(closestMatches[k], closestMatches[k - 1], WORD_SIZE);
            --k;
        }
        std::memcpy(closestMatches[k], held, WORD_SIZE);
    }
}

// ---- Measuring -------------------------------------------------------------------------------

constexpr int32_t MAX_SHARED_QUERY = 4096; // longest query measured with shared columns

// columns[j] is grid column j for the first j characters of the word measured last.
int32_t columns[WORD_SIZE][MAX_SHARED_QUERY + 1];
int32_t lastColumn[MAX_SHARED_QUERY + 1];

// Lower bounds on the distance from a column: no path from cell i of column j to the end is
// cheaper than its steps off the diagonal, each costing at least 1, and at least
// |(m - i) - r| of them are needed, r being the characters of t still to come. As
// |x| = max(x, -x), the bound is at least max(ahead[j] - r, behind[j] + r), with the two minima
// kept for every column so that each word's check costs O(1).
int32_t ahead[WORD_SIZE];  // min over i of column[i] + (m - i)
int32_t behind[WORD_SIZE]; // min over i of column[i] - (m - i)

void boundColumn(int32_t j, int32_t m) {
    const int32_t* column = columns[j];
    int32_t low_ahead = column[0] + m;
    int32_t low_behind = column[0] - m;
    for (int32_t i = 1; i <= m; ++i) {
        low_ahead = smaller(low_ahead, column[i] + (m - i));
        low_behind = smaller(low_behind, column[i] - (m - i));
    }
    ahead[j] = low_ahead;
    behind[j] = low_behind;
}

int32_t lowerBound(int32_t j, int32_t remaining) {
    const int32_t from_ahead = ahead[j] - remaining;
    const int32_t from_behind = behind[j] + remaining;
    return from_ahead > from_behind ? from_ahead : from_behind;
}

// Reads one slot of the table against the slot measured before it: how many leading characters
// the two share (at most limit, which lies below the earlier word's length), the slot's length,
// and whether all its characters are letters. This is the lookup's inner loop, run for every
// word, so where SSE2 is at hand it reads the whole slot at once.
#if defined(READ_SLOTS_WITH_SSE2)

// One bit per byte of a 31-byte slot, from its two overlapping 16-byte halves.
uint32_t slotMask(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
           (static_cast<uint32_t>(_mm_movemask_epi8(high)) << 15);
}

bool scanSlot(const char* t, const char* previous, int32_t limit, int32_t* shared,
              int32_t* length) {
    const __m128i t_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    const __m128i t_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 15));
    const __m128i zero = _mm_setzero_si128();
    const uint32_t ends = slotMask(_mm_cmpeq_epi8(t_low, zero), _mm_cmpeq_epi8(t_high, zero));
    const auto n = static_cast<int32_t>(__builtin_ctz(ends | (1U << 31)));
    // Shifted so that a..z become -128..-103 as signed bytes: every other byte is greater.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i last_letter = _mm_set1_epi8(static_cast<char>(-128 + 25));
    const uint32_t others = slotMask(_mm_cmpgt_epi8(_mm_add_epi8(t_low, shift), last_letter),
                                     _mm_cmpgt_epi8(_mm_add_epi8(t_high, shift), last_letter));
    const __m128i p_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous));
    const __m128i p_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + 15));
    const uint32_t same = slotMask(_mm_cmpeq_epi8(t_low, p_low), _mm_cmpeq_epi8(t_high, p_high));
    const auto common = static_cast<int32_t>(__builtin_ctz(~same | (1U << 31)));
    *shared = common < limit ? common : limit;
    *length = n;
    return (others & ((1U << n) - 1)) == 0;
}

#else

bool scanSlot(const char* t, const char* previous, int32_t limit, int32_t* shared,
              int32_t* length) {
    int32_t common = 0;
    while (common < limit && t[common] == previous[common]) {
        ++common;
    }
    int32_t n = common;
    while (isLetter(t[n])) {
        ++n;
    }
    *shared = common;
    *length = n;
    return t[n] == '\0';
}

#endif

void measureEveryWord(const char* query) {
    for (int32_t i = 0; i < wordCount; ++i) {
        offerMatch(dictionary[i], editDistance(query, dictionary[i]));
    }
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY.
void measureSharingPrefixes(const char* query, int32_t m) {
    startColumn(columns[0], m);
    boundColumn(0, m);
    static const Word no_word = {};
    int32_t valid = 0;              // columns 0..valid hold the grid for previous's prefix
    const char* previous = no_word; // the slot measured last
    for (int32_t position = 0; position < wordCount; ++position) {
        const char* t = dictionary[position];
        int32_t shared = 0;
        int32_t n = 0;
        // The shared prefix has been checked already; the rest must be letters too, or
        // measuring this word ends the process just as editDistance would.
        if (!scanSlot(t, previous, valid, &shared, &n)) {
            editDistance(query, t); // does not return
        }
        previous = t;
        if (n == 0) {
            valid = 0;
            offerMatch(t, m);
            continue;
        }
        // Columns before the last one are the same for every word with this prefix.
        int32_t j = shared < n - 1 ? shared : n - 1;
        bool cannot_enter = false;
        for (;;) {
            if (selectionFull() && lowerBound(j, n - j) >= worstDistance) {
                cannot_enter = true;
                break;
            }
            if (j == n - 1) {
                break;
            }
            advanceColumn(columns[j], columns[j + 1], query, m, t[j], STEP_COST);
            ++j;
            boundColumn(j, m);
        }
        valid = j;
        if (cannot_enter) {
            continue;
        }
        advanceColumn(columns[n - 1], lastColumn, query, m, t[n - 1], LEFTOVER_COST);
        offerMatch(t, lastColumn[m]);
    }
}

} // namespace

int32_t approximateLookup(const char* word) {
    startSelection();
    const size_t length = std::strlen(word);
    if (length >= 1 && length <= MAX_SHARED_QUERY && holdsOnlyLetters(word) != 0) {
        measureSharingPrefixes(word, static_cast<int32_t>(length));
    } else {
        // The empty query, a long one, or one that ends the process at the first non-empty word.
        measureEveryWord(word);
    }
    sortClosestMatches();
    return bestDistance;
}
