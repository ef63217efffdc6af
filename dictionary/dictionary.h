// The word table: fixed slots filled from a dictionary file, kept in table order, checked and
// listed. Every other part of the program reads the table through this header.
//
// Loading answers with a DictionaryStatus (readDictionary, readWordList and their stream forms)
// and never ends the process; loadDictionary and reportDictionaryFailure, for the self-test's
// rules, print the fatal message and end it.
#pragma once

#include "dictionary/limits.h"

#include <cstdint>
#include <cstdio>

inline namespace DICTIONARY_TABLE_NAMESPACE { // named for the table size: see dictionary/limits.h

// One slot: a zero-terminated string of 8-bit characters taken as they are. Bytes after the
// terminator carry no meaning and are never compared or printed.
typedef char Word[WORD_SIZE];

extern Word dictionary[MAX_WORDS]; // the table; all zero at start, never cleared by a load
extern int32_t wordCount;          // words loaded, 0..MAX_WORDS; slots beyond it are never read

// ---- Loading ---------------------------------------------------------------------------------

// How reading a dictionary file ended. Only DICTIONARY_LOADED lets loadDictionary return.
enum DictionaryStatus : int32_t {
    DICTIONARY_LOADED,
    DICTIONARY_CANNOT_OPEN,
    DICTIONARY_CANNOT_READ,
    DICTIONARY_LINE_TOO_LONG, // failed_line names the line, counted from 1
    DICTIONARY_TOO_MANY_WORDS,
    DICTIONARY_NOT_TEXT, // readWordSet only: a zero byte, or no line end, in the first megabyte
};

// Reads an open stream (binary mode) into table from position 0, one word per line. On
// DICTIONARY_LOADED sets wordCount; otherwise leaves wordCount as it was, although slots may
// already have been overwritten. Prints nothing and never ends the process.
int32_t readDictionaryStream(std::FILE* file, Word table[], int32_t* failed_line);

// Opens path as given and reads it as readDictionaryStream does; closes it again. When the file
// cannot be opened or read, errno still holds the system's reason on return.
int32_t readDictionary(const char* path, Word table[], int32_t* failed_line);

// The lines that readWordList left out because the table cannot hold them.
struct LeftOutLines {
    int32_t count;      // lines longer than MAX_WORD_LENGTH characters
    int32_t first_line; // the first of them, counted from 1; 0 when none
};

// As readDictionary, for word lists not made for the table: a line longer than MAX_WORD_LENGTH
// characters is left out and counted in left_out instead of ending the read. Only words that
// are stored count against MAX_WORDS. Never returns DICTIONARY_LINE_TOO_LONG.
int32_t readWordList(const char* path, Word table[], LeftOutLines* left_out);

// readWordList over a stream open for reading (binary mode), such as standard input.
int32_t readWordListStream(std::FILE* file, Word table[], LeftOutLines* left_out);

// What readWordSet left out, and why a file was not taken as text.
struct WordSetReport {
    LeftOutLines long_lines; // lines longer than MAX_WORD_LENGTH characters
    int32_t duplicates;      // lines holding a word that another line holds too
    int32_t empty_lines;     // lines holding no character
    int32_t zero_byte_line;  // on DICTIONARY_NOT_TEXT: the line holding the first zero byte,
                             // counted from 1; 0 when the first megabyte holds no line end
};

// A word list as a set of words, for a program that looks words up: read as readWordList
// reads it, then each distinct word kept once in table order, the empty word left out. Only
// distinct words count against MAX_WORDS (a table that fills up makes room by dropping the
// duplicates read so far). A file whose first megabyte holds a zero byte, or no line end, is
// not text: DICTIONARY_NOT_TEXT.
int32_t readWordSet(const char* path, Word table[], WordSetReport* report);
int32_t readWordSetStream(std::FILE* file, Word table[], WordSetReport* report);

// Prints the fatal message for a failed read of path on standard output and ends the process
// with exit status 1.
[[noreturn]] void reportDictionaryFailure(int32_t status, const char* path, int32_t failed_line);

// Fills table from the file at path and sets wordCount; ends the process with exit status 1,
// after its message, when the file cannot be opened or read, or breaks the file format.
void loadDictionary(const char* path, Word table[]);

// ---- Ordering --------------------------------------------------------------------------------

// Table order: byte by byte, bytes taken as unsigned, a prefix before any longer word.
// Negative, zero or positive as a sorts before, equal to or after b. Inline, so that the scans
// over every word pay no call for each: words mostly differ within their first few bytes, where
// a plain loop beats a call of strcmp.
inline int32_t compareWords(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int32_t>(*x) - static_cast<int32_t>(*y);
}

// The first eight bytes of the word in a slot, most significant first and zero from its
// terminator on, so that comparing two keys compares those bytes in table order; equal keys
// whose last byte is zero are equal words. Reads eight bytes: a slot always has them.
inline uint64_t slotKey(const char* slot) {
    uint64_t key = 0;
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    __builtin_memcpy(&key, slot, 8);
    key = __builtin_bswap64(key);
#else
    for (int32_t i = 0; i < 8; ++i) {
        key = (key << 8) | static_cast<unsigned char>(slot[i]);
    }
#endif
    // A byte of the key is zero exactly when its high bit is set in zeros; the first zero byte,
    // counting from the most significant, ends the word, and the bytes after it mean nothing.
    const uint64_t low_bits = 0x7F7F7F7F7F7F7F7FULL;
    const uint64_t zeros = ~(((key & low_bits) + low_bits) | key | low_bits);
    if (zeros == 0) {
        return key;
    }
    int32_t first = 0; // index, from the most significant, of the first zero byte
#if defined(__GNUC__)
    first = __builtin_clzll(zeros) / 8;
#else
    while ((zeros & (0x8000000000000000ULL >> (8 * first))) == 0) {
        ++first;
    }
#endif
    return first == 0 ? 0 : key & ~(~uint64_t{0} >> (8 * first));
}

// Sorts positions 0..wordCount-1 of dictionary in table order, in place; touches no other slot.
void sortDictionary();

// Sorts positions 0..count-1 of table in table order, in place, as sortDictionary does. When
// came_from is not null, came_from[i] receives the position the word now at i held before; words
// that are equal keep no particular order among themselves.
void sortWordTable(Word table[], int32_t count, int32_t came_from[]);

// 1 when the first wordCount words of table are in table order. Otherwise prints the first
// pair out of order on standard output and returns 0.
int32_t checkDictionaryIsSorted(const Word table[]);

// ---- Listing ---------------------------------------------------------------------------------

// Prints the first wordCount words of table, one per line, nothing else.
void printDictionary(const Word table[]);

} // namespace DICTIONARY_TABLE_NAMESPACE
