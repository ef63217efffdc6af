// The four lookups over the loaded word table, and the keyboard-weighted edit distance behind
// the approximate one. All of them read dictionary and wordCount; none changes the table.
#pragma once

#include "dictionary/dictionary.h"

#include <cstdint>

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

// ---- Prefix lookup ---------------------------------------------------------------------------

extern Word prefixMatches[MAX_MATCHES]; // the last prefix lookup's words; empty slots after them

// Empties prefixMatches, then copies into it, in table position order, the first ten words that
// begin with prefix, ASCII letter case ignored. Returns how many it copied, 0..10.
int32_t prefixLookup(const char* prefix);

// ---- Keyboard distances ----------------------------------------------------------------------

// The letter keys on a QWERTY grid without stagger, rows and columns from 1, so that q, a and z
// share column 1:   q w e r t y u i o p   /   a s d f g h j k l   /   z x c v b n m
// Both tables are indexed by letter, a = 0, and stay in step.
inline constexpr int32_t keyRow[26] = {
    2, 3, 3, 2, 1, 2, 2, 2, 1, 2, 2, 2, 3, // a..m
    3, 1, 1, 1, 1, 2, 1, 1, 3, 1, 3, 1, 3, // n..z
};
inline constexpr int32_t keyColumn[26] = {
    1, 5, 3,  3, 3, 4, 5, 6, 8, 7, 8, 9, 7, // a..m
    6, 9, 10, 1, 4, 2, 5, 7, 4, 2, 2, 6, 1, // n..z
};

// Rows apart plus columns apart of two letter keys, 0..11. A character outside a..z in either
// place prints the fatal message and ends the process with exit status 1.
int32_t manhattanDistance(char a, char b);

// 1 when every character of word is a letter a..z (the empty word too): the words that
// editDistance can measure against any other word without ending the process.
int32_t holdsOnlyLetters(const char* word);

// The longest word, of the shorter of two, that editDistance can measure.
constexpr int32_t MAX_MEASURED_LENGTH = 65536;

// Finds the pair of characters (one of s, one of t, in that order) that measuring s against t
// hands to manhattanDistance first while being outside a..z. Returns 1 and stores the pair, or
// 0 when every character that measuring examines is a letter. Never ends the process.
int32_t findBadPair(const char* s, const char* t, char* bad_s, char* bad_t);

// The cheapest way to turn s into t: a substitution costs the keys' distance, an insertion or
// deletion 3 while both words still have characters, each character left over once either is
// used up 1. An empty word costs the other's length, whatever its characters. Otherwise a
// character outside a..z ends the process with manhattanDistance's message, naming the pair
// findBadPair finds. Returns -1, without measuring, when both words are longer than
// MAX_MEASURED_LENGTH.
int32_t editDistance(const char* s, const char* t);

// ---- Approximate lookup ----------------------------------------------------------------------

extern Word closestMatches[MAX_MATCHES]; // the last approximate lookup's words, in table order

// Empties closestMatches, then leaves in it the ten words nearest to word by editDistance
// (nearer first, then earlier in the table), all ten slots sorted in table order, empty slots
// first. Returns the smallest distance met, or -1 over an empty table. Ends the process as
// editDistance does on the first word whose measurement meets a character outside a..z.
int32_t approximateLookup(const char* word);
