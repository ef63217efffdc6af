// The self-test's test groups: list comparison and each group's report lines, Passed and
// Failed.
#include "lookup/lookup.h"
#include "selftest/expected_lists.h"
#include "selftest/test_groups.h"
#include "test_support.h"

namespace {

const std::vector<std::string> SMALL = {"abasement", "bibliographic", "cover",     "enhance",
                                        "labyrinth", "nullify",       "plaintiff", "tangible",
                                        "warrior",   "zebra"};

TEST(CompareWordLists, ComparesOnlyTheLeadingSlotsUpToEachTerminator) {
    Word expected[MAX_MATCHES] = {"cover", "zebra", "ant"};
    Word actual[MAX_MATCHES] = {"cover", "zebra", "bee"};
    EXPECT_EQ(compareWordLists(expected, actual, 0), 1);
    EXPECT_EQ(compareWordLists(expected, actual, -3), 1);
    EXPECT_EQ(compareWordLists(expected, actual, 2), 1);
    EXPECT_EQ(compareWordLists(expected, actual, 3), 0);
    EXPECT_EQ(compareWordLists(expected, actual, MAX_MATCHES), 0);
    std::memcpy(actual[2], "ant\0junk", 9); // bytes after the terminator do not count
    std::memcpy(actual[5], "\0junk", 6);
    EXPECT_EQ(compareWordLists(expected, actual, MAX_MATCHES), 1);
    std::memcpy(actual[0], "Cover", 6);
    EXPECT_EQ(compareWordLists(expected, actual, 1), 0);
    EXPECT_EQ(compareWordLists(expected, actual, 0), 1);
}

TEST(TestGroups, PrintOneReportLinePerCall) {
    struct Case {
        const char* name;
        std::vector<std::string> table;
        void (*call)();
        const char* line;
    };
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
        setTable(c.table);
        EXPECT_EQ(captureStdout(c.call), c.line) << c.name;
    }
}

TEST(TestGroups, ExpectedListsFillTheirSlotsFromTheStart) {
    const Word* lists[] = {small_prefix_testF4_2,  medium_prefix_testF4_1,  medium_prefix_testF4_2,
                           large_prefix_testF4_2,  large_prefix_testF4_3,   small_closest_testF5_1,
                           small_closest_testF5_2, medium_closest_testF5_1, medium_closest_testF5_2,
                           large_closest_testF5_1, large_closest_testF5_2};
    for (const Word* list : lists) {
        bool ended = false;
        for (int32_t i = 0; i < MAX_MATCHES; ++i) {
            ended = ended || list[i][0] == '\0';
            EXPECT_TRUE(!ended || list[i][0] == '\0') << list[0] << " slot " << i;
            EXPECT_TRUE(i == 0 || list[i][0] == '\0' || std::strcmp(list[i - 1], list[i]) < 0)
                << list[0] << " is in table order";
        }
    }
}

} // namespace
