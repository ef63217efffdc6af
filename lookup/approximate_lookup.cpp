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

bool selectionFull() { return matchCount == MAX_MATCHES; }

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

constexpr int32_t MAX_SHARED_QUERY = 1024; // longest query measured with shared columns

// columns[j] is grid column j for the first j characters of the word measured last.
int32_t columns[WORD_SIZE][MAX_SHARED_QUERY + 1];
int32_t last_column[MAX_SHARED_QUERY + 1];

// No path from column j's cells to the end is cheaper than its off-diagonal steps, each costing
// at least 1, and at least |(m - i) - remaining| of them are needed from cell i.
int32_t lowerBound(const int32_t* column, int32_t m, int32_t remaining) {
    int32_t bound = column[0] + (m > remaining ? m - remaining : remaining - m);
    for (int32_t i = 1; i <= m; ++i) {
        const int32_t gap = m - i - remaining;
        bound = smaller(bound, column[i] + (gap < 0 ? -gap : gap));
    }
    return bound;
}

bool allLetters(const char* word, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        if (!isLetter(word[i])) {
            return false;
        }
    }
    return true;
}

void measureEveryWord(const char* query) {
    for (int32_t i = 0; i < wordCount; ++i) {
        offerMatch(dictionary[i], editDistance(query, dictionary[i]));
    }
}

// query holds m letters, 1 <= m <= MAX_SHARED_QUERY.
void measureSharingPrefixes(const char* query, int32_t m) {
    startColumn(columns[0], m);
    int32_t valid = 0;          // columns 0..valid hold the grid for previous's prefix
    const char* previous = "";  // the word measured last
    for (int32_t position = 0; position < wordCount; ++position) {
        const char* t = dictionary[position];
        int32_t shared = 0;
        while (shared < valid && t[shared] == previous[shared]) {
            ++shared;
        }
        // The shared prefix has been checked already; the rest must be letters too, or
        // measuring this word ends the process just as editDistance would.
        int32_t n = shared;
        for (; t[n] != '\0'; ++n) {
            if (!isLetter(t[n])) {
                editDistance(query, t);
            }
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
            if (selectionFull() && lowerBound(columns[j], m, n - j) >= worstDistance) {
                cannot_enter = true;
                break;
            }
            if (j == n - 1) {
                break;
            }
            advanceColumn(columns[j], columns[j + 1], query, m, t[j], STEP_COST);
            ++j;
        }
        valid = j;
        if (cannot_enter) {
            continue;
        }
        advanceColumn(columns[n - 1], last_column, query, m, t[n - 1], LEFTOVER_COST);
        offerMatch(t, last_column[m]);
    }
}

} // namespace

int32_t approximateLookup(const char* word) {
    startSelection();
    const size_t length = std::strlen(word);
    if (length >= 1 && length <= MAX_SHARED_QUERY &&
        allLetters(word, static_cast<int32_t>(length))) {
        measureSharingPrefixes(word, static_cast<int32_t>(length));
    } else {
        // The empty query, a long one, or one that ends the process at the first non-empty word.
        measureEveryWord(word);
    }
    sortClosestMatches();
    return bestDistance;
}
