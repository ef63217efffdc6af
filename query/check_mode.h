// The check mode (-c): text read as running words, and each word the list does not hold, under
// folding, reported with its nearest words.
#pragma once

#include "answers.h"

#include <cstdio>

namespace dict {

// Checks every line of file (or, with words given, each WORD as a line of its own). Returns the
// number of words the list does not hold.
int64_t checkText(std::FILE* file, char** words, int32_t word_count, const AnswerSettings& settings,
                  bool json);

} // namespace dict
