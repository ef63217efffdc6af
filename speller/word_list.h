// The list as a person means it: each distinct word once, in table order, in the list's table
// (for presence, range and prefix, byte for byte), and beside it the table of keys, each distinct
// folded key once (for the nearest words, the suggestions and presence with letter case and
// accents ignored), with the spellings of the list that fold to each. Both are sized to the list,
// and read only once built: any number of threads may read them at once. A value the speller
// owns; nothing here is global.
#pragma once

#include "dictionary/dictionary.h"
#include "large_pages.h"
#include "lookup/lookup.h"
#include "lookup/suggest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dict {

// The keys as the suggestions read them: a trie over them, and their own costs.
struct SuggestionKeys {
    WordTrie trie;     // over the table of keys
    bool weighed;      // each key has its own cost as a suggestion:
    TrieCosts weights; // these, over the vectors of the list
};

// The keys' own costs as the suggestions take them: null when unweighed.
inline const TrieCosts* keyWeights(const SuggestionKeys& keys) {
    return keys.weighed ? &keys.weights : nullptr;
}

struct WordList {
    LargeBlock words_memory;       // the list's distinct words
    Table words = {nullptr, 1, 0}; // over words_memory, in table order
    // The kept table of the keys, for the nearest words: null unless asked for (buildWordList).
    LargeBlock keys_memory;
    const KeptTable* keys = nullptr; // in keys_memory
    std::vector<int32_t> spellings;  // the words of each key, grouped by key, each group in order
    std::vector<int32_t> first_spelling; // where each key's group starts in spellings; one more
    bool latin1 = false;                 // the list is not UTF-8 throughout: read as Latin-1
    // The trie of the keys for the suggestions: their walk fills a row once for each beginning
    // that keys share, whatever their lengths.
    LargeBlock suggestion_nodes;
    SuggestionKeys suggestion_keys = {};
    std::vector<uint8_t> suggestion_costs; // [key]; empty when unweighed
    std::vector<uint8_t> suggestion_least; // [node]: the least cost of the keys under it
    // Which of the lists added hold each word and each key: bit k for the k-th list (the eighth
    // and later share bit 7), so that the suggestions can keep to one language.
    std::vector<uint8_t> word_lists; // [w], by position in words
    std::vector<uint8_t> key_lists;  // [key]: those that hold a spelling of it
    int32_t list_count = 0;
    uint8_t weighed = 0; // the lists whose keys the commonness weighs: of its language
};

// The bit of the k-th list added (from 0) in word_lists and key_lists.
inline uint8_t listBit(int32_t k) {
    return static_cast<uint8_t>(1U << (k < 7 ? k : 7));
}

// What building a list left out.
struct ListReport {
    WordSetReport read; // long, duplicate and empty lines; the zero byte's line when not text
    int32_t unfolded;   // words holding characters other than letters: no key
    bool latin1;        // read as Latin-1
};

// Whether the bytes hold one line only, with a CR inside: lines ended by CR alone, as old Macs
// wrote them, which would read as one long line.
bool endsLinesWithCrAlone(const char* bytes, size_t size);

// Builds list from the bytes of a list file (past any byte-order mark), with room for as many
// words as the bytes hold lines, up to MOST_LIST_WORDS: DICTIONARY_LOADED, or the status of
// readWordSetBytes (DICTIONARY_TOO_MANY_WORDS, DICTIONARY_NOT_TEXT). Memory that cannot be had
// throws std::bad_alloc, which the speller answers; list is then as it was. The keys are kept as
// a table for the nearest words where keep_keys is set; the suggestions and the checks read
// them through their trie alone.
// When owned is not null, it holds the bytes and is freed as soon as they are read, before the
// keys are made, so that the two never take memory at once.
int32_t buildWordList(const char* bytes, size_t size, bool keep_keys, WordList* list,
                      ListReport* report, std::vector<char>* owned = nullptr);

// Marks which lists hold each word and key of built, the list before it joined with the one
// whose bytes are own (before is null for the first list).
void markLists(WordList* built, const WordList* before, const char* own, size_t own_size);

// Gives each key its own cost as a suggestion, [key] by position among the keys; an empty vector
// for none.
void setKeyCosts(WordList* list, const std::vector<uint8_t>& key_costs);

inline int32_t keyCount(const WordList& list) {
    return list.first_spelling.empty() ? 0 : static_cast<int32_t>(list.first_spelling.size()) - 1;
}

// The key's position among the keys, or -1 when no word of the list folds to it: found in the
// keys' trie, a byte a level.
int32_t findKey(const WordList& list, const char* key);

// The spellings that fold to the key at a position, in table order: how many, and each one as
// a position in the list's table.
inline int32_t spellingCount(const WordList& list, int32_t key) {
    return list.first_spelling[key + 1] - list.first_spelling[key];
}
inline int32_t spellingAt(const WordList& list, int32_t key, int32_t k) {
    return list.spellings[list.first_spelling[key] + k];
}

} // namespace dict
