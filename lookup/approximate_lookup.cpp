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
int32_t closestDistances[MAX_MATCHES];

namespace {

// The working values of one lookup, reset by startSearch.
struct Search {
    // The selection.
    int32_t matchDistances[MAX_MATCHES]; // distance of the word in each slot filled
    int32_t matchCount;                  // slots filled by this lookup, 0..MAX_MATCHES
    int32_t worstDistance;               // largest distance held, -1 before the first slot
    int32_t worstSlot;                   // a slot holding worstDistance
    int32_t bestDistance;                // smallest distance met, -1 before the first word

    // The measuring. columns[j] is grid column j for the first j characters of the word
    // measured last, over the query's m characters; ahead[j] and behind[j] are that column's
    // lower-bound minima (see boundColumn).
    int32_t columns[WORD_SIZE][MAX_SHARED_QUERY_LENGTH + 1];
    int32_t lastColumn[MAX_SHARED_QUERY_LENGTH + 1]; // the last column of the word measured
    int32_t ahead[WORD_SIZE];                        // min over i of column[i] + (m - i)
    int32_t behind[WORD_SIZE];                       // min over i of column[i] - (m - i)
};

Search search;

void startSearch() {
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        std::memset(closestMatches[k], 0, WORD_SIZE);
        closestDistances[k] = -1;
    }
    search.matchCount = 0;
    search.worstDistance = -1;
    search.worstSlot = 0;
    search.bestDistance = -1;
}

// ---- Selection -------------------------------------------------------------------------------

bool selectionFull() {
    return search.matchCount == MAX_MATCHES;
}

// Offers a word at distance d. The first ten words fill the slots; after that only a strictly
// nearer word enters, in place of the greatest word (table order) among those at the worst
// distance, so that of words at an equal distance the earlier ones stay.
void offerMatch(const char* word, int32_t d) {
    Search& s = search;
    if (s.bestDistance == -1 || d < s.bestDistance) {
        s.bestDistance = d;
    }
    if (!selectionFull()) {
        std::strcpy(closestMatches[s.matchCount], word);
        s.matchDistances[s.matchCount] = d;
        if (s.worstDistance == -1 || d >= s.worstDistance) {
            s.worstDistance = d;
            s.worstSlot = s.matchCount;
        }
        ++s.matchCount;
        return;
    }
    if (d >= s.worstDistance) {
        return;
    }
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] == s.worstDistance &&
            compareWords(closestMatches[s.worstSlot], closestMatches[k]) < 0) {
            s.worstSlot = k;
        }
    }
    s.matchDistances[s.worstSlot] = d;
    std::strcpy(closestMatches[s.worstSlot], word);
    s.worstDistance = d;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] > s.worstDistance) {
            s.worstDistance = s.matchDistances[k];
            s.worstSlot = k;
        }
    }
}

bool sortsAfter(const char* a, int32_t a_distance, const char* b, int32_t b_distance) {
    const int32_t order = compareWords(a, b);
    return order > 0 || (order == 0 && a_distance > b_distance);
}

// Ten slots, so a plain insertion sort; slots move whole, each with its distance. Of equal
// words the unfilled slot (distance -1) comes first, so that empty slots always lead.
void sortClosestMatches() {
    for (int32_t k = 0; k < search.matchCount; ++k) {
        closestDistances[k] = search.matchDistances[k];
    }
    for (int32_t i = 1; i < MAX_MATCHES; ++i) {
        Word held;
        std::memcpy(held, closestMatches[i], WORD_SIZE);
        const int32_t held_distance = closestDistances[i];
        int32_t k = i;
        while (k > 0 &&
               sortsAfter(closestMatches[k - 1], closestDistances[k - 1], held, held_distance)) {
            std::memcpy(closestMatches[k], closestMatches[k - 1], WORD_SIZE);
            closestDistances[k] = closestDistances[k - 1];
            --k;
        }
        std::memcpy(closestMatches[k], held, WORD_SIZE);
        closestDistances[k] = held_distance;
    }
}

// ---- Measuring -------------------------------------------------------------------------------

constexpr int32_t NO_BOUND = 1 << 30; // larger than any distance a slot's word can have

// Lower bounds on the distance from a column: no path from cell i of column j to the end is
// cheaper than its steps off the diagonal, each costing at least 1, and at least
// |(m - i) - r| of them are needed, r being the characters of t still to come. As
// |x| = max(x, -x), the bound is at least max(ahead[j] - r, behind[j] + r), with the two minima
// kept for every column so that each word's check costs O(1).
void boundColumn(int32_t j, int32_t m) {
    const int32_t* column = search.columns[j];
    int32_t low_ahead = column[0] + m;
    int32_t low_behind = column[0] - m;
    for (int32_t i = 1; i <= m; ++i) {
        low_ahead = smaller(low_ahead, column[i] + (m - i));
        low_behind = smaller(low_behind, column[i] - (m - i));
    }
    search.ahead[j] = low_ahead;
    search.behind[j] = low_behind;
}

