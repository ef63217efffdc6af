// Suggestions: the typing cost of a word as rows of a grid, one row for each letter of the word
// meant and one column for each letter typed, and a walk over the table that shares rows among
// words with the same beginning.
//
// Cell (j, i) is the least cost of typing typed[0..i) for meant[0..j). It is reached from
//   (j-1, i-1)  meant[j-1] typed as typed[i-1]: substitute[meant][typed], 0 when they are equal
//   (j-1, i)    meant[j-1] left out
//   (j, i-1)    typed[i-1] added
//   (j-2, i-2)  meant[j-2..j) typed the other way round
//   (j-a, i-b)  a pattern: its `meant` (a letters) ends meant[0..j), its `typed` (b) typed[0..i)
// A step that touches the first letter of either word also pays first_letter. So a row depends
// only on the letters of meant up to it, and words that share a beginning share its rows.
//
// Why giving up is safe: every path to the last cell leaves the row of a beginning of j letters
// from one of rows j-SPAN+1..j (no step spans more than SPAN rows), and costs never fall along a
// path. So the least value of those rows is a lower bound on the cost of every word that begins
// so; once it exceeds the worst cost kept, none of them can be kept, and the walk skips them all
// by one binary search over the table.
#include "suggest.h"

#include <cstring>

namespace dict {

namespace {

constexpr int32_t NO_PATH = 1 << 28; // above any cost; sums of two stay far from overflow
constexpr int32_t ROWS = WORD_SIZE;  // a slot's word has at most WORD_SIZE - 1 letters
constexpr int32_t COLUMNS = MAX_TYPED_LENGTH + 1;
static_assert(COLUMNS <= 64, "the ends of a pattern in the typed text are bits of a 64-bit mask");

int32_t letterOf(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' : LETTER_COUNT;
}

int32_t least(int32_t a, int32_t b) {
    return a < b ? a : b;
}

// The typed text, read once for every word measured against it.
struct Typed {
    const char* text;
    int32_t length;
    int32_t letters[COLUMNS];   // letterOf each character, from 0
    int32_t add_cost[COLUMNS];  // [i]: the cost of typed[i-1] added, first_letter included
    uint64_t pattern_ends[MAX_TYPO_PATTERNS]; // bit i: the pattern's typed side ends typed[0..i)
    int32_t span;                             // the most rows one step spans: 2, or a pattern's
};

bool keysAreNeighbours(const TypoCosts* costs, int32_t a, int32_t b) {
    return a < LETTER_COUNT && b < LETTER_COUNT && (costs->neighbours[a] >> b & 1U) != 0;
}

// The pattern lengths of a model, or -1 when one is too long.
int32_t patternLength(const char* side) {
    const size_t length = strnlen(side, MAX_PATTERN_LENGTH + 1);
    return length > static_cast<size_t>(MAX_PATTERN_LENGTH) ? -1 : static_cast<int32_t>(length);
}

bool modelIsSound(const TypoCosts* costs) {
    if (costs->pattern_count < 0 || costs->pattern_count > MAX_TYPO_PATTERNS) {
        return false;
    }
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const int32_t meant = patternLength(costs->patterns[p].meant);
        const int32_t typed = patternLength(costs->patterns[p].typed);
        if (meant < 0 || typed < 0 || meant + typed == 0) {
            return false;
        }
    }
    return true;
}

void readTyped(const TypoCosts* costs, const char* text, int32_t length, Typed* typed) {
    typed->text = text;
    typed->length = length;
    for (int32_t i = 0; i < length; ++i) {
        typed->letters[i] = letterOf(text[i]);
    }
    typed->add_cost[0] = 0;
    for (int32_t i = 1; i <= length; ++i) {
        const int32_t letter = typed->letters[i - 1];
        int32_t cost = costs->add[letter];
        if (i >= 2 && text[i - 2] == text[i - 1]) {
            cost = least(cost, costs->add_double);
        }
        if ((i >= 2 && keysAreNeighbours(costs, typed->letters[i - 2], letter)) ||
            (i < length && keysAreNeighbours(costs, typed->letters[i], letter))) {
            cost = least(cost, costs->add_neighbour);
        }
        typed->add_cost[i] = cost + (i == 1 ? costs->first_letter : 0);
    }
    typed->span = 2;
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const TypoPattern& pattern = costs->patterns[p];
        const int32_t meant_length = patternLength(pattern.meant);
        const int32_t typed_length = patternLength(pattern.typed);
        typed->span = meant_length > typed->span ? meant_length : typed->span;
        uint64_t ends = 0;
        for (int32_t i = typed_length; i <= length; ++i) {
            if (std::memcmp(text + i - typed_length, pattern.typed,
                            static_cast<size_t>(typed_length)) == 0) {
                ends |= uint64_t{1} << i;
            }
        }
        typed->pattern_ends[p] = ends;
    }
}

