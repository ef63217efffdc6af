// The edit distance between two words, computed column by column rather than by the recursion
// that defines it, and the checks of which characters a measurement meets. Each answers "cannot
// measure" with the pair at fault; none ends the process.
#include "approximate_internal.h"

#include <cstring>

namespace dict {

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
    if (word == nullptr || !ruleIsKnown(rule)) {
        return 0;
    }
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
    if (s == nullptr || t == nullptr || bad_s == nullptr || bad_t == nullptr) {
        return 0;
    }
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

int32_t letterEditDistance(const LetterDistances& distances, EditColumns* columns, const char* s,
                           int32_t m, const char* t, int32_t n) {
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
    int32_t* current = columns->columns[0];
    int32_t* next = columns->columns[1];
    startColumn(current, m);
    for (int32_t j = 0; j < n; ++j) {
        advanceColumn(distances, current, next, s, m, t[j], j == n - 1 ? LEFTOVER_COST : STEP_COST);
        int32_t* done = current;
        current = next;
        next = done;
    }
    return current[m];
}

int32_t measureInWorkspace(Workspace* work, const char* s, const char* t, int32_t* distance,
                           char* bad_s, char* bad_t) {
    const auto m = static_cast<int32_t>(std::strlen(s));
    const auto n = static_cast<int32_t>(std::strlen(t));
    if (m == 0 || n == 0) {
        *distance = m + n; // the other word's length, whatever its characters
        return 1;
    }
    if (findBadPair(s, t, bad_s, bad_t) != 0) {
        return 0;
    }
    *distance = letterEditDistance(*work->distances, &work->edit_columns, s, m, t, n);
    return 1;
}

int32_t measureEditDistance(Workspace* work, const char* s, const char* t, int32_t* distance,
                            char* bad_s, char* bad_t) {
    if (!workspaceIsSound(work) || s == nullptr || t == nullptr || distance == nullptr ||
        bad_s == nullptr || bad_t == nullptr) {
        return LOOKUP_BAD_CALL;
    }
    if (!claimWorkspace(work)) {
        return LOOKUP_WORKSPACE_BUSY;
    }
    const int32_t status = measureInWorkspace(work, s, t, distance, bad_s, bad_t);
    releaseWorkspace(work);
    return status;
}

} // namespace dict
