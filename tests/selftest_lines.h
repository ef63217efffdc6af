// The self-test program's report lines, run by run, and running it in a scratch directory, for
// the end-to-end tests.
#pragma once

#include "selftest/runs.h"
#include "test_support.h"

inline const std::string PROGRAM = SELFTEST_PROGRAM;
inline const std::filesystem::path DATA = DATA_DIRECTORY;

inline const std::string F1 = "Test F1 (dictionary sorted) Passed.\n";
inline const std::string F2 = "Test F2 (plain lookup) Passed.\n";
inline const std::string F2_FAILED = "Test F2 (plain lookup) Failed.\n";
inline const std::string F3 = "Test F3 (range search) Passed.\n";
inline const std::string F3_FAILED = "Test F3 (range search) Failed.\n";
inline const std::string F4 = "Test F4  (prefix lookup) Passed.\n";
inline const std::string F4_FAILED = "Test F4 (prefix lookup) Failed.\n";
inline const std::string F5 = "Test F5 (approximate lookup) Passed.\n";

inline std::string times(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += line;
    }
    return text;
}

// The report lines of a run that passes every row, counted from the self-test's own script.
inline std::string passingRun(const SelfTestRun& run) {
    return F1 + times(run.presence_count, F2) + times(run.range_count, F3) +
           times(run.prefix_count, F4) + times(run.nearest_count, F5);
}

inline const std::string SMALL_RUN = passingRun(selfTestRuns[0]);
inline const std::string MEDIUM_RUN = passingRun(selfTestRuns[1]);
inline const std::string LARGE_RUN = passingRun(selfTestRuns[2]);

// A scratch directory holding copies of the named data files.
inline void copyData(const ScratchDirectory& scratch, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::filesystem::copy_file(DATA / name, scratch.path() / name);
    }
}

inline void expectRun(const ScratchDirectory& scratch, const std::string& out, int status,
                      const std::vector<std::string>& arguments = {}) {
    const ProgramRun run = runProgram(scratch.path(), PROGRAM, arguments);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, status);
}
