// dictionary-query run for real over small fixture lists, made by each test: its four answers
// in both formats, queries from arguments and from standard input, the rules it keeps for real
// word lists (capitals, words it cannot measure, long lines, its word limit), its escaping, its
// options and its exit statuses.
#include "json_check.h"
#include "lookup/lookup.h"
#include "test_support.h"

#include <algorithm>
#include <fstream>

namespace {

const std::string QUERY = QUERY_PROGRAM;

ProgramRun query(const ScratchDirectory& scratch, const std::vector<std::string>& arguments,
                 const std::string* input = nullptr) {
    return runProgram(scratch.path(), QUERY, arguments, input);
}

// Sorted: call, talk, tall, walk. From "tall": tall 0, talk 1, call 4, walk 4. From "aaa": walk
// 7 (w for a 2, a for a, then a and "lk" 5), call 8, talk and tall 10. From "zoo": call and tall
// 6 (c or t inserted, z for a 1, o for l twice 2), talk and walk 7. "Ta" is measured as "ta":
// talk and tall 2 (two leftovers), walk 5, call 6.
const std::string WALKS = lines({"walk", "tall", "call", "talk"});

const std::string TALL_TEXT = "query: tall\n"
                              "  present: yes\n"
                              "  range:   1 talk .. 3 walk\n"
                              "  prefix:  tall\n"
                              "  nearest: tall 0, talk 1, call 4, walk 4\n"
                              "  suggest: tall, talk, call, walk\n";

const std::string TALL_JSON =
    R"({"query":"tall","layout":"qwerty","present":true,"range":{"low":1,"low_word":"talk",)"
    R"("high":3,)"
    R"("high_word":"walk"},"prefix":["tall"],"nearest":[{"word":"tall","spellings":["tall"],"distance":0},)"
    R"({"word":"talk","spellings":["talk"],"distance":1},{"word":"call","spellings":["call"],"distance":4},{"word":"walk","spellings":["walk"],"distance":4}],)"
    R"("suggestions":["tall","talk","call","walk"]})"
    "\n";

TEST(QueryTool, AnswersTheGivenWordsInText) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const ProgramRun run = query(scratch, {"walks.txt", "tall", "Ta", "aaa", "zoo", "x y"});
    EXPECT_EQ(run.out, TALL_TEXT +
                           "query: Ta\n"
                           "  present: no\n"
                           "  range:   start .. 0 call\n"
                           "  prefix:  talk tall\n"
                           "  nearest: talk 2, tall 2, walk 5, call 6\n"
                           "  suggest: Talk, Tall, Call\n"
                           "query: aaa\n"
                           "  present: no\n"
                           "  range:   start .. 0 call\n"
                           "  prefix:  none\n"
                           "  nearest: walk 7, call 8, talk 10, tall 10\n"
                           "  suggest: none\n"
                           "query: zoo\n"
                           "  present: no\n"
                           "  range:   3 walk .. end\n"
                           "  prefix:  none\n"
                           "  nearest: call 6, tall 6, talk 7, walk 7\n"
                           "  suggest: none\n"
                           "query: x y\n"
                           "  present: no\n"
                           "  range:   3 walk .. end\n"
                           "  prefix:  none\n"
                           "  nearest: skipped: the query holds a character other than a letter\n"
                           "  suggest: skipped: the query holds a character other than a letter\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(QueryTool, ListsTheTenNearestOfALongerListNearestFirst) {
    ScratchDirectory scratch;
    // Fourteen words; chalk, till and toll are farther from "tal" than the tenth, call (5), or
    // as far and later in table order.
    scratch.write("list.txt", lines({"walk", "tall", "call", "talk", "chalk", "stall", "tale",
                                     "tell", "till", "toll", "ball", "wall", "hall", "mall"}));
    const ProgramRun run = query(scratch, {"list.txt", "tal"});
    EXPECT_EQ(run.out, "query: tal\n"
                       "  present: no\n"
                       "  range:   5 stall .. 6 tale\n"
                       "  prefix:  tale talk tall\n"
                       "  nearest: tale 1, talk 1, tall 1, ball 3, hall 3, stall 4, tell 4, "
                       "walk 4, wall 4, call 5\n"
                       "  suggest: talk, tall, tale, tell, till, stall, toll, ball, call, hall\n");
    EXPECT_EQ(run.status, 0);
}

TEST(QueryTool, AnswersLinesOfStandardInputInJson) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const std::string input = "tall\r\n\na\"b\n";
    const ProgramRun run = query(scratch, {"--json", "walks.txt"}, &input);
    EXPECT_EQ(
        run.out,
        TALL_JSON +
            R"({"query":"","layout":"qwerty","present":false,"range":{"low":-1,)"
            R"("low_word":null,"high":0,)"
            R"("high_word":"call"},"prefix":["call","talk","tall","walk"],"nearest":[)"
            R"({"word":"call","spellings":["call"],"distance":4},{"word":"talk","spellings":["talk"],"distance":4},)"
            R"({"word":"tall","spellings":["tall"],"distance":4},{"word":"walk","spellings":["walk"],"distance":4}],)"
            R"("suggestions":[]})"
            "\n"
            R"({"query":"a\"b","layout":"qwerty","present":false,"range":{"low":-1,)"
            R"("low_word":null,)"
            R"("high":0,"high_word":"call"},"prefix":[],"nearest":null,)"
            R"("nearest_skipped":"the query holds a character other than a letter",)"
            R"("suggestions":null})"
            "\n");
    EXPECT_EQ(run.err, "") << "no prompt when standard input is not a terminal";
    EXPECT_EQ(run.status, 0);
}

// The queries the tool answers for standard input, in order, and its notes.
std::vector<std::string> answeredQueries(const std::string& json_out) {
    std::vector<std::string> queries;
    size_t at = 0;
    while ((at = json_out.find("{\"query\":\"", at)) != std::string::npos) {
        at += 10;
        queries.push_back(json_out.substr(at, json_out.find('"', at) - at));
    }
    return queries;
}

