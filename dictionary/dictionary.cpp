// The word table itself, and listing it. Loading is in loading.cpp, the order in
// table_order.cpp.
#include "dictionary.h"

#include <cstdio>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

Word dictionary[MAX_WORDS];
int32_t wordCount = 0;

void printDictionary(const Word table[]) {
    for (int32_t i = 0; i < wordCount; ++i) {
        std::printf("%s\n", table[i]);
    }
}

} // namespace DICTIONARY_TABLE_NAMESPACE
