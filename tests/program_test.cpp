// The self-test program run for real in scratch directories: its full report over the data
// files, and its fatal messages, each with empty standard error and the exact exit status.
#include "selftest_lines.h"

#include <algorithm>

namespace {

TEST(SelfTestProgram, PassesAllFortyOneLinesOverTheDataFiles) {
    // The runs' lines are counted from the script; the script itself must come to 12, 14 and 15.
    EXPECT_EQ(std::count(SMALL_RUN.begin(), SMALL_RUN.end(), '\n'), 12);
    EXPECT_EQ(std::count(MEDIUM_RUN.begin(), MEDIUM_RUN.end(), '\n'), 14);
    EXPECT_EQ(std::count(LARGE_RUN.begin(), LARGE_RUN.end(), '\n'), 15);
    ScratchDirectory scratch;
    copyData(scratch, {"small-dict.txt", "medium-dict.txt", "large-dict.txt"});
    expectRun(scratch, SMALL_RUN + MEDIUM_RUN + LARGE_RUN, 0);
    expectRun(scratch, SMALL_RUN + MEDIUM_RUN + LARGE_RUN, 0, {"ignored", "--help"});
}

TEST(SelfTestProgram, EndsAtTheFirstFileItCannotOpen) {
    ScratchDirectory scratch;
    expectRun(scratch, "ERROR: Cannot open dictionary file small-dict.txt. Exiting.\n", 1);
    copyData(scratch, {"small-dict.txt"});
    expectRun(scratch, SMALL_RUN + "ERROR: Cannot open dictionary file medium-dict.txt. Exiting.\n",
              1);
    copyData(scratch, {"medium-dict.txt"});
    expectRun(scratch,
              SMALL_RUN + MEDIUM_RUN +
                  "ERROR: Cannot open dictionary file large-dict.txt. Exiting.\n",
              1);
}

TEST(SelfTestProgram, EndsOnADictionaryItCannotTake) {
    const std::string long_line(30, 'a');
    std::string too_many;
    for (int i = 0; i <= MAX_WORDS; ++i) {
        too_many += "a\n";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"cover\nzebra\n" + long_line + "\n",
         "ERROR: Line 3 of dictionary file small-dict.txt is longer than 29 characters. "
         "Exiting.\n"},
        {too_many, "ERROR: Dictionary file small-dict.txt holds more than 50000 words. Exiting.\n"},
    };
    for (const auto& [bytes, message] : cases) {
        ScratchDirectory scratch;
        scratch.write("small-dict.txt", bytes);
        expectRun(scratch, message, 1);
    }
    ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.path() / "small-dict.txt");
    expectRun(scratch, "ERROR: Cannot open dictionary file small-dict.txt. Exiting.\n", 1);
    // Reading a process's own memory at offset 0 fails on Linux: a file that opens but
    // cannot be read.
    std::filesystem::remove(scratch.path() / "small-dict.txt");
    std::filesystem::create_symlink("/proc/self/mem", scratch.path() / "small-dict.txt");
    expectRun(scratch, "ERROR: Cannot read dictionary file small-dict.txt. Exiting.\n", 1);
}

TEST(SelfTestProgram, EndsAtTheFirstWordTheApproximateLookupCannotMeasure) {
    ScratchDirectory scratch;
    copyData(scratch, {"small-dict.txt"});
    // Sorted, "Bad" comes first; "arms" against it meets a and B first.
    scratch.write("medium-dict.txt", lines({"act", "Bad"}));
    expectRun(scratch,
              SMALL_RUN + F1 + times(3, F2) + times(2, F2_FAILED) + times(2, F3_FAILED) + F3 +
                  times(2, F4_FAILED) + F4 +
                  "ERROR: Problem in Manhattan distance function. Characters passed = a,B. "
                  "Exiting.\n",
              1);
}

// Its 41 lines to a full disk, or to a pipe whose reader has gone while SIGPIPE is ignored, are
// no pass: status 1, and still nothing on standard error.
// Runs the command given with its standard output on a pipe whose read end is closed, and exits
// with its status as the shell gives it (128 + the signal's number); "ignore" first ignores
// SIGPIPE in it.
const char CLOSED_PIPE[] = R"(import os, signal, subprocess, sys
r, w = os.pipe()
os.close(r)
ignore = sys.argv[1] == "ignore"
run = subprocess.run(sys.argv[2:], stdout=w,
                     preexec_fn=(lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)) if ignore else None)
sys.exit(run.returncode if run.returncode >= 0 else 128 - run.returncode)
)";

TEST(SelfTestProgram, EndsWithStatusOneWhenItsReportCannotBeWritten) {
    ScratchDirectory scratch;
    copyData(scratch, {"small-dict.txt", "medium-dict.txt", "large-dict.txt"});
    scratch.write("closed_pipe.py", CLOSED_PIPE);
    const std::string program = "'" + PROGRAM + "'";
    const std::pair<std::string, int> cases[] = {
        {program + " > /dev/full", 1},
        // A pipe whose reader is gone before the program starts, so that no write can race a
        // reader still there: with SIGPIPE ignored the write fails (EPIPE); by default the
        // signal ends it.
        {"python3 closed_pipe.py ignore " + program, 1},
        {"python3 closed_pipe.py default " + program, 128 + 13},
        {program + " > report.txt", 0},
    };
    for (const auto& [script, status] : cases) {
        const ProgramRun run = runScript(scratch.path(), script);
        EXPECT_EQ(run.status, status) << script;
        EXPECT_EQ(run.err, "") << script;
    }
    EXPECT_EQ(readFile(scratch.path() / "report.txt"), SMALL_RUN + MEDIUM_RUN + LARGE_RUN);
}

} // namespace
