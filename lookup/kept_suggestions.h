// The suggestions kept so far in a walk, internal to the lookup library: both walks
// (suggestions.cpp over a trie, suggestions_by_length.cpp over words grouped by length) read the
// typed text, keep the best and write them out so.
#pragma once

#include "suggest.h"
#include "typo_grid.h"

#include <cstdint>
#include <cstring>

namespace dict {

// The best so far, cheapest first, ties to the earlier position.
struct Kept {
    int32_t want;
    int32_t count;
    int32_t most_cost;
    Suggestion best[MAX_MATCHES];
};

// The typing cost a word must stay under or at to be kept: the ceiling, or once want words are
// kept, the worst total kept (a word's own cost is never below 0).
inline int32_t worstKept(const Kept& kept) {
    return kept.count < kept.want ? kept.most_cost : kept.best[kept.count - 1].cost;
}

// Offers a word of a typing cost and its own; one that costs more than most_cost to type is
// never kept.
inline void offer(Kept* kept, int32_t position, int32_t typing, int32_t own) {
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

// Reads typed (for costs) into text and starts grid with its row 0: false for a text longer
// than MAX_TYPED_LENGTH, which gets no suggestions.
inline bool startSuggesting(const TypoCosts* costs, const char* typed, Typed* text, Grid* grid) {
    const size_t length = strnlen(typed, MAX_TYPED_LENGTH + 1);
    if (length > static_cast<size_t>(MAX_TYPED_LENGTH)) {
        return false;
    }
    readTyped(costs, typed, static_cast<int32_t>(length), text);
    startGrid(costs, *text, grid);
    return true;
}

// Writes the words kept into out, cheapest first; their count.
inline int32_t writeKept(const Kept& kept, Suggestion* out) {
    for (int32_t k = 0; k < kept.count; ++k) {
        out[k] = kept.best[k];
    }
    return kept.count;
}

} // namespace dict
