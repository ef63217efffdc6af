// Answering with threads: each thread has a workspace of its own over the list's tables, which
// every thread reads at once; work is handed out item by item and the answers are kept by item,
// so that the caller prints them in input order, as one thread would have.
#pragma once

#include "lookup/lookup.h"

#include <cstdint>
#include <functional>

namespace dict {

// Makes the workspaces of `threads` threads (1..MOST_THREADS; 0 for one a processor), each
// weighing keys on layout.
void startWorkers(int32_t threads, KeyboardLayout layout);
int32_t workerCount();

// Runs task(item, workspace) for every item 0..count - 1, spread over the threads, and returns
// once all are done. Each call of task gets the workspace of the thread that runs it.
void forEachItem(int32_t count, const std::function<void(int32_t, Workspace*)>& task);

} // namespace dict
