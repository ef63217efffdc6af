// Suggestions over a table's words grouped by length (LengthIndex): the walk of the library's
// first version, kept for the programs built against it. suggestions.cpp walks a trie instead,
// which fills each beginning's row once for all lengths and is several times quicker.
//
// Within a group of one length, words with a common beginning stand together and share its rows
// (typo_grid.h). Every path to the last cell leaves the row of a beginning of j letters from one
// of rows j-SPAN+1..j (no step spans more than SPAN rows), and costs never fall along a path, so
// the least value of those rows is a lower bound on the cost of every word that begins so; once
// it exceeds the worst cost kept, the walk skips them all: they stand together in their group,
// each sharing j bytes or more with the word before it.
#include "kept_suggestions.h"
#include "suggest.h"
#include "typo_grid.h"

#include <cstring>

namespace dict {

namespace {

// A lower bound on the cost of every word of the group that begins with the beginning of row j:
// the least of the rows a step may leave it from.
int32_t boundOfRows(const Grid& grid, const Typed& typed, int32_t j) {
    int32_t bound = grid.row_least[j];
    for (int32_t k = 1; k < typed.span && j - k >= 0; ++k) {
        bound = least(bound, grid.row_least[j - k]);
    }
    return bound;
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
    int32_t worst = worstKept(*kept); // changes only when a word is kept
    int32_t place = first;
    while (place < end) {
        const char* meant = table->words[places[place]];
        const int32_t shared = place == first ? 0 : least(shared_with_before[place], rows_valid);
        bool given_up = false;
        for (int32_t j = shared + 1; j <= length; ++j) {
            fillRow(costs, typed, meant, j, length, length, worst, grid);
            if (boundOfRows(*grid, typed, j) > worst) {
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
        // The last cell is filled, and exact, where it is live; else the word is not kept.
        const bool live =
            typed.length >= grid->live_first[length] && typed.length <= grid->live_last[length];
        if (live) {
            offer(kept, position, grid->cells[length][typed.length], own);
            worst = worstKept(*kept);
        }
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
    // Every length a word may have is some distance from the typed text's, which may be longer
    // than any word: the distances run until both sides have left the words' lengths.
    const int32_t farthest = m > WORD_SIZE - 1 ? m : WORD_SIZE - 1;
    for (int32_t distance = 0; distance <= farthest; ++distance) {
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
    Typed text;
    Grid grid;
    if (!startSuggesting(costs, typed, &text, &grid)) {
        return 0;
    }
    Kept kept = {want, 0, most_cost, {}};
    walkTable(table, index, word_costs, costs, text, &grid, &kept);
    return writeKept(kept, out);
}

} // namespace dict
