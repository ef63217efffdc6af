// Suggestions: a walk over a trie of the table's words that fills the rows of the typing cost
// (typo_grid.h) once for each beginning, and keeps the cheapest.
//
// Why giving up is safe: every path to the last cell of a word passes through a live cell of the
// row of each of its beginnings, or over that row from the row above (a swap, or a pattern of two
// meant letters: no step of a model spanning two rows passes more), and costs never fall along a
// path. So the least of what those cells cost, with what the lengths of the words below and the
// letters still to type force, is a lower bound on the typing of every word below the beginning;
// once it exceeds what the worst kept leaves (less the least own cost of the words below), none
// of them can be kept, and the walk skips them all: they are the node's descendants, which stand
// after it up to its end.
#include "suggest.h"
#include "typo_grid.h"

#include <cstring>

namespace dict {

namespace {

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

// Walks nodes first..end - 1 of the trie, the whole of each subtree among them: fills each
// node's row, gives up its descendants where its bound is above the worst still kept, and offers
// the words that end at it. meant holds the beginning of the node before first.
void walkNodes(const WordTrie& trie, const TrieCosts* own, const TypoCosts* costs,
               const Typed& typed, int32_t first, int32_t end, char* meant, Grid* grid,
               Kept* kept) {
    const TrieNode* nodes = trie.nodes;
    const int32_t m = typed.length;
    int32_t worst = worstKept(*kept); // changes only when a word is kept
    int32_t k = first;
    while (k < end) {
        const TrieNode& node = nodes[k];
        const int32_t j = node.depth;
        meant[j - 1] = static_cast<char>(node.letter);
        // Once want words are kept, a word below costs at least the least of their own costs
        // besides its typing, which must stay within what that leaves of the worst kept.
        int32_t most = kept->most_cost;
        if (kept->count == kept->want) {
            most = least(most, worst - (own == nullptr ? 0 : own->least_under[k]));
        }
        fillRow(costs, typed, meant, j, node.shortest, node.longest, most, grid);
        // The row's own bound first, and the sharper one, which reads the live cells again,
        // only where that does not give the words below up.
        const int32_t row_bound = grid->row_least[j] > most
                                      ? grid->row_least[j]
                                      : boundOfRow(*grid, typed, j, node.letters_below);
        if (row_bound > most && boundOfBeginning(*grid, typed, meant, j, row_bound) > most) {
            k = node.end; // every word that begins so is given up
            continue;
        }
        // The last cell is filled, and exact, where it is live; else no word here is kept.
        const int32_t words_end = nodes[k + 1].first_word;
        if (node.first_word < words_end && m >= grid->live_first[j] && m <= grid->live_last[j]) {
            for (int32_t p = node.first_word; p < words_end; ++p) {
                offer(kept, p, grid->cells[j][m], own == nullptr ? 0 : own->words[p]);
            }
            worst = worstKept(*kept);
        }
        ++k;
    }
}

// Walks the whole trie: the words that begin with the typed text's first letter first, since
// the cheapest are most often among them, and once they are kept most others are given up at
// their first or second letter.
void walkTrie(const WordTrie& trie, const TrieCosts* own, const TypoCosts* costs,
              const Typed& typed, Grid* grid, Kept* kept) {
    const TrieNode* nodes = trie.nodes;
    for (int32_t p = 0; p < nodes[1].first_word; ++p) { // empty words, the root's own
        offer(kept, p, grid->cells[0][typed.length], own == nullptr ? 0 : own->words[p]);
    }
    char meant[ROWS];
    // Row 0 stands before the words of every length the trie holds.
    grid->added_of[0] = typed.added[nodes[0].longest];
    grid->left_out_of[0] = typed.left_out[nodes[0].shortest];
    const int32_t root_end = nodes[0].end;
    int32_t start = root_end; // the subtree of the first letter typed, if any
    for (int32_t child = 1; typed.length > 0 && child < root_end; child = nodes[child].end) {
        if (nodes[child].letter == static_cast<unsigned char>(typed.text[0])) {
            start = child;
            break;
        }
    }
    const int32_t start_end = start < root_end ? nodes[start].end : root_end;
    walkNodes(trie, own, costs, typed, start, start_end, meant, grid, kept);
    walkNodes(trie, own, costs, typed, 1, start, meant, grid, kept);
    walkNodes(trie, own, costs, typed, start_end, root_end, meant, grid, kept);
}

} // namespace

int32_t trieNodeCount(const Table* table) {
    if (table == nullptr || !tableIsUsable(table)) {
        return -1;
    }
    int32_t nodes = 2; // the root and the last node
    const char* before = "";
    for (int32_t p = 0; p < table->count; ++p) {
        const char* word = table->words[p];
        if (compareWords(before, word) > 0) {
            return -1;
        }
        const auto length = static_cast<int32_t>(strnlen(word, WORD_SIZE - 1));
        int32_t same = 0;
        while (same < length && word[same] == before[same]) {
            ++same;
        }
        nodes += length - same;
        before = word;
    }
    return nodes;
}

int32_t buildWordTrie(const Table* table, TrieNode* nodes, int32_t room, WordTrie* trie) {
    if (nodes == nullptr || trie == nullptr) {
        return 0;
    }
    const int32_t count = trieNodeCount(table);
    if (count < 0 || count > room) {
        return 0;
    }
    constexpr uint8_t NO_LENGTH = WORD_SIZE;
    int32_t path[ROWS]; // the nodes of the beginnings of the word before, by depth
    path[0] = 0;
    nodes[0] = {0, 0, 0, 0, NO_LENGTH, 0, 0};
    int32_t open = 0; // the depth of the last beginning still open
    int32_t next = 1;
    // Closes the nodes deeper than depth: their ends are known, and their lengths join their
    // parents'.
    const auto close_to = [&](int32_t depth) {
        for (; open > depth; --open) {
            TrieNode& node = nodes[path[open]];
            TrieNode& parent = nodes[path[open - 1]];
            node.end = next;
            parent.shortest = node.shortest < parent.shortest ? node.shortest : parent.shortest;
            parent.longest = node.longest > parent.longest ? node.longest : parent.longest;
            parent.letters_below |=
                node.letters_below | uint32_t{1} << letterOf(static_cast<char>(node.letter));
        }
    };
    const char* before = "";
    for (int32_t p = 0; p < table->count; ++p) {
        const char* word = table->words[p];
        const auto length = static_cast<int32_t>(strnlen(word, WORD_SIZE - 1));
        int32_t same = 0;
        while (same < length && same < open && word[same] == before[same]) {
            ++same;
        }
        close_to(same);
        for (; open < length; ++open) {
            nodes[next] = {
                0, p, static_cast<uint8_t>(word[open]), static_cast<uint8_t>(open + 1), NO_LENGTH,
                0, 0};
            path[open + 1] = next++;
        }
        TrieNode& here = nodes[path[length]];
        here.shortest = static_cast<uint8_t>(length < here.shortest ? length : here.shortest);
        here.longest = static_cast<uint8_t>(length > here.longest ? length : here.longest);
        before = word;
    }
    close_to(0);
    nodes[0].end = next;
    nodes[next] = {next + 1, table->count, 0, 0, NO_LENGTH, 0, 0};
    *trie = {nodes, next + 1, table->count};
    return 1;
}

int32_t weighWordTrie(const WordTrie* trie, const uint8_t* word_costs, uint8_t* least_under,
                      TrieCosts* weights) {
    if (trie == nullptr || word_costs == nullptr || least_under == nullptr || weights == nullptr) {
        return 0;
    }
    const TrieNode* nodes = trie->nodes;
    // From the last node back, so that each node's children are weighed before it.
    least_under[trie->node_count - 1] = UINT8_MAX;
    for (int32_t k = trie->node_count - 2; k >= 0; --k) {
        uint8_t least_cost = UINT8_MAX;
        for (int32_t p = nodes[k].first_word; p < nodes[k + 1].first_word; ++p) {
            least_cost = word_costs[p] < least_cost ? word_costs[p] : least_cost;
        }
        for (int32_t child = k + 1; child < nodes[k].end; child = nodes[child].end) {
            least_cost = least_under[child] < least_cost ? least_under[child] : least_cost;
        }
        least_under[k] = least_cost;
    }
    *weights = {word_costs, least_under};
    return 1;
}

int32_t suggestCorrections(const WordTrie* trie, const TrieCosts* own, const char* typed,
                           const TypoCosts* costs, int32_t most_cost, int32_t want,
                           Suggestion* out) {
    if (trie == nullptr || trie->nodes == nullptr || trie->node_count < 2 || typed == nullptr ||
        costs == nullptr || out == nullptr || want < 1 || want > MAX_MATCHES ||
        !modelIsSound(costs) ||
        (own != nullptr && (own->words == nullptr || own->least_under == nullptr))) {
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
    walkTrie(*trie, own, costs, text, &grid, &kept);
    for (int32_t k = 0; k < kept.count; ++k) {
        out[k] = kept.best[k];
    }
    return kept.count;
}

} // namespace dict
