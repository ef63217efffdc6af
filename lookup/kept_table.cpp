// A kept table: a caller's table copied once, with the summary the lookup reads of it, in memory
// the caller provides. Nothing changes it after, so every lookup over it uses that summary
// without comparing it with anything: for a table of 300,000 words that comparison reads some
// 15 MB a query, more than the lookup itself. Being read only, it may be searched by any number
// of threads at once.
#include "approximate_internal.h"

#include <cstring>
#include <new>

namespace dict {

const KeptTable* keepTableForLookup(void* memory, size_t size, const Table* table) {
    if (memory == nullptr || tableIsUsable(table) == 0 ||
        reinterpret_cast<uintptr_t>(memory) % 16 != 0 || size < keptTableSize(table->count)) {
        return nullptr;
    }
    // cppcheck-suppress legacyUninitvar ; cppcheck takes the placement new for a read
    auto* kept = ::new (memory) KeptTable;
    auto* bytes = static_cast<unsigned char*>(memory) + KEPT_TABLE_BASE_BYTES;
    // A table may hold no words, but a Table has at least one slot.
    const int32_t slots = table->count > 0 ? table->count : 1;
    auto* words = reinterpret_cast<Word*>(bytes);
    std::memset(words, 0, sizeof(Word));
    std::memcpy(words, table->words, sizeof(Word) * static_cast<size_t>(table->count));
    bytes += (sizeof(Word) * static_cast<size_t>(slots) + 15) / 16 * 16;
    kept->table = {words, slots, table->count};
    placeSummary(&kept->summary, &bytes, table->count);
    readSlots(words, table->count, &kept->summary, nullptr);
    kept->mark = KEPT_TABLE_MARK;
    return kept;
}

const Table* keptWords(const KeptTable* kept) {
    return kept != nullptr && kept->mark == KEPT_TABLE_MARK ? &kept->table : nullptr;
}

int32_t findClosestMatchesInKept(const KeptTable* kept, const char* word, LetterRule rule,
                                 Workspace* work, NearestWords* nearest) {
    if (keptWords(kept) == nullptr || word == nullptr || !ruleIsKnown(rule) ||
        !workspaceIsSound(work) || nearest == nullptr) {
        return LOOKUP_BAD_CALL;
    }
    if (!claimWorkspace(work)) {
        return LOOKUP_WORKSPACE_BUSY;
    }
    const int32_t status = findClosestWithSummary(kept->table.words, kept->table.count,
                                                  &kept->summary, word, rule, work, nearest);
    releaseWorkspace(work);
    return status;
}

} // namespace dict
