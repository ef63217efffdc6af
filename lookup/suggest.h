// Corrections for a misspelling: the words of a table that a person most likely meant when they
// typed something else, best first. This answers a different question from the approximate
// lookup's: that one measures the self-test's keyboard-weighted distance, where a letter left
// over at a word's end is cheap; this one weighs the errors people make when they type, so that
// the word meant comes first.
//
// The model of a typing error (TypoCosts) is data: the cost of typing each letter for each other
// letter, of a letter added or left out (less when it doubles or undoes a doubled letter, or is
// a key beside its neighbour), of two neighbouring letters swapped (one error, not two), of a
// few spellings that sound alike ("ph" typed for "f"), and an extra charge for an error at the
// first letter, which people rarely get wrong.
//
// The typing cost is the cheapest sequence of these steps that turns the word meant into the
// typed text, read left to right; each step, and what it costs:
// - a letter of meant typed as another: substitute[meant][typed], plus first_letter where it is
//   meant's first letter or the typed text's first;
// - a letter meant and not typed: leave_out[letter], or leave_out_double where it is the second
//   of a doubled pair, whichever is less; plus first_letter for meant's first letter;
// - a letter typed and not meant: add[letter], or add_double where it repeats the letter typed
//   just before, or add_neighbour where its key is beside the letter typed before or after,
//   whichever is least; plus first_letter where it is the first letter typed;
// - two neighbouring letters of meant, unequal, typed the other way round: swap, plus
//   first_letter where the pair begins meant or the typed text;
// - a pattern, meant's side typed as its typed side: the pattern's cost, never with
//   first_letter (fone for phone costs the pattern's cost alone). startTypoCosts fills the model
//   the tool uses, for
// a keyboard layout. A word's cost to be suggested is its typing cost from the typed text plus
// its own cost from the caller (word_costs: rarer words cost more), so that a common word wins
// over a rare one that is as close.
//
// Costs are whole numbers; a plain error (any letter for any other, one added, one left out)
// costs PLAIN_TYPO_COST in the model startTypoCosts fills.
//
// The suggestions are exact: the `want` words of least total cost of the whole table, ties to the
// earlier position, among those whose typing cost is at most most_cost. A walk over a trie of the
// words fills the rows of the typing cost once for each beginning, and gives up every word that
// begins with a beginning whose rows, with what the lengths of its words still force and the
// least of their own costs, already cost more than the worst cost still kept.
//
// Nothing here allocates, keeps state or ends the process; the model and the table may be read by
// any number of threads at once.
#pragma once

#include "lookup.h"

#include <cstdint>

