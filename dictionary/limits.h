// The ceilings that the word table and the lookups rely on, in one place. Each says what it
// bounds and what else must change to raise it. A value that follows from another is written
// from it, or tied to it by a static_assert whose message names the value to change, so that a
// change that would break another part fails to compile instead of answering wrongly.
#pragma once

#include <cstdint>

namespace dict {

// Marks what the shared library exports: the operations the headers offer. Everything else is
// built hidden (lookup/CMakeLists.txt). The static library is built with everything hidden
// (DICTIONARY_STATIC_LIBRARY), so that a shared object made of it re-exports none of it; other
// compilers need no mark.
#if defined(__GNUC__) && !defined(_WIN32) && !defined(DICTIONARY_STATIC_LIBRARY)
#define DICTIONARY_API __attribute__((visibility("default")))
#else
#define DICTIONARY_API
#endif

// ---- The word table --------------------------------------------------------------------------

// The longest word a dictionary line may hold. A longer line is refused by the self-test's
// loader and left out by the query tool's. Also written out in the usage text and man page of
// dictionary-query, which take it from here or say it in words; see docs/design.md for the
// places a new value touches.
constexpr int32_t MAX_WORD_LENGTH = 29;

// Bytes in one slot: the word, its terminator and one spare byte, as the file format's pieces
// of 29 characters leave it (31 for the self-test's table).
constexpr int32_t WORD_SIZE = MAX_WORD_LENGTH + 2;

// The most slots a table may have: positions are 32-bit signed, and the lookups count blocks of
// sixteen slots past the last one. A table's capacity is the caller's, from 1 to this.
constexpr int32_t MOST_WORDS_ALLOWED = 100000000;

// ---- The speller's lists ----------------------------------------------------------------------

// The most distinct words the speller (and so the query tool and the server) takes from its
// lists; its tables are sized to the lines of what it reads, up to this. Also written out in the
// usage text and man page of dictionary-query.
constexpr int32_t MOST_LIST_WORDS = 1000000;
static_assert(MOST_LIST_WORDS <= MOST_WORDS_ALLOWED,
              "the speller's table is a table: MOST_LIST_WORDS at most MOST_WORDS_ALLOWED");

// ---- Reading slots sixteen bytes at a time -----------------------------------------------------

// The SSE2 paths (the loader's storeLineAt, the approximate lookup's readSlots) read and write a
// slot as two overlapping halves of SLOT_HALF bytes, bytes 0..15 and 15..30, and mark a slot's
// bytes as one bit each of a 32-bit mask. Both files assert WORD_SIZE == 2 * SLOT_HALF - 1
// where they are built; the portable loops (DICTIONARY_NO_SIMD) take any slot size.
constexpr int32_t SLOT_HALF = 16;

// A slot's length and the characters it shares with the slot before are kept as bytes and
// compared as signed bytes, sixteen at a time; 0xFF marks a word left out.
static_assert(MAX_WORD_LENGTH <= 127,
              "slot lengths and shared prefixes are signed bytes: MAX_WORD_LENGTH at most 127");

// The kept copy of the table proves a slot unchanged by its first HEAD_BYTES bytes, which hold
// a word of up to 15 characters with its end, and for a longer word the rest of its slot.
constexpr int32_t HEAD_BYTES = SLOT_HALF;
constexpr int32_t TAIL_BYTES = WORD_SIZE - HEAD_BYTES; // bytes HEAD_BYTES..WORD_SIZE - 1
static_assert(TAIL_BYTES >= 1, "the kept copy needs a tail: WORD_SIZE must exceed HEAD_BYTES");

// ---- The keyboard grid -----------------------------------------------------------------------

constexpr int32_t LETTER_COUNT = 26; // a..z, the letters the grid places; tables indexed a = 0
constexpr int32_t GRID_ROWS = 3;     // rows of keys
constexpr int32_t GRID_COLUMNS = 10; // columns of keys
// The least cost of a letter is looked up by the letter's low five bits (a..z are 1..26 there,
// 0 past a word's end) in two tables of sixteen bytes.
static_assert(LETTER_COUNT + 1 <= 32,
              "the letter filter finds a letter's cost by its low five bits: at most 31 letters");
// Letter distances are kept as signed bytes.
static_assert(GRID_ROWS - 1 + GRID_COLUMNS - 1 <= 127, "letter distances are signed bytes");

// ---- Measuring -------------------------------------------------------------------------------

// The costs of the edit distance: a step that uses one character of one word while the other
// still has characters, and each character left over once the other word is used up.
constexpr int32_t STEP_COST = 3;
constexpr int32_t LEFTOVER_COST = 1;

// The longest word, of the shorter of two, that editDistance measures: its two grid columns of
// 32-bit integers, over the shorter word, are part of every workspace (512 KiB). Distances stay
// far below 2^31 for any pair it measures.
constexpr int32_t MAX_MEASURED_LENGTH = 65536;

// The longest query that the approximate lookup measures with grid columns shared between
// neighbouring words: one column of MAX_SHARED_QUERY_LENGTH + 1 integers for each of a word's
// WORD_SIZE prefixes. A longer query is measured word by word with editDistance's columns, far
// more slowly. The query tool skips longer query lines.
constexpr int32_t MAX_SHARED_QUERY_LENGTH = 4096;
static_assert(MAX_SHARED_QUERY_LENGTH <= MAX_MEASURED_LENGTH,
              "a shared query must also be measurable word by word");

// The longest query whose grid column fits in one SSE2 register of bytes: lane 0 is row 0.
// Every value of such a column stays below 255, which stands for "no path".
constexpr int32_t NARROW_QUERY = SLOT_HALF - 1;
static_assert(STEP_COST * (NARROW_QUERY + MAX_WORD_LENGTH) < 255,
              "byte columns would reach 255: lower NARROW_QUERY or MAX_WORD_LENGTH");

// ---- The letter filter -----------------------------------------------------------------------

// The characters of each word that the letter filter reads: the first half of its slot.
constexpr int32_t LETTER_PLACES = SLOT_HALF;
// The longest query the letter filter serves: it reads a grid column's rows 0..m as the bytes of
// two SSE2 registers.
constexpr int32_t FILTERED_QUERY = 2 * SLOT_HALF - 1;
// The filter serves a bound below this only: a path cheaper than it takes at most NARROW_QUERY
// steps off its diagonal, so that every query row it looks up lies in its cost tables.
constexpr int32_t LETTER_FILTER_LIMIT = STEP_COST * NARROW_QUERY + 1;
constexpr int32_t MOST_STEPS_OFF = (LETTER_FILTER_LIMIT - 1) / STEP_COST;
// Cost tables are kept for query rows -ROWS_BEFORE..COST_TABLE_ROWS - ROWS_BEFORE - 1. A row
// looked up is a word's place k (j..LETTER_PLACES - 1, j being the column the filter works
// from) plus an offset from the diagonal of some query row i of that column: at least
// -j - MOST_STEPS_OFF, so the row is at least -MOST_STEPS_OFF, and at most FILTERED_QUERY +
// MOST_STEPS_OFF.
constexpr int32_t ROWS_BEFORE = MOST_STEPS_OFF + 1;
constexpr int32_t COST_TABLE_ROWS = 80;
static_assert(COST_TABLE_ROWS >= ROWS_BEFORE + LETTER_PLACES + FILTERED_QUERY + MOST_STEPS_OFF,
              "the letter filter's cost tables must cover every query row it may look up: "
              "raise COST_TABLE_ROWS");
constexpr int32_t WIDEST_TABLE = 16; // the most query rows one cost table covers

} // namespace dict