// The grid's rows for one word at a time; rows 0..valid are those of the word's beginning.
struct Grid {
    int32_t cells[ROWS][COLUMNS];
    int32_t row_least[ROWS];
};

void startGrid(const Typed& typed, Grid* grid) {
    int32_t sum = 0;
    for (int32_t i = 0; i <= typed.length; ++i) {
        sum += typed.add_cost[i];
        grid->cells[0][i] = sum;
    }
    grid->row_least[0] = 0;
}

// Row j of meant, from the rows before it; returns its least value.
int32_t fillRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                Grid* grid) {
    const int32_t letter = letterOf(meant[j - 1]);
    const bool first = j == 1;
    int32_t leave = costs->leave_out[letter];
    if (j >= 2 && meant[j - 2] == meant[j - 1]) {
        leave = least(leave, costs->leave_out_double);
    }
    leave += first ? costs->first_letter : 0;
    // The patterns whose meant side ends this beginning of meant.
    int32_t here[MAX_TYPO_PATTERNS];
    int32_t here_count = 0;
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const char* side = costs->patterns[p].meant;
        const int32_t length = patternLength(side);
        if (length <= j &&
            std::memcmp(meant + j - length, side, static_cast<size_t>(length)) == 0) {
            here[here_count++] = p;
        }
    }
    const int32_t* up = grid->cells[j - 1];
    int32_t* row = grid->cells[j];
    row[0] = up[0] + leave;
    for (int32_t k = 0; k < here_count; ++k) { // a pattern with nothing typed reaches column 0
        const int32_t p = here[k];
        if ((typed.pattern_ends[p] & 1U) != 0) {
            const TypoPattern& pattern = costs->patterns[p];
            row[0] = least(row[0], grid->cells[j - patternLength(pattern.meant)][0] + pattern.cost);
        }
    }
    int32_t row_least = row[0];
    const uint8_t* substitute = costs->substitute[letter];
    for (int32_t i = 1; i <= typed.length; ++i) {
        const int32_t typed_letter = typed.letters[i - 1];
        int32_t best = up[i - 1];
        if (meant[j - 1] != typed.text[i - 1]) {
            best += substitute[typed_letter] + (first || i == 1 ? costs->first_letter : 0);
        }
        best = least(best, up[i] + leave);
        best = least(best, row[i - 1] + typed.add_cost[i]);
        if (j >= 2 && i >= 2 && meant[j - 1] == typed.text[i - 2] &&
            meant[j - 2] == typed.text[i - 1] && meant[j - 1] != meant[j - 2]) {
            best = least(best, grid->cells[j - 2][i - 2] + costs->swap +
                                   (j == 2 || i == 2 ? costs->first_letter : 0));
        }
        for (int32_t k = 0; k < here_count; ++k) {
            const int32_t p = here[k];
            if ((typed.pattern_ends[p] >> i & 1U) != 0) {
                const TypoPattern& pattern = costs->patterns[p];
                best = least(best, grid->cells[j - patternLength(pattern.meant)]
                                              [i - patternLength(pattern.typed)] +
                                       pattern.cost);
            }
        }
        row[i] = best;
        row_least = least(row_least, best);
    }
    grid->row_least[j] = row_least;
    return row_least;
}

