// The self-test driver: three runs, one per dictionary file in the working directory, each
// loading its file and then performing its rows (selftest/runs.cpp). Arguments are ignored.
#include "runs.h"

#include <cstdio>

int main() {
    for (const dict::SelfTestRun& run : dict::selfTestRuns) {
        dict::performRun(run);
    }
    // A report that could not be written all through (a full disk, a pipe whose reader has gone
    // while SIGPIPE is ignored) is no success. Nothing more can be said on standard output, and
    // the program writes nothing elsewhere: the status says it.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
