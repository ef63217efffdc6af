// The word table: slots that the caller provides, filled from a dictionary file or a word list,
// kept in table order, checked and listed. Every other part of the program reads a table through
// this header.
//
// A Table is a plain struct over storage that the caller owns: a static array or memory the
// caller allocates, of any capacity from 1 to MOST_WORDS_ALLOWED. Nothing here allocates, and
// nothing here keeps state between calls: reading a word set and sorting work in Scratch memory
// that the caller provides too (scratchSize says how much).
//
// Threads: a table may be read by any number of threads at once; an operation that writes a
// table (the loaders, the sort) needs it to itself, and a Scratch serves one call at a time.
//
// Loading answers with a DictionaryStatus and never ends the process; only the self-test's
// wrapper (default_table/default_table.h) prints the fatal message and ends it.
#pragma once

#include "dictionary/limits.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dict {

// One slot: a zero-terminated string of 8-bit characters taken as they are. Bytes after the
// terminator carry no meaning and are never compared or printed.
typedef char Word[WORD_SIZE];

// A table of words over the caller's slots. Positions 0..count - 1 hold the words; no operation
// reads a slot at or beyond count, and none writes one at or beyond capacity.
struct Table {
    Word* words;      // capacity slots, the caller's
    int32_t capacity; // 1..MOST_WORDS_ALLOWED
    int32_t count;    // words held, 0..capacity
};

// A table over words[0..capacity - 1] holding no words yet.
inline Table tableOver(Word* words, int32_t capacity) {
    return {words, capacity, 0};
}

// 1 when table is not null, has slots, a capacity from 1 to MOST_WORDS_ALLOWED and a count from
// 0 to its capacity: a table every operation here can take. Every operation checks it first.
DICTIONARY_API int32_t tableIsUsable(const Table* table);

// Working memory for the operations that reorder a table or read it as a set, over a table of up
// to `capacity` slots: the caller's, at least scratchSize(capacity) bytes, aligned to 16 bytes
// (as static arrays declared alignas(16), malloc and operator new give it). One call at a time.
struct Scratch {
    void* memory;
    size_t size; // bytes at memory
};

// 1 when scratch can serve a table of capacity slots: memory that is not null, aligned to 16
// bytes and at least scratchSize(capacity) bytes. readWordSet and sortWordTable check it first.
DICTIONARY_API int32_t scratchIsUsable(Scratch scratch, int32_t capacity);

// ---- Loading ---------------------------------------------------------------------------------

// How reading a dictionary file ended. Only DICTIONARY_LOADED lets loadDictionary return.
enum DictionaryStatus : int32_t {
    DICTIONARY_LOADED,
    DICTIONARY_CANNOT_OPEN,
    DICTIONARY_CANNOT_READ,
    DICTIONARY_LINE_TOO_LONG, // failed_line names the line, counted from 1
    DICTIONARY_TOO_MANY_WORDS,
    DICTIONARY_NOT_TEXT, // readWordSet only: a zero byte, or no line end, in the first megabyte
    DICTIONARY_BAD_CALL, // a table that tableIsUsable refuses, a null argument, or scratch
                         // memory too small or not aligned: nothing was read or written
};

// Line numbers are counted in 64 bits: a list may hold more than 2^31 lines, of which only the
// words stored must fit a table.

// Reads an open stream (binary mode) into table from position 0, one word per line, at most
// table->capacity words. On DICTIONARY_LOADED sets table->count; otherwise leaves the count as it
// was, although slots may already have been overwritten. failed_line may be null. Prints nothing
// and never ends the process.
DICTIONARY_API int32_t readDictionaryStream(std::FILE* file, Table* table, int64_t* failed_line);

// Opens path as given and reads it as readDictionaryStream does; closes it again. When the file
// cannot be opened or read, errno still holds the system's reason on return.
DICTIONARY_API int32_t readDictionary(const char* path, Table* table, int64_t* failed_line);

// The lines that readWordList left out because the table cannot hold them.
struct LeftOutLines {
    int64_t count;      // lines longer than MAX_WORD_LENGTH characters
    int64_t first_line; // the first of them, counted from 1; 0 when none
};

