// The workers: one workspace a thread, threads started once and woken for each batch, and items
// handed out one at a time from a shared counter, so that a slow query keeps one thread while the
// others go on. The calling thread is one of them.
#include "workers.h"

#include "large_pages.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace dict {

namespace {

// The workspaces serve the kept table of keys only, whose summary is its own: capacity 0.
constexpr int32_t WORKSPACE_CAPACITY = 0;

std::vector<LargeBlock> workspaceMemory;
std::vector<Workspace*> workspaces; // [0] is the calling thread's

// The batch under way, shared with the helper threads under the lock.
struct Batch {
    std::mutex lock;
    std::condition_variable started;  // a new batch, or the end
    std::condition_variable finished; // a helper is done with the batch
    const std::function<void(int32_t, Workspace*)>* task = nullptr;
    int32_t count = 0;
    std::atomic<int32_t> next{0}; // the next item to hand out
    int64_t generation = 0;       // batches started so far
    int32_t helpers_busy = 0;     // helpers still working on this batch
    bool ending = false;          // the program is done: helpers return
};

Batch batch;
std::vector<std::thread> helpers;

void workOn(const std::function<void(int32_t, Workspace*)>& task, int32_t count, Workspace* work) {
    for (int32_t item = batch.next++; item < count; item = batch.next++) {
        task(item, work);
    }
}

void helperLoop(Workspace* work) {
    int64_t seen = 0;
    for (;;) {
        std::unique_lock<std::mutex> hold(batch.lock);
        batch.started.wait(hold, [&seen] { return batch.ending || batch.generation != seen; });
        if (batch.ending) {
            return;
        }
        seen = batch.generation;
        const std::function<void(int32_t, Workspace*)>& task = *batch.task;
        const int32_t count = batch.count;
        hold.unlock();
        workOn(task, count, work);
        hold.lock();
        if (--batch.helpers_busy == 0) {
            batch.finished.notify_one();
        }
    }
}

void stopHelpers() {
    {
        const std::lock_guard<std::mutex> hold(batch.lock);
        batch.ending = true;
    }
    batch.started.notify_all();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    helpers.clear();
}

} // namespace

void startWorkers(int32_t threads, KeyboardLayout layout) {
    if (threads <= 0) {
        const unsigned processors = std::thread::hardware_concurrency();
        threads = processors == 0 ? 1 : static_cast<int32_t>(processors);
    }
    const size_t size = workspaceSize(WORKSPACE_CAPACITY);
    for (int32_t k = 0; k < threads; ++k) {
        workspaceMemory.push_back(largeBlock(size));
        Workspace* workspace =
            startWorkspace(workspaceMemory.back().get(), size, WORKSPACE_CAPACITY);
        setWorkspaceLayout(workspace, layout);
        workspaces.push_back(workspace);
    }
    for (int32_t k = 1; k < threads; ++k) {
        helpers.emplace_back(helperLoop, workspaces[static_cast<size_t>(k)]);
    }
    // The helpers wait for work until the program ends; then they are told to return.
    std::atexit(stopHelpers);
}

int32_t workerCount() {
    return static_cast<int32_t>(workspaces.size());
}

void forEachItem(int32_t count, const std::function<void(int32_t, Workspace*)>& task) {
    if (helpers.empty() || count <= 1) {
        for (int32_t item = 0; item < count; ++item) {
            task(item, workspaces[0]);
        }
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(batch.lock);
        batch.task = &task;
        batch.count = count;
        batch.next = 0;
        batch.helpers_busy = static_cast<int32_t>(helpers.size());
        ++batch.generation;
    }
    batch.started.notify_all();
    workOn(task, count, workspaces[0]);
    std::unique_lock<std::mutex> hold(batch.lock);
    batch.finished.wait(hold, [] { return batch.helpers_busy == 0; });
}

} // namespace dict