TEST(QueryTool, ReadsStandardInputLineByLine) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const std::string longest(MAX_SHARED_QUERY_LENGTH, 'e');
    const std::string skipped =
        "dictionary-query: a query longer than 4096 bytes was not answered\n";
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> queries;
        std::string err; // a query not answered is said, and the status is 1
    };
    const Case cases[] = {
        {"last line without LF", "tall\ncall", {"tall", "call"}, ""},
        {"empty lines are empty queries", "\n\n", {"", ""}, ""},
        {"longest line", longest + "\ncall\n", {longest, "call"}, ""},
        {"longest line, CR LF", longest + "\r\ncall\r\n", {longest, "call"}, ""},
        {"longest line at the end", longest, {longest}, ""},
        {"one character longer", longest + "e\ncall\n", {"call"}, skipped},
        {"one character longer with CR LF", longest + "e\r\ncall\n", {"call"}, skipped},
        {"a lone CR stays", "ta\rll\n", {"ta\\u000dll"}, ""},
        {"nothing at all", "", {}, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = query(scratch, {"--json", "walks.txt"}, &c.input);
        const std::vector<std::string> queries = answeredQueries(run.out);
        EXPECT_EQ(queries.size(), c.queries.size()) << c.name;
        for (size_t i = 0; i < std::min(queries.size(), c.queries.size()); ++i) {
            EXPECT_TRUE(queries[i] == c.queries[i]) << c.name << ", query " << i;
        }
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1) << c.name;
        if (!c.err.empty()) { // its place among the answers is kept
            EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
                      R"({"query":null,"error":"the query is longer than 4096 bytes"})")
                << c.name;
        }
    }
}

// Bytes read as Latin-1: each the character of its number, in UTF-8.
std::string latin1ToUtf8(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> found;
    size_t start = 0;
    for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
        found.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, out.size()) << "the output ends with a line end";
    return found;
}

