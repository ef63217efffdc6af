// How common each word is: the size levels of SCOWL, read from a file, as each key's own cost
// as a suggestion, so that a common word wins over a rare one as close to what was typed.
#pragma once

#include "reading.h"
#include "word_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dict {

// The cost as a suggestion of a word that the commonness file does not hold, the most a word
// costs.
constexpr int32_t RAREST_SUGGESTION_COST = 11;

// How common each word is, as a file gives it: lines "LEVEL WORD", LEVEL a size level of SCOWL
// (10 the most common words, then 20, 35, 40, 50, 55, 60). Read before the list it weighs is
// known, so that reading it may go on beside the list's, on another thread.
struct CommonnessLine {
    uint32_t word;   // where the word starts in bytes (a file holds at most 64 MiB)
    uint16_t length; // its bytes; a longer word, which no list holds, is left out
    int16_t level;
};
struct CommonnessFile {
    bool read = false; // else `result` says why not
    ReadResult result = {READ_DONE, 0, 0};
    std::vector<char> bytes;           // the file, and eight zero bytes after it
    std::vector<CommonnessLine> lines; // its lines, in byte order of their words
};

// Reads the file at path, of at most MOST_COMMONNESS_BYTES. Any thread may read one, before the
// list it weighs is known. Memory that cannot be had throws std::bad_alloc.
CommonnessFile readCommonness(const char* path);

// Weighs the keys of a list by a file read: each key then costs, as a suggestion, what its most
// common spelling does (a spelling found only in small letters counts too); a key none of whose
// spellings is there costs most. A list of another language, which shares only a few words with
// the file, is left unweighed.
void weighByCommonness(const CommonnessFile& file, WordList* list);

} // namespace dict
