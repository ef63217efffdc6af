// The column step of the keyboard-weighted edit distance, shared by editDistance and the
// approximate lookup. Internal to the lookup library.
//
// The distance is a cheapest path over a grid: cell (i, j) means the first i characters of s
// and the first j characters of t are used. A diagonal step costs the keys' distance of
// s[i] and t[j]; a step that uses one character of one word costs 3 while the other word still
// has characters, and 1 once the other word is used up (the last row or column).
#pragma once

#include "lookup.h"

#include <array>
#include <cstdint>

namespace dict {

// Letter distances for every pair of letters on one layout, indexed by letter, a = 0. One table
// a layout, worked out when the library is built and never written (keyboard.cpp).
typedef std::array<std::array<int8_t, LETTER_COUNT>, LETTER_COUNT> LetterDistances;
// The table of layout, which must be one of KeyboardLayout's values.
const LetterDistances& distancesOf(KeyboardLayout layout);

// The two columns letterEditDistance works in, over the shorter word: part of a workspace.
struct EditColumns {
    int32_t columns[2][MAX_MEASURED_LENGTH + 1];
};

// STEP_COST (an insertion or deletion while both words have characters) and LEFTOVER_COST
// (each character left once the other word is used up) are in dictionary/limits.h.

inline bool isLetter(char c) {
    return static_cast<unsigned char>(c) - static_cast<unsigned>('a') <
           static_cast<unsigned>(LETTER_COUNT);
}

// The key of a letter of either case, a = 0. Setting bit 5 turns A..Z into a..z and leaves
// a..z as they are; the columns below are only ever handed letters.
inline int32_t keyIndex(char c) {
    return static_cast<int32_t>((static_cast<unsigned char>(c) | 0x20U) - 'a');
}

inline int32_t smaller(int32_t a, int32_t b) {
    return b < a ? b : a;
}

// Column 0 of the grid for a non-empty t: only steps along s, each costing STEP_COST.
inline void startColumn(int32_t* column, int32_t m) {
    for (int32_t i = 0; i <= m; ++i) {
        column[i] = STEP_COST * i;
    }
}

// From column j (previous) to column j + 1 (next), where c = t[j]. s holds m >= 1 letters, of
// either case, as c is.
// down_cost is STEP_COST inside the grid and LEFTOVER_COST when j + 1 is t's last column.
inline void advanceColumn(const LetterDistances& distances, const int32_t* previous, int32_t* next,
                          const char* s, int32_t m, char c, int32_t down_cost) {
    const std::array<int8_t, LETTER_COUNT>& to_c = distances[keyIndex(c)];
    next[0] = previous[0] + STEP_COST;
    for (int32_t i = 1; i < m; ++i) {
        int32_t best = previous[i - 1] + to_c[keyIndex(s[i - 1])];
        best = smaller(best, previous[i] + STEP_COST);
        next[i] = smaller(best, next[i - 1] + down_cost);
    }
    // In the last row s is used up, so a character of t costs LEFTOVER_COST.
    int32_t best = previous[m - 1] + to_c[keyIndex(s[m - 1])];
    best = smaller(best, previous[m] + LEFTOVER_COST);
    next[m] = smaller(best, next[m - 1] + down_cost);
}

// The distance between two words of m >= 1 and n >= 1 letters of either case on the layout of
// distances, capitals costing what their small letters cost, in columns over the shorter word;
// -1 when both are longer than MAX_MEASURED_LENGTH.
int32_t letterEditDistance(const LetterDistances& distances, EditColumns* columns, const char* s,
                           int32_t m, const char* t, int32_t n);

} // namespace dict
