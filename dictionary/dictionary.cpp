// The word table itself, and listing it. Loading is in loading.cpp, the order in
// table_order.cpp.
#include "dictionary.h"

#include <cstdio>

namespace dict {

int32_t tableIsUsable(const Table* table) {
    return table != nullptr && table->words != nullptr && table->capacity >= 1 &&
                   table->capacity <= MOST_WORDS_ALLOWED && table->count >= 0 &&
                   table->count <= table->capacity
               ? 1
               : 0;
}

int32_t scratchIsUsable(Scratch scratch, int32_t capacity) {
    return scratch.memory != nullptr && reinterpret_cast<uintptr_t>(scratch.memory) % 16 == 0 &&
                   scratch.size >= scratchSize(capacity)
               ? 1
               : 0;
}

void printTable(const Table* table) {
    if (tableIsUsable(table) == 0) {
        return;
    }
    for (int32_t i = 0; i < table->count; ++i) {
        std::printf("%s\n", table->words[i]);
    }
}

} // namespace dict
