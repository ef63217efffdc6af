// Exact lookup by binary search and the neighbour range search by a linear scan, both in table
// order.
#include "in_order.h"
#include "lookup.h"

namespace dict {

int32_t plainLookup(const Table* table, const char* word) {
    if (tableIsUsable(table) == 0 || word == nullptr) {
        return 0;
    }
    const Word* const words = table->words;
    int32_t lo = 0;
    int32_t hi = table->count - 1;
    while (lo <= hi) {
        // lo + hi is never negative here, so the division picks the lower middle position.
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t order = compareWords(word, words[mid]);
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

namespace {

// Both positions -1 for a call that is not sound; the out-parameters themselves may be null.
bool rangeCallIsSound(const Table* table, const char* word, int32_t* low_index,
                      int32_t* high_index) {
    if (low_index == nullptr || high_index == nullptr) {
        return false;
    }
    if (tableIsUsable(table) == 0 || word == nullptr) {
        *low_index = -1;
        *high_index = -1;
        return false;
    }
    return true;
}

} // namespace

void rangeSearch(const Table* table, const char* word, int32_t* low_index, int32_t* high_index) {
    if (!rangeCallIsSound(table, word, low_index, high_index)) {
        return;
    }
    const Word* const words = table->words;
    const int32_t count = table->count;
    const auto lead = static_cast<unsigned char>(word[0]);
    int32_t i = 0;
    for (; i < count; ++i) {
        // Most words are decided by their first byte alone: the words before the query's first
        // byte are passed over in a loop of their own.
        while (i < count && static_cast<unsigned char>(words[i][0]) < lead) {
            ++i;
        }
        if (i == count || static_cast<unsigned char>(words[i][0]) > lead) {
            break;
        }
        const int32_t order = compareWords(word, words[i]);
        if (order == 0) {
            *low_index = i - 1;
            *high_index = i + 1;
            return;
        }
        if (order < 0) {
            break; // the first word that sorts after the query
        }
    }
    // Every word before position i sorts before the query.
    *low_index = i - 1;
    *high_index = i;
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

void rangeSearchInOrder(const Table* table, const char* word, int32_t* low_index,
                        int32_t* high_index) {
    if (!rangeCallIsSound(table, word, low_index, high_index)) {
        return;
    }
    const int32_t count = table->count;
    const int32_t place = firstNotBeforeIn(table->words, word, 0, count);
    *low_index = place - 1;
    const bool held = place < count && compareWords(table->words[place], word) == 0;
    *high_index = held ? place + 1 : place;
}

} // namespace dict
