// dictionary-query run for real over small fixture lists: its four answers in both formats,
// queries from arguments and from standard input, and its exit statuses.
#include "test_support.h"

namespace {

const std::string QUERY = QUERY_PROGRAM;

ProgramRun query(const ScratchDirectory& scratch, const std::vector<std::string>& arguments,
                 const std::string* input = nullptr) {
    return runProgram(scratch.path(), QUERY, arguments, input);
}

// Sorted: call, talk, tall, walk. From "tall": tall 0, talk 1, call 4, walk 4. From "aaa": walk
// 7 (w for a 2, a for a, then a and "lk" 5), call 8, talk and tall 10. From "zoo": call and tall
// 6 (c or t inserted, z for a 1, o for l twice 2), talk and walk 7.
const std::string WALKS = lines({"walk", "tall", "call", "talk"});

const std::string TALL_TEXT = "query: tall\n"
                              "  present: yes\n"
                              "  range:   1 talk .. 3 walk\n"
                              "  prefix:  tall\n"
                              "  nearest: tall 0, talk 1, call 4, walk 4\n";

const std::string TALL_JSON =
    R"({"query":"tall","present":true,"range":{"low":1,"low_word":"talk","high":3,)"
    R"("high_word":"walk"},"prefix":["tall"],"nearest":[{"word":"tall","distance":0},)"
    R"({"word":"talk","distance":1},{"word":"call","distance":4},{"word":"walk","distance":4}]})"
    "\n";

TEST(QueryTool, AnswersTheGivenWordsInText) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const ProgramRun run = query(scratch, {"walks.txt", "tall", "Ta", "aaa", "zoo"});
    EXPECT_EQ(run.out, TALL_TEXT +
                           "query: Ta\n"
                           "  present: no\n"
                           "  range:   start .. 0 call\n"
                           "  prefix:  talk tall\n"
                           "  nearest: skipped: the query holds a character outside a to z\n"
                           "query: aaa\n"
                           "  present: no\n"
                           "  range:   start .. 0 call\n"
                           "  prefix:  none\n"
                           "  nearest: walk 7, call 8, talk 10, tall 10\n"
                           "query: zoo\n"
                           "  present: no\n"
                           "  range:   3 walk .. end\n"
                           "  prefix:  none\n"
                           "  nearest: call 6, tall 6, talk 7, walk 7\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(QueryTool, AnswersLinesOfStandardInputInJson) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const std::string input = "tall\r\n\na\"b\n";
    const ProgramRun run = query(scratch, {"--json", "walks.txt"}, &input);
    EXPECT_EQ(run.out,
              TALL_JSON +
                  R"({"query":"","present":false,"range":{"low":-1,"low_word":null,"high":0,)"
                  R"("high_word":"call"},"prefix":["call","talk","tall","walk"],"nearest":[)"
                  R"({"word":"call","distance":4},{"word":"talk","distance":4},)"
                  R"({"word":"tall","distance":4},{"word":"walk","distance":4}]})"
                  "\n"
                  R"({"query":"a\"b","present":false,"range":{"low":-1,"low_word":null,)"
                  R"("high":0,"high_word":"call"},"prefix":[],"nearest":null,)"
                  R"("nearest_skipped":"the query holds a character outside a to z"})"
                  "\n");
    EXPECT_EQ(run.err, "") << "no prompt when standard input is not a terminal";
    EXPECT_EQ(run.status, 0);
}

TEST(QueryTool, AnswersAListWithWordsItCannotMeasure) {
    ScratchDirectory scratch;
    scratch.write("mixed.txt", lines({"tall", "New York", "\xe9t\xe9", "talk"}));
    const ProgramRun text = query(scratch, {"mixed.txt", "tall", ""});
    EXPECT_EQ(text.out,
              "note: nearest-word answers are unavailable for this list: the word \"New York\" on "
              "line 2 holds a character outside a to z.\n"
              "query: tall\n"
              "  present: yes\n"
              "  range:   1 talk .. 3 \xe9t\xe9\n"
              "  prefix:  tall\n"
              "  nearest: skipped: the word list holds a word outside a to z\n"
              "query: \"\"\n"
              "  present: no\n"
              "  range:   start .. 0 New York\n"
              "  prefix:  New York talk tall \xe9t\xe9\n"
              "  nearest: \xe9t\xe9 3, talk 4, tall 4, New York 8\n");
    EXPECT_EQ(text.status, 0);

    const ProgramRun json = query(scratch, {"--json", "mixed.txt", "\xe9t"});
    EXPECT_EQ(json.out, R"({"query":"\u00e9t","present":false,"range":{"low":2,)"
                        R"("low_word":"tall","high":3,"high_word":"\u00e9t\u00e9"},)"
                        R"("prefix":["\u00e9t\u00e9"],"nearest":null,)"
                        R"("nearest_skipped":"the query holds a character outside a to z"})"
                        "\n");
    EXPECT_EQ(json.err, "note: nearest-word answers are unavailable for this list: the word "
                        "\"New York\" on line 2 holds a character outside a to z.\n");
    EXPECT_EQ(json.status, 0);
}

TEST(QueryTool, ExitsWithItsStatusForUsageAndLoadFailures) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    scratch.write("long.txt", lines({"tall", "abcdefghijklmnopqrstuvwxyzabcd"}));
    const std::string usage = "usage: dictionary-query [--json] FILE [WORD...]\n";
    const std::tuple<std::vector<std::string>, std::string, std::string, int> cases[] = {
        {{}, "", usage, 2},
        {{"--json"}, "", usage, 2},
        {{"--bogus", "walks.txt"}, "", "dictionary-query: unknown option --bogus\n" + usage, 2},
        {{"missing.txt", "tall"},
         "ERROR: Cannot open dictionary file missing.txt. Exiting.\n",
         "",
         1},
        {{"long.txt", "tall"},
         "ERROR: Line 2 of dictionary file long.txt is longer than 29 characters. Exiting.\n",
         "",
         1},
        {{"--", "walks.txt", "tall"}, TALL_TEXT, "", 0},
    };
    for (const auto& [arguments, out, err, status] : cases) {
        const ProgramRun run = query(scratch, arguments);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.status, status);
    }
    const ProgramRun help = query(scratch, {"--help"});
    EXPECT_EQ(help.out.rfind(usage, 0), 0U);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
    EXPECT_EQ(help.status, 0);
}

TEST(QueryTool, FindsTwilightForATypoInTheLargeList) {
    ScratchDirectory scratch;
    const std::string input = "twiligt\n";
    const ProgramRun run = runProgram(scratch.path(), QUERY,
                                      {std::string(DATA_DIRECTORY) + "/large-dict.txt"}, &input);
    EXPECT_NE(run.out.find("\n  nearest: twilight 3, "), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0);
}

} // namespace