// Every line of JSON the tool writes passes a strict parser, for lists in UTF-8 and in Latin-1
// and queries of any bytes, in both modes. A string of valid UTF-8 comes back as its characters;
// one that is not comes back read as Latin-1, and the object says so.
TEST(QueryTool, WritesJsonThatAStrictParserTakesForEveryListAndQuery) {
    ScratchDirectory scratch;
    const std::vector<std::string> nasty = {
        "say \"hi\"",   "back\\slash",      "\x01\x1b\t\x1f",   "del\x7f", "caf\xc3\xa9",
        "\xc2\x85next", "\xf0\x9f\x98\x80", "stra\xc3\x9f\x65", "/",       "u\xe2\x80\xa8v"};
    std::string utf8_list;
    for (const std::string& word : nasty) {
        utf8_list += word + "\n";
    }
    scratch.write("utf8.txt", utf8_list + lines({"tall", "talk", "cafe"}));
    scratch.write("latin1.txt", lines({"caf\xe9", "stra\xdf\x65", "\x80\x9f\xa0\xff", "tall"}));
    std::vector<std::string> queries = nasty;
    for (const char* invalid : {"\x80", "\xff", "caf\xe9", "\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
        queries.emplace_back(invalid);
    }
    JsonChecker json;
    int32_t objects = 0;
    for (const bool latin1_list : {false, true}) {
        const std::string list = latin1_list ? "latin1.txt" : "utf8.txt";
        for (const std::string& query_text : queries) {
            const bool valid = json.check("\"" + query_text + "\"").empty() ||
                               query_text.find_first_of("\"\\\x01\x7f") != std::string::npos;
            for (const bool check_mode : {false, true}) {
                std::vector<std::string> arguments = {"--json", "-q", "-i", list, query_text};
                if (check_mode) {
                    arguments.insert(arguments.begin(), "-c");
                }
                const ProgramRun run = query(scratch, arguments);
                SCOPED_TRACE(list + (check_mode ? ", -c" : "") + ", query " + run.out);
                for (const std::string& line : outputLines(run.out)) {
                    ++objects;
                    ASSERT_EQ(json.check(line), "") << line;
                    EXPECT_EQ(line.find(",\"encoding\":\"latin-1\"") != std::string::npos,
                              latin1_list);
                    if (!check_mode) {
                        ASSERT_GE(json.strings.size(), 2U);
                        EXPECT_EQ(json.strings[1], valid ? query_text : latin1ToUtf8(query_text));
                        EXPECT_EQ(line.find(",\"query_encoding\":\"latin-1\"") != std::string::npos,
                                  !valid);
                    }
                }
            }
        }
    }
    EXPECT_GT(objects, 40);
    // A Latin-1 list's words come back as their characters.
    const ProgramRun run = query(scratch, {"--json", "-q", "latin1.txt", "cafe"});
    ASSERT_EQ(json.check(outputLines(run.out).at(0)), "");
    EXPECT_NE(std::find(json.strings.begin(), json.strings.end(), "caf\xc3\xa9"),
              json.strings.end())
        << run.out;
}

TEST(QueryTool, ShowsControlBytesEscapedInText) {
    ScratchDirectory scratch;
    scratch.write("odd.txt", lines({"\x1b[2J", "tab\there", "back\\slash", "del\x7f"}));
    const ProgramRun run = query(scratch, {"odd.txt", "\x1b"});
    EXPECT_EQ(run.out, "query: \\x1b\n"
                       "  present: no\n"
                       "  range:   start .. 0 \\x1b[2J\n"
                       "  prefix:  \\x1b[2J\n"
                       "  nearest: skipped: the query holds a character other than a letter\n"
                       "  suggest: skipped: the query holds a character other than a letter\n");
    const ProgramRun all = query(scratch, {"odd.txt", ""});
    EXPECT_EQ(all.out, "query: \"\"\n"
                       "  present: no\n"
                       "  range:   start .. 0 \\x1b[2J\n"
                       "  prefix:  \\x1b[2J back\\\\slash del\\x7f tab\\x09here\n"
                       "  nearest: none\n"
                       "  suggest: none\n");
    EXPECT_EQ(all.err, "dictionary-query: note: 4 words holding characters other than letters "
                       "(digits, spaces, other scripts) left out of the nearest words\n");
}

// Words are measured by their keys: capitals as small letters, the apostrophe left out, and in a
// list that is not UTF-8 (caf\xe9) each byte a Latin-1 character. Words of one key take one
// place among the nearest. Lines too long, and words holding a space, are left out.
TEST(QueryTool, MeasuresWordsByTheirKeysAndLeavesOutWordsAndLinesItCannotTake) {
    ScratchDirectory scratch;
    // Two lines too long (30 and 45 characters, on lines 4 and 9) and a word holding a space.
    scratch.write("places.txt",
                  lines({"Paris", "paris", "it's", std::string(30, 'x').c_str(), "New York",
                         "caf\xe9", "Parisian", "pairs", std::string(45, 'y').c_str(), "praise",
                         "spires", "parish", "parsec", "pariah", "parts", "pears", "PARIS", "Pa"}));
    const ProgramRun run = query(scratch, {"places.txt", "pariss", "PARIS", "it's"});
    EXPECT_EQ(run.out,
              "query: pariss\n"
              "  present: no\n"
              "  range:   10 parish .. 11 parsec\n"
              "  prefix:  none\n"
              "  nearest: PARIS, Paris, paris 1, Pa 4, parish 4, parts 4, pariah 5, Parisian 5, "
              "pairs 6, parsec 6, pears 7, praise 8\n"
              "  suggest: paris, PARIS, Paris, pairs, parish, parts, praise, pariah, pears, "
              "Parisian\n"
              "query: PARIS\n"
              "  present: yes\n"
              "  range:   0 New York .. 2 Pa\n"
              "  prefix:  PARIS Paris Parisian paris parish\n"
              "  nearest: PARIS, Paris, paris 0, parish 1, pariah 2, Pa 3, Parisian 3, parts 3, "
              "parsec 5, pairs 6, pears 6, praise 7\n"
              // In capitals, as typed: every spelling written so, each once.
              "  suggest: PARIS, PAIRS, PARISH, PARTS, PRAISE, PARIAH, PEARS, PARISIAN, PARSEC\n"
              "query: it's\n"
              "  present: yes\n"
              "  range:   5 caf\\xe9 .. 7 pairs\n"
              "  prefix:  it's\n"
              "  nearest: it's 0, Pa 6, pairs 7, pears 7, praise 7, parsec 8, parts 8, PARIS, "
              "Paris, paris 9, caf\\xe9 10, pariah 10\n"
              "  suggest: it's, pairs\n");
    EXPECT_EQ(run.err,
              "dictionary-query: note: left out 2 lines longer than 29 bytes, the first on "
              "line 4\n"
              "dictionary-query: note: 1 word holding characters other than letters (digits, "
              "spaces, other scripts) left out of the nearest words\n"
              "dictionary-query: note: the list is not UTF-8, so it is read as Latin-1\n");
    EXPECT_EQ(run.status, 0);
}

// The tool's limit is a million words, as its help and man page say; written here, not taken from
// the build, so that a build for another size fails this test.
constexpr int32_t QUERY_WORD_LIMIT = 1000000;

// The limit counts distinct words: a million of them load, with duplicates and empty lines
// beside them, and one more distinct word is refused.
TEST(QueryTool, TakesListsUpToItsWordLimitOfDistinctWords) {
    ScratchDirectory scratch;
    std::string distinct;
    for (int32_t i = 0; i < QUERY_WORD_LIMIT; ++i) {
        distinct += "w" + std::to_string(i) + "\n";
    }
    scratch.write("full.txt", distinct);
    scratch.write("twice.txt", distinct + "\n\n" + distinct);
    scratch.write("long.txt", distinct + std::string(40, 'c') + "\n"); // left out: needs no slot
    scratch.write("over.txt", distinct + "x\n");
    for (const char* name : {"full.txt", "twice.txt", "long.txt"}) {
        const ProgramRun run = query(scratch, {"--json", "-q", name, "x"});
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_NE(run.out.find(std::string("\"high\":") + std::to_string(QUERY_WORD_LIMIT)),
                  std::string::npos)
            << name << ": every word sorts before \"x\"";
    }
    const ProgramRun twice = query(scratch, {"twice.txt", "w1"});
    EXPECT_EQ(twice.err.rfind("dictionary-query: note: left out 1000000 duplicate lines and 2 "
                              "empty lines\n",
                              0),
              0U)
        << twice.err;
    const ProgramRun over = query(scratch, {"over.txt", "b"});
    EXPECT_EQ(over.out, "");
    EXPECT_EQ(over.err, "dictionary-query: word list over.txt holds more than " +
                            std::to_string(QUERY_WORD_LIMIT) +
                            " distinct words, the most this tool takes\n");
    EXPECT_EQ(over.status, 2);
}

TEST(QueryTool, ParsesOptionsAnywhereBeforeTheDoubleDash) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    scratch.write("-dash.txt", WALKS);
    scratch.write("long.txt", lines({"tall", "abcdefghijklmnopqrstuvwxyzabcd"}));
    scratch.write("empty.txt", "");
    const std::string usage =
        "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
        "                        [--layout NAME] [--common FILE] [-p FILE] [-j N] [--]\n"
        "                        FILE [WORD...]\n";
    const std::string version = std::string("dictionary-query ") + PROJECT_VERSION + "\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {{}, "", "dictionary-query: no FILE given\n" + usage, 2},
        {{"--json"}, "", "dictionary-query: no FILE given\n" + usage, 2},
        {{"--bogus", "walks.txt"}, "", "dictionary-query: unknown option --bogus\n" + usage, 2},
        {{"walks.txt", "tall", "-x"}, "", "dictionary-query: unknown option -x\n" + usage, 2},
        {{"-V"}, version, "", 0},
        {{"walks.txt", "--version"}, version, "", 0},
        {{"--json", "walks.txt", "tall"}, TALL_JSON, "", 0},
        {{"walks.txt", "--json", "tall"}, TALL_JSON, "", 0},
        {{"walks.txt", "tall", "--json"}, TALL_JSON, "", 0},
        {{"--", "walks.txt", "tall"}, TALL_TEXT, "", 0},
        {{"--", "-dash.txt", "tall"}, TALL_TEXT, "", 0},
        // The hyphens of a query are left out of its key, as a word's are.
        {{"walks.txt", "--", "--json"},
         "query: --json\n  present: no\n  range:   start .. 0 call\n  prefix:  none\n"
         "  nearest: talk 8, tall 9, call 11, walk 11\n  suggest: none\n",
         "",
         0},
        {{"missing.txt", "tall"},
         "",
         "dictionary-query: cannot open word list missing.txt: No such file or directory\n",
         2},
        {{"--json", "missing.txt"},
         "",
         "dictionary-query: cannot open word list missing.txt: No such file or directory\n",
         2},
        {{".", "tall"}, "", "dictionary-query: cannot open word list .: Is a directory\n", 2},
        {{"empty.txt", "tall"}, "", "dictionary-query: word list empty.txt holds no words\n", 2},

        {{"long.txt", "tall"},
         "query: tall\n  present: yes\n  range:   start .. end\n  prefix:  tall\n"
         "  nearest: tall 0\n  suggest: tall\n",
         "dictionary-query: note: left out 1 line longer than 29 bytes, the first on line "
         "2\n",
         0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = query(scratch, c.arguments);
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(run.out, c.out) << name;
        EXPECT_EQ(run.err, c.err) << name;
        EXPECT_EQ(run.status, c.status) << name;
    }
    for (const char* help : {"-h", "--help"}) {
        const ProgramRun run = query(scratch, {"walks.txt", help});
        EXPECT_EQ(run.out.rfind(usage, 0), 0U) << help;
        EXPECT_NE(run.out.find("--json"), std::string::npos) << help;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

// "-" alone is never an option: as FILE it is standard input, which then cannot also hold the
// queries; as a WORD it is the query "-".
TEST(QueryTool, TakesADashAsStandardInputForFileAndAsAQueryForWord) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const std::string dash_query =
        "query: -\n  present: no\n  range:   start .. 0 call\n  prefix:  none\n"
        "  nearest: skipped: the query holds a character other than a letter\n"
        "  suggest: skipped: the query holds a character other than a letter\n";
    const ProgramRun from_input = query(scratch, {"-", "tall"}, &WALKS);
    EXPECT_EQ(from_input.out, TALL_TEXT);
    EXPECT_EQ(from_input.err, "");
    EXPECT_EQ(from_input.status, 0);
    const std::string crlf_list = "walk\r\ntall\r\ncall\r\ntalk\r\n";
    EXPECT_EQ(query(scratch, {"--json", "-", "tall"}, &crlf_list).out, TALL_JSON);
    const ProgramRun dash_word = query(scratch, {"walks.txt", "-"});
    EXPECT_EQ(dash_word.out, dash_query);
    EXPECT_EQ(dash_word.status, 0);
    EXPECT_EQ(query(scratch, {"walks.txt", "--", "-"}).out, dash_query);
    const ProgramRun no_words = query(scratch, {"-"}, &WALKS);
    EXPECT_EQ(no_words.out, "");
    EXPECT_EQ(
        no_words.err,
        "dictionary-query: FILE - reads the list from standard input, so give "
        "the queries as WORDs\n"
        "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
        "                        [--layout NAME] [--common FILE] [-p FILE] [-j N] [--]\n"
        "                        FILE [WORD...]\n");
    EXPECT_EQ(no_words.status, 2);
    const std::string empty;
    const ProgramRun empty_input = query(scratch, {"-", "tall"}, &empty);
    EXPECT_EQ(empty_input.out, "");
    EXPECT_EQ(empty_input.err, "dictionary-query: word list (standard input) holds no words\n");
    EXPECT_EQ(empty_input.status, 2);
}

TEST(QueryTool, NamesItsLimitsInTheHelp) {
    ScratchDirectory scratch;
    const ProgramRun run = query(scratch, {"--help"});
    EXPECT_NE(run.out.find("lines longer than 29 bytes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("at most 1000000 distinct words"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("up to 10 words\nbeginning with"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"-\" reads it from standard"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0);
}

// On QWERTZ z is where QWERTY has y, beside t: "zall" is 6 from "tall" on QWERTY (a step each
// way, as dear as the keys), 1 on QWERTZ, 3 on Dvorak.
TEST(QueryTool, WeighsKeysOnTheLayoutItIsGiven) {
    ScratchDirectory scratch;
    scratch.write("list.txt", lines({"zall", "tall"}));
    const std::string usage =
        "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
        "                        [--layout NAME] [--common FILE] [-p FILE] [-j N] [--]\n"
        "                        FILE [WORD...]\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string nearest; // the nearest line, or the whole of standard error
        int status;
    };
    const Case cases[] = {
        {{"list.txt", "tall"}, "  nearest: tall 0, zall 6\n", 0},
        {{"--layout", "qwerty", "list.txt", "tall"}, "  nearest: tall 0, zall 6\n", 0},
        {{"--layout", "qwertz", "list.txt", "tall"}, "  nearest: tall 0, zall 1\n", 0},
        {{"list.txt", "tall", "--layout", "QWERTZ"}, "  nearest: tall 0, zall 1\n", 0},
        // On Dvorak t is in the middle row, column 7, and z in the bottom row, column 9.
        {{"--layout", "dvorak", "list.txt", "tall"}, "  nearest: tall 0, zall 3\n", 0},
        {{"--layout", "bogus", "list.txt", "tall"},
         "dictionary-query: unknown layout bogus\n" + usage,
         2},
        {{"list.txt", "tall", "--layout"}, "dictionary-query: --layout needs a NAME\n" + usage, 2},
    };
    for (const Case& c : cases) {
        const ProgramRun run = query(scratch, c.arguments);
        const std::string name = c.arguments[0] + " " + c.arguments[1];
        if (c.status == 0) {
            EXPECT_NE(run.out.find(c.nearest), std::string::npos) << name << ": " << run.out;
        } else {
            EXPECT_EQ(run.err, c.nearest) << name;
            EXPECT_EQ(run.out, "") << name;
        }
        EXPECT_EQ(run.status, c.status) << name;
    }
    const ProgramRun json = query(scratch, {"--json", "--layout", "Colemak", "list.txt", "tall"});
    EXPECT_EQ(json.out.rfind(R"({"query":"tall","layout":"colemak",)", 0), 0U) << json.out;
    const ProgramRun help = query(scratch, {"--help"});
    for (const char* name :
         {"--layout NAME", "qwerty (the default)", "qwertz", "azerty", "dvorak", "colemak"}) {
        EXPECT_NE(help.out.find(name), std::string::npos) << name;
    }
}

// Answers that cannot be written end the tool at once with status 1: a full disk names its
// reason; a pipe whose reader has gone needs no message. With SIGPIPE at its default the signal
// ends the tool (status 128 + 13 from the shell); with it ignored, as some script runners leave
// it, the write fails and the tool ends with 1 rather than answering into the void.
TEST(QueryTool, EndsWithStatusOneWhenItsAnswersCannotBeWritten) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    std::string many;
    for (int i = 0; i < 20000; ++i) {
        many += "tall\n";
    }
    scratch.write("many.txt", many);
    const std::string tool = "'" + QUERY + "'";
    const std::string full_disk = "dictionary-query: cannot write to standard output: No space "
                                  "left on device\n";
    struct Case {
        const char* what;
        std::string script;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"a full disk, WORDs", tool + " walks.txt tall > /dev/full", full_disk, 2},
        {"a full disk, standard input", tool + " walks.txt < many.txt > /dev/full", full_disk, 2},
        {"a full disk, --json", tool + " --json walks.txt tall > /dev/full", full_disk, 2},
        {"a full disk, --help", tool + " --help > /dev/full", full_disk, 2},
        {"a full disk, --version", tool + " --version > /dev/full", full_disk, 2},
        {"a closed pipe, SIGPIPE ignored",
         "trap '' PIPE; " + tool +
             " walks.txt < many.txt | head -c 1 > /dev/null; "
             "exit ${PIPESTATUS[0]}",
         "", 2},
        {"a closed pipe, SIGPIPE at its default",
         tool + " walks.txt < many.txt | head -c 1 > /dev/null; exit ${PIPESTATUS[0]}", "",
         128 + 13},
        {"a pipe read to its end", tool + " walks.txt < many.txt | wc -l", "", 0},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runScript(scratch.path(), c.script);
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
    }
}

