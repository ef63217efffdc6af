// The key grid: the keyboard layouts as rows of letters, and the table of key distances of each
// that the distance and the approximate lookup read. Each layout is one row of keyboardLayouts;
// its table is worked out from its rows when the library is built, and never written.
#include "edit_columns.h"
#include "lookup.h"

namespace dict {

namespace {

struct LayoutRows {
    const char* name;                 // in small letters, as --layout takes it
    const char* rows[GRID_ROWS];      // the letters of each row, left to right
    int32_t first_columns[GRID_ROWS]; // the column, from 0, of each row's first letter
};

// Indexed by KeyboardLayout.
constexpr LayoutRows keyboardLayouts[KEYBOARD_LAYOUT_COUNT] = {
    {"qwerty", {"qwertyuiop", "asdfghjkl", "zxcvbnm"}, {0, 0, 0}},
    {"qwertz", {"qwertzuiop", "asdfghjkl", "yxcvbnm"}, {0, 0, 0}},
    {"azerty", {"azertyuiop", "qsdfghjklm", "wxcvbn"}, {0, 0, 0}},
    {"dvorak", {"pyfgcrl", "aoeuidhtns", "qjkxbmwvz"}, {3, 0, 1}},
    {"colemak", {"qwfpgjluy", "arstdhneio", "zxcvbkm"}, {0, 0, 0}},
};
static_assert(COLEMAK + 1 == KEYBOARD_LAYOUT_COUNT,
              "a new layout needs its row in keyboardLayouts");

struct KeyPlaces {
    int32_t rows[LETTER_COUNT];    // by letter, a = 0; -1 for a letter the layout lacks
    int32_t columns[LETTER_COUNT]; // by letter
    bool valid;                    // every letter once, within the grid
};

constexpr KeyPlaces placesOf(const LayoutRows& layout) {
    KeyPlaces places{};
    // std::fill is constexpr only from C++20.
    for (int32_t& row : places.rows) {
        // cppcheck-suppress useStlAlgorithm
        row = -1;
    }
    places.valid = true;
    for (int32_t row = 0; row < GRID_ROWS; ++row) {
        for (int32_t k = 0; layout.rows[row][k] != '\0'; ++k) {
            const int32_t c = layout.rows[row][k] - 'a';
            const int32_t column = layout.first_columns[row] + k;
            if (c < 0 || c >= LETTER_COUNT || places.rows[c] != -1 || column >= GRID_COLUMNS) {
                places.valid = false;
                continue;
            }
            places.rows[c] = row;
            places.columns[c] = column;
        }
    }
    for (const int32_t row : places.rows) {
        places.valid = places.valid && row != -1;
    }
    return places;
}

constexpr int32_t apart(int32_t a, int32_t b) {
    return a > b ? a - b : b - a;
}

constexpr LetterDistances distancesFrom(const KeyPlaces& places) {
    LetterDistances table{};
    for (int32_t a = 0; a < LETTER_COUNT; ++a) {
        for (int32_t b = 0; b < LETTER_COUNT; ++b) {
            table[a][b] = static_cast<int8_t>(apart(places.rows[a], places.rows[b]) +
                                              apart(places.columns[a], places.columns[b]));
        }
    }
    return table;
}

constexpr bool everyLayoutValid() {
    bool valid = true; // std::all_of is not constexpr before C++20
    for (const LayoutRows& layout : keyboardLayouts) {
        valid = valid && placesOf(layout).valid;
    }
    return valid;
}
static_assert(everyLayoutValid(), "each layout must place a..z once each within the grid");

// The tables of every layout, worked out when the program is built.
constexpr std::array<LetterDistances, KEYBOARD_LAYOUT_COUNT> layoutDistances = [] {
    std::array<LetterDistances, KEYBOARD_LAYOUT_COUNT> tables{};
    for (int32_t layout = 0; layout < KEYBOARD_LAYOUT_COUNT; ++layout) {
        tables[layout] = distancesFrom(placesOf(keyboardLayouts[layout]));
    }
    return tables;
}();

// QWERTY's rows say what the system's own keyRow and keyColumn say.
constexpr bool qwertyIsKeyRowAndKeyColumn() {
    for (int32_t a = 0; a < LETTER_COUNT; ++a) {
        for (int32_t b = 0; b < LETTER_COUNT; ++b) {
            if (layoutDistances[QWERTY][a][b] !=
                apart(keyRow[a], keyRow[b]) + apart(keyColumn[a], keyColumn[b])) {
                return false;
            }
        }
    }
    return true;
}
static_assert(qwertyIsKeyRowAndKeyColumn(), "QWERTY's rows must agree with keyRow and keyColumn");

bool layoutIsKnown(KeyboardLayout layout) {
    return static_cast<int32_t>(layout) >= 0 &&
           static_cast<int32_t>(layout) < KEYBOARD_LAYOUT_COUNT;
}

} // namespace

const LetterDistances& distancesOf(KeyboardLayout layout) {
    return layoutDistances[layout];
}

const char* keyboardLayoutName(KeyboardLayout layout) {
    return layoutIsKnown(layout) ? keyboardLayouts[layout].name : nullptr;
}

int32_t keyDistance(KeyboardLayout layout, char a, char b) {
    if (!layoutIsKnown(layout) || !isLetter(a) || !isLetter(b)) {
        return CANNOT_MEASURE;
    }
    return layoutDistances[layout][keyIndex(a)][keyIndex(b)];
}

int32_t findKeyboardLayout(const char* name, KeyboardLayout* layout) {
    if (name == nullptr || layout == nullptr) {
        return 0;
    }
    for (int32_t k = 0; k < KEYBOARD_LAYOUT_COUNT; ++k) {
        const char* known = keyboardLayouts[k].name;
        int32_t i = 0;
        while (known[i] != '\0' && (static_cast<unsigned char>(name[i]) | 0x20U) ==
                                       static_cast<unsigned char>(known[i])) {
            ++i;
        }
        if (known[i] == '\0' && name[i] == '\0') {
            *layout = static_cast<KeyboardLayout>(k);
            return 1;
        }
    }
    return 0;
}

} // namespace dict
