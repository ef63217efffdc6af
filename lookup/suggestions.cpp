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

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

constexpr int32_t ROWS = WORD_SIZE; // a slot's word has at most WORD_SIZE - 1 letters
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
    int32_t letters[COLUMNS];  // letterOf each character, from 0
    int32_t add_cost[COLUMNS]; // [i]: the cost of typed[i-1] added, first_letter included
    // [letter][i]: the cost of typing typed[i-1] where letter (a..z) was meant, 0 for the same
    // letter, first_letter included at i = 1; for rows past the first.
    int32_t typing[LETTER_COUNT][COLUMNS];
    int32_t swapped[COLUMNS];   // [i]: typed[i-2] and typed[i-1] as one number, for a swap
    int32_t swap_cost[COLUMNS]; // [i]: a swap ending at typed[i-1], first_letter included at 2
    uint64_t pattern_ends[MAX_TYPO_PATTERNS]; // bit i: the pattern's typed side ends typed[0..i)
    int32_t meant_lengths[MAX_TYPO_PATTERNS]; // of each pattern's two sides
    int32_t typed_lengths[MAX_TYPO_PATTERNS];
    int32_t span; // the most rows one step spans: 2, or a pattern's
    // What a path pays for each place it moves off its diagonal: toward the word meant (a letter
    // left out) at least leave_unit; toward the typed text (a letter added) from column i on at
    // least add_unit[i], from the letters still to type, which are known.
    int32_t leave_unit;
    int32_t add_unit[COLUMNS];
    // [rest][i]: the least a path still pays from cell i of a row with rest letters of the word
    // after it, for the places it must still move off its diagonal, (rest) - (length - i).
    int32_t gap[ROWS][COLUMNS];
    // [byte]: bit p, pattern p's meant side ends with byte, or is empty, and its typed side is
    // in the text; no other pattern can end a beginning that ends with byte.
    uint32_t patterns_ending[256];
};
static_assert(MAX_TYPO_PATTERNS <= 32, "a pattern is a bit of Typed::patterns_ending");

// Two bytes as one number, first the first.
int32_t pairOf(char first, char second) {
    return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}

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
    for (int32_t letter = 0; letter < LETTER_COUNT; ++letter) {
        for (int32_t i = 1; i <= length; ++i) {
            const bool same = text[i - 1] == 'a' + letter;
            typed->typing[letter][i] = same ? 0
                                            : costs->substitute[letter][typed->letters[i - 1]] +
                                                  (i == 1 ? costs->first_letter : 0);
        }
    }
    for (int32_t i = 2; i <= length; ++i) {
        typed->swapped[i] = pairOf(text[i - 2], text[i - 1]);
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
    for (int32_t rest = 0; rest < ROWS; ++rest) {
        for (int32_t i = 0; i <= length; ++i) {
            const int32_t places = rest - (length - i);
            typed->gap[rest][i] =
                places < 0 ? -places * typed->add_unit[i] : places * typed->leave_unit;
        }
    }
}

// The grid's rows for one word at a time; rows 0..valid are those of the word's beginning.
struct Grid {
    int32_t cells[ROWS][COLUMNS];
    int32_t row_least[ROWS]; // [j]: a lower bound on the cost of the word from row j on
};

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
    grid->row_least[0] = 0; // set again for each length walked
}

