// A word set read without its sort, for a caller inside the library that has memory to free
// before the sort takes its own: the speller frees a list's bytes once they are read, so that
// they and the sort's scratch never take memory at once.
#pragma once

#include "dictionary.h"

namespace dict {

// As readWordSetBytes, but the distinct words are left in the order their first lines came;
// sortWordTable, with the same scratch, puts them in table order.
int32_t readWordSetBytesAsRead(const char* bytes, size_t size, Table* table, Scratch scratch,
                               WordSetReport* report);

} // namespace dict
