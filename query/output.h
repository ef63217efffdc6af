// The answers as text for people and as JSON for scripts, on standard output. Text shows a word
// of valid UTF-8 as its characters and escapes what a terminal could take as a command; JSON
// holds every word as one string of its characters.
#pragma once

#include "answers.h"

#include <cstdint>

namespace dict {

void printText(const Speller* speller, const char* query, const Answers& answers);
void printJson(const Speller* speller, const char* query, const Answers& answers,
               const AnswerSettings& settings);

// A word of running text that the list does not hold, at line:column (counted from 1, the
// column in characters), with the spellings suggested for it, best first.
void printMissingText(int32_t line, int32_t column, const char* word, const Word* suggestions,
                      int32_t suggestion_count);
void printMissingJson(const Speller* speller, int32_t line, int32_t column, const char* word,
                      const Word* suggestions, int32_t suggestion_count);

// Ends the tool at once, with status 2, when standard output cannot take what was written.
void checkOutput();

} // namespace dict