// The list as a person means it: duplicates and empty lines held once or not at all, and said
// so; -q keeps the notes back, and never an error.
TEST(QueryTool, HoldsEachWordOnceAndSaysWhatItLeftOut) {
    ScratchDirectory scratch;
    scratch.write("twice.txt", "tall\n\nwalk\ntall\r\ncall\n\ntalk\ntall\n");
    const ProgramRun run = query(scratch, {"twice.txt", "tall"});
    EXPECT_EQ(run.out, TALL_TEXT) << "the range brackets the word, the nearest hold it once";
    EXPECT_EQ(run.err, "dictionary-query: note: left out 2 duplicate lines and 2 empty lines\n");
    const ProgramRun quiet = query(scratch, {"-q", "twice.txt", "tall"});
    EXPECT_EQ(quiet.out, TALL_TEXT);
    EXPECT_EQ(quiet.err, "");
    const ProgramRun missing = query(scratch, {"--quiet", "missing.txt", "tall"});
    EXPECT_EQ(missing.err,
              "dictionary-query: cannot open word list missing.txt: No such file or directory\n");
    EXPECT_EQ(missing.status, 2);
}

// A file that is not text is refused with the reason, before any answer.
TEST(QueryTool, RefusesAListThatIsNotText) {
    ScratchDirectory scratch;
    scratch.write("zero.txt", std::string("tall\nwalk\nta\0ll\n", 16));
    scratch.write("one-line.txt", std::string(size_t{1} << 20, 'x'));
    scratch.write("only-empty.txt", "\n\r\n\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {{"zero.txt", "tall"},
         "dictionary-query: word list zero.txt is not text: line 3 holds a "
         "zero byte\n"},
        {{"one-line.txt", "tall"},
         "dictionary-query: word list one-line.txt is not text: its "
         "first megabyte holds no line end\n"},
        {{"-q", "only-empty.txt", "tall"},
         "dictionary-query: word list only-empty.txt holds no words\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = query(scratch, c.arguments);
        EXPECT_EQ(run.out, "") << c.arguments[0];
        EXPECT_EQ(run.err, c.err) << c.arguments[0];
        EXPECT_EQ(run.status, 2) << c.arguments[0];
    }
    const std::string bytes = readFile(scratch.path() / "zero.txt");
    const ProgramRun from_input = query(scratch, {"-", "tall"}, &bytes);
    EXPECT_EQ(from_input.err, "dictionary-query: word list (standard input) is not text: line 3 "
                              "holds a zero byte\n");
    EXPECT_EQ(from_input.status, 2);
}

