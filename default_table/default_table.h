// The self-test's system: one default table of MAX_WORDS slots, one workspace and the result
// lists, under the names the self-test and its rules use (dictionary, wordCount, closestMatches,
// approximateLookup, ...). A thin layer over the library, which holds no state: every operation
// here is one call of the library's over these, and the three of the last section end the
// process where the library answers "cannot".
//
// One thread: the table, the workspace and the lists are shared static storage, so calls must
// not overlap. A program with threads or tables of its own uses the library directly.
#pragma once

#include "dictionary/dictionary.h"
#include "lookup/lookup.h"

#include <cstdint>

namespace dict {

// The default table's slots: 50,000, the self-test's rules. DICTIONARY_DEFAULT_SLOTS, set by the
// build for the default_table library and everything that includes this header, may choose
// another size to check the layout of the lookups' arrays (the asan-odd-table preset).
#ifndef DICTIONARY_DEFAULT_SLOTS
#define DICTIONARY_DEFAULT_SLOTS 50000
#endif
constexpr int32_t MAX_WORDS = DICTIONARY_DEFAULT_SLOTS;
static_assert(MAX_WORDS >= 1 && MAX_WORDS <= MOST_WORDS_ALLOWED,
              "DICTIONARY_DEFAULT_SLOTS must lie from 1 to MOST_WORDS_ALLOWED");

extern Word dictionary[MAX_WORDS]; // the table; all zero at start, never cleared by a load
extern Table defaultTable;         // over dictionary, MAX_WORDS slots
extern int32_t& wordCount;         // defaultTable.count: words loaded, 0..MAX_WORDS; slots
                                   // beyond it are never read

extern Word prefixMatches[MAX_MATCHES];       // the last prefix lookup's words; empty slots after
extern Word closestMatches[MAX_MATCHES];      // the last approximate lookup's words, table order
extern int32_t closestDistances[MAX_MATCHES]; // each slot's distance to that query; -1 for a
                                              // slot the lookup did not fill

Workspace* defaultWorkspace(); // serves tables of up to MAX_WORDS words; QWERTY until changed
Scratch defaultScratch();      // for sorting and reading sets of up to MAX_WORDS words

// ---- The word table --------------------------------------------------------------------------

// Prints the fatal message for a failed read of path on standard output and ends the process
// with exit status 1.
[[noreturn]] void reportDictionaryFailure(int32_t status, const char* path, int64_t failed_line);

// Fills table (MAX_WORDS slots) from the file at path and sets wordCount; ends the process with
// exit status 1, after its message, when the file cannot be opened or read, or breaks the file
// format.
void loadDictionary(const char* path, Word table[]);

// Sorts positions 0..wordCount-1 of dictionary in table order, in place; touches no other slot.
void sortDictionary();

// 1 when the first wordCount words of table are in table order. Otherwise prints the first
// pair out of order on standard output and returns 0.
int32_t checkDictionaryIsSorted(const Word table[]);

// Prints the first wordCount words of table, one per line, nothing else.
void printDictionary(const Word table[]);

// ---- The lookups over dictionary and wordCount -----------------------------------------------

int32_t plainLookup(const char* word);
void rangeSearch(const char* word, int32_t& low_index, int32_t& high_index);
void rangeSearchInOrder(const char* word, int32_t* low_index, int32_t* high_index);
int32_t prefixLookup(const char* prefix);        // into prefixMatches
int32_t prefixLookupInOrder(const char* prefix); // into prefixMatches

// The default workspace's keyboard layout, for every distance and lookup here.
void setKeyboardLayout(KeyboardLayout layout);
KeyboardLayout keyboardLayout();
int32_t keyDistance(char a, char b);
int32_t measureEditDistance(const char* s, const char* t, int32_t* distance, char* bad_s,
                            char* bad_t);

// findClosestMatchesIn over the default table with the default workspace, the answer in
// closestMatches and closestDistances, the smallest distance in *best_distance; 1, or 0 where the
// search cannot go on, with the pair at fault.
int32_t findClosestMatches(const char* word, LetterRule rule, int32_t* best_distance, char* bad_s,
                           char* bad_t);

// ---- For the self-test: the operations that end the process --------------------------------

// Prints the keyboard distance's fatal message naming a and b, in that order, and ends the
// process with exit status 1.
[[noreturn]] void reportUnmeasurablePair(char a, char b);

// keyDistance, ending the process on a character outside a..z in either place.
int32_t manhattanDistance(char a, char b);

// measureEditDistance, ending the process when measuring meets a character outside a..z;
// otherwise the distance.
int32_t editDistance(const char* s, const char* t);

// findClosestMatches under SMALL_LETTERS_ONLY, ending the process where the search cannot go
// on; otherwise the smallest distance met, or -1 over an empty table.
int32_t approximateLookup(const char* word);

} // namespace dict
