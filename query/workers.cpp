// The workers: one workspace a thread, threads started once and woken for each batch, and items
// handed out one at a time from a shared counter, so that a slow query keeps one thread while the
// others go on. The calling thread is one of them.
#include "workers.h"

#include <new>
#include <system_error>

namespace dict {

namespace {

// The workspaces serve the kept table of keys only, whose summary is its own: capacity 0.
constexpr int32_t WORKSPACE_CAPACITY = 0;
constexpr std::align_val_t WORKSPACE_ALIGNMENT{64};

void workOn(Workers* workers, const std::function<void(int32_t, Workspace*)>& task, int32_t count,
            Workspace* work) {
    for (int32_t item = workers->next++; item < count; item = workers->next++) {
        task(item, work);
    }
}

void helperLoop(Workers* workers, Workspace* work) {
    int64_t seen = 0;
    for (;;) {
        std::unique_lock<std::mutex> hold(workers->lock);
        workers->started.wait(hold, [&] { return workers->ending || workers->generation != seen; });
        if (workers->ending) {
            return;
        }
        seen = workers->generation;
        const std::function<void(int32_t, Workspace*)>& task = *workers->task;
        const int32_t count = workers->count;
        hold.unlock();
        workOn(workers, task, count, work);
        hold.lock();
        if (--workers->helpers_busy == 0) {
            workers->finished.notify_one();
        }
    }
}

} // namespace

void WorkspaceFree::operator()(unsigned char* memory) const {
    ::operator delete(memory, WORKSPACE_ALIGNMENT);
}

bool startWorkers(Workers* workers, int32_t threads, KeyboardLayout layout) {
    if (threads <= 0) {
        const unsigned processors = std::thread::hardware_concurrency();
        threads = processors == 0 ? 1 : static_cast<int32_t>(processors);
    }
    const size_t size = workspaceSize(WORKSPACE_CAPACITY);
    for (int32_t k = 0; k < threads; ++k) {
        auto* memory =
            static_cast<unsigned char*>(::operator new(size, WORKSPACE_ALIGNMENT, std::nothrow));
        if (memory == nullptr) {
            break; // fewer threads
        }
        workers->memory.emplace_back(memory);
        Workspace* workspace = startWorkspace(memory, size, WORKSPACE_CAPACITY);
        setWorkspaceLayout(workspace, layout);
        workers->workspaces.push_back(workspace);
    }
    if (workers->workspaces.empty()) {
        return false;
    }
    for (size_t k = 1; k < workers->workspaces.size(); ++k) {
        try {
            workers->helpers.emplace_back(helperLoop, workers, workers->workspaces[k]);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the ones started do the work
        }
    }
    workers->workspaces.resize(workers->helpers.size() + 1);
    return true;
}

void forEachItem(Workers* workers, int32_t count,
                 const std::function<void(int32_t, Workspace*)>& task) {
    if (workers->helpers.empty() || count <= 1) {
        for (int32_t item = 0; item < count; ++item) {
            task(item, workers->workspaces[0]);
        }
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(workers->lock);
        workers->task = &task;
        workers->count = count;
        workers->next = 0;
        workers->helpers_busy = static_cast<int32_t>(workers->helpers.size());
        ++workers->generation;
    }
    workers->started.notify_all();
    workOn(workers, task, count, workers->workspaces[0]);
    std::unique_lock<std::mutex> hold(workers->lock);
    workers->finished.wait(hold, [&] { return workers->helpers_busy == 0; });
}

void stopWorkers(Workers* workers) {
    {
        const std::lock_guard<std::mutex> hold(workers->lock);
        workers->ending = true;
    }
    workers->started.notify_all();
    for (std::thread& helper : workers->helpers) {
        helper.join();
    }
    workers->helpers.clear();
}

} // namespace dict
