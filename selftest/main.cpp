// The self-test driver: three runs, one per dictionary file in the working directory, each
// loading its file and then performing its rows (selftest/runs.cpp). Arguments are ignored.
#include "runs.h"

int main() {
    for (const SelfTestRun& run : selfTestRuns) {
        performRun(run);
    }
    return 0;
}
