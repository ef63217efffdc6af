// The check mode (-c): text read as running words, and each word the speller does not know, as a
// spelling checker knows words, reported with the spellings suggested for it.
#pragma once

#include "speller/speller.h"
#include "workers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dict {

// Checks the lines, numbered from first_line, with the workers, then reports each unknown word in
// order, as text or JSON, with up to `suggestions` suggestions. Returns how many words were
// unknown.
int64_t checkLines(const Speller* speller, Workers* workers, const std::vector<std::string>& lines,
                   int32_t first_line, int32_t suggestions, bool json);

} // namespace dict
