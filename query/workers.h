// Answering with threads: each thread has a workspace of its own over the speller's tables, which
// every thread reads at once; work is handed out item by item and the answers are kept by item,
// so that the caller prints them in input order, as one thread would have. The program owns its
// Workers; nothing here is global.
#pragma once

#include "lookup/lookup.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dict {

// A workspace's memory, aligned as a workspace needs.
struct WorkspaceFree {
    void operator()(unsigned char* memory) const;
};
using WorkspaceMemory = std::unique_ptr<unsigned char[], WorkspaceFree>;

struct Workers {
    std::vector<WorkspaceMemory> memory;
    std::vector<Workspace*> workspaces; // [0] is the calling thread's
    std::vector<std::thread> helpers;   // the other threads, one a workspace after the first
    // The batch under way, shared with the helpers under the lock.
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

// Makes the workspaces of `threads` threads (at least 1; 0 for one a processor), each
// weighing keys on layout, and starts the helpers. A thread that cannot be started, or a
// workspace that cannot be had, means fewer threads; false when not even the calling thread's
// workspace can be had.
bool startWorkers(Workers* workers, int32_t threads, KeyboardLayout layout);
inline int32_t workerCount(const Workers& workers) {
    return static_cast<int32_t>(workers.workspaces.size());
}

// Runs task(item, workspace) for every item 0..count - 1, spread over the threads, and returns
// once all are done. Each call of task gets the workspace of the thread that runs it.
void forEachItem(Workers* workers, int32_t count,
                 const std::function<void(int32_t, Workspace*)>& task);

// Tells the helpers to return, and waits for them.
void stopWorkers(Workers* workers);

} // namespace dict