// A lower bound on the cost of every word that begins with meant[0..j).
int32_t boundOfBeginning(const Grid& grid, const Typed& typed, int32_t j) {
    int32_t bound = grid.row_least[j];
    for (int32_t k = 1; k < typed.span && j - k >= 0; ++k) {
        bound = least(bound, grid.row_least[j - k]);
    }
    return bound;
}

// The typing cost of the whole of meant, row 0 being in place.
int32_t costOfWord(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t length,
                   Grid* grid) {
    for (int32_t j = 1; j <= length; ++j) {
        fillRow(costs, typed, meant, j, grid);
    }
    return grid->cells[length][typed.length];
}

// The best so far, cheapest first, ties to the earlier position.
struct Kept {
    int32_t want;
    int32_t count;
    int32_t most_cost;
    Suggestion best[MAX_MATCHES];
};

// The cost a word must stay under or at to be kept.
int32_t worstKept(const Kept& kept) {
    return kept.count < kept.want ? kept.most_cost : kept.best[kept.count - 1].cost;
}

void offer(Kept* kept, int32_t position, int32_t cost) {
    if (cost > kept->most_cost) {
        return;
    }
    int32_t i = kept->count;
    const auto before = [&](const Suggestion& s) {
        return cost < s.cost || (cost == s.cost && position < s.position);
    };
    if (i == kept->want) {
        if (!before(kept->best[i - 1])) {
            return;
        }
        --i;
    } else {
        ++kept->count;
    }
    for (; i > 0 && before(kept->best[i - 1]); --i) {
        kept->best[i] = kept->best[i - 1];
    }
    kept->best[i] = {position, cost};
}

// The first position of first..end whose word does not begin with the j bytes of prefix.
int32_t pastBeginning(const Table* table, int32_t first, int32_t end, const char* prefix,
                      int32_t j) {
    int32_t low = first;
    int32_t high = end;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (std::strncmp(table->words[middle], prefix, static_cast<size_t>(j)) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Walks positions first..end - 1.
void walk(const Table* table, const uint8_t* word_costs, const TypoCosts* costs,
          const Typed& typed, int32_t first, int32_t end, Grid* grid, Kept* kept) {
    const char* rows_of = ""; // the word whose beginning the rows hold
    int32_t rows_valid = 0;   // rows 0..rows_valid hold rows_of's beginning
    int32_t position = first;
    while (position < end) {
        const char* meant = table->words[position];
        int32_t shared = 0;
        while (shared < rows_valid && meant[shared] == rows_of[shared] && meant[shared] != '\0') {
            ++shared;
        }
        const int32_t length = static_cast<int32_t>(strnlen(meant, WORD_SIZE - 1));
        bool given_up = false;
        for (int32_t j = shared + 1; j <= length; ++j) {
            fillRow(costs, typed, meant, j, grid);
            if (boundOfBeginning(*grid, typed, j) > worstKept(*kept)) {
                rows_of = meant;
                rows_valid = j - 1;
                position = pastBeginning(table, position + 1, end, meant, j);
                given_up = true;
                break;
            }
        }
        if (given_up) {
            continue;
        }
        rows_of = meant;
        rows_valid = length;
        const int32_t own = word_costs == nullptr ? 0 : word_costs[position];
        offer(kept, position, grid->cells[length][typed.length] + own);
        ++position;
    }
}

} // namespace

int32_t startTypoCosts(KeyboardLayout layout, TypoCosts* costs) {
    if (costs == nullptr || keyboardLayoutName(layout) == nullptr) {
        return 0;
    }
    const auto isVowel = [](int32_t c) { return std::strchr("aeiouy", 'a' + c) != nullptr; };
    // Letters people put for one another by sound.
    static const char* const sound_alike[] = {"cs", "ck", "sz", "kq", "iy", "sc", "gj", "fv"};
    std::memset(costs, 0, sizeof *costs);
    for (int32_t a = 0; a < TYPO_LETTERS; ++a) {
        for (int32_t b = 0; b < TYPO_LETTERS; ++b) {
            int32_t cost = PLAIN_TYPO_COST;
            if (a == b && a < LETTER_COUNT) {
                cost = 0;
            } else if (a < LETTER_COUNT && b < LETTER_COUNT) {
                const int32_t keys = keyDistance(layout, static_cast<char>('a' + a),
                                                 static_cast<char>('a' + b));
                if (isVowel(a) && isVowel(b)) {
                    cost = 6;
                } else if (keys == 1) {
                    cost = 7;
                }
                if (keys == 1) {
                    costs->neighbours[a] |= uint32_t{1} << b;
                }
                for (const char* pair : sound_alike) {
                    if ((pair[0] == 'a' + a && pair[1] == 'a' + b) ||
                        (pair[1] == 'a' + a && pair[0] == 'a' + b)) {
                        cost = least(cost, 7);
                    }
                }
            }
            costs->substitute[a][b] = static_cast<uint8_t>(cost);
        }
        costs->add[a] = PLAIN_TYPO_COST;
        costs->leave_out[a] = PLAIN_TYPO_COST;
    }
    costs->add_double = 5;
    costs->add_neighbour = 8;
    costs->leave_out_double = 5;
    costs->swap = 6;
    costs->first_letter = 4;
    static const TypoPattern patterns[] = {
        {"f", "ph", 6}, {"ph", "f", 6}, {"ck", "k", 6}, {"k", "ck", 6},
        {"sc", "s", 6}, {"s", "sc", 6}, {"wh", "w", 6}, {"x", "cks", 6},
    };
    costs->pattern_count = static_cast<int32_t>(sizeof patterns / sizeof patterns[0]);
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        costs->patterns[p] = patterns[p];
    }
    return 1;
}

