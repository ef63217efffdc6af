// The binary search that the lookups share over a table in order. Internal to the lookup
// library.
#pragma once

#include "dictionary/dictionary.h"

#include <cstdint>

namespace dict {

// The first position from low (up to high) of table whose word does not sort before word, where
// the table is in order; over a table out of order, some position from low to high.
int32_t firstNotBeforeIn(const Word table[], const char* word, int32_t low, int32_t high);

} // namespace dict