// Text shows words of valid UTF-8 as their characters; control characters (C1 too) and bytes
// that are no character are escaped.
TEST(QueryTool, ShowsUtf8WordsAsTheirCharactersInText) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"caf\xc3\xa9", "cafe", "\xc3\x85ngstr\xc3\xb6m",
                                      "stra\xc3\x9f\x65", "\xc2\x9b\x33\x31m"}));
    const ProgramRun run = query(scratch, {"-q", "words.txt", "cafe", "\xc2\x9c", "\xff"});
    EXPECT_EQ(run.out, "query: cafe\n"
                       "  present: yes\n"
                       "  range:   start .. 1 caf\xc3\xa9\n"
                       "  prefix:  cafe\n"
                       "  nearest: cafe, caf\xc3\xa9 0, stra\xc3\x9f"
                       "e 11, \xc3\x85ngstr\xc3\xb6m 13\n"
                       "  suggest: cafe, caf\xc3\xa9\n"
                       "query: \\xc2\\x9c\n"
                       "  present: no\n"
                       "  range:   3 \\xc2\\x9b31m .. 4 \xc3\x85ngstr\xc3\xb6m\n"
                       "  prefix:  none\n"
                       "  nearest: skipped: the query holds a character other than a letter\n"
                       "  suggest: skipped: the query holds a character other than a letter\n"
                       // Not UTF-8: read as Latin-1, where \xff is y with diaeresis.
                       "query: \\xff\n"
                       "  present: no\n"
                       "  range:   4 \xc3\x85ngstr\xc3\xb6m .. end\n"
                       "  prefix:  none\n"
                       "  nearest: cafe, caf\xc3\xa9 7, stra\xc3\x9f"
                       "e 9, \xc3\x85ngstr\xc3\xb6m 11\n"
                       "  suggest: none\n");
}

// -i answers presence under folding, naming the spellings held; without it presence is exact.
// -n and --max-distance cut the nearest words, nearest first.
TEST(QueryTool, AnswersAsAskedByIgnoreCaseCountAndMaxDistance) {
    ScratchDirectory scratch;
    scratch.write("words.txt",
                  lines({"Caf\xc3\xa9", "caf\xc3\xa9", "tall", "talk", "call", "walk"}));
    struct Case {
        std::vector<std::string> arguments;
        std::string line; // a line the output holds, or the whole of standard error
        int status;
    };
    const std::string usage =
        "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
        "                        [--layout NAME] [--common FILE] [-p FILE] [-j N] [--]\n"
        "                        FILE [WORD...]\n";
    const Case cases[] = {
        {{"words.txt", "CAFE"}, "  present: no\n", 0},
        {{"-i", "words.txt", "CAFE"}, "  present: yes, as Caf\xc3\xa9, caf\xc3\xa9\n", 0},
        {{"--ignore-case", "words.txt", "tall"}, "  present: yes\n", 0},
        {{"-i", "words.txt", "tal"}, "  present: no\n", 0},
        {{"-i", "--json", "words.txt", "CAFE"},
         "\"present\":true,\"present_as\":[\"Caf\xc3\xa9\",\"caf\xc3\xa9\"]",
         0},
        {{"-n", "2", "words.txt", "tall"}, "  nearest: tall 0, talk 1\n", 0},
        {{"-n", "1", "words.txt", "cafe"}, "  nearest: Caf\xc3\xa9, caf\xc3\xa9 0\n", 0},
        {{"--max-distance", "4", "words.txt", "tall"},
         "  nearest: tall 0, talk 1, call 4, walk 4\n",
         0},
        {{"--max-distance", "0", "-n", "10", "words.txt", "tall"}, "  nearest: tall 0\n", 0},
        {{"--max-distance", "0", "words.txt", "tal"}, "  nearest: none\n", 0},
        {{"-n", "0", "words.txt", "tall"},
         "dictionary-query: -n needs a number of nearest words from 1 to 10\n" + usage,
         2},
        {{"-n", "11", "words.txt", "tall"},
         "dictionary-query: -n needs a number of nearest words from 1 to 10\n" + usage,
         2},
        {{"words.txt", "tall", "-n"},
         "dictionary-query: -n needs a number of nearest words from 1 to 10\n" + usage,
         2},
        {{"--max-distance", "-1", "words.txt"},
         "dictionary-query: --max-distance needs a distance, a number from 0\n" + usage,
         2},
        {{"--max-distance", "4x", "words.txt"},
         "dictionary-query: --max-distance needs a distance, a number from 0\n" + usage,
         2},
    };
    for (const Case& c : cases) {
        const ProgramRun run = query(scratch, c.arguments);
        std::string name;
        for (const std::string& argument : c.arguments) {
            name += argument + " ";
        }
        if (c.status == 0) {
            EXPECT_NE(run.out.find(c.line), std::string::npos) << name << ": " << run.out;
        } else {
            EXPECT_EQ(run.err, c.line) << name;
        }
        EXPECT_EQ(run.status, c.status) << name;
    }
}