// As readDictionary, for word lists not made for the table: a line longer than MAX_WORD_LENGTH
// characters is left out and counted in left_out (which may be null) instead of ending the read.
// Only words that are stored count against the capacity. Never returns DICTIONARY_LINE_TOO_LONG.
DICTIONARY_API int32_t readWordList(const char* path, Table* table, LeftOutLines* left_out);

// readWordList over a stream open for reading (binary mode), such as standard input.
DICTIONARY_API int32_t readWordListStream(std::FILE* file, Table* table, LeftOutLines* left_out);

// What readWordSet left out, and why a file was not taken as text.
struct WordSetReport {
    LeftOutLines long_lines; // lines longer than MAX_WORD_LENGTH characters
    int64_t duplicates;      // lines holding a word that another line holds too
    int64_t empty_lines;     // lines holding no character
    int64_t zero_byte_line;  // on DICTIONARY_NOT_TEXT: the line holding the first zero byte,
                             // counted from 1; 0 when the first megabyte holds no line end
};

// A word list as a set of words, for a program that looks words up: read as readWordList reads
// it, then each distinct word kept once in table order, the empty word left out. Only distinct
// words count against the capacity (a table that fills up makes room by dropping the duplicates
// read so far). A file whose first megabyte holds a zero byte, or no line end, is not text:
// DICTIONARY_NOT_TEXT. scratch is at least scratchSize(table->capacity) bytes; report may be
// null.
DICTIONARY_API int32_t readWordSet(const char* path, Table* table, Scratch scratch,
                                   WordSetReport* report);
DICTIONARY_API int32_t readWordSetStream(std::FILE* file, Table* table, Scratch scratch,
                                         WordSetReport* report);
// The same over bytes in memory, a file's as it holds them: for a caller that reads a file only
// once (a pipe, a list that may grow while read) and then knows how many lines it holds.
DICTIONARY_API int32_t readWordSetBytes(const char* bytes, size_t size, Table* table,
                                        Scratch scratch, WordSetReport* report);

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

// Bytes of scratch memory that readWordSet and sortWordTable need over a table of up to
// capacity slots (1..MOST_WORDS_ALLOWED): a hash of the words stored (twice the capacity, rounded
// up to a power of two, of 32-bit places), two arrays of sort records, the counts of one radix
// digit, and for tables of more than CYCLE_SORT_MOST words the slots that move. Known when the
// program is built, so that a static array can be sized by it.
constexpr int32_t CYCLE_SORT_MOST = 65536; // tables up to this many words are sorted in place
constexpr int32_t RADIX_DIGIT_BITS = 12;
constexpr int32_t RADIX_PASSES = 2;
constexpr size_t SORT_RECORD_BYTES = 16; // a word's first eight bytes and its position, padded
constexpr size_t hashPlaces(int32_t capacity) {
    size_t places = 1;
    while (places < 2 * static_cast<size_t>(capacity)) {
        places *= 2;
    }
    return places;
}
constexpr size_t scratchSize(int32_t capacity) {
    const auto slots = static_cast<size_t>(capacity < 1 ? 1 : capacity);
    const size_t moved = capacity > CYCLE_SORT_MOST ? slots * WORD_SIZE : 0;
    return hashPlaces(capacity) * sizeof(int32_t) + 2 * slots * SORT_RECORD_BYTES +
           sizeof(int32_t) * RADIX_PASSES * (size_t{1} << RADIX_DIGIT_BITS) + moved + 16;
}

// Sorts positions 0..table->count - 1 in table order, in place; touches no other slot. When
// came_from is not null, came_from[i] (an array of table->count) receives the position the word
// now at i held before; words that are equal keep no particular order among themselves. Returns
// 1, or 0 with the table untouched when the table is not usable or scratch is smaller than
// scratchSize(table->count).
DICTIONARY_API int32_t sortWordTable(Table* table, Scratch scratch, int32_t came_from[]);

// 1 when the table's words are in table order. Otherwise prints the first pair out of order on
// standard output and returns 0; 0 too, printing nothing, for a table that is not usable.
DICTIONARY_API int32_t checkTableIsSorted(const Table* table);

// ---- Listing ---------------------------------------------------------------------------------

// Prints the table's words, one per line, nothing else; nothing for a table that is not usable.
DICTIONARY_API void printTable(const Table* table);

} // namespace dict
