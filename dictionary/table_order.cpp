// Putting a table's slots in table order, and checking that order. Nothing here allocates.
#include "dictionary.h"

#include <algorithm>
#include <cstring>
#include <utility>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

namespace {

uint64_t leadingKey(const char* word) {
    return slotKey(word);
}

// Sort records: the leading key and the position the word held before sorting. Sorting the
// keys first keeps the table itself out of nearly every comparison.
struct SortRecord {
    uint64_t key;
    int32_t position;
};

SortRecord sortRecords[MAX_WORDS];
SortRecord sortSpare[MAX_WORDS]; // the other buffer of each radix pass
Word movedSlots[MAX_WORDS];      // the slots that move, in their new order
// Tables of up to this many words (2 MB) are sorted along cycles: within the caches, cycles are
// the cheaper way.
constexpr int32_t CYCLE_SORT_MOST = 65536;
constexpr int32_t DIGIT_BITS = 12;  // of each radix pass
constexpr int32_t RADIX_PASSES = 2; // over the key's top 24 bits, its first three bytes
constexpr int32_t RADIX_SHIFT = 64 - DIGIT_BITS * RADIX_PASSES; // below them
int32_t digitCounts[RADIX_PASSES][1 << DIGIT_BITS]; // keys holding each value of each digit,
                                                    // the lowest digit first

// Table order for two records: by key, then, for keys that do not end the word, by the bytes
// after the first eight.
bool recordSortsBefore(const Word table[], const SortRecord& a, const SortRecord& b) {
    if (a.key != b.key) {
        return a.key < b.key;
    }
    if ((a.key & 0xFF) == 0) {
        return false; // equal words
    }
    return compareWords(table[a.position] + 8, table[b.position] + 8) < 0;
}

// A least significant digit first radix sort on the keys' first three bytes, 12 bits at a time;
// it is stable, so records keep their positions' order within a digit. A digit that every key
// shares costs no pass.
void sortRecordsByLeadingBytes(int32_t n) {
    constexpr int32_t DIGIT_MASK = (1 << DIGIT_BITS) - 1;
    std::memset(digitCounts, 0, sizeof digitCounts);
    for (int32_t i = 0; i < n; ++i) {
        const uint64_t top = sortRecords[i].key >> RADIX_SHIFT;
        for (int32_t d = 0; d < RADIX_PASSES; ++d) {
            ++digitCounts[d][(top >> (DIGIT_BITS * d)) & DIGIT_MASK];
        }
    }
    SortRecord* from = sortRecords;
    SortRecord* to = sortSpare;
    for (int32_t d = 0; d < RADIX_PASSES; ++d) {
        int32_t* counts = digitCounts[d];
        const int32_t shift = RADIX_SHIFT + DIGIT_BITS * d;
        if (counts[(from[0].key >> shift) & DIGIT_MASK] == n) {
            continue;
        }
        int32_t start = 0;
        for (int32_t v = 0; v <= DIGIT_MASK; ++v) {
            const int32_t count = counts[v];
            counts[v] = start;
            start += count;
        }
        for (int32_t i = 0; i < n; ++i) {
            to[counts[(from[i].key >> shift) & DIGIT_MASK]++] = from[i];
        }
        SortRecord* done = from;
        from = to;
        to = done;
    }
    if (from != sortRecords) {
        std::memcpy(sortRecords, from, sizeof(SortRecord) * static_cast<size_t>(n));
    }
}

// Finishes the order within each run of records that share their first three bytes: an
// insertion sort for the shortest, std::sort (which allocates nothing) for the others.
void sortRunsOfEqualLeadingBytes(const Word table[], int32_t n) {
    for (int32_t start = 0; start < n;) {
        const uint64_t leading = sortRecords[start].key >> RADIX_SHIFT;
        int32_t end = start + 1;
        while (end < n && sortRecords[end].key >> RADIX_SHIFT == leading) {
            ++end;
        }
        if (end - start > 4) {
            // A lambda, not the function's address, so that the comparison is inlined.
            std::sort(sortRecords + start, sortRecords + end,
                      [table](const SortRecord& a, const SortRecord& b) {
                          return recordSortsBefore(table, a, b);
                      });
        } else {
            for (int32_t i = start + 1; i < end; ++i) {
                const SortRecord held = sortRecords[i];
                int32_t k = i;
                while (k > start && recordSortsBefore(table, held, sortRecords[k - 1])) {
                    sortRecords[k] = sortRecords[k - 1];
                    --k;
                }
                sortRecords[k] = held;
            }
        }
        start = end;
    }
}

// Moves whole slots into place along the cycles of the permutation, one spare slot at a time;
// a record whose source equals its own position is done. Each move waits for the one before.
void moveAlongCycles(Word table[], int32_t n) {
    for (int32_t start = 0; start < n; ++start) {
        if (sortRecords[start].position == start) {
            continue;
        }
        Word spare;
        std::memcpy(spare, table[start], WORD_SIZE);
        int32_t to = start;
        for (;;) {
            const int32_t from = sortRecords[to].position;
            sortRecords[to].position = to;
            if (from == start) {
                std::memcpy(table[to], spare, WORD_SIZE);
                break;
            }
            std::memcpy(table[to], table[from], WORD_SIZE);
            to = from;
        }
    }
}

// Copies every slot that moves out, in its new order, then back into place: twice the copies
// of moveAlongCycles, but the reads and the writes are each independent of one another, so the
// processor overlaps them, which beyond its caches is faster.
void moveThroughCopies(Word table[], int32_t n) {
    int32_t moved = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (sortRecords[i].position != i) {
            std::memcpy(movedSlots[moved++], table[sortRecords[i].position], WORD_SIZE);
        }
    }
    moved = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (sortRecords[i].position != i) {
            std::memcpy(table[i], movedSlots[moved++], WORD_SIZE);
        }
    }
}

} // namespace

void sortWordTable(Word table[], int32_t count, int32_t came_from[]) {
    const int32_t n = count;
    for (int32_t i = 0; i < n; ++i) {
        sortRecords[i] = {leadingKey(table[i]), i};
    }
    if (n > 1) {
        sortRecordsByLeadingBytes(n);
        sortRunsOfEqualLeadingBytes(table, n);
    }
    if (came_from != nullptr) {
        for (int32_t i = 0; i < n; ++i) {
            came_from[i] = sortRecords[i].position;
        }
    }

    if (n <= CYCLE_SORT_MOST) {
        moveAlongCycles(table, n);
    } else {
        moveThroughCopies(table, n);
    }
}

void sortDictionary() {
    sortWordTable(dictionary, wordCount, nullptr);
}

int32_t checkDictionaryIsSorted(const Word table[]) {
    // Slots hold whole words, so their first eight bytes can always be read: their keys decide
    // most pairs, and each key is made once.
    uint64_t key = wordCount > 0 ? leadingKey(table[0]) : 0;
    for (int32_t i = 0; i + 1 < wordCount; ++i) {
        const uint64_t next_key = leadingKey(table[i + 1]);
        const bool in_order =
            key != next_key
                ? key < next_key
                : (key & 0xFF) == 0 || compareWords(table[i] + 8, table[i + 1] + 8) <= 0;
        key = next_key;
        if (!in_order) {
            std::printf("Message from checkDictionaryIsSorted function: Dictionary not sorted. "
                        "%s comes before %s.\n",
                        table[i], table[i + 1]);
            return 0;
        }
    }
    return 1;
}

} // namespace DICTIONARY_TABLE_NAMESPACE
