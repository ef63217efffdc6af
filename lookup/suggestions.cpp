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
#include "kept_suggestions.h"
#include "key_trie.h"
#include "suggest.h"
#include "trie_bounds.h"
#include "typo_grid.h"
#include "typo_lanes.h"

#include <cstring>

namespace dict {

namespace {

// The children of a node still to walk, sixty-four at a time from base: each one still to walk
// is a bit of todo. A child given up unread has no bit, so the walk never reads it, nor decides
// about it, one at a time.
struct Siblings {
    int32_t base;
    int32_t end;
    uint64_t todo;
};

// The children at nodes base..end - 1, the first sixty-four of them, but those the filter gives
// up: a child whose letter is given up, or none of whose words' lengths may be kept. Every child
// is weighed, even where the filter gives none up: a branch on whether it may would be as good
// as random, and cost more than the few children it saves weighing.
Siblings siblingsFrom(const TrieNode* nodes, int32_t base, int32_t end, const ChildFilter& filter) {
    const int32_t count = end - base < 64 ? end - base : 64;
    uint64_t todo = 0;
    for (int32_t c = 0; c < count; ++c) {
        const TrieNode& child = nodes[base + c];
        const uint32_t gone = filter.letters_given_up >> letterOf(static_cast<char>(child.letter));
        const bool lengths_within =
            child.shortest <= filter.lengths.longest && child.longest >= filter.lengths.shortest;
        todo |= static_cast<uint64_t>(~gone & 1U & static_cast<uint32_t>(lengths_within)) << c;
    }
    return Siblings{base, end, todo};
}

// Walks the children of a node that stand at nodes first..end - 1, and all below each: fills each
// node's row, gives up all below it where its bound is above what the worst kept leaves, and
// offers the words that are its beginning. meant holds the beginning of their parent.
// Rows is Grid or, where the text fits, LaneGrid (typo_lanes.h): the same steps either way.
template <typename Rows>
void walkChildren(const WordTrie& trie, const TrieCosts* own, const TypoCosts* costs,
                  const Typed& typed, int32_t first, int32_t end, char* meant, Rows* grid,
                  Kept* kept) {
    const TrieNode* nodes = trie.nodes;
    const int32_t m = typed.length;
    int32_t worst = worstKept(*kept); // changes only when a word is kept
    // [j]: what is known of the children of the node of depth j walked last before they are read.
    ChildFilter filter_below[ROWS];
    filter_below[0] = ChildFilter{0, {0, ROWS}}; // the root's children: every length
    Siblings siblings[ROWS + 1];                 // [j]: the children of depth j still to walk
    int32_t j = 1;
    siblings[1] = siblingsFrom(nodes, first, end, filter_below[0]);
    while (j > 0) {
        Siblings& here = siblings[j];
        if (here.todo == 0) {
            if (here.end - here.base > 64) {
                here = siblingsFrom(nodes, here.base + 64, here.end, filter_below[j - 1]);
            } else {
                --j;
            }
            continue;
        }
        const int32_t k = here.base + __builtin_ctzll(here.todo);
        here.todo &= here.todo - 1;
        const TrieNode& node = nodes[k];
        // Its children are read next if it is not given up, and usually stand far ahead: asked
        // for now, they come while the row is filled.
        __builtin_prefetch(&nodes[node.children_or_words]);
        meant[j - 1] = static_cast<char>(node.letter);
        // Once want words are kept, a word below costs at least the least of their own costs
        // besides its typing, which must stay within what that leaves of the worst kept.
        int32_t most = kept->most_cost;
        if (kept->count == kept->want) {
            most = least(most, worst - (own == nullptr ? 0 : own->least_under[k]));
        }
        // Of the lengths of the words below, only those its parent found may be kept: the row is
        // filled, and bounds all below, for those alone.
        const Lengths& within = filter_below[j - 1].lengths;
        const int32_t shortest = node.shortest > within.shortest ? node.shortest : within.shortest;
        const int32_t longest = node.longest < within.longest ? node.longest : within.longest;
        // Most rows cost more than most from their first step: those are given up unfilled.
        if (!fillReachedRow(costs, typed, meant, j, shortest, longest, most, grid)) {
            continue;
        }
        if (givenUpByRow(*grid, typed, meant, j, node.letters_below, most)) {
            continue; // every word that begins so is given up
        }
        // The last cell is filled, and exact, where it is live; else no word here is kept.
        if (shortest == j && isLive(*grid, j, m)) {
            const int32_t words_end = node.first_word + wordsOfNode(nodes, k);
            for (int32_t p = node.first_word; p < words_end; ++p) {
                offer(kept, p, costAt(*grid, j, m), own == nullptr ? 0 : own->words[p]);
            }
            worst = worstKept(*kept);
        }
        // A child's words are longer than the beginning: none may be kept where only the
        // beginning's own length may.
        if (node.child_count == 0 || longest <= j) {
            continue;
        }
        ChildFilter& filter = filter_below[j];
        filter.letters_given_up = childrenGivenUp(*grid, typed, meant, j, shortest, longest, most);
        filter.lengths = lengthsWithin(*grid, typed, meant, j, shortest, longest, most);
        siblings[j + 1] = siblingsFrom(nodes, node.children_or_words,
                                       node.children_or_words + node.child_count, filter);
        ++j;
    }
}

// Walks the whole trie: the words that begin with the typed text's first letter first, since
// the cheapest are most often among them, and once they are kept most others are given up at
// their first or second letter.
template <typename Rows>
void walkTrie(const WordTrie& trie, const TrieCosts* own, const TypoCosts* costs,
              const Typed& typed, Rows* grid, Kept* kept) {
    const TrieNode* nodes = trie.nodes;
    const TrieNode& root = nodes[0];
    if (root.shortest == 0) { // empty words, the root's own
        for (int32_t p = 0; p < wordsOfNode(nodes, 0); ++p) {
            offer(kept, p, costAt(*grid, 0, typed.length), own == nullptr ? 0 : own->words[p]);
        }
    }
    if (root.child_count == 0) {
        return;
    }
    char meant[ROWS];
    // Row 0 stands before the words of every length the trie holds.
    startWalk(typed, root.shortest, root.longest, grid);
    const int32_t first = root.children_or_words;
    const int32_t end = first + root.child_count;
    int32_t start = end; // the child of the first letter typed, if any
    for (int32_t child = first; typed.length > 0 && child < end; ++child) {
        if (nodes[child].letter == static_cast<unsigned char>(typed.text[0])) {
            start = child;
            break;
        }
    }
    const int32_t start_end = start < end ? start + 1 : end;
    walkChildren(trie, own, costs, typed, start, start_end, meant, grid, kept);
    walkChildren(trie, own, costs, typed, first, start, meant, grid, kept);
    walkChildren(trie, own, costs, typed, start_end, end, meant, grid, kept);
}

// The byte of a slot's word at a depth, 0 past its end.
char byteAt(const char* word, int32_t depth) {
    return depth < WORD_SIZE - 1 ? word[depth] : '\0';
}

// Begins node self, whose beginning of `depth` bytes the words at positions low..high - 1 share:
// the words that are the beginning itself, and its children, each with its letter and its first
// word, in one pass over the words; the children take places from *next on, below room. false
// where they would not fit, or where a word's byte at depth sorts before the word's before it
// in the node: the table is not in table order there.
// key_at(q) is the word at position q.
template <typename KeyAt>
bool beginNode(const KeyAt& key_at, int32_t low, int32_t high, int32_t depth, int32_t self,
               int32_t room, TrieNode* nodes, int32_t* next) {
    TrieNode& node = nodes[self];
    int32_t p = low; // the words that are the beginning itself come first
    while (p < high && byteAt(key_at(p), depth) == '\0') {
        ++p;
    }
    constexpr uint8_t NO_LENGTH = WORD_SIZE;
    node.first_word = low;
    node.shortest = p > low ? static_cast<uint8_t>(depth) : NO_LENGTH;
    node.longest = p > low ? static_cast<uint8_t>(depth) : 0;
    node.letters_below = 0;
    const int32_t first_child = *next;
    uint8_t before = 0;
    for (int32_t q = p; q < high; ++q) {
        const auto letter = static_cast<uint8_t>(byteAt(key_at(q), depth));
        if (q == p || letter != before) {
            if (letter < before || *next == room) {
                return false;
            }
            TrieNode& child = nodes[(*next)++];
            child.letter = letter;
            child.first_word = q;
            before = letter;
        }
    }
    const int32_t children = *next - first_child;
    node.child_count = static_cast<uint8_t>(children);
    node.children_or_words = children == 0 ? p - low : first_child;
    return true;
}

// Fills the nodes of a table, a node's children together after it: depth first, so that the
// children of a node stand near those of its first child. Then, from the last node back, each
// node takes the lengths and letters of its children's words, which stand after it. false,
// with nodes written, for a table out of table order or one of more than room nodes.
template <typename KeyAt>
bool fillNodes(const KeyAt& key_at, int32_t count, int32_t room, TrieNode* nodes, int32_t* next) {
    struct Open {      // a node whose children are being begun
        int32_t child; // the next of them
        int32_t end;   // past the last
        int32_t high;  // past its words
    };
    Open open[ROWS + 1];
    // The children of node k, whose words run up to high; none for a node without them.
    const auto children_of = [nodes](int32_t k, int32_t high) {
        const TrieNode& node = nodes[k];
        const int32_t first = node.child_count > 0 ? node.children_or_words : 0;
        return Open{first, first + node.child_count, high};
    };
    nodes[0].letter = 0;
    *next = 1;
    if (!beginNode(key_at, 0, count, 0, 0, room, nodes, next)) {
        return false;
    }
    open[0] = children_of(0, count);
    int32_t depth = 0;
    while (depth >= 0) {
        Open& here = open[depth];
        if (here.child == here.end) {
            --depth;
            continue;
        }
        const int32_t child = here.child++;
        // A child's words run up to the next child's first, or to its parent's end.
        const int32_t high = here.child < here.end ? nodes[here.child].first_word : here.high;
        if (!beginNode(key_at, nodes[child].first_word, high, depth + 1, child, room, nodes,
                       next)) {
            return false;
        }
        open[++depth] = children_of(child, high);
    }
    for (int32_t k = *next - 1; k >= 0; --k) {
        TrieNode& node = nodes[k];
        for (int32_t c = 0; c < node.child_count; ++c) {
            const TrieNode& below = nodes[node.children_or_words + c];
            node.shortest = below.shortest < node.shortest ? below.shortest : node.shortest;
            node.longest = below.longest > node.longest ? below.longest : node.longest;
            node.letters_below |=
                below.letters_below | uint32_t{1} << letterOf(static_cast<char>(below.letter));
        }
    }
    return true;
}

} // namespace

int32_t trieNodeCount(const Table* table) {
    if (table == nullptr || !tableIsUsable(table)) {
        return -1;
    }
    int32_t nodes = 1; // the root
    const char* before = "";
    for (int32_t p = 0; p < table->count; ++p) {
        const char* word = table->words[p];
        // One pass over the bytes it shares with the word before: where they part, its byte must
        // not sort before the other's.
        int32_t same = 0;
        while (same < WORD_SIZE - 1 && word[same] != '\0' && word[same] == before[same]) {
            ++same;
        }
        if (same < WORD_SIZE - 1 &&
            static_cast<unsigned char>(word[same]) < static_cast<unsigned char>(before[same])) {
            return -1;
        }
        nodes +=
            static_cast<int32_t>(strnlen(word + same, static_cast<size_t>(WORD_SIZE - 1 - same)));
        before = word;
    }
    return nodes;
}

int32_t buildWordTrie(const Table* table, TrieNode* nodes, int32_t room, WordTrie* trie) {
    if (table == nullptr || !tableIsUsable(table) || nodes == nullptr || trie == nullptr ||
        room < 1) {
        return 0;
    }
    // The table's order is checked as the nodes are filled: no pass of its own.
    int32_t next = 0;
    const auto slot = [table](int32_t q) { return static_cast<const char*>(table->words[q]); };
    if (!fillNodes(slot, table->count, room, nodes, &next)) {
        return 0;
    }
    *trie = {nodes, next, table->count};
    return 1;
}

int32_t buildKeyTrie(const char* const* keys, int32_t count, TrieNode* nodes, int32_t room,
                     WordTrie* trie) {
    if (keys == nullptr || count < 0 || nodes == nullptr || trie == nullptr || room < 1) {
        return 0;
    }
    int32_t next = 0;
    const auto key = [keys](int32_t q) { return keys[q]; };
    if (!fillNodes(key, count, room, nodes, &next)) {
        return 0;
    }
    *trie = {nodes, next, count};
    return 1;
}

int32_t weighWordTrie(const WordTrie* trie, const uint8_t* word_costs, uint8_t* least_under,
                      TrieCosts* weights) {
    if (trie == nullptr || word_costs == nullptr || least_under == nullptr || weights == nullptr) {
        return 0;
    }
    const TrieNode* nodes = trie->nodes;
    // From the last node back: a node's children stand after it, so they are weighed first.
    for (int32_t k = trie->node_count - 1; k >= 0; --k) {
        const TrieNode& node = nodes[k];
        uint8_t least_cost = UINT8_MAX;
        const int32_t words_end = node.first_word + wordsOfNode(nodes, k);
        for (int32_t p = node.first_word; p < words_end; ++p) {
            least_cost = word_costs[p] < least_cost ? word_costs[p] : least_cost;
        }
        for (int32_t c = 0; c < node.child_count; ++c) {
            const uint8_t below = least_under[node.children_or_words + c];
            least_cost = below < least_cost ? below : least_cost;
        }
        least_under[k] = least_cost;
    }
    *weights = {word_costs, least_under};
    return 1;
}

int32_t suggestCorrections(const WordTrie* trie, const TrieCosts* own, const char* typed,
                           const TypoCosts* costs, int32_t most_cost, int32_t want,
                           Suggestion* out) {
    if (trie == nullptr || trie->nodes == nullptr || trie->node_count < 1 || typed == nullptr ||
        costs == nullptr || out == nullptr || want < 1 || want > MAX_MATCHES ||
        !modelIsSound(costs) ||
        (own != nullptr && (own->words == nullptr || own->least_under == nullptr))) {
        return -1;
    }
    Typed text;
    Grid grid;
    if (!startSuggesting(costs, typed, &text, &grid)) {
        return 0;
    }
    Kept kept = {want, 0, most_cost, {}};
#if defined(DICTIONARY_SSE2_PATHS)
    if (lanesFit(text, most_cost)) {
        LaneGrid lanes;
        startLanes(costs, text, most_cost, grid, &lanes);
        walkTrie(*trie, own, costs, text, &lanes, &kept);
        return writeKept(kept, out);
    }
#endif
    walkTrie(*trie, own, costs, text, &grid, &kept);
    return writeKept(kept, out);
}

} // namespace dict
