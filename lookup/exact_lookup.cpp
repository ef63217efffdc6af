// Exact lookup by binary search and the neighbour range search by a linear scan, both in table
// order.
#include "in_order.h"
#include "lookup.h"

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

int32_t plainLookup(const char* word) {
    int32_t lo = 0;
    int32_t hi = wordCount - 1;
    while (lo <= hi) {
        // lo + hi is never negative here, so the division picks the lower middle position.
        const int32_t mid = (lo + hi) / 2;
        const int32_t order = compareWords(word, dictionary[mid]);
        if (order == 0) {
            return 1;
        }
        if (order > 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return 0;
}

void rangeSearch(const char* word, int32_t& low_index, int32_t& high_index) {
    const auto lead = static_cast<unsigned char>(word[0]);
    int32_t i = 0;
    for (; i < wordCount; ++i) {
        // Most words are decided by their first byte alone: the words before the query's first
        // byte are passed over in a loop of their own.
        while (i < wordCount && static_cast<unsigned char>(dictionary[i][0]) < lead) {
            ++i;
        }
        if (i == wordCount || static_cast<unsigned char>(dictionary[i][0]) > lead) {
            break;
        }
        const int32_t order = compareWords(word, dictionary[i]);
        if (order == 0) {
            low_index = i - 1;
            high_index = i + 1;
            return;
        }
        if (order < 0) {
            break; // the first word that sorts after the query
        }
    }
    // Every word before position i sorts before the query.
    low_index = i - 1;
    high_index = i;
}

int32_t firstNotBefore(const char* word, int32_t low, int32_t high) {
    return firstNotBeforeIn(dictionary, word, low, high);
}

int32_t firstNotBeforeIn(const Word table[], const char* word, int32_t low, int32_t high) {
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (compareWords(table[middle], word) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void rangeSearchInOrder(const char* word, int32_t* low_index, int32_t* high_index) {
    const int32_t place = firstNotBefore(word, 0, wordCount);
    *low_index = place - 1;
    const bool held = place < wordCount && compareWords(dictionary[place], word) == 0;
    *high_index = held ? place + 1 : place;
}

} // namespace DICTIONARY_TABLE_NAMESPACE
