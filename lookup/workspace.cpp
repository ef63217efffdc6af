// The workspace: the caller's memory laid out as the working state of the measuring lookups. The
// fixed part (the Workspace struct, its columns and tables) comes first; the summary of the
// largest table it serves and the copy of that table's bytes follow, sized by its capacity.
#include "approximate_internal.h"

#include <new>

namespace dict {

Workspace* startWorkspace(void* memory, size_t size, int32_t capacity) {
    if (memory == nullptr || reinterpret_cast<uintptr_t>(memory) % 16 != 0 || capacity < 0 ||
        capacity > MOST_WORDS_ALLOWED || size < workspaceSize(capacity)) {
        return nullptr;
    }
    // Default-initialised: the columns and tables are written before they are read, per query.
    // cppcheck-suppress legacyUninitvar ; cppcheck takes the placement new for a read
    auto* work = ::new (memory) Workspace;
    work->layout = QWERTY;
    work->distances = &distancesOf(QWERTY);
    work->capacity = capacity;
    auto* bytes = static_cast<unsigned char*>(memory) + WORKSPACE_BASE_BYTES;
    placeSummary(&work->summary, &bytes, capacity);
    const auto slots = static_cast<size_t>(capacity);
    const auto aligned = [](size_t size_of) { return (size_of + 15) / 16 * 16; };
    work->kept.heads = reinterpret_cast<uint8_t(*)[HEAD_BYTES]>(bytes);
    bytes += slots * HEAD_BYTES;
    work->kept.tails = reinterpret_cast<uint8_t(*)[TAIL_BYTES]>(bytes);
    bytes += aligned(slots * TAIL_BYTES);
    work->kept.long_slots = reinterpret_cast<int32_t*>(bytes);
    work->kept.long_count = 0;
    work->kept.read_count = -1; // no table read yet
    work->in_use.store(0);
    work->mark = WORKSPACE_MARK;
    return work;
}

bool workspaceIsSound(const Workspace* work) {
    return work != nullptr && work->mark == WORKSPACE_MARK;
}

int32_t setWorkspaceLayout(Workspace* work, KeyboardLayout layout) {
    if (!workspaceIsSound(work) || keyboardLayoutName(layout) == nullptr || !claimWorkspace(work)) {
        return 0;
    }
    work->layout = layout;
    work->distances = &distancesOf(layout);
    releaseWorkspace(work);
    return 1;
}

KeyboardLayout workspaceLayout(const Workspace* work) {
    return workspaceIsSound(work) ? work->layout : QWERTY;
}

} // namespace dict