int32_t typoCost(const TypoCosts* costs, const char* typed, const char* meant) {
    if (costs == nullptr || typed == nullptr || meant == nullptr || !modelIsSound(costs)) {
        return -1;
    }
    const size_t typed_length = strnlen(typed, MAX_TYPED_LENGTH + 1);
    const size_t meant_length = strnlen(meant, MAX_TYPED_LENGTH + 1);
    if (typed_length > static_cast<size_t>(MAX_TYPED_LENGTH) ||
        meant_length > static_cast<size_t>(ROWS - 1)) {
        return -1;
    }
    Typed text;
    readTyped(costs, typed, static_cast<int32_t>(typed_length), &text);
    Grid grid;
    startGrid(text, &grid);
    return costOfWord(costs, text, meant, static_cast<int32_t>(meant_length), &grid);
}

int32_t suggestCorrections(const Table* table, const uint8_t* word_costs, const char* typed,
                           const TypoCosts* costs, int32_t most_cost, int32_t want,
                           Suggestion* out) {
    if (table == nullptr || typed == nullptr || costs == nullptr || out == nullptr ||
        !tableIsUsable(table) || want < 1 || want > MAX_MATCHES || !modelIsSound(costs)) {
        return -1;
    }
    const size_t length = strnlen(typed, MAX_TYPED_LENGTH + 1);
    if (length > static_cast<size_t>(MAX_TYPED_LENGTH)) {
        return 0;
    }
    Typed text;
    readTyped(costs, typed, static_cast<int32_t>(length), &text);
    Grid grid;
    startGrid(text, &grid);
    Kept kept = {want, 0, most_cost, {}};
    // The words that begin with the typed text's first letter first: the cheapest are most often
    // among them, and once they are kept the rest of the table is mostly given up unread.
    const int32_t count = table->count;
    int32_t first = 0;
    int32_t end = count;
    if (length > 0) {
        const char before[2] = {static_cast<char>(typed[0] - 1), '\0'};
        first = pastBeginning(table, 0, count, before, 1);
        end = pastBeginning(table, first, count, typed, 1);
    }
    walk(table, word_costs, costs, text, first, end, &grid, &kept);
    walk(table, word_costs, costs, text, 0, first, &grid, &kept);
    walk(table, word_costs, costs, text, end, count, &grid, &kept);
    for (int32_t k = 0; k < kept.count; ++k) {
        out[k] = kept.best[k];
    }
    return kept.count;
}

} // namespace dict
