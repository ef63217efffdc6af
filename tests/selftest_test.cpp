// The self-test's test groups: list comparison and each group's report lines, Passed and
// Failed.
#include "lookup/lookup.h"
#include "selftest/expected_lists.h"
#include "selftest/runs.h"
#include "selftest/test_groups.h"
#include "test_support.h"

namespace {

// Tests the comparison of word lists, the report lines of the five test groups, and the data the
// self-test feeds them. The groups take no table as an argument, so each case first loads one with
// setTable, then runs a single call and compares all it prints with one exact line. The later
// tests print nothing through the groups: they check the shape of the expected lists, and turn the
// rows of selfTestRuns into text to compare with a handwritten copy. SMALL, ten words in ascending
// order, is the table of many of the group cases.
const std::vector<std::string> SMALL = {"abasement", "bibliographic", "cover",     "enhance",
                                        "labyrinth", "nullify",       "plaintiff", "tangible",
                                        "warrior",   "zebra"};

TEST(CompareWordLists, ComparesOnlyTheLeadingSlotsUpToEachTerminator) {
    // Slots left out of the braces are zero-filled, so slots 3 to 9 hold empty strings in both
    // lists and match. Only slot 2 differs: a count of 2 gives 1, while 3 and MAX_MATCHES give 0.
    Word expected[MAX_MATCHES] = {"cover", "zebra", "ant"};
    Word actual[MAX_MATCHES] = {"cover", "zebra", "bee"};
    // A count of zero or less compares no slot, and that counts as equal.
    EXPECT_EQ(compareWordLists(expected, actual, 0), 1);
    EXPECT_EQ(compareWordLists(expected, actual, -3), 1);
    EXPECT_EQ(compareWordLists(expected, actual, 2), 1);
    EXPECT_EQ(compareWordLists(expected, actual, 3), 0);
    EXPECT_EQ(compareWordLists(expected, actual, MAX_MATCHES), 0);
    std::memcpy(actual[2], "ant\0junk", 9); // bytes after the terminator do not count
    // Slot 5 is still an empty string, with other bytes after its terminator. Comparing the whole
    // slot as raw memory would give 0 below.
    std::memcpy(actual[5], "\0junk", 6);
    EXPECT_EQ(compareWordLists(expected, actual, MAX_MATCHES), 1);
    // Upper and lower case count as different, but a count of 0 does not look at the slot.
    std::memcpy(actual[0], "Cover", 6);
    EXPECT_EQ(compareWordLists(expected, actual, 1), 0);
    EXPECT_EQ(compareWordLists(expected, actual, 0), 1);
}

TEST(TestGroups, PrintOneReportLinePerCall) {
    struct Case {
        const char* name;
        std::vector<std::string> table;
        // A lambda without captures converts to this plain pointer, so each case has to write its
        // arguments inside the lambda.
        void (*call)();
        // The match is exact, spaces and newline included: the passing F4 line has two spaces
        // after F4, the failing one has one.
        const char* line;
    };
    // In SMALL, enhance is at index 3, so F3 expects the positions on either side, 2 and 4, and
    // one wrong bound is enough to fail. The "F4 order" words are the right four in the wrong
    // order, so they have to reach the lookup unsorted. For "opt" the count is 0, and the list
    // passed along has no effect.
    const Case cases[] = {
        {"F1 sorts first",
         {"zebra", "ant"},
         [] { testF1(1); },
         "Test F1 (dictionary sorted) Passed.\n"},
        {"F1 on an empty table", {}, [] { testF1(1); }, "Test F1 (dictionary sorted) Passed.\n"},
        {"F1 expecting 0", {"ant"}, [] { testF1(0); }, "Test F1 (dictionary sorted) Failed.\n"},
        {"F2 present", SMALL, [] { testF2("cover", 1); }, "Test F2 (plain lookup) Passed.\n"},
        {"F2 absent", SMALL, [] { testF2("287", 0); }, "Test F2 (plain lookup) Passed.\n"},
        {"F2 case matters",
         {"Cover"},
         [] { testF2("cover", 1); },
         "Test F2 (plain lookup) Failed.\n"},
        {"F3 both", SMALL, [] { testF3("enhance", 2, 4); }, "Test F3 (range search) Passed.\n"},
        {"F3 low only", SMALL, [] { testF3("enhance", 2, 3); }, "Test F3 (range search) Failed.\n"},
        {"F3 high only", SMALL, [] { testF3("enhance", 1, 4); },
         "Test F3 (range search) Failed.\n"},
        {"F4 match", SMALL, [] { testF4("co", 1, small_prefix_testF4_2); },
         "Test F4  (prefix lookup) Passed.\n"},
        {"F4 none, list unread", SMALL, [] { testF4("opt", 0, small_prefix_testF4_2); },
         "Test F4  (prefix lookup) Passed.\n"},
        {"F4 wrong count", SMALL, [] { testF4("co", 2, small_prefix_testF4_2); },
         "Test F4 (prefix lookup) Failed.\n"},
        {"F4 case of the stored word",
         {"Cover"},
         [] { testF4("co", 1, small_prefix_testF4_2); },
         "Test F4 (prefix lookup) Failed.\n"},
        {"F4 order",
         {"became", "because", "believe", "become"},
         [] { testF4("be", 4, medium_prefix_testF4_1); },
         "Test F4 (prefix lookup) Failed.\n"},
        {"F5 list and distance", SMALL, [] { testF5("null", 3, small_closest_testF5_1); },
         "Test F5 (approximate lookup) Passed.\n"},
        {"F5 distance differs", SMALL, [] { testF5("null", 4, small_closest_testF5_1); },
         "Test F5 (approximate lookup) Failed.\n"},
        {"F5 one slot differs",
         {"abasement", "bibliographic", "cover", "enhance", "labyrinth", "nullify", "plaintiff",
          "tangible", "warrior", "zebras"},
         [] { testF5("null", 3, small_closest_testF5_1); },
         "Test F5 (approximate lookup) Failed.\n"},
        {"F5 fewer than ten words",
         {"nullify"},
         [] { testF5("null", 3, small_closest_testF5_1); },
         "Test F5 (approximate lookup) Failed.\n"},
    };
    for (const Case& c : cases) {
        // The table stays loaded until the next case replaces it, so no case depends on the words
        // of an earlier one.
        setTable(c.table);
        EXPECT_EQ(captureStdout(c.call), c.line) << c.name;
    }
}

TEST(TestGroups, ExpectedListsFillTheirSlotsFromTheStart) {
    // Only the lists named here are checked; a new expected list has to be added by hand.
    const Word* lists[] = {small_prefix_testF4_2,  medium_prefix_testF4_1,  medium_prefix_testF4_2,
                           large_prefix_testF4_2,  large_prefix_testF4_3,   small_closest_testF5_1,
                           small_closest_testF5_2, medium_closest_testF5_1, medium_closest_testF5_2,
                           large_closest_testF5_1, large_closest_testF5_2};
    for (const Word* list : lists) {
        bool ended = false;
        for (int32_t i = 0; i < MAX_MATCHES; ++i) {
            // Once an empty slot is seen, ended stays true, so a word after a gap fails. The flag
            // is updated before the check, which lets the first empty slot itself pass.
            ended = ended || list[i][0] == '\0';
            EXPECT_TRUE(!ended || list[i][0] == '\0') << list[0] << " slot " << i;
            // The strict comparison rejects repeated words as well as wrong order. Slot 0 has no
            // slot before it to read, and empty slots are skipped because an empty string sorts
            // before any word.
            EXPECT_TRUE(i == 0 || list[i][0] == '\0' || std::strcmp(list[i - 1], list[i]) < 0)
                << list[0] << " is in table order";
        }
    }
}

} // namespace