// Row j of meant, from the rows before it, and a lower bound on the cost of every word of
// `length` letters that begins with meant[0..j): from cell i the rest of a path still moves off
// its diagonal by (length - j) - (m - i) places, each costing at least typed.leave_unit when
// that is above 0, and at least typed.add_unit[i] when below.
void fillRow(const TypoCosts* costs, const Typed& typed, const char* meant, int32_t j,
             int32_t length, Grid* grid) {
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
    const int32_t* up = grid->cells[j - 1];
    int32_t* row = grid->cells[j];
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): j >= 1, row j-1 is set
    row[0] = up[0] + leave;
    for (int32_t k = 0; k < here_count; ++k) { // a pattern with nothing typed reaches column 0
        const int32_t p = here[k];
        if ((typed.pattern_ends[p] & 1U) != 0) {
            row[0] =
                least(row[0], grid->cells[j - typed.meant_lengths[p]][0] + costs->patterns[p].cost);
        }
    }
    const int32_t* gap = typed.gap[length - j]; // by the letters of the word still to come
    int32_t row_least = row[0] + gap[0];
    if (!first && letter < LETTER_COUNT && here_count == 0) {
        // The common row, from the typed text's tables: a letter past the first, no pattern.
        const int32_t* typing = typed.typing[letter];
        const int32_t* two_up = grid->cells[j - 2];
        const int32_t swapped = meant[j - 1] != meant[j - 2] ? pairOf(meant[j - 1], meant[j - 2])
                                                             : -1; // no swap of equal letters
        // A swap of the first two letters pays first_letter once, at any column.
        const int32_t swap_at_start = costs->swap + costs->first_letter;
        for (int32_t i = 1; i <= typed.length; ++i) {
            int32_t best = least(up[i - 1] + typing[i], up[i] + leave);
            best = least(best, row[i - 1] + typed.add_cost[i]);
            if (i >= 2 && typed.swapped[i] == swapped) {
                best = least(best, two_up[i - 2] + (j == 2 ? swap_at_start : typed.swap_cost[i]));
            }
            row[i] = best;
            row_least = least(row_least, best + gap[i]);
        }
        grid->row_least[j] = row_least;
        return;
    }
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
                best = least(best,
                             grid->cells[j - typed.meant_lengths[p]][i - typed.typed_lengths[p]] +
                                 costs->patterns[p].cost);
            }
        }
        row[i] = best;
        row_least = least(row_least, best + gap[i]);
    }
    grid->row_least[j] = row_least;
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
        fillRow(costs, typed, meant, j, length, grid);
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

// The typing cost a word must stay under or at to be kept: the ceiling, or once want words are
// kept, the worst total kept (a word's own cost is never below 0).
int32_t worstKept(const Kept& kept) {
    return kept.count < kept.want ? kept.most_cost : kept.best[kept.count - 1].cost;
}

