// The check mode (-c): text read as running words, and each word the list does not know, as a
// spelling checker knows words, reported with the spellings suggested for it.
#pragma once

#include "answers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dict {

// A word of a line that the list does not know, with the spellings suggested for it.
struct UnknownWord {
    int32_t column;   // in characters, from 1
    size_t byte;      // where it starts in the line, from 0
    std::string word; // its bytes
    int32_t suggestion_count;
    Word suggestions[MAX_MATCHES];
};

// The words of one line that the list does not know, in the order they stand, each with its
// suggestions. Any number of threads may check lines at once.
void findUnknownWords(const std::string& line, const AnswerSettings& settings,
                      std::vector<UnknownWord>* missing);

// Whether one word (no white space) is known, by the rules of the check mode.
bool wordIsKnown(const std::string& word, const AnswerSettings& settings);

// Checks the lines, numbered from first_line, with the workers, then reports each unknown word in
// order, as text or JSON. Returns how many words were unknown.
int64_t checkLines(const std::vector<std::string>& lines, int32_t first_line,
                   const AnswerSettings& settings, bool json);

} // namespace dict
