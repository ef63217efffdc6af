// The grid of a word's typing cost (typo_grid.h): the typed text read once, the grid's rows
// filled one at a time, and the two functions of the library that stand on them alone, the
// tool's model of typing errors and the typing cost of one word.
#include "typo_grid.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

bool keysAreNeighbours(const TypoCosts* costs, int32_t a, int32_t b) {
    return a < LETTER_COUNT && b < LETTER_COUNT && (costs->neighbours[a] >> b & 1U) != 0;
}

// The pattern lengths of a model, or -1 when one is too long.
int32_t patternLength(const char* side) {
    const size_t length = strnlen(side, MAX_PATTERN_LENGTH + 1);
    return length > static_cast<size_t>(MAX_PATTERN_LENGTH) ? -1 : static_cast<int32_t>(length);
}

} // namespace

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
    for (int32_t letter = 0; letter < LETTER_COUNT; ++letter) {
        for (int32_t i = 1; i <= length; ++i) {
            const bool same = text[i - 1] == 'a' + letter;
            typed->typing[letter][i] = same ? 0
                                            : costs->substitute[letter][typed->letters[i - 1]] +
                                                  (i == 1 ? costs->first_letter : 0);
        }
    }
    for (int32_t i = 2; i <= length; ++i) {
        typed->swap_cost[i] = costs->swap + (i == 2 ? costs->first_letter : 0);
    }
    typed->span = 2;
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const TypoPattern& pattern = costs->patterns[p];
        const int32_t meant_length = patternLength(pattern.meant);
        const int32_t typed_length = patternLength(pattern.typed);
        typed->meant_lengths[p] = meant_length;
        typed->typed_lengths[p] = typed_length;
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
    // A pattern moves a path by the difference of its sides' lengths, for its cost.
    int32_t leave_unit =
        least(costs->leave_out_double,
              *std::min_element(std::begin(costs->leave_out), std::end(costs->leave_out)));
    constexpr int32_t NO_STEP = 1000;  // more than any path costs
    int32_t pattern_add_unit[COLUMNS]; // [i]: the least of a pattern that adds, typed past i
    for (int32_t i = 0; i <= length; ++i) {
        pattern_add_unit[i] = NO_STEP;
    }
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const int32_t moves = typed->typed_lengths[p] - typed->meant_lengths[p];
        if (moves < 0) {
            leave_unit = least(leave_unit, costs->patterns[p].cost / -moves);
        }
        for (int32_t end = 1; moves > 0 && end <= length; ++end) {
            if ((typed->pattern_ends[p] >> end & 1U) != 0) {
                for (int32_t i = 0; i <= end - typed->typed_lengths[p]; ++i) {
                    pattern_add_unit[i] =
                        least(pattern_add_unit[i], costs->patterns[p].cost / moves);
                }
            }
        }
    }
    typed->leave_unit = leave_unit;
    typed->add_unit[length] = NO_STEP; // nothing is left to add
    for (int32_t i = length - 1; i >= 0; --i) {
        typed->add_unit[i] =
            least(least(typed->add_unit[i + 1], typed->add_cost[i + 1]), pattern_add_unit[i]);
    }
    // The last budget stands for every budget from it on: it affords every length.
    const auto reach = [](int32_t budget, int32_t unit) {
        const int32_t places =
            budget == REACH_BUDGETS - 1 || unit == 0 ? ALL_PLACES : budget / unit;
        return static_cast<uint8_t>(places < ALL_PLACES ? places : ALL_PLACES);
    };
    for (int32_t budget = 0; budget < REACH_BUDGETS; ++budget) {
        typed->leave_reach[budget] = reach(budget, leave_unit);
        for (int32_t i = 0; i <= length; ++i) {
            typed->add_reach[i][budget] = reach(budget, typed->add_unit[i]);
        }
    }
    std::memset(typed->patterns_ending, 0, sizeof typed->patterns_ending);
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const uint32_t bit = uint32_t{1} << p;
        const int32_t side_length = typed->meant_lengths[p];
        if (typed->pattern_ends[p] == 0) {
            continue; // its typed side is nowhere in the text: it cannot be used
        }
        if (side_length == 0) {
            std::transform(std::begin(typed->patterns_ending), std::end(typed->patterns_ending),
                           std::begin(typed->patterns_ending),
                           [bit](uint32_t candidates) { return candidates | bit; });
        } else {
            typed->patterns_ending[static_cast<unsigned char>(
                costs->patterns[p].meant[side_length - 1])] |= bit;
        }
    }
    uint8_t least_substitute[TYPO_LETTERS]; // [typed]: the least of typing it for another
    std::memset(least_substitute, UINT8_MAX, sizeof least_substitute);
    for (int32_t a = 0; a < TYPO_LETTERS; ++a) {
        for (int32_t b = 0; b < TYPO_LETTERS; ++b) {
            if (a != b || a == LETTER_COUNT) {
                least_substitute[b] = std::min(least_substitute[b], costs->substitute[a][b]);
            }
        }
    }
    for (int32_t i = 0; i < length; ++i) {
        int32_t cost = least(typed->add_cost[i + 1], least_substitute[typed->letters[i]]);
        for (int32_t p = 0; p < costs->pattern_count; ++p) {
            const int32_t side = typed->typed_lengths[p];
            if (side > 0 && std::memchr(costs->patterns[p].typed, text[i],
                                        static_cast<size_t>(side)) != nullptr) {
                cost = least(cost, costs->patterns[p].cost / side);
            }
        }
        typed->absent_cost[i] = cost;
    }
    typed->letters_from[length] = 0;
    for (int32_t i = length - 1; i >= 0; --i) {
        typed->letters_from[i] = typed->letters_from[i + 1] | uint32_t{1} << typed->letters[i];
    }
    typed->other_typing[0] = 0;
    for (int32_t i = 1; i <= length; ++i) {
        typed->other_typing[i] =
            least_substitute[typed->letters[i - 1]] + (i == 1 ? costs->first_letter : 0);
    }
    typed->other_leave =
        *std::min_element(std::begin(costs->leave_out), std::end(costs->leave_out));
    typed->special_letters = uint32_t{1} << LETTER_COUNT;
    std::memset(typed->pattern_at, 0, sizeof typed->pattern_at);
    std::memset(typed->pair_second, 0, sizeof typed->pair_second);
    std::memset(typed->pair_starts, 0, sizeof typed->pair_starts);
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        const char* meant = costs->patterns[p].meant;
        if (typed->meant_lengths[p] == 0 && typed->pattern_ends[p] != 0) {
            typed->special_letters = ~uint32_t{0}; // within any row
        }
        for (int32_t end = typed->typed_lengths[p]; end <= length; ++end) {
            if ((typed->pattern_ends[p] >> end & 1U) == 0 || typed->meant_lengths[p] == 0) {
                continue;
            }
            const int32_t start = end - typed->typed_lengths[p];
            typed->pattern_at[start] |= uint32_t{1} << letterOf(meant[0]);
            if (typed->meant_lengths[p] == 2) {
                const auto first = static_cast<unsigned char>(meant[0]);
                typed->pair_second[first] |= uint32_t{1} << letterOf(meant[1]);
                typed->pair_starts[first] |= uint64_t{1} << start;
            }
        }
    }
    std::memset(typed->at, 0, sizeof typed->at);
    for (int32_t i = 0; i < length; ++i) {
        typed->at[static_cast<unsigned char>(text[i])] |= uint64_t{1} << i;
    }
    std::memset(typed->swap_from, 0, sizeof typed->swap_from);
    for (int32_t i = 0; i + 1 < length; ++i) {
        typed->swap_from[static_cast<unsigned char>(text[i + 1])] |= uint64_t{1} << i;
    }
    typed->swap = costs->swap;
    std::memset(typed->pattern_from, 0, sizeof typed->pattern_from);
    for (int32_t p = 0; p < costs->pattern_count; ++p) {
        if (typed->meant_lengths[p] != 2) {
            continue;
        }
        uint64_t& from =
            typed->pattern_from[static_cast<unsigned char>(costs->patterns[p].meant[0])];
        for (int32_t end = 0; end <= length; ++end) {
            if ((typed->pattern_ends[p] >> end & 1U) != 0) {
                from |= uint64_t{1} << (end - typed->typed_lengths[p]);
            }
        }
    }
    for (int32_t rest = 0; rest < ROWS; ++rest) {
        for (int32_t i = 0; i <= length; ++i) {
            const int32_t places = rest - (length - i);
            typed->added[rest][i] = places < 0 ? -places * typed->add_unit[i] : 0;
            typed->left_out[rest][i] = places > 0 ? places * typed->leave_unit : 0;
        }
    }
}