// --check reads running text as a spelling checker does and reports each word the list does not
// know, at its line and column in characters, with the spellings suggested for it; the status
// says whether any was unknown. "cafe" is unknown where the list holds only "caf\xc3\xa9".
TEST(QueryTool, ChecksTextAndReportsOnlyTheMissingWords) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"the", "cat", "sat", "on", "mat", "don't", "well-known",
                                      "caf\xc3\xa9", "rock", "ten", "tea"}));
    const std::string text = "The cat sat on teh mat.\r\n"
                             "Don't   cafe \xc3\xa9t\xc3\xa9 well-known, rock- 'tis\n"
                             "\n"
                             "12 cats";
    const ProgramRun run = query(scratch, {"-c", "-n", "3", "words.txt"}, &text);
    EXPECT_EQ(run.out, "1:16: teh: the ten tea\n"
                       "2:9: cafe: caf\xc3\xa9 cat\n"
                       "2:14: \xc3\xa9t\xc3\xa9: tea ten the\n"
                       "2:37: tis: tea ten the\n"
                       "4:4: cats: cat caf\xc3\xa9 sat\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
    const std::string clean = "The cat sat on the mat.\nWell-known caf\xc3\xa9.\n";
    const ProgramRun none = query(scratch, {"--check", "words.txt"}, &clean);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.status, 0);
    const ProgramRun words =
        query(scratch, {"-c", "--json", "-n", "2", "words.txt", "cat tea", "teh"});
    EXPECT_EQ(words.out, R"({"line":2,"column":1,"word":"teh","suggestions":["the","ten"]})"
                         "\n");
    EXPECT_EQ(words.status, 1);
}

// On a terminal the tool prompts on standard error and, built with libedit, lets the person edit
// the line and recall an earlier query with the up arrow: the answer to "tall" comes twice, the
// second time for a recalled line, and "tqll" edited to "tall" (three left arrows, delete, "a")
// once more. Off a terminal the same keys are read as bytes.
TEST(QueryTool, EditsAndRecallsQueryLinesOnATerminal) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const ProgramRun run =
        runInTerminal(scratch.path(), QUERY, {"-q", "walks.txt"},
                      {"tall\r", "\x1b[A\r", "tqll\x1b[D\x1b[D\x1b[D\x1b[3~a\r", "\x04"});
    EXPECT_NE(run.out.find("One query per line; Ctrl-D ends."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("> "), std::string::npos) << run.out;
    size_t answers = 0;
    for (size_t at = run.out.find("query: tall"); at != std::string::npos;
         at = run.out.find("query: tall", at + 1)) {
        ++answers;
    }
    if (QUERY_EDITS_LINES) {
        EXPECT_EQ(answers, 3U) << run.out;
    } else {
        EXPECT_EQ(answers, 1U) << run.out;
    }
    EXPECT_EQ(run.status, 0);
    const std::string keys = "tall\n\x1b[A\n";
    const ProgramRun piped = query(scratch, {"-q", "walks.txt"}, &keys);
    EXPECT_EQ(piped.out.rfind(TALL_TEXT + "query: \\x1b[A\n", 0), 0U) << piped.out;
    EXPECT_EQ(piped.err, "");
}

// A zero byte in a query line cuts it, and a note says so; -i with -c says what it means.
TEST(QueryTool, SaysWhenAQueryHoldsAZeroByte) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const std::string input = std::string("tall\0xyz\n", 9);
    const ProgramRun run = query(scratch, {"walks.txt"}, &input);
    EXPECT_EQ(run.out, TALL_TEXT);
    EXPECT_EQ(run.err,
              "dictionary-query: note: a query holds a zero byte; it is answered up to it\n");
    EXPECT_EQ(run.status, 0);
    const std::string text = "TALL\n";
    const ProgramRun folded = query(scratch, {"-ci", "walks.txt"}, &text);
    EXPECT_EQ(folded.err, "dictionary-query: note: with -i, a word is known when a word of the "
                          "list folds to its key\n");
}

// A list's byte-order mark is no part of its first word; a list whose lines end in CR alone is
// refused with the reason, not read as one long line.
TEST(QueryTool, ReadsAListPastItsByteOrderMarkAndRefusesCrLineEnds) {
    ScratchDirectory scratch;
    scratch.write("bom.txt", "\xef\xbb\xbfhello\nworld\n");
    const ProgramRun bom = query(scratch, {"-c", "bom.txt", "hello world"});
    EXPECT_EQ(bom.out, "");
    EXPECT_EQ(bom.status, 0);
    scratch.write("mac.txt", "hello\rworld\r");
    const ProgramRun mac = query(scratch, {"mac.txt", "hello"});
    EXPECT_EQ(mac.out, "");
    EXPECT_EQ(mac.err, "dictionary-query: word list mac.txt ends its lines with CR alone: write "
                       "them with LF (or CR LF) line ends\n");
    EXPECT_EQ(mac.status, 2);
}