// Offers a word of a typing cost and its own; one that costs more than most_cost to type is
// never kept.
void offer(Kept* kept, int32_t position, int32_t typing, int32_t own) {
    if (typing > kept->most_cost) {
        return;
    }
    const int32_t cost = typing + own;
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

// Whether word begins with the j bytes of prefix, or sorts before a word that does: where a
// group's words stand against prefix.
bool beginsWithOrBefore(const char* word, const char* prefix, int32_t j) {
    for (int32_t k = 0; k < j; ++k) {
        if (word[k] != prefix[k]) {
            return static_cast<unsigned char>(word[k]) < static_cast<unsigned char>(prefix[k]);
        }
    }
    return true;
}

// The first place of first..end in places whose word neither begins with the j bytes of prefix
// nor sorts before it. A walk gives up stretches that are mostly short, so the search gallops
// from first: it costs the logarithm of the stretch, not of the group.
int32_t pastBeginning(const Table* table, const int32_t* places, int32_t first, int32_t end,
                      const char* prefix, int32_t j) {
    int32_t low = first; // every place before low begins so, or sorts before
    int32_t step = 1;
    while (low + step <= end &&
           beginsWithOrBefore(table->words[places[low + step - 1]], prefix, j)) {
        low += step;
        step *= 2;
    }
    int32_t high = low + step - 1 < end ? low + step - 1 : end; // one that does not, or end
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (beginsWithOrBefore(table->words[places[middle]], prefix, j)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Walks places first..end - 1 of one group of the index, words of `length` letters in table
// order.
void walk(const Table* table, const LengthIndex* index, int32_t length, const uint8_t* word_costs,
          const TypoCosts* costs, const Typed& typed, int32_t first, int32_t end, Grid* grid,
          Kept* kept) {
    const int32_t* places = index->places;
    const uint8_t* shared_with_before = index->shared;
    int32_t rows_valid = 0; // rows 0..rows_valid hold the beginning of the word before place
    grid->row_least[0] = 0;
    int32_t place = first;
    while (place < end) {
        const char* meant = table->words[places[place]];
        const int32_t shared = place == first ? 0 : least(shared_with_before[place], rows_valid);
        bool given_up = false;
        for (int32_t j = shared + 1; j <= length; ++j) {
            fillRow(costs, typed, meant, j, length, grid);
            if (boundOfBeginning(*grid, typed, j) > worstKept(*kept)) {
                // Every word after it that shares these j letters is given up too: they stand
                // together, each sharing j letters or more with the word before it.
                rows_valid = j - 1;
                ++place;
                while (place < end && shared_with_before[place] >= j) {
                    ++place;
                }
                given_up = true;
                break;
            }
        }
        if (given_up) {
            continue;
        }
        rows_valid = length;
        const int32_t position = places[place];
        const int32_t own = word_costs == nullptr ? 0 : word_costs[position];
        offer(kept, position, grid->cells[length][typed.length], own);
        ++place;
    }
}

// Walks the whole table, a group of the index at a time.
void walkTable(const Table* table, const LengthIndex* index, const uint8_t* word_costs,
               const TypoCosts* costs, const Typed& text, Grid* grid, Kept* kept) {
    const int32_t m = text.length;
    const char* typed = text.text;
    // The lengths nearest the typed text's first: the cheapest words are most often among them,
    // and once they are kept the rest are mostly given up unread. Within a length, the words that
    // begin with the typed text's first letter first, for the same reason.
    for (int32_t distance = 0; distance < WORD_SIZE; ++distance) {
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t n = side == 0 ? m - distance : m + distance;
            if ((side == 1 && distance == 0) || n < 0 || n >= WORD_SIZE ||
                distance * (side == 0 ? text.add_unit[0] : text.leave_unit) > worstKept(*kept)) {
                continue;
            }
            const int32_t group = index->first[n];
            const int32_t group_end = index->first[n + 1];
            int32_t first = group;
            int32_t end = group_end;
            if (m > 0) {
                const char before[2] = {static_cast<char>(typed[0] - 1), '\0'};
                first = pastBeginning(table, index->places, group, group_end, before, 1);
                end = pastBeginning(table, index->places, first, group_end, typed, 1);
            }
            const auto walk_part = [&](int32_t from, int32_t to) {
                walk(table, index, n, word_costs, costs, text, from, to, grid, kept);
            };
            walk_part(first, end);
            walk_part(group, first);
            walk_part(end, group_end);
        }
    }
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

int32_t indexByLength(const Table* table, int32_t* places, uint8_t* shared, LengthIndex* index) {
    if (table == nullptr || places == nullptr || shared == nullptr || index == nullptr ||
        !tableIsUsable(table)) {
        return 0;
    }
    // A counting sort by length, stable, so that each group keeps table order.
    int32_t counts[WORD_SIZE + 1] = {};
    for (int32_t p = 0; p < table->count; ++p) {
        ++counts[strnlen(table->words[p], WORD_SIZE - 1) + 1];
    }
    for (int32_t n = 1; n <= WORD_SIZE; ++n) {
        counts[n] += counts[n - 1];
    }
    for (int32_t n = 0; n <= WORD_SIZE; ++n) {
        index->first[n] = counts[n];
    }
    for (int32_t p = 0; p < table->count; ++p) {
        places[counts[strnlen(table->words[p], WORD_SIZE - 1)]++] = p;
    }
    for (int32_t n = 0; n < WORD_SIZE; ++n) {
        for (int32_t k = index->first[n]; k < index->first[n + 1]; ++k) {
            int32_t same = 0;
            if (k > index->first[n]) {
                const char* word = table->words[places[k]];
                const char* before = table->words[places[k - 1]];
                while (same < n && word[same] == before[same]) {
                    ++same;
                }
            }
            shared[k] = static_cast<uint8_t>(same);
        }
    }
    index->places = places;
    index->shared = shared;
    return 1;
}

int32_t suggestCorrections(const Table* table, const LengthIndex* index, const uint8_t* word_costs,
                           const char* typed, const TypoCosts* costs, int32_t most_cost,
                           int32_t want, Suggestion* out) {
    if (table == nullptr || index == nullptr || typed == nullptr || costs == nullptr ||
        out == nullptr || !tableIsUsable(table) || index->places == nullptr ||
        index->shared == nullptr || index->first[WORD_SIZE] != table->count || want < 1 ||
        want > MAX_MATCHES || !modelIsSound(costs)) {
        return -1;
    }
    const size_t length = strnlen(typed, MAX_TYPED_LENGTH + 1);
    if (length > static_cast<size_t>(MAX_TYPED_LENGTH)) {
        return 0;
    }
    Typed text;
    readTyped(costs, typed, static_cast<int32_t>(length), &text);
    Grid grid;
    startGrid(costs, text, &grid);
    Kept kept = {want, 0, most_cost, {}};
    walkTable(table, index, word_costs, costs, text, &grid, &kept);
    for (int32_t k = 0; k < kept.count; ++k) {
        out[k] = kept.best[k];
    }
    return kept.count;
}

} // namespace dict