int32_t lowerBound(int32_t j, int32_t remaining) {
    const int32_t from_ahead = search.ahead[j] - remaining;
    const int32_t from_behind = search.behind[j] + remaining;
    return from_ahead > from_behind ? from_ahead : from_behind;
}

// Reads one slot of the table against the slot measured before it: how many leading characters
// the two share (at most limit, which lies below the earlier word's length), the slot's length,
// and whether all its characters can be measured (a..z, or letters of either case when
// either_case is set). This is the lookup's inner loop, run for every word, so where SSE2 is at
// hand it reads the whole slot at once.
#if defined(READ_SLOTS_WITH_SSE2)

// One bit per byte of a 31-byte slot, from its two overlapping 16-byte halves.
uint32_t slotMask(__m128i low, __m128i high) {
    return static_cast<uint32_t>(_mm_movemask_epi8(low)) |
           (static_cast<uint32_t>(_mm_movemask_epi8(high)) << 15);
}

bool scanSlot(const char* t, const char* previous, int32_t limit, bool either_case, int32_t* shared,
              int32_t* length) {
    const __m128i t_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    const __m128i t_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 15));
    const __m128i zero = _mm_setzero_si128();
    const uint32_t ends = slotMask(_mm_cmpeq_epi8(t_low, zero), _mm_cmpeq_epi8(t_high, zero));
    const auto n = static_cast<int32_t>(__builtin_ctz(ends | (1U << 31)));
    // Bit 5 set where capitals count, then shifted so that a..z become -128..-103 as signed
    // bytes: every other byte is greater.
    const __m128i fold = either_case ? _mm_set1_epi8(0x20) : zero;
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i last_letter = _mm_set1_epi8(static_cast<char>(-128 + 25));
    const __m128i low_keys = _mm_add_epi8(_mm_or_si128(t_low, fold), shift);
    const __m128i high_keys = _mm_add_epi8(_mm_or_si128(t_high, fold), shift);
    const uint32_t others =
        slotMask(_mm_cmpgt_epi8(low_keys, last_letter), _mm_cmpgt_epi8(high_keys, last_letter));
    const __m128i p_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous));
    const __m128i p_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous + 15));
    const uint32_t same = slotMask(_mm_cmpeq_epi8(t_low, p_low), _mm_cmpeq_epi8(t_high, p_high));
    const auto common = static_cast<int32_t>(__builtin_ctz(~same | (1U << 31)));
    *shared = common < limit ? common : limit;
    *length = n;
    return (others & ((1U << n) - 1)) == 0;
}

#else

bool scanSlot(const char* t, const char* previous, int32_t limit, bool either_case, int32_t* shared,
              int32_t* length) {
    int32_t common = 0;
    while (common < limit && t[common] == previous[common]) {
        ++common;
    }
    int32_t n = common;
    while (either_case ? isLetterOfEitherCase(t[n]) : isLetter(t[n])) {
        ++n;
    }
    *shared = common;
    *length = n;
    return t[n] == '\0';
}

#endif

// Every word measured in full, one by one: for the empty query, a query longer than the shared
// columns hold, and under SMALL_LETTERS_ONLY a query that cannot be measured.
int32_t measureEveryWord(const char* query, int32_t rule, char* bad_s, char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(query));
    for (int32_t i = 0; i < wordCount; ++i) {
        const char* t = dictionary[i];
        int32_t d = 0;
        if (rule == SMALL_LETTERS_ONLY) {
            if (measureEditDistance(query, t, &d, bad_s, bad_t) == 0) {
                return 0;
            }
        } else {
            if (holdsMeasurableLetters(t, rule) == 0) {
                continue;
            }
            const auto n = static_cast<int32_t>(std::strlen(t));
            d = m == 0 || n == 0 ? m + n : letterEditDistance(query, m, t, n);
        }
        offerMatch(t, d);
    }
    return 1;
}

constexpr int32_t NEIGHBOURS = 3 * MAX_MATCHES; // words measured around the query's place

// An upper bound on the distance of the tenth word the search will keep: the tenth smallest
// distance among up to NEIGHBOURS measurable words at distinct positions around the place the
// query would take in a sorted table. The search keeps the ten nearest of all words, so no word
// farther than this can be among them, whatever the order of the table: it may be given up as
// soon as its lower bound passes this one. NO_BOUND when fewer than ten words were measured.

