// The self-test program run for real in scratch directories: its full report over the data
// files, and its fatal messages, each with empty standard error and the exact exit status.
#include "test_support.h"

namespace {

const std::string PROGRAM = SELFTEST_PROGRAM;
const std::filesystem::path DATA = DATA_DIRECTORY;

const std::string F1 = "Test F1 (dictionary sorted) Passed.\n";
const std::string F2 = "Test F2 (plain lookup) Passed.\n";
const std::string F2_FAILED = "Test F2 (plain lookup) Failed.\n";
const std::string F3 = "Test F3 (range search) Passed.\n";
const std::string F3_FAILED = "Test F3 (range search) Failed.\n";
const std::string F4 = "Test F4  (prefix lookup) Passed.\n";
const std::string F4_FAILED = "Test F4 (prefix lookup) Failed.\n";
const std::string F5 = "Test F5 (approximate lookup) Passed.\n";

std::string times(int n, const std::string& line) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += line;
    }
    return text;
}

const std::string SMALL_RUN = F1 + times(4, F2) + times(3, F3) + times(2, F4) + times(2, F5);
const std::string MEDIUM_RUN = F1 + times(5, F2) + times(3, F3) + times(3, F4) + times(2, F5);
const std::string LARGE_RUN = F1 + times(6, F2) + times(4, F3) + times(2, F4) + times(2, F5);

// A scratch directory holding copies of the named data files.
void copyData(const ScratchDirectory& scratch, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::filesystem::copy_file(DATA / name, scratch.path() / name);
    }
}

void expectRun(const ScratchDirectory& scratch, const std::string& out, int status,
               const std::vector<std::string>& arguments = {}) {
    const ProgramRun run = runProgram(scratch.path(), PROGRAM, arguments);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, status);
}

TEST(SelfTestProgram, PassesAllFortyOneLinesOverTheDataFiles) {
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

} // namespace
