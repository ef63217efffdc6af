// Keyboard distances: the letter distance between two keys and the edit distance between two
// words, computed column by column rather than by the recursion that defines it. Each answers
// "cannot measure" with the pair at fault; only the two thin wrappers end the process.
#include "edit_columns.h"
#include "letter_rule.h"
#include "lookup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

int32_t keyDistance(char a, char b) {
    if (!isLetter(a) || !isLetter(b)) {
        return CANNOT_MEASURE;
    }
    return letterDistance[keyIndex(a)][keyIndex(b)];
}

void reportUnmeasurablePair(char a, char b) {
    std::printf("ERROR: Problem in Manhattan distance function. Characters passed = %c,%c. "
                "Exiting.\n",
                a, b);
    std::exit(1);
}

int32_t manhattanDistance(char a, char b) {
    const int32_t distance = keyDistance(a, b);
    if (distance == CANNOT_MEASURE) {
        reportUnmeasurablePair(a, b);
    }
    return distance;
}

namespace {

// The first position at or after from holding a character outside a..z, or -1.
int32_t firstNonLetter(const char* word, int32_t from, int32_t length) {
    for (int32_t i = from; i < length; ++i) {
        if (!isLetter(word[i])) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t holdsMeasurableLetters(const char* word, LetterRule rule) {
    for (; *word != '\0'; ++word) {
        if (!measuredUnder(rule, *word)) {
            return 0;
        }
    }
    return 1;
}

int32_t holdsOnlyLetters(const char* word) {
    return holdsMeasurableLetters(word, SMALL_LETTERS_ONLY);
}

int32_t findBadPair(const char* s, const char* t, char* bad_s, char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(s));
    const auto n = static_cast<int32_t>(std::strlen(t));
    if (m == 0 || n == 0) {
        return 0; // an empty word is measured by the other's length alone
    }
    // The recursion first runs down the diagonal to k, the last position both words have, and
    // meets its pairs in this order: (k, k); s[k+1..] against t[k]; s[k] against t[k+1..]; then
    // (d, d) for d from k - 1 down to 0, every other pair there holding characters already met.
    const int32_t k = (m < n ? m : n) - 1;
    int32_t i = k;
    int32_t j = k;
    if (isLetter(s[k]) && isLetter(t[k])) {
        const int32_t later_s = firstNonLetter(s, k + 1, m);
        const int32_t later_t = firstNonLetter(t, k + 1, n);
        if (later_s >= 0) {
            i = later_s;
        } else if (later_t >= 0) {
            j = later_t;
        } else {
            int32_t d = k - 1;
            while (d >= 0 && isLetter(s[d]) && isLetter(t[d])) {
                --d;
            }
            if (d < 0) {
                return 0;
            }
            i = d;
            j = d;
        }
    }
    *bad_s = s[i];
    *bad_t = t[j];
    return 1;
}

namespace {

int32_t distanceColumns[2][MAX_MEASURED_LENGTH + 1]; // two grid columns over the shorter word

} // namespace

int32_t letterEditDistance(const char* s, int32_t m, const char* t, int32_t n) {
    // The distance is symmetric, so the columns run over whichever word is shorter.
    if (m > n) {
        const char* longer = s;
        s = t;
        t = longer;
        const int32_t longer_length = m;
        m = n;
        n = longer_length;
    }
    if (m > MAX_MEASURED_LENGTH) {
        return -1;
    }
    int32_t* current = distanceColumns[0];
    int32_t* next = distanceColumns[1];
    startColumn(current, m);
    for (int32_t j = 0; j < n; ++j) {
        advanceColumn(current, next, s, m, t[j], j == n - 1 ? LEFTOVER_COST : STEP_COST);
        int32_t* done = current;
        current = next;
        next = done;
    }
    return current[m];
}

int32_t measureEditDistance(const char* s, const char* t, int32_t* distance, char* bad_s,
                            char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(s));
    const auto n = static_cast<int32_t>(std::strlen(t));
    if (m == 0 || n == 0) {
        *distance = m + n; // the other word's length, whatever its characters
        return 1;
    }
    if (findBadPair(s, t, bad_s, bad_t) != 0) {
        return 0;
    }
    *distance = letterEditDistance(s, m, t, n);
    return 1;
}

int32_t editDistance(const char* s, const char* t) {
    int32_t distance = 0;
    char bad_s = 0;
    char bad_t = 0;
    if (measureEditDistance(s, t, &distance, &bad_s, &bad_t) == 0) {
        reportUnmeasurablePair(bad_s, bad_t);
    }
    return distance;
}

} // namespace DICTIONARY_TABLE_NAMESPACE