namespace {

// The self-test's script, row by row, written out here apart from selftest/runs.cpp: a row whose
// query or expected value changed (another absent word, another count) would still pass its
// run, so only a table of the rows themselves sees it. Each row: its group, its query and its
// expected values with the words of its list that are compared.
TEST(SelfTestScript, HoldsTheRowsOfTheThreeRuns) {
    // Both F5 rows of the first run expect the same ten words in the same order, whatever the
    // query, because the table has no more words than a list has slots.
    const std::string small_list =
        "abasement bibliographic cover enhance labyrinth nullify plaintiff tangible warrior zebra";
    // The order matters: each run starts with its file name and F1 row, followed by its F2, F3, F4
    // and F5 rows.
    const std::vector<std::string> expected = {
        "small-dict.txt F1 1",
        "F2 cover 1",
        "F2 tangible 1",
        "F2 oblivious 0",
        "F2 287 0",
        "F3 zoo 9 10",
        "F3 enhance 2 4",
        "F3 wolf 8 9",
        "F4 opt 0",
        "F4 co 1 cover",
        "F5 null 3 " + small_list,
        "F5 lab 6 " + small_list,
        "medium-dict.txt F1 1",
        "F2 flower 0",
        "F2 octopus 0",
        "F2 new19 0",
        "F2 wednesday 1",
        "F2 silver 1",
        "F3 heaven 120 122",
        "F3 aaa -1 0",
        "F3 abs 0 1",
        "F4 be 4 became because become believe",
        "F4 w 10 walk was wave weak weather wednesday week welcome whether whose",
        "F4 abt 0",
        "F5 arms 0 act arms as ask car cry dark is mark rise",
        "F5 tall 1 back bank call is take taken talk took valley walk",
        "large-dict.txt F1 1",
        "F2 abc 0",
        "F2 zimmerman 1",
        "F2 wyoming 1",
        "F2 utopy 0",
        "F2 pp2 0",
        "F2 operetta 1",
        "F3 obvious 28290 28292",
        "F3 color 8930 8932",
        "F3 zw 45383 45384",
        "F3 aarhus -1 1",
        "F4 wy 8 wyandotte wyatt wyeth wylie wyman wyner wynn wyoming",
        "F4 abdo 3 abdomen abdomens abdominal",
        "F5 cge 2 age cage cheap cheat check cheek cheer chef chen chew",
        "F5 twilight 0 daylight delight gail geology tail tailing twilight twilights twill two",
    };
    std::vector<std::string> rows;
    // Rebuilds the rows in the order used above. Comparing whole vectors also catches a row that
    // was added or dropped.
    for (const SelfTestRun& run : selfTestRuns) {
        rows.push_back(std::string(run.file) + " F1 " + std::to_string(run.expected_sorted));
        for (int32_t k = 0; k < run.presence_count; ++k) {
            rows.push_back(std::string("F2 ") + run.presence[k].word + " " +
                           std::to_string(run.presence[k].expected));
        }
        // The bounds of a word in the table are two apart, as with enhance at 2 and 4. Those of an
        // absent word are adjacent: wolf falls between warrior at 8 and zebra at 9. A low bound of
        // -1 means that no word comes before.
        for (int32_t k = 0; k < run.range_count; ++k) {
            rows.push_back(std::string("F3 ") + run.ranges[k].word + " " +
                           std::to_string(run.ranges[k].expected_low) + " " +
                           std::to_string(run.ranges[k].expected_high));
        }
        for (int32_t k = 0; k < run.prefix_count; ++k) {
            const PrefixRow& row = run.prefixes[k];
            std::string text =
                std::string("F4 ") + row.prefix + " " + std::to_string(row.expected_count);
            // Only the slots that the count covers are added, so a row expecting no match ends
            // with its count, as in "F4 opt 0".
            for (int32_t slot = 0; slot < row.expected_count; ++slot) {
                text += std::string(" ") + row.expected_list[slot];
            }
            rows.push_back(text);
        }
        for (int32_t k = 0; k < run.nearest_count; ++k) {
            const NearestRow& row = run.nearest[k];
            std::string text =
                std::string("F5 ") + row.word + " " + std::to_string(row.expected_distance);
            // F5 rows carry a distance and no count, so all MAX_MATCHES slots are written out. An
            // empty slot would leave an extra space and fail the comparison.
            for (int32_t slot = 0; slot < MAX_MATCHES; ++slot) {
                text += std::string(" ") + row.expected_list[slot];
            }
            rows.push_back(text);
        }
    }
    EXPECT_EQ(rows, expected);
}

} // namespace
