// The check mode (-c): text read as running words, and each word the list does not know, as a
// spelling checker knows words, reported with the spellings suggested for it.
#pragma once

#include "answers.h"

#include <cstdio>

namespace dict {

// Checks every line of file (or, with words given, each WORD as a line of its own). Returns the
// number of words the list does not know, or -1 when file could not be read to its end (what was
// read is reported).
int64_t checkText(std::FILE* file, char** words, int32_t word_count, const AnswerSettings& settings,
                  bool json);

} // namespace dict