// Letters beyond ASCII typed on a terminal reach the query whole, whatever the locale says.
TEST(QueryTool, ReadsLettersBeyondAsciiTypedOnATerminal) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"caf\xc3\xa9", "cafe"}));
    for (const char* locale : {"C", "C.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        const ProgramRun run =
            runInTerminal(scratch.path(), QUERY, {"-q", "words.txt"}, {"caf\xc3\xa9\r", "\x04"});
        unsetenv("LC_ALL");
        EXPECT_NE(run.out.find("query: caf\xc3\xa9\r\n  present: yes"), std::string::npos)
            << locale << ": " << run.out;
    }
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

namespace {

// Threads change nothing that is printed: the answers to many queries, in text and in JSON, and
// the check of a text, are byte for byte those of one thread, in input order.
TEST(QueryTool, AnswersAlikeWithAnyNumberOfThreads) {
    ScratchDirectory scratch;
    std::ifstream in(BENCH_DATA_DIRECTORY "/misspellings.txt");
    std::string queries;
    std::string text;
    std::string misspelt;
    std::string meant;
    for (int32_t k = 0; k < 120 && in >> misspelt >> meant; ++k) {
        queries.append(misspelt).append("\n");
        text.append(k % 7 == 0 ? "\n" : "").append(misspelt).append(" and ").append(meant);
        text.append(k % 3 == 0 ? "\n" : " ");
    }
    const std::string list = DATA_DIRECTORY "/large-dict.txt";
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{}, {"--json"}, {"-c"}, {"-c", "--json", "-n", "3"}}) {
        const std::string& input = mode.empty() || mode[0] != "-c" ? queries : text;
        std::vector<std::string> one = mode;
        one.insert(one.end(), {"-j", "1", list});
        const ProgramRun alone = query(scratch, one, &input);
        ASSERT_FALSE(alone.out.empty());
        for (const char* threads : {"2", "8"}) {
            std::vector<std::string> many = mode;
            many.insert(many.end(), {"-j", threads, list});
            const ProgramRun run = query(scratch, many, &input);
            EXPECT_EQ(run.status, alone.status) << threads << " threads";
            EXPECT_EQ(run.out, alone.out) << threads << " threads";
            EXPECT_EQ(run.err, alone.err) << threads << " threads";
        }
    }
    // The WORDs given on the command line too, and -j refused outside 1..256.
    const ProgramRun words_alone = query(scratch, {"-j", "1", list, "helo", "wrold", "tset"});
    EXPECT_EQ(query(scratch, {"-j", "3", list, "helo", "wrold", "tset"}).out, words_alone.out);
    for (const char* bad : {"0", "257", "x"}) {
        const ProgramRun run = query(scratch, {"-j", bad, list, "helo"});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
                  "dictionary-query: -j needs a number of threads from 1 to 256")
            << bad;
    }
}

} // namespace

namespace {

// With one thread, a line is answered as soon as it is read, so a program may write one query
// and wait for its answer before it writes the next (a coprocess); with more, lines off a
// terminal are answered a batch at a time, and the answer comes once input ends.
TEST(QueryTool, AnswersEachLineAsItIsReadWithOneThread) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    struct Case {
        const char* options;
        const char* line;
        const char* first; // what the coprocess reads within two seconds of writing the line
    };
    const Case cases[] = {
        {"-j 1", "tall", "answered: query: tall"},
        {"-c -j 1", "tal", "answered: 1:1: tal: talk tall call walk"},
        {"-j 2", "tall", "no answer yet"},
    };
    for (const Case& c : cases) {
        const std::string script = "coproc '" + QUERY + "' -q " + c.options +
                                   " walks.txt\n"
                                   "echo " +
                                   c.line +
                                   " >&\"${COPROC[1]}\"\n"
                                   "if IFS= read -r -t 2 line <&\"${COPROC[0]}\"; then\n"
                                   "  echo \"answered: $line\"\n"
                                   "else echo 'no answer yet'; fi\n"
                                   "exec {COPROC[1]}>&-\n"
                                   "wait\n";
        EXPECT_EQ(runScript(scratch.path(), script).out, std::string(c.first) + "\n") << c.options;
    }
}

} // namespace

namespace {

// The check mode's rules as a spelling checker's, one line of text each: what it reports.
TEST(QueryTool, ChecksWordsAsTheListSpellsThem) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"the", "Paris", "don't", "royalty", "free", "third", "party",
                                      "NASA", "well-known", "caf\xc3\xa9", "see"}));
    struct Case {
        const char* text;
        const char* reported; // the words reported, each with ":" and its line and column
    };
    const Case cases[] = {
        {"the The THE", ""},
        {"Paris PARIS", ""},
        {"paris", "1:1: paris"},
        {"NASA", ""},
        {"nasa Nasa", "1:1: nasa 1:6: Nasa"},
        {"don't don\xe2\x80\x99t", ""},
        {"dont", "1:1: dont"},
        {"royalty-free third-party well-known", ""},
        {"royalty-freee", "1:9: freee"},
        {"see https://gnu.org/licenses www.gnu.org me@example.org /usr/shar ./thx", ""},
        {"see gnu.org README.md e.g. GPLv3 snake_case 3rd", ""},
        {"\xef\xbb\xbfthe", ""},
        {"Caf\xc3\xa9 CAF\xc3\x89", ""},
    };
    for (const Case& c : cases) {
        const std::string input = std::string(c.text) + "\n";
        const ProgramRun run = query(scratch, {"-c", "-n", "1", "words.txt"}, &input);
        std::string reported;
        for (const std::string& line : outputLines(run.out)) {
            const size_t second = line.find(':', line.find(':', line.find(':') + 1) + 1);
            reported += (reported.empty() ? "" : " ") + line.substr(0, second);
        }
        EXPECT_EQ(reported, c.reported) << c.text;
        EXPECT_EQ(run.status, reported.empty() ? 0 : 1) << c.text;
    }
}

// A personal list: its words are known beside the list's; it is created when missing.
TEST(QueryTool, AcceptsTheWordsOfAPersonalList) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"the", "cat"}));
    scratch.write("mine.txt", lines({"Kubernetes", "gnocchi"}));
    const std::string text = "the cat Kubernetes gnocchi\n";
    EXPECT_EQ(query(scratch, {"-c", "words.txt"}, &text).status, 1);
    const ProgramRun run = query(scratch, {"-c", "-p", "mine.txt", "words.txt"}, &text);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
    const ProgramRun created = query(scratch, {"-c", "--personal=new.txt", "words.txt"}, &text);
    EXPECT_EQ(created.status, 1);
    EXPECT_EQ(readFile(scratch.path() / "new.txt"), "");
    // Its folders too, as for a new user's ~/.local/share/dictionary/words.txt.
    const ProgramRun in_new_folder =
        query(scratch, {"-c", "-p", "no/such/dir.txt", "words.txt"}, &text);
    EXPECT_EQ(in_new_folder.status, 1) << in_new_folder.err;
    EXPECT_EQ(readFile(scratch.path() / "no" / "such" / "dir.txt"), "");
    const ProgramRun cannot = query(scratch, {"-c", "-p", ".", "words.txt"}, &text);
    EXPECT_EQ(cannot.err, "dictionary-query: cannot read personal list .: Is a directory\n");
    EXPECT_EQ(cannot.status, 2);
    const ProgramRun endless = query(scratch, {"-c", "-p", "/dev/zero", "words.txt"}, &text);
    EXPECT_EQ(endless.err,
              "dictionary-query: personal list /dev/zero is not text: line 1 holds a zero byte\n");
    EXPECT_EQ(endless.status, 2);
}