// Row 0: the typed text's beginnings for nothing meant, each letter added or, by a pattern with
// nothing meant, typed.
void startGrid(const TypoCosts* costs, const Typed& typed, Grid* grid) {
    grid->cells[0][0] = 0;
    for (int32_t i = 1; i <= typed.length; ++i) {
        int32_t best = grid->cells[0][i - 1] + typed.add_cost[i];
        for (int32_t p = 0; p < costs->pattern_count; ++p) {
            if (typed.meant_lengths[p] == 0 && (typed.pattern_ends[p] >> i & 1U) != 0) {
                best = least(best,
                             grid->cells[0][i - typed.typed_lengths[p]] + costs->patterns[p].cost);
            }
        }
        grid->cells[0][i] = best;
    }
    grid->row_least[0] = 0;
    grid->live_first[0] = 0; // every cell of row 0 is filled: as if each were live
    grid->live_last[0] = typed.length;
    grid->added_of[0] = typed.added[0]; // no letters after row 0: set again for a walk
    grid->left_out_of[0] = typed.left_out[0];
}

// Row j of meant, from the rows before it, and a lower bound on the cost of every word of
// `shortest` to `longest` letters that begins with meant[0..j), as fillRow's.
void fillWholeRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
                  int32_t shortest, int32_t longest, int32_t most, Grid* grid) {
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
    const uint32_t candidates = typed.patterns_ending[static_cast<unsigned char>(meant[j - 1])];
    for (int32_t p = 0; candidates != 0 && p < costs->pattern_count; ++p) {
        if ((candidates >> p & 1U) == 0) {
            continue;
        }
        const int32_t side_length = typed.meant_lengths[p];
        if (side_length <= j && std::memcmp(meant + j - side_length, costs->patterns[p].meant,
                                            static_cast<size_t>(side_length)) == 0) {
            here[here_count++] = p;
        }
    }
    const int32_t m = typed.length;
    const int32_t* up = grid->cells[j - 1];
    int32_t* row = grid->cells[j];
    // Column 0 is filled in every row.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): j >= 1, row j-1 is set
    row[0] = up[0] + leave;
    for (int32_t k = 0; k < here_count; ++k) { // a pattern with nothing typed reaches column 0
        const int32_t p = here[k];
        if ((typed.pattern_ends[p] & 1U) != 0) {
            row[0] =
                least(row[0], grid->cells[j - typed.meant_lengths[p]][0] + costs->patterns[p].cost);
        }
    }
    // What the letters of the words still to come force, from each column.
    const int32_t* added = typed.added[longest - j];
    const int32_t* left_out = typed.left_out[shortest - j];
    int32_t row_least = row[0] + added[0] + left_out[0];
    int32_t live_first = row_least <= most ? 0 : NO_COLUMN;
    int32_t live_last = row_least <= most ? 0 : -1;
    const auto note = [&](int32_t i, int32_t value) {
        const int32_t bound = value + added[i] + left_out[i];
        row_least = least(row_least, bound);
        if (bound <= most) {
            live_first = least(live_first, i);
            live_last = i;
        }
    };
    // Every column, reading a cell of a row above outside its live ones as UNREACHED (this
    // row's, to the left, are all filled).
    const auto cell = [grid, j](int32_t r, int32_t i) {
        return r == j || (i >= grid->live_first[r] && i <= grid->live_last[r]) ? grid->cells[r][i]
                                                                               : UNREACHED;
    };
    const uint8_t* substitute = costs->substitute[letter];
    for (int32_t i = 1; i <= m; ++i) {
        const int32_t typed_letter = typed.letters[i - 1];
        int32_t best = cell(j - 1, i - 1);
        if (meant[j - 1] != typed.text[i - 1]) {
            best += substitute[typed_letter] + (first || i == 1 ? costs->first_letter : 0);
        }
        best = least(best, cell(j - 1, i) + leave);
        best = least(best, row[i - 1] + typed.add_cost[i]);
        if (j >= 2 && i >= 2 && meant[j - 1] == typed.text[i - 2] &&
            meant[j - 2] == typed.text[i - 1] && meant[j - 1] != meant[j - 2]) {
            best = least(best, cell(j - 2, i - 2) + costs->swap +
                                   (j == 2 || i == 2 ? costs->first_letter : 0));
        }
        for (int32_t k = 0; k < here_count; ++k) {
            const int32_t p = here[k];
            if ((typed.pattern_ends[p] >> i & 1U) != 0) {
                best = least(best, cell(j - typed.meant_lengths[p], i - typed.typed_lengths[p]) +
                                       costs->patterns[p].cost);
            }
        }
        row[i] = best;
        note(i, best);
    }
    grid->row_least[j] = row_least;
    grid->live_first[j] = live_first;
    grid->live_last[j] = live_last;
    grid->added_of[j] = added;
    grid->left_out_of[j] = left_out;
}