namespace dict {

// The cost of a plain error in the model of startTypoCosts.
constexpr int32_t PLAIN_TYPO_COST = 10;

// The longest typed text that gets suggestions; a longer one gets none.
constexpr int32_t MAX_TYPED_LENGTH = 2 * MAX_WORD_LENGTH;

// The letters of the model: a..z as 0..25, and one more for any other byte.
constexpr int32_t TYPO_LETTERS = LETTER_COUNT + 1;

// The most spellings that sound alike a model holds, and the longest of each side.
constexpr int32_t MAX_TYPO_PATTERNS = 32;
constexpr int32_t MAX_PATTERN_LENGTH = 3;

// Typing `typed` where `meant` was meant, at a cost, wherever it stands in the word.
struct TypoPattern {
    char meant[MAX_PATTERN_LENGTH + 1];
    char typed[MAX_PATTERN_LENGTH + 1];
    uint8_t cost;
};

struct TypoCosts {
    // [meant][typed]: typing one for the other, read only where the two bytes differ. Any two
    // bytes outside a..z share the last row and column.
    uint8_t substitute[TYPO_LETTERS][TYPO_LETTERS];
    uint32_t neighbours[LETTER_COUNT]; // bit b of [a]: the key of letter b is beside a's
    uint8_t add[TYPO_LETTERS];         // a letter typed that was not meant
    uint8_t add_double;                // the letter typed just before, typed again
    uint8_t add_neighbour;             // a letter whose key is beside the letter before or after
    uint8_t leave_out[TYPO_LETTERS];   // a letter meant and not typed
    uint8_t leave_out_double;          // one letter of a doubled pair left out
    uint8_t swap;                      // two neighbouring letters typed the other way round
    uint8_t first_letter;              // added to a step at the first letter, not a pattern
    int32_t pattern_count;             // 0..MAX_TYPO_PATTERNS
    TypoPattern patterns[MAX_TYPO_PATTERNS];
};

// Fills costs with the tool's model for a layout: a neighbouring key, one vowel for another and a
// letter that sounds alike cost less than a plain error, as do a doubled letter added or missed,
// two letters swapped and the spellings that sound alike. 1, or 0 for a layout outside its values
// or a null costs (then untouched).
DICTIONARY_API int32_t startTypoCosts(KeyboardLayout layout, TypoCosts* costs);

// The least cost of typing `typed` (at most MAX_TYPED_LENGTH bytes) where `meant` (at most
// WORD_SIZE - 1 bytes, a slot's word) was meant, under costs; -1 for a longer one, a null
// pointer or a model that is not sound.
DICTIONARY_API int32_t typoCost(const TypoCosts* costs, const char* typed, const char* meant);

// One suggestion: a position in the table and its total cost (typing cost plus the word's own).
struct Suggestion {
    int32_t position;
    int32_t cost;
};

// A trie over the words of a table in table order: one node for each beginning that a word of the
// table has, the empty one (the root) first. The children of a node stand together, in byte order
// of their letters, after it: the walk of the suggestions reads a node's children one after
// another, and gives up a child and all below it in one step. Each beginning is one node, however
// many words of however many lengths share it: the walk fills its row of the typing cost once.
struct TrieNode {
    // Where the node's child_count children stand; for a node without children, how many words
    // of the table are its beginning (a table may hold a word more than once).
    int32_t children_or_words;
    int32_t first_word;     // the table position of the first word that begins with the beginning
    uint32_t letters_below; // bit b: letter a + b stands after the beginning in a word below it;
                            // bit 26: some other byte does
    uint8_t letter;         // the beginning's last byte (0 for the root)
    uint8_t child_count;
    uint8_t shortest; // the lengths of the shortest and the longest words that begin so
    uint8_t longest;
};

struct WordTrie {
    const TrieNode* nodes; // the caller's
    int32_t node_count;    // the beginnings, the root included
    int32_t word_count;    // the table's count
};

// How many words of the table are node k's beginning itself: they stand at positions
// nodes[k].first_word on.
inline int32_t wordsOfNode(const TrieNode* nodes, int32_t k) {
    const TrieNode& node = nodes[k];
    return node.child_count == 0 ? node.children_or_words
                                 : nodes[node.children_or_words].first_word - node.first_word;
}

// The number of nodes of the trie of table (trieNodeCount nodes are the room buildWordTrie
// needs), or -1 for a null table, one tableIsUsable refuses, or one not in table order.
DICTIONARY_API int32_t trieNodeCount(const Table* table);

// Fills nodes (room for `room` of them) and trie for table; 1, or 0 for a null pointer, a table
// trieNodeCount refuses or too little room (nodes may then have been written, and trie is not).
// The table's order is checked as the nodes are filled. The trie holds for the table as long as it
// is unchanged.
DICTIONARY_API int32_t buildWordTrie(const Table* table, TrieNode* nodes, int32_t room,
                                     WordTrie* trie);

// The words' own costs as suggestions, for a trie: each word's, by table position, and for each
// node the least of the costs of the words that begin with its beginning, which the walk adds to
// its bound.
struct TrieCosts {
    const uint8_t* words;       // the caller's, one for each word of the table
    const uint8_t* least_under; // the caller's, one for each node of the trie
};

// Fills least_under (room for trie->node_count) from word_costs (one for each word of the trie's
// table) and weights; 1, or 0 for a null pointer.
DICTIONARY_API int32_t weighWordTrie(const WordTrie* trie, const uint8_t* word_costs,
                                     uint8_t* least_under, TrieCosts* weights);

// The `want` (1..MAX_MATCHES) words of the trie's table of least total cost for `typed`, cheapest
// first, ties to the earlier position, leaving out those whose typing cost (their own not counted)
// is above most_cost; their count is returned. own, when not null, gives each word a cost of its
// own (weighWordTrie), added to its typing cost. Returns 0 for typed longer than
// MAX_TYPED_LENGTH, and -1 for a call that is not sound (a null pointer but own, want outside
// 1..MAX_MATCHES, a model with more than MAX_TYPO_PATTERNS patterns, one longer than
// MAX_PATTERN_LENGTH or one with both sides empty). out is written only up to the count returned.
DICTIONARY_API int32_t suggestCorrections(const WordTrie* trie, const TrieCosts* own,
                                          const char* typed, const TypoCosts* costs,
                                          int32_t most_cost, int32_t want, Suggestion* out);

// The walk of the library's first version, over the words grouped by length, kept for the
// programs built against it: the same answers as the trie's, but for ties at the last place, in
// several times the time.
// The positions of a table's words grouped by length, each group in table order: the order the
// suggestions walk a table in, made once for a table by indexByLength. The words of n bytes are
// at places[first[n]] .. places[first[n + 1] - 1].
struct LengthIndex {
    const int32_t* places; // the caller's, one for each word of the table
    const uint8_t* shared; // the caller's: [k], the bytes the word at places[k] shares with the
                           // word before it in its group (0 for a group's first)
    int32_t first[WORD_SIZE + 1];
};

// Fills places and shared (room for table->count each) and index for a table; 1, or 0 for a null
// pointer or a table that tableIsUsable refuses. The index holds for the table as long as it is
// unchanged.
DICTIONARY_API int32_t indexByLength(const Table* table, int32_t* places, uint8_t* shared,
                                     LengthIndex* index);

// The `want` (1..MAX_MATCHES) words of the table of least total cost for `typed`, cheapest
// first, ties to the earlier position, leaving out those whose typing cost
// (their own not counted) is above most_cost; their count is returned. index is the table's
// (indexByLength). word_costs, when not null, holds one cost for each position of the table, added
// to its typing cost. Returns 0 for typed longer than MAX_TYPED_LENGTH, and -1 for a call that is
// not sound (a null pointer but word_costs, a table tableIsUsable refuses or an index of another
// count, want outside 1..MAX_MATCHES, a model with more than MAX_TYPO_PATTERNS patterns, one longer
// than MAX_PATTERN_LENGTH or one with both sides empty). out is written only up to the count
// returned.
//
// The table is in table order, or grouped by length with each group in table order: a copy of
// a table's words in the order of its index's places is such a table, and its own index reads
// it straight through, which over a large table is much quicker than reading each word where
// it stands. Where more words tie for the last places than there is room, those of the lengths
// walked first (nearest the typed text's) are kept.
DICTIONARY_API int32_t suggestCorrections(const Table* table, const LengthIndex* index,
                                          const uint8_t* word_costs, const char* typed,
                                          const TypoCosts* costs, int32_t most_cost, int32_t want,
                                          Suggestion* out);

} // namespace dict
