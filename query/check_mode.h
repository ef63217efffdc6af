// The check mode (-c): text read as running words, and each word the list does not know, as a
// spelling checker knows words, reported with the spellings suggested for it.
#pragma once

#include "answers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dict {

// Checks the lines, numbered from first_line, with the workers, then reports each unknown word in
// order, as text or JSON. Returns how many words were unknown.
int64_t checkLines(const std::vector<std::string>& lines, int32_t first_line,
                   const AnswerSettings& settings, bool json);

} // namespace dict
