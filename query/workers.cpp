// The workers: one workspace a thread, and items handed out one at a time from a shared counter,
// so that a slow query keeps one thread while the others go on.
#include "workers.h"

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace dict {

namespace {

struct AlignedFree {
    void operator()(unsigned char* bytes) const { ::operator delete (bytes, std::align_val_t{16}); }
};

// The workspaces serve the kept table of keys only, whose summary is its own: capacity 0.
constexpr int32_t WORKSPACE_CAPACITY = 0;

std::vector<std::unique_ptr<unsigned char[], AlignedFree>> workspaceMemory;
std::vector<Workspace*> workspaces;

} // namespace

void startWorkers(int32_t threads, KeyboardLayout layout) {
    if (threads <= 0) {
        const unsigned processors = std::thread::hardware_concurrency();
        threads = processors == 0 ? 1 : static_cast<int32_t>(processors);
    }
    const size_t size = workspaceSize(WORKSPACE_CAPACITY);
    for (int32_t k = 0; k < threads; ++k) {
        auto* memory = static_cast<unsigned char*>(::operator new (size, std::align_val_t{16}));
        workspaceMemory.emplace_back(memory);
        Workspace* workspace = startWorkspace(memory, size, WORKSPACE_CAPACITY);
        setWorkspaceLayout(workspace, layout);
        workspaces.push_back(workspace);
    }
}

int32_t workerCount() {
    return static_cast<int32_t>(workspaces.size());
}

void forEachItem(int32_t count, const std::function<void(int32_t, Workspace*)>& task) {
    const int32_t threads = count < workerCount() ? count : workerCount();
    if (threads <= 1) {
        for (int32_t item = 0; item < count; ++item) {
            task(item, workspaces[0]);
        }
        return;
    }
    std::atomic<int32_t> next{0};
    const auto work = [&](Workspace* workspace) {
        for (int32_t item = next++; item < count; item = next++) {
            task(item, workspace);
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int32_t k = 1; k < threads; ++k) {
        helpers.emplace_back(work, workspaces[static_cast<size_t>(k)]);
    }
    work(workspaces[0]); // the calling thread is one of them
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

} // namespace dict