// 0 every word known, 1 some word unknown, 2 trouble: as grep and diff say it.
TEST(QueryTool, SaysByItsStatusWhetherEveryWordWasKnownOrTroubleCame) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"the", "cat"}));
    const std::string tool = "'" + QUERY + "'";
    const std::pair<std::string, int> cases[] = {
        {"echo the cat | " + tool + " -c words.txt", 0},
        {"echo the dog | " + tool + " -c words.txt", 1},
        {tool + " -c words.txt < .", 2}, // a read error on standard input is no end of input
        {tool + " -c missing.txt < /dev/null", 2},
        {tool + " -c --bogus words.txt < /dev/null", 2},
        {"echo the dog | " + tool + " -c words.txt > /dev/full", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runScript(scratch.path(), c.first).status, c.second) << c.first;
    }
}

// The GNU forms of the options: a long option's value after "=", a short one's joined, short
// flags bundled.
TEST(QueryTool, TakesTheGnuFormsOfItsOptions) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    const ProgramRun spaced = query(
        scratch, {"--layout", "qwertz", "--max-distance", "4", "-n", "2", "walks.txt", "tal"});
    const ProgramRun joined =
        query(scratch, {"--layout=qwertz", "--max-distance=4", "-n2", "walks.txt", "tal"});
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_EQ(joined.status, 0);
    const std::string text = "TALL\n";
    EXPECT_EQ(query(scratch, {"-ci", "walks.txt"}, &text).status, 0);
    EXPECT_EQ(query(scratch, {"--json=yes", "walks.txt", "tal"}).status, 2);
}

// Of the spellings of one key, the one in the query's letter case comes first, and a spelling in
// small letters is written in the query's case.
TEST(QueryTool, PutsTheSpellingInTheQuerysCaseFirst) {
    ScratchDirectory scratch;
    scratch.write("words.txt",
                  lines({"Hell", "hell", "hello", "the", "cans", "can's", "caf\xc3\xa9"}));
    const auto suggested = [&](const char* word) {
        const std::string out = query(scratch, {"-q", "words.txt", word}).out;
        const size_t at = out.find("  suggest: ");
        return out.substr(at + 11, out.find('\n', at) - at - 11);
    };
    EXPECT_EQ(suggested("helo"), "hello, hell, Hell");
    EXPECT_EQ(suggested("Helo"), "Hello, Hell");
    EXPECT_EQ(suggested("Teh"), "The");
    EXPECT_EQ(suggested("TEH"), "THE");
    EXPECT_EQ(suggested("cnas"), "cans, can's");
    EXPECT_EQ(suggested("CAFE"), "CAF\xc3\x89, CANS, CAN'S");
}

// What users hand the tool, read once: a list from a pipe or a FIFO, a device that never ends,
// text in UTF-16 with or without its byte-order mark, Latin-1 text against a UTF-8 list, and
// the tool in 64 MB of address space with its default threads.
TEST(QueryTool, ReadsWhatUsersHandItOnceAndWithinItsBounds) {
    ScratchDirectory scratch;
    scratch.write("words.txt", lines({"the", "cat", "caf\xc3\xa9", "sat"}));
    const std::string tool = "'" + QUERY + "'";
    const struct {
        const char* name;
        std::string script;
        const char* out;
        const char* err;
        int status;
    } cases[] = {
        {"a list from a pipe", "printf 'cat\\ndog\\n' | " + tool + " -c - dog", "", "", 0},
        {"a list from a process", tool + " -c <(printf 'cat\\ndog\\n') dog", "", "", 0},
        {"a list that never ends", tool + " /dev/zero cat", "",
         "dictionary-query: word list /dev/zero is not text: line 1 holds a zero byte\n", 2},
        {"UTF-16 without a mark",
         "printf 'T\\0h\\0e\\0 \\0t\\0e\\0h\\0\\n\\0' | " + tool + " -c -n 1 words.txt",
         "1:5: teh: the\n", "", 1},
        {"UTF-16 with its mark",
         "printf '\\xff\\xfeT\\0e\\0h\\0\\n\\0' | " + tool + " -c -n 1 words.txt",
         "1:1: Teh: The\n", "", 1},
        {"UTF-16, big-endian", "printf '\\0t\\0e\\0h\\0\\n' | " + tool + " -c -n 1 words.txt",
         "1:1: teh: the\n", "", 1},
        {"Latin-1 text", "printf 'caf\\xe9 sat\\n' | " + tool + " -c words.txt", "", "", 0},
        {"a zero byte ends no line's check",
         "printf 'cat\\0teh\\n' | " + tool + " -c -n 1 words.txt", "1:5: teh: the\n", "", 1},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runScript(scratch.path(), c.script);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
    const ProgramRun fifo =
        runScript(scratch.path(), "mkfifo list.fifo && (printf 'cat\\ndog\\n' > list.fifo &) && " +
                                      tool + " -c list.fifo dog");
    EXPECT_EQ(fifo.status, 0) << fifo.err;
}

// WORDs on the command line as lines of input are: the longest answered and one byte more not,
// in batches that start empty (4,097 WORDs, 4,097 answers); a checked WORD's columns count its
// characters, the apostrophe among them.
TEST(QueryTool, AnswersItsWordsInBatchesUpToTheLongest) {
    ScratchDirectory scratch;
    scratch.write("walks.txt", WALKS);
    scratch.write("words.txt", lines({"don't", "quick"}));
    const std::string longest(MAX_SHARED_QUERY_LENGTH, 'e');
    const ProgramRun answered = query(scratch, {"--json", "walks.txt", longest, longest + "e"});
    const std::vector<std::string> queries = answeredQueries(answered.out);
    ASSERT_EQ(queries.size(), 1U);
    EXPECT_TRUE(queries[0] == longest);
    EXPECT_EQ(answered.status, 1) << "the longer one was not answered";
    const ProgramRun many =
        runScript(scratch.path(), "'" + QUERY + "' --json walks.txt $(yes tall | head -n 4097)");
    EXPECT_EQ(answeredQueries(many.out).size(), 4097U);
    const ProgramRun checked = query(scratch, {"-c", "-n", "1", "words.txt", "don't,quikc"});
    EXPECT_EQ(checked.out, "1:7: quikc: quick\n");
}

} // namespace