namespace {

// The typing cost of the whole of meant, row 0 being in place.
int32_t costOfWord(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t length,
                   Grid* grid) {
    for (int32_t j = 1; j <= length; ++j) {
        fillRow(costs, typed, meant, j, length, length, NO_CEILING, grid);
    }
    return grid->cells[length][typed.length];
}

} // namespace

// The costs were tuned on half of Wikipedia's list of common misspellings and on typing slips
// generated over common words (bench/suggest_quality.sh), for the word meant to come first; the
// other halves measure them. What they say of typing: a letter added is the dearest error, one
// left out among the cheapest; a neighbouring key or one vowel for another is only a little
// cheaper than any other letter; a doubled letter added or missed, and two letters swapped, cost
// about half of a plain error; the first letter is rarely wrong.
int32_t startTypoCosts(KeyboardLayout layout, TypoCosts* costs) {
    if (costs == nullptr || keyboardLayoutName(layout) == nullptr) {
        return 0;
    }
    const auto is_vowel = [](int32_t c) { return std::strchr("aeiouy", 'a' + c) != nullptr; };
    // Letters people put for one another by sound.
    static const char* const sound_alike[] = {"cs", "ck", "sz", "kq", "iy", "sc", "gj", "fv"};
    std::memset(costs, 0, sizeof *costs);
    for (int32_t a = 0; a < TYPO_LETTERS; ++a) {
        for (int32_t b = 0; b < TYPO_LETTERS; ++b) {
            int32_t cost = PLAIN_TYPO_COST;
            if (a == b && a < LETTER_COUNT) {
                cost = 0;
            } else if (a < LETTER_COUNT && b < LETTER_COUNT) {
                const int32_t keys =
                    keyDistance(layout, static_cast<char>('a' + a), static_cast<char>('a' + b));
                if (is_vowel(a) && is_vowel(b)) {
                    cost = 9;
                } else if (keys == 1) {
                    cost = 8;
                }
                if (keys == 1) {
                    costs->neighbours[a] |= uint32_t{1} << b;
                }
                const auto sounds_alike = [&](const char* pair) {
                    return (pair[0] == 'a' + a && pair[1] == 'a' + b) ||
                           (pair[1] == 'a' + a && pair[0] == 'a' + b);
                };
                if (std::any_of(std::begin(sound_alike), std::end(sound_alike), sounds_alike)) {
                    cost = least(cost, 8);
                }
            }
            costs->substitute[a][b] = static_cast<uint8_t>(cost);
        }
        costs->add[a] = static_cast<uint8_t>(a < LETTER_COUNT && is_vowel(a) ? 11 : 13);
        costs->leave_out[a] = 7;
    }
    costs->add_double = 6;
    costs->add_neighbour = 11;
    costs->leave_out_double = 5;
    costs->swap = 6;
    costs->first_letter = 2;
    static const TypoPattern patterns[] = {
        {"f", "ph", 6}, {"ph", "f", 6}, {"ck", "k", 6}, {"k", "ck", 6},
        {"sc", "s", 6}, {"s", "sc", 6}, {"wh", "w", 6},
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
    startGrid(costs, text, &grid);
    return costOfWord(costs, text, meant, static_cast<int32_t>(meant_length), &grid);
}

} // namespace dict
