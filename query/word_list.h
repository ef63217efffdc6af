// The list as a person means it: each distinct word once, in table order, in dictionary (for
// presence, range and prefix, byte for byte), and beside it the table of keys, each distinct
// folded key once (for the nearest words and for presence with letter case and accents
// ignored), with the spellings of the list that fold to each.
#pragma once

#include "dictionary/dictionary.h"

#include <cstdint>

// Loads path ("-": standard input), or ends the process with status 1 and a message naming the
// reason. Notes on what was left out go to standard error unless quiet.
void loadWordList(const char* path, bool from_input, bool quiet);

// Whether the list was read as Latin-1: it is not valid UTF-8 throughout.
bool listIsLatin1();

const Word* keyTable(); // the distinct keys, in table order
int32_t keyCount();

// The key's position in keyTable, or -1 when no word of the list folds to it.
int32_t findKey(const char* key);

// The spellings that fold to the key at a position, in table order: how many, and each one as
// a position in dictionary.
int32_t spellingCount(int32_t key);
int32_t spellingAt(int32_t key, int32_t k);
