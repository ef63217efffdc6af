// The four lookups over a word table, and the keyboard-weighted edit distance behind the
// approximate one. None of them changes a table, allocates memory or ends the process.
//
// The caller holds all the state: the Table (dictionary/dictionary.h), a Workspace for the
// measuring lookups (the grid columns, the letter filter, the summary of the table read last, the
// keyboard layout), a KeptTable where a table is read many times, and the lists the answers come
// back in. The library keeps nothing between calls but what the caller hands it again.
//
// Threads: a Table or a KeptTable may be read by any number of threads at once, each with its
// own Workspace and its own answer lists; a Workspace serves one thread at a time. A table must
// not be written while a lookup reads it.
//
// Pointers are never null unless a function says otherwise. A call that breaks that, or passes
// a table that tableIsUsable refuses, a LetterRule or KeyboardLayout outside its values, or a
// workspace that startWorkspace did not make, answers as the function says (LOOKUP_BAD_CALL,
// 0, null) and reads and writes nothing.
#pragma once

#include "dictionary/dictionary.h"

#include <cstddef>
#include <cstdint>

namespace dict {

constexpr int32_t MAX_MATCHES = 10; // slots in each result list

// ---- Exact lookup and range search ------------------------------------------------------------

// 1 when one of the table's words equals word, else 0 (0 too for a call that is not sound).
// Binary search over a table in table order: at most floor(log2 count) + 1 probes.
DICTIONARY_API int32_t plainLookup(const Table* table, const char* word);

// Brackets word in the sorted table by one scan from position 0. *low_index is the last
// position whose word sorts before word (-1 when none); *high_index is the first position whose
// word sorts after it (count when none). A word held at p, its first position, gives p - 1 and
// p + 1. Both -1 for a call that is not sound.
DICTIONARY_API void rangeSearch(const Table* table, const char* word, int32_t* low_index,
                                int32_t* high_index);

// rangeSearch by binary search, for a table known to be in table order (a program that sorted
// it itself): the same two positions there, in O(log count).
DICTIONARY_API void rangeSearchInOrder(const Table* table, const char* word, int32_t* low_index,
                                       int32_t* high_index);

// ---- Prefix lookup ---------------------------------------------------------------------------

// Empties the ten slots of matches, then copies into them, in table position order, the first
// ten words that begin with prefix, ASCII letter case ignored. Returns how many it copied,
// 0..10; 0 for a call that is not sound.
DICTIONARY_API int32_t prefixLookup(const Table* table, const char* prefix,
                                    Word matches[MAX_MATCHES]);

// prefixLookup for a table known to be in table order: the same words and count there, found by
// binary searches over the stretches that begin with the prefix's characters, in either case.
DICTIONARY_API int32_t prefixLookupInOrder(const Table* table, const char* prefix,
                                           Word matches[MAX_MATCHES]);

// ---- Keyboard distances ----------------------------------------------------------------------

// The keyboards the distance can weigh typing errors on, each a grid of three rows and ten
// columns without stagger, a letter in the column of its physical key (a column with a
// punctuation key holds no letter):
//   QWERTY   qwertyuiop (0-9)  asdfghjkl (0-8)   zxcvbnm (0-6)    the default, the self-test's
//   QWERTZ   qwertzuiop (0-9)  asdfghjkl (0-8)   yxcvbnm (0-6)
//   AZERTY   azertyuiop (0-9)  qsdfghjklm (0-9)  wxcvbn (0-5)
//   DVORAK   pyfgcrl (3-9)     aoeuidhtns (0-9)  qjkxbmwvz (1-9)
//   COLEMAK  qwfpgjluy (0-8)   arstdhneio (0-9)  zxcvbkm (0-6)
// A value outside these (a cast integer) is refused wherever a layout is taken.
enum KeyboardLayout : int32_t { QWERTY, QWERTZ, AZERTY, DVORAK, COLEMAK };
constexpr int32_t KEYBOARD_LAYOUT_COUNT = 5;

// The layout's name in small letters: "qwerty", "qwertz", "azerty", "dvorak", "colemak"; null
// for a value outside them.
DICTIONARY_API const char* keyboardLayoutName(KeyboardLayout layout);
// 1 with the layout in *layout when name is one of those names, in either letter case; else 0.
DICTIONARY_API int32_t findKeyboardLayout(const char* name, KeyboardLayout* layout);

// The letter keys on the QWERTY grid, rows and columns from 1, so that q, a and z share column
// 1:   q w e r t y u i o p   /   a s d f g h j k l   /   z x c v b n m
// Both tables are indexed by letter, a = 0, and stay in step. They are the system's own QWERTY
// tables; every layout's table of distances is built from its rows (keyboard.cpp).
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

// Rows apart plus columns apart of two letter keys on layout, 0..11, or CANNOT_MEASURE when
// either character is outside a..z or the layout is outside KeyboardLayout's values.
DICTIONARY_API int32_t keyDistance(KeyboardLayout layout, char a, char b);

// 1 when every character of word is a letter a..z (the empty word too): the words that
// editDistance can measure against any other word without ending the process.
DICTIONARY_API int32_t holdsOnlyLetters(const char* word);

// Finds the pair of characters (one of s, one of t, in that order) that measuring s against t
// hands to the key distance first while being outside a..z. Returns 1 and stores the pair, or
// 0 when every character that measuring examines is a letter.
DICTIONARY_API int32_t findBadPair(const char* s, const char* t, char* bad_s, char* bad_t);

// ---- The workspace ---------------------------------------------------------------------------

// All the working state of the measuring lookups, in memory the caller provides: the grid
// columns, the letter filter, the edit distance's columns, the keyboard layout, and the summary
// of the caller's table read last with the copy of its bytes that proves it unchanged at the
// next call. Opaque: made by startWorkspace, reached only through the functions here.
struct Workspace;

// The fixed part of a workspace and what each slot of the largest table it serves adds (the
// summary: a slot's length, shared prefix and first sixteen letters; the proof: its bytes).
constexpr size_t WORKSPACE_BASE_BYTES = size_t{1152} * 1024;
constexpr size_t WORKSPACE_SLOT_BYTES = 2 + 16 + 16 + 15 + 4;
// Bytes of a workspace for tables of up to capacity words (0..MOST_WORDS_ALLOWED; 0 serves
// kept tables only, whose summary is their own). Known when the program is built.
constexpr size_t workspaceSize(int32_t capacity) {
    const auto slots = static_cast<size_t>(capacity < 0 ? 0 : capacity);
    return WORKSPACE_BASE_BYTES + slots * WORKSPACE_SLOT_BYTES + 1024;
}

// Makes a workspace in memory (size bytes, aligned to 16, as malloc, operator new and an
// alignas(16) array give it) for tables of up to capacity words, weighing keys on QWERTY.
// Returns it, at the start of memory, or null when memory is null, misaligned or smaller than
// workspaceSize(capacity), or capacity is outside 0..MOST_WORDS_ALLOWED. Nothing to free: the
// memory is the caller's again once no call uses the workspace.
DICTIONARY_API Workspace* startWorkspace(void* memory, size_t size, int32_t capacity);

// Makes layout the one every distance and lookup through work weighs keys on. Returns 1, or 0
// with the layout unchanged for a value outside KeyboardLayout's.
DICTIONARY_API int32_t setWorkspaceLayout(Workspace* work, KeyboardLayout layout);
DICTIONARY_API KeyboardLayout workspaceLayout(const Workspace* work); // QWERTY for a null work

// ---- Measuring two words ---------------------------------------------------------------------

// The cheapest way to turn s into t on the layout of work: a substitution costs the keys'
// distance, an insertion or deletion 3 while both words still have characters, each character
// left over once either is used up 1. An empty word costs the other's length, whatever its
// characters. Returns 1 with the distance in *distance, or 0 when measuring meets a character
// outside a..z, with the pair that findBadPair finds in *bad_s and *bad_t. The distance is -1
// when both words are longer than MAX_MEASURED_LENGTH. LOOKUP_BAD_CALL for a call not sound,
// LOOKUP_WORKSPACE_BUSY while another call works in the same workspace.
DICTIONARY_API int32_t measureEditDistance(Workspace* work, const char* s, const char* t,
                                           int32_t* distance, char* bad_s, char* bad_t);

// ---- Approximate lookup ----------------------------------------------------------------------

// MAX_SHARED_QUERY_LENGTH (dictionary/limits.h) is the longest query measured with columns
// shared between neighbouring words; a longer one is measured word by word, far more slowly.
// Programs that read queries keep theirs within it.

// Which characters the search for the nearest words measures, and what it does with the others.
// A closed set: a function that takes a LetterRule accepts these two values only, and refuses
// any other with LOOKUP_BAD_CALL. What each means is answered in one table
// (lookup/letter_rule.h) that every part measuring under a rule asks.
enum LetterRule : int32_t {
    SMALL_LETTERS_ONLY,     // a..z only: the first word whose measurement meets any other character
                            // stops the search, as measuring it with editDistance would
    LETTERS_OF_EITHER_CASE, // A..Z cost what a..z cost; a word holding any other character is
                            // left out of the search, and a query holding one is refused
};

// 1 when measuring word under rule never meets a character it cannot measure: under
// SMALL_LETTERS_ONLY as holdsOnlyLetters, under LETTERS_OF_EITHER_CASE when word holds letters
// of either case only. 0 for a rule outside LetterRule's values.
DICTIONARY_API int32_t holdsMeasurableLetters(const char* word, LetterRule rule);

// How a measuring lookup ended.
enum LookupStatus : int32_t {
    LOOKUP_WORKSPACE_BUSY = -2, // another call is working in the same workspace at this moment:
                                // a workspace serves one thread at a time; nothing was done
    LOOKUP_BAD_CALL = -1,       // a null pointer, a table not usable, a rule outside LetterRule
    LOOKUP_CANNOT_MEASURE = 0,  // the search cannot go on: bad_s and bad_t say why
    LOOKUP_DONE = 1,
};

// The answer of one approximate lookup, in the caller's memory.
struct NearestWords {
    Word words[MAX_MATCHES];        // the ten nearest, all ten slots in table order, empty first
    int32_t distances[MAX_MATCHES]; // each slot's distance to the query; -1 for a slot not filled
    int32_t best_distance; // the smallest distance met; -1 over an empty table, or when no word
                           // could be measured
    char bad_s;            // on LOOKUP_CANNOT_MEASURE: the query's character at fault
    char bad_t;            // and the table word's (0 when the query alone is refused)
};

// Empties nearest, then leaves in it the ten words of table nearest to word by the edit distance
// on work's layout (nearer first; among words as near, the first in table order, which only in
// a table that is in order are the earlier positions), all ten slots sorted in table order, empty
// slots first, each with its distance. The answer is the same in any order of the table; a table in
// order gives it fastest. What work learnt of the table is used again at the next call over a table
// of the same bytes, after comparing them; a table larger than work's capacity is measured word by
// word, far more slowly. Returns LOOKUP_DONE, or LOOKUP_CANNOT_MEASURE when the search cannot go
// on:
// - under SMALL_LETTERS_ONLY at the first word whose measurement meets a character outside
//   a..z, with the pair that editDistance would name in bad_s and bad_t;
// - under LETTERS_OF_EITHER_CASE when word itself holds a character other than a letter, with
//   that character in bad_s and 0 in bad_t. With the empty query every measurable word is at
//   its length.
DICTIONARY_API int32_t findClosestMatchesIn(const Table* table, const char* word, LetterRule rule,
                                            Workspace* work, NearestWords* nearest);

// ---- Kept tables -----------------------------------------------------------------------------

// A copy of a table with the summary the lookup reads of it, made once in memory the caller
// provides and never changed after: for a large table that is read many times, and by many
// threads at once, the faster way, since no lookup reads it again to prove it unchanged. Opaque:
// made by keepTableForLookup, read through the functions here, never written by the caller.
struct KeptTable;

// The fixed part of a kept table and what each of its words adds (its slot, and the summary).
constexpr size_t KEPT_TABLE_BASE_BYTES = 1024;
constexpr size_t KEPT_TABLE_SLOT_BYTES = WORD_SIZE + 2 + 16;
// Bytes of a kept table of count words (0..MOST_WORDS_ALLOWED).
constexpr size_t keptTableSize(int32_t count) {
    const auto slots = static_cast<size_t>(count < 0 ? 0 : count);
    return KEPT_TABLE_BASE_BYTES + slots * KEPT_TABLE_SLOT_BYTES + 1024;
}

// Copies the words of table into memory (size bytes, aligned to 16) and reads them once.
// Returns the kept table, at the start of memory, or null when table is not usable, or memory
// is null, misaligned or smaller than keptTableSize(table->count).
DICTIONARY_API const KeptTable* keepTableForLookup(void* memory, size_t size, const Table* table);

// The words of a kept table, as a table to read (never to write). Null for a null kept.
DICTIONARY_API const Table* keptWords(const KeptTable* kept);

// findClosestMatchesIn over a kept table; work may have any capacity, 0 too.
DICTIONARY_API int32_t findClosestMatchesInKept(const KeptTable* kept, const char* word,
                                                LetterRule rule, Workspace* work,
                                                NearestWords* nearest);

} // namespace dict
