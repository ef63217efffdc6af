// Putting a table's slots in table order, and checking that order. Nothing here allocates.
#include "dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace dict {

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
static_assert(sizeof(SortRecord) == SORT_RECORD_BYTES, "scratchSize counts sort records");

constexpr int32_t DIGIT_BITS = RADIX_DIGIT_BITS; // of each radix pass
// The passes cover the key's top 24 bits, its first three bytes.
constexpr int32_t RADIX_SHIFT = 64 - DIGIT_BITS * RADIX_PASSES; // below them

// The caller's scratch memory as the sort uses it (see scratchSize).
struct SortSpace {
    SortRecord* records;                      // one a word
    SortRecord* spare;                        // the other buffer of each radix pass
    int32_t (*digit_counts)[1 << DIGIT_BITS]; // keys holding each value of each digit, the
                                              // lowest digit first
    Word* moved; // the slots that move, in their new order (tables over CYCLE_SORT_MOST)
};

// The sort's arrays within scratch, for a table of count words. They start where the word set's
// hash starts, since a read sorts only once the hash is done with, and the slots that move lie
// over the spare records and the digits' counts, done with before the first slot moves: so the
// sort touches 48 bytes a word of scratch, not the hash and 64 bytes a word besides.
bool sortSpaceIn(Scratch scratch, int32_t count, SortSpace* space) {
    if (scratchIsUsable(scratch, count) == 0) {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(scratch.memory);
    const auto slots = static_cast<size_t>(count < 1 ? 1 : count);
    space->records = reinterpret_cast<SortRecord*>(bytes);
    space->spare = space->records + slots;
    space->digit_counts = reinterpret_cast<int32_t(*)[1 << DIGIT_BITS]>(space->spare + slots);
    space->moved = reinterpret_cast<Word*>(space->spare);
    return true;
}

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
void sortRecordsByLeadingBytes(const SortSpace& space, int32_t n) {
    constexpr int32_t DIGIT_MASK = (1 << DIGIT_BITS) - 1;
    std::memset(space.digit_counts, 0, sizeof(int32_t) * RADIX_PASSES * (1 << DIGIT_BITS));
    for (int32_t i = 0; i < n; ++i) {
        const uint64_t top = space.records[i].key >> RADIX_SHIFT;
        for (int32_t d = 0; d < RADIX_PASSES; ++d) {
            ++space.digit_counts[d][(top >> (DIGIT_BITS * d)) & DIGIT_MASK];
        }
    }
    SortRecord* from = space.records;
    SortRecord* to = space.spare;
    for (int32_t d = 0; d < RADIX_PASSES; ++d) {
        int32_t* counts = space.digit_counts[d];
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
    if (from != space.records) {
        std::memcpy(space.records, from, sizeof(SortRecord) * static_cast<size_t>(n));
    }
}

// Finishes the order within each run of records that share their first three bytes: an
// insertion sort for the shortest, std::sort (which allocates nothing) for the others.
void sortRunsOfEqualLeadingBytes(const Word table[], SortRecord* records, int32_t n) {
    for (int32_t start = 0; start < n;) {
        const uint64_t leading = records[start].key >> RADIX_SHIFT;
        int32_t end = start + 1;
        while (end < n && records[end].key >> RADIX_SHIFT == leading) {
            ++end;
        }
        if (end - start > 4) {
            // A lambda, not the function's address, so that the comparison is inlined.
            std::sort(records + start, records + end,
                      [table](const SortRecord& a, const SortRecord& b) {
                          return recordSortsBefore(table, a, b);
                      });
        } else {
            for (int32_t i = start + 1; i < end; ++i) {
                const SortRecord held = records[i];
                int32_t k = i;
                while (k > start && recordSortsBefore(table, held, records[k - 1])) {
                    records[k] = records[k - 1];
                    --k;
                }
                records[k] = held;
            }
        }
        start = end;
    }
}

// Moves whole slots into place along the cycles of the permutation, one spare slot at a time;
// a record whose source equals its own position is done. Each move waits for the one before.
void moveAlongCycles(Word table[], SortRecord* records, int32_t n) {
    for (int32_t start = 0; start < n; ++start) {
        if (records[start].position == start) {
            continue;
        }
        Word spare;
        std::memcpy(spare, table[start], WORD_SIZE);
        int32_t to = start;
        for (;;) {
            const int32_t from = records[to].position;
            records[to].position = to;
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
void moveThroughCopies(Word table[], const SortSpace& space, int32_t n) {
    int32_t moved = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (space.records[i].position != i) {
            std::memcpy(space.moved[moved++], table[space.records[i].position], WORD_SIZE);
        }
    }
    moved = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (space.records[i].position != i) {
            std::memcpy(table[i], space.moved[moved++], WORD_SIZE);
        }
    }
}

} // namespace

int32_t sortWordTable(Table* table, Scratch scratch, int32_t came_from[]) {
    SortSpace space = {};
    if (tableIsUsable(table) == 0 || !sortSpaceIn(scratch, table->count, &space)) {
        return 0;
    }
    Word* const words = table->words;
    const int32_t n = table->count;
    for (int32_t i = 0; i < n; ++i) {
        space.records[i] = {leadingKey(words[i]), i};
    }
    if (n > 1) {
        sortRecordsByLeadingBytes(space, n);
        sortRunsOfEqualLeadingBytes(words, space.records, n);
    }
    if (came_from != nullptr) {
        for (int32_t i = 0; i < n; ++i) {
            came_from[i] = space.records[i].position;
        }
    }
    if (n <= CYCLE_SORT_MOST) {
        moveAlongCycles(words, space.records, n);
    } else {
        moveThroughCopies(words, space, n);
    }
    return 1;
}

int32_t checkTableIsSorted(const Table* table) {
    if (tableIsUsable(table) == 0) {
        return 0;
    }
    const Word* const words = table->words;
    const int32_t count = table->count;
    // Slots hold whole words, so their first eight bytes can always be read: their keys decide
    // most pairs, and each key is made once.
    uint64_t key = count > 0 ? leadingKey(words[0]) : 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const uint64_t next_key = leadingKey(words[i + 1]);
        const bool in_order =
            key != next_key
                ? key < next_key
                : (key & 0xFF) == 0 || compareWords(words[i] + 8, words[i + 1] + 8) <= 0;
        key = next_key;
        if (!in_order) {
            std::printf("Message from checkDictionaryIsSorted function: Dictionary not sorted. "
                        "%s comes before %s.\n",
                        words[i], words[i + 1]);
            return 0;
        }
    }
    return 1;
}

} // namespace dict