int32_t neighbourBound(const char* query, int32_t m, int32_t rule) {
    int32_t low = 0;
    int32_t high = wordCount;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (compareWords(dictionary[middle], query) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const int32_t first = low > NEIGHBOURS / 2 ? low - NEIGHBOURS / 2 : 0;
    const int32_t last = first + NEIGHBOURS < wordCount ? first + NEIGHBOURS : wordCount;
    int32_t nearest[MAX_MATCHES]; // the smallest distances met, ascending
    int32_t count = 0;
    for (int32_t i = first; i < last; ++i) {
        const char* t = dictionary[i];
        if (holdsMeasurableLetters(t, rule) == 0) {
            continue;
        }
        const auto n = static_cast<int32_t>(std::strlen(t));
        const int32_t d = n == 0 ? m : letterEditDistance(query, m, t, n);
        int32_t k = count < MAX_MATCHES ? count++ : MAX_MATCHES;
        for (; k > 0 && nearest[k - 1] > d; --k) {
            if (k < MAX_MATCHES) {
                nearest[k] = nearest[k - 1];
            }
        }
        if (k < MAX_MATCHES) {
            nearest[k] = d;
        }
    }
    return count == MAX_MATCHES ? nearest[MAX_MATCHES - 1] : NO_BOUND;
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY_LENGTH, each measurable under rule.
int32_t measureSharingPrefixes(const char* query, int32_t m, int32_t rule, char* bad_s,
                               char* bad_t) {
    Search& s = search;
    const bool either_case = rule == LETTERS_OF_EITHER_CASE;
    // A word whose lower bound reaches give_up cannot be kept: it lies beyond the neighbours'
    // bound, or, once ten words are held, at least as far as the worst of them.
    const int32_t bound = neighbourBound(query, m, rule);
    int32_t give_up = bound == NO_BOUND ? NO_BOUND : bound + 1;
    startColumn(s.columns[0], m);
    boundColumn(0, m);
    static const Word no_word = {};
    int32_t valid = 0;              // columns 0..valid hold the grid for previous's prefix
    const char* previous = no_word; // the slot measured last
    for (int32_t position = 0; position < wordCount; ++position) {
        const char* t = dictionary[position];
        int32_t shared = 0;
        int32_t n = 0;
        // The shared prefix has been checked already; the rest must be measurable too.
        if (!scanSlot(t, previous, valid, either_case, &shared, &n)) {
            if (either_case) {
                continue; // left out; previous and its columns stay as they were
            }
            findBadPair(query, t, bad_s, bad_t);
            return 0;
        }
        previous = t;
        if (n == 0) {
            valid = 0;
            offerMatch(t, m);
            if (selectionFull() && s.worstDistance < give_up) {
                give_up = s.worstDistance;
            }
            continue;
        }
        // Columns before the last one are the same for every word with this prefix.
        int32_t j = shared < n - 1 ? shared : n - 1;
        bool cannot_enter = false;
        for (;;) {
            if (lowerBound(j, n - j) >= give_up) {
                cannot_enter = true;
                break;
            }
            if (j == n - 1) {
                break;
            }
            advanceColumn(s.columns[j], s.columns[j + 1], query, m, t[j], STEP_COST);
            ++j;
            boundColumn(j, m);
        }
        valid = j;
        if (cannot_enter) {
            continue;
        }
        advanceColumn(s.columns[n - 1], s.lastColumn, query, m, t[n - 1], LEFTOVER_COST);
        offerMatch(t, s.lastColumn[m]);
        if (selectionFull() && s.worstDistance < give_up) {
            give_up = s.worstDistance;
        }
    }
    return 1;
}

} // namespace

int32_t findClosestMatches(const char* word, int32_t rule, int32_t* best_distance, char* bad_s,
                           char* bad_t) {
    startSearch();
    const size_t length = std::strlen(word);
    int32_t measured = 1;
    if (rule == LETTERS_OF_EITHER_CASE && holdsMeasurableLetters(word, rule) == 0) {
        for (const char* c = word; *c != '\0'; ++c) {
            if (!isLetterOfEitherCase(*c)) {
                *bad_s = *c;
                *bad_t = '\0';
                break;
            }
        }
        measured = 0;
    } else if (length >= 1 && length <= MAX_SHARED_QUERY_LENGTH &&
               holdsMeasurableLetters(word, rule) != 0) {
        measured = measureSharingPrefixes(word, static_cast<int32_t>(length), rule, bad_s, bad_t);
    } else {
        // The empty query, a long one, or one that stops at the first non-empty word.
        measured = measureEveryWord(word, rule, bad_s, bad_t);
    }
    sortClosestMatches();
    *best_distance = search.bestDistance;
    return measured;
}

int32_t approximateLookup(const char* word) {
    int32_t best_distance = -1;
    char bad_s = 0;
    char bad_t = 0;
    if (findClosestMatches(word, SMALL_LETTERS_ONLY, &best_distance, &bad_s, &bad_t) == 0) {
        reportUnmeasurablePair(bad_s, bad_t);
    }
    return best_distance;
}
