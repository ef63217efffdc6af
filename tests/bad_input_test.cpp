// The self-test program over crafted dictionary files, run for real. Each expected output is
// worked out from the rules (table order, the lookups, the selection of the nearest ten), not
// recorded from a run.
#include "selftest_lines.h"

namespace {

const std::string F5_FAILED = "Test F5 (approximate lookup) Failed.\n";
const std::string FATAL = "ERROR: Problem in Manhattan distance function. Characters passed = ";

const char* const SMALL_WORDS[] = {"warrior", "cover",   "zebra",         "abasement", "tangible",
                                   "enhance", "nullify", "bibliographic", "plaintiff", "labyrinth"};

std::string smallWith(const std::string& extra_lines) {
    std::string text;
    for (const char* word : SMALL_WORDS) {
        text += std::string(word) + "\n";
    }
    return text + extra_lines;
}

std::string withCrLf(const std::string& text) {
    std::string converted;
    for (char c : text) {
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return converted;
}

// Each case writes the small file; the medium and large ones are the data files unless the
// case writes its own.
struct Case {
    const char* name;
    std::string small;
    std::string medium; // empty: the data file
    std::string large;  // empty: the data file
    std::string out;
    int status;
};

class CraftedFiles : public testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

TEST_P(CraftedFiles, GiveTheReportTheRulesPredict) {
    const Case& c = GetParam();
    ScratchDirectory scratch;
    scratch.write("small-dict.txt", c.small);
    if (c.medium.empty()) {
        copyData(scratch, {"medium-dict.txt"});
    } else {
        scratch.write("medium-dict.txt", c.medium);
    }
    if (c.large.empty()) {
        copyData(scratch, {"large-dict.txt"});
    } else {
        scratch.write("large-dict.txt", c.large);
    }
    expectRun(scratch, c.out, c.status);
}

// One more word in the small table moves enhance to 4 and everything after it, so the three
// range rows fail; the lookups' other rows keep their answers.
const std::string SMALL_RANGE_SHIFTED = F1 + times(4, F2) + times(3, F3_FAILED);

std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

const Case CASES[] = {
    // An empty table: every row that expects a word fails; "oblivious", "287" and "opt" pass.
    {"EmptySmallFile", "", "", "",
     F1 + times(2, F2_FAILED) + times(2, F2) + times(3, F3_FAILED) + F4 + F4_FAILED +
         times(2, F5_FAILED) + MEDIUM_RUN + LARGE_RUN,
     0},
    // A zero byte ends the word: "cover\0xyz" is "cover".
    {"ZeroByteInALine", smallWith("").replace(8, 6, std::string("cover\0xyz\n", 10)), "", "",
     SMALL_RUN + MEDIUM_RUN + LARGE_RUN, 0},
    // A 29-character word sorts second; it is 25 or more from both queries, so the nearest
    // ten stay the same.
    {"TwentyNineCharacterLine", smallWith("abcdefghijklmnopqrstuvwxyzabc\n"), "", "",
     SMALL_RANGE_SHIFTED + times(2, F4) + times(2, F5) + MEDIUM_RUN + LARGE_RUN, 0},
    {"ThirtyCharacterLineInTheMediumFile", smallWith(""), "cover\nabcdefghijklmnopqrstuvwxyzabcd\n",
     "",
     SMALL_RUN + "ERROR: Line 2 of dictionary file medium-dict.txt is longer than 29 characters. "
                 "Exiting.\n",
     1},
    // A blank line is an empty word: first in the table, 4 from "null" and 3 from "lab".
    {"BlankLine", smallWith("\n"), "", "",
     SMALL_RANGE_SHIFTED + times(2, F4) + times(2, F5_FAILED) + MEDIUM_RUN + LARGE_RUN, 0},
    // Two "cover"s: "co" finds two words, and the second takes a slot of the nearest ten.
    {"DuplicateWord", smallWith("cover\n"), "", "",
     SMALL_RANGE_SHIFTED + F4 + F4_FAILED + times(2, F5_FAILED) + MEDIUM_RUN + LARGE_RUN, 0},
    // 50000 words: the table is full and loads; every "a" sorts before every query.
    {"FiftyThousandWords", smallWith(""), "", repeated("a\n", MAX_WORDS),
     SMALL_RUN + MEDIUM_RUN + F1 + F2 + times(2, F2_FAILED) + times(2, F2) + F2_FAILED +
         times(4, F3_FAILED) + times(2, F4_FAILED) + times(2, F5_FAILED),
     0},
    {"FiftyThousandAndOneWords", smallWith(""), "", repeated("a\n", MAX_WORDS + 1),
     SMALL_RUN + MEDIUM_RUN +
         "ERROR: Dictionary file large-dict.txt holds more than 50000 words. Exiting.\n",
     1},
    // Three medium words over the small run's ten: slots 3 to 9 still hold small words, and
    // no lookup reads them. "aaa" stops at "act" (-1, 0) and passes; "abs" stops there too.
    {"ShorterLoadOverALongerOne", smallWith(""), "act\nas\nis\n", "",
     SMALL_RUN + F1 + times(3, F2) + times(2, F2_FAILED) + F3_FAILED + F3 + F3_FAILED +
         times(2, F4_FAILED) + F4 + times(2, F5_FAILED) + LARGE_RUN,
     0},
};

INSTANTIATE_TEST_SUITE_P(SelfTestProgram, CraftedFiles, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Cases built from the data files themselves.

TEST(CraftedDataFiles, CrLfCopiesGiveTheSameReport) {
    ScratchDirectory scratch;
    for (const char* name : {"small-dict.txt", "medium-dict.txt", "large-dict.txt"}) {
        scratch.write(name, withCrLf(readFile(DATA / name)));
    }
    expectRun(scratch, SMALL_RUN + MEDIUM_RUN + LARGE_RUN, 0);
}

TEST(CraftedDataFiles, AWordOutsideTheLettersEndsTheRunAtItsFirstApproximateLookup) {
    const std::string medium = readFile(DATA / "medium-dict.txt");
    const std::string large = readFile(DATA / "large-dict.txt");
    const std::string medium_until_f5 = F1 + times(5, F2) + times(3, F3) + times(3, F4);
    const std::string large_until_f5 = F1 + times(6, F2) + times(4, F3) + times(2, F4);
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {"high bytes", medium + "\xe9t\xe9\n", large,
         SMALL_RUN + medium_until_f5 + FATAL + "m,\xe9. Exiting.\n"},
        {"capital", "Arms\n" + medium, large,
         SMALL_RUN + F1 + times(5, F2) + times(3, F3_FAILED) + times(3, F4) + FATAL +
             "a,A. Exiting.\n"},
        {"digit", medium, large + "zz9top\n",
         SMALL_RUN + MEDIUM_RUN + large_until_f5 + FATAL + "e,9. Exiting.\n"},
    };
    for (const auto& [name, medium_file, large_file, out] : cases) {
        SCOPED_TRACE(name);
        ScratchDirectory scratch;
        copyData(scratch, {"small-dict.txt"});
        scratch.write("medium-dict.txt", medium_file);
        scratch.write("large-dict.txt", large_file);
        expectRun(scratch, out, 1);
    }
}

TEST(CraftedDataFiles, AFullFileWithOneLineMoreEndsTheRunWhetherOrNotTheLineIsEnded) {
    std::string full;
    for (int i = 0; i < 50000; ++i) {
        full += "w" + std::to_string(i) + "\n";
    }
    for (const char* last : {"x", "x\n", "abcdefghijklmnopqrstuvwxyzabc"}) {
        SCOPED_TRACE(last);
        ScratchDirectory scratch;
        scratch.write("small-dict.txt", full + last);
        copyData(scratch, {"medium-dict.txt", "large-dict.txt"});
        expectRun(scratch,
                  "ERROR: Dictionary file small-dict.txt holds more than 50000 words. Exiting.\n",
                  1);
    }
}

TEST(CraftedDataFiles, EachMissingFileEndsItsRun) {
    const char* const names[] = {"small-dict.txt", "medium-dict.txt", "large-dict.txt"};
    const std::string before[] = {"", SMALL_RUN, SMALL_RUN + MEDIUM_RUN};
    for (int missing = 0; missing < 3; ++missing) {
        ScratchDirectory scratch;
        for (int i = 0; i < 3; ++i) {
            if (i != missing) {
                copyData(scratch, {names[i]});
            }
        }
        expectRun(scratch,
                  before[missing] + "ERROR: Cannot open dictionary file " + names[missing] +
                      ". Exiting.\n",
                  1);
        std::filesystem::create_directory(scratch.path() / names[missing]);
        expectRun(scratch,
                  before[missing] + "ERROR: Cannot open dictionary file " + names[missing] +
                      ". Exiting.\n",
                  1);
    }
}

} // namespace
