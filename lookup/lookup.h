// The four lookups over the loaded word table, and the keyboard-weighted edit distance behind
// the approximate one. All of them read dictionary and wordCount; none changes the table.
//
// Every operation here answers its caller and never ends the process, except the three of the
// last section, which keep the self-test's rules: a character outside a..z ends the process
// there. A program of its own uses keyDistance, measureEditDistance and findClosestMatches.
#pragma once

#include "dictionary/dictionary.h"

#include <cstdint>

inline namespace DICTIONARY_TABLE_NAMESPACE { // named for the table size: see dictionary/limits.h

constexpr int32_t MAX_MATCHES = 10; // slots in each result list

// ---- Exact lookup and range search ------------------------------------------------------------

// 1 when one of the wordCount words equals word, else 0. Binary search over a table in table
// order: at most floor(log2 wordCount) + 1 probes.
int32_t plainLookup(const char* word);

// Brackets word in the sorted table by one scan from position 0. low_index is the last
// position whose word sorts before word (-1 when none); high_index is the first position whose
// word sorts after it (wordCount when none). A word held at p, its first position, gives p - 1
// and p + 1.
void rangeSearch(const char* word, int32_t& low_index, int32_t& high_index);

// rangeSearch by binary search, for a table known to be in table order (a program that sorted
// it itself): the same two positions there, in O(log wordCount).
void rangeSearchInOrder(const char* word, int32_t* low_index, int32_t* high_index);

// ---- Prefix lookup ---------------------------------------------------------------------------

extern Word prefixMatches[MAX_MATCHES]; // the last prefix lookup's words; empty slots after them

// Empties prefixMatches, then copies into it, in table position order, the first ten words that
// begin with prefix, ASCII letter case ignored. Returns how many it copied, 0..10.
int32_t prefixLookup(const char* prefix);

// prefixLookup for a table known to be in table order: the same words and count there, found by
// scanning only the stretches that begin with the prefix's first byte, in either case.
int32_t prefixLookupInOrder(const char* prefix);

// ---- Keyboard distances ----------------------------------------------------------------------

// The keyboards the distance can weigh typing errors on, each a grid of three rows and ten
// columns without stagger, a letter in the column of its physical key (a column with a
// punctuation key holds no letter):
//   QWERTY   qwertyuiop (0-9)  asdfghjkl (0-8)   zxcvbnm (0-6)    the default, the self-test's
//   QWERTZ   qwertzuiop (0-9)  asdfghjkl (0-8)   yxcvbnm (0-6)
//   AZERTY   azertyuiop (0-9)  qsdfghjklm (0-9)  wxcvbn (0-5)
//   DVORAK   pyfgcrl (3-9)     aoeuidhtns (0-9)  qjkxbmwvz (1-9)
//   COLEMAK  qwfpgjluy (0-8)   arstdhneio (0-9)  zxcvbkm (0-6)
enum KeyboardLayout : int32_t { QWERTY, QWERTZ, AZERTY, DVORAK, COLEMAK };
constexpr int32_t KEYBOARD_LAYOUT_COUNT = 5;

// Makes layout the one every distance and lookup after it weighs keys on: one table of key
// distances, built for it here; nothing of the layout before is kept. QWERTY until called.
void setKeyboardLayout(KeyboardLayout layout);
KeyboardLayout keyboardLayout(); // the layout in use
// The layout's name in small letters: "qwerty", "qwertz", "azerty", "dvorak", "colemak".
const char* keyboardLayoutName(KeyboardLayout layout);
// 1 with the layout in *layout when name is one of those names, in either letter case; else 0.
int32_t findKeyboardLayout(const char* name, KeyboardLayout* layout);

// The letter keys on the QWERTY grid, rows and columns from 1, so that q, a and z share column
// 1:   q w e r t y u i o p   /   a s d f g h j k l   /   z x c v b n m
// Both tables are indexed by letter, a = 0, and stay in step. They are the system's own QWERTY
// tables; the table of the layout in use is built from the rows above (keyboard.cpp).
inline constexpr int32_t keyRow[LETTER_COUNT] = {
    2, 3, 3, 2, 1, 2, 2, 2, 1, 2, 2, 2, 3, // a..m
    3, 1, 1, 1, 1, 2, 1, 1, 3, 1, 3, 1, 3, // n..z
};
inline constexpr int32_t keyColumn[LETTER_COUNT] = {
    1, 5, 3,  3, 3, 4, 5, 6, 8, 7, 8, 9, 7, // a..m
    6, 9, 10, 1, 4, 2, 5, 7, 4, 2, 2, 6, 1, // n..z
};

// What a measurement that meets a character outside a..z answers in place of a distance.
constexpr int32_t CANNOT_MEASURE = -1;

// Rows apart plus columns apart of two letter keys on the layout in use, 0..11, or
// CANNOT_MEASURE when either character is outside a..z. Never ends the process.
int32_t keyDistance(char a, char b);

// 1 when every character of word is a letter a..z (the empty word too): the words that
// editDistance can measure against any other word without ending the process.
int32_t holdsOnlyLetters(const char* word);

// Finds the pair of characters (one of s, one of t, in that order) that measuring s against t
// hands to manhattanDistance first while being outside a..z. Returns 1 and stores the pair, or
// 0 when every character that measuring examines is a letter. Never ends the process.
int32_t findBadPair(const char* s, const char* t, char* bad_s, char* bad_t);

// The cheapest way to turn s into t: a substitution costs the keys' distance, an insertion or
// deletion 3 while both words still have characters, each character left over once either is
// used up 1. An empty word costs the other's length, whatever its characters. Returns 1 with
// the distance in *distance, or 0 when measuring meets a character outside a..z, with the pair
// that findBadPair finds in *bad_s and *bad_t. The distance is -1 when both words are longer
// than MAX_MEASURED_LENGTH. Never ends the process.
int32_t measureEditDistance(const char* s, const char* t, int32_t* distance, char* bad_s,
                            char* bad_t);

// ---- Approximate lookup ----------------------------------------------------------------------

extern Word closestMatches[MAX_MATCHES];      // the last approximate lookup's words, table order
extern int32_t closestDistances[MAX_MATCHES]; // each slot's distance to that query; -1 for a
                                              // slot the lookup did not fill

// MAX_SHARED_QUERY_LENGTH (dictionary/limits.h) is the longest query measured with columns
// shared between neighbouring words; a longer one is measured word by word, far more slowly.
// Programs that read queries keep theirs within it.

// Which characters the search for the nearest words measures, and what it does with the others.
// A closed set: a function that takes a LetterRule accepts these two values only. What each
// means is answered in one table (lookup/letter_rule.h) that every part measuring under a rule
// asks.
enum LetterRule : int32_t {
    SMALL_LETTERS_ONLY,     // a..z only: the first word whose measurement meets any other character
                            // stops the search, as measuring it with editDistance would
    LETTERS_OF_EITHER_CASE, // A..Z cost what a..z cost; a word holding any other character is
                            // left out of the search, and a query holding one is refused
};

// 1 when measuring word under rule never meets a character it cannot measure: under
// SMALL_LETTERS_ONLY as holdsOnlyLetters, under LETTERS_OF_EITHER_CASE when word holds letters
// of either case only.
int32_t holdsMeasurableLetters(const char* word, LetterRule rule);

// Empties closestMatches, then leaves in it the ten words nearest to word by the edit distance
// (nearer first, then earlier in the table), all ten slots sorted in table order, empty slots
// first, and each slot's distance in closestDistances. Returns 1 with the smallest distance met
// in *best_distance (-1 over an empty table, or when no word could be measured). Never ends the
// process; returns 0 instead when the search cannot go on:
// - under SMALL_LETTERS_ONLY at the first word whose measurement meets a character outside
//   a..z, with the pair that editDistance would name in *bad_s and *bad_t;
// - under LETTERS_OF_EITHER_CASE when word itself holds a character other than a letter, with
//   that character in *bad_s and 0 in *bad_t. With the empty query every measurable word is at
//   its length.
int32_t findClosestMatches(const char* word, LetterRule rule, int32_t* best_distance, char* bad_s,
                           char* bad_t);

// findClosestMatches over another table: its first count slots (0..MAX_WORDS). The answer is
// the same in any order; a table in order gives it fastest. What the lookup learnt of a table is
// kept for the next call over the same table; a call over another one reads that one afresh.
int32_t findClosestMatchesIn(const Word table[], int32_t count, const char* word, LetterRule rule,
                             int32_t* best_distance, char* bad_s, char* bad_t);

// Keeps a copy of the first count words of table (0..MAX_WORDS) inside the library, in place of
// any copy kept before, for findClosestMatchesInKept. No caller can change that copy, so a lookup
// over it never reads the table again to prove it unchanged, as one over the caller's own must:
// for a large table that is read many times, the faster way.
void keepTableForLookup(const Word table[], int32_t count);

// findClosestMatches over the copy that keepTableForLookup kept (an empty table before it).
int32_t findClosestMatchesInKept(const char* word, LetterRule rule, int32_t* best_distance,
                                 char* bad_s, char* bad_t);

// ---- For the self-test: the operations that end the process --------------------------------
//
// Each is a thin wrapper of an operation above that prints the fatal message on standard output
// and ends the process with exit status 1 where that operation answers "cannot measure".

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

} // namespace DICTIONARY_TABLE_NAMESPACE
