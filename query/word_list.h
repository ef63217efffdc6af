// The list as a person means it: each distinct word once, in table order, in the list's table
// (for presence, range and prefix, byte for byte), and beside it the table of keys, each distinct
// folded key once (for the nearest words and for presence with letter case and accents
// ignored), with the spellings of the list that fold to each. Both are sized to the list, and
// read only once loaded: any number of threads may answer from them at once.
#pragma once

#include "lookup/lookup.h"
#include "lookup/suggest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dict {

// The most distinct words the tool takes from one list.
constexpr int32_t QUERY_MAX_WORDS = 1000000;

// Loads path ("-": standard input), or ends the process with status 2 and a message naming the
// reason. Notes on what was left out go to standard error unless quiet.
void loadWordList(const char* path, bool from_input, bool quiet);

// Reads the personal list at path, words accepted beside the list's, one a line; creates it,
// empty, when it is missing. Returns false when it can be neither read nor created.
bool loadPersonalWords(const char* path);

// Adds word to the personal list at path, a line at its end, and to the words accepted. Returns
// false, accepting nothing, when the file cannot be written. Not for the threads that answer:
// call it between batches.
bool addPersonalWord(const char* path, const char* word);

// Whether the personal list holds word, as it is spelled.
bool isPersonalWord(const char* word);

// The keys as the suggestions read them: grouped by length, each group in table order.
struct SuggestionKeys {
    Table table;          // the keys so grouped
    LengthIndex index;    // of table
    const int32_t* keys;  // [k]: the position in keyTable of table's word k
    const uint8_t* costs; // [k]: word k's own cost as a suggestion; null when no commonness
                          // was loaded
};
const SuggestionKeys* keysForSuggestions();

// Gives each key its own cost as a suggestion, [key] by position in keyTable; an empty vector
// for none.
void setKeyCosts(const std::vector<uint8_t>& key_costs);

// Whether the list was read as Latin-1: it is not valid UTF-8 throughout.
bool listIsLatin1();

const Table* listTable();    // the list's distinct words, in table order
const KeptTable* keyTable(); // the distinct keys, in table order, kept for the lookup
int32_t keyCount();
const char* keyAt(int32_t key);

// The key's position in keyTable, or -1 when no word of the list folds to it.
int32_t findKey(const char* key);

// The spellings that fold to the key at a position, in table order: how many, and each one as
// a position in listTable.
int32_t spellingCount(int32_t key);
int32_t spellingAt(int32_t key, int32_t k);

} // namespace dict
