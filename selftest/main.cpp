// The self-test driver: three runs, one per dictionary file in the working directory, each
// loading its file and then running its script of report lines. Arguments are ignored.
#include "expected_lists.h"
#include "test_groups.h"

int main() {
    loadDictionary("small-dict.txt", dictionary);
    testF1(1);
    testF2("cover", 1);
    testF2("tangible", 1);
    testF2("oblivious", 0);
    testF2("287", 0);
    testF3("zoo", 9, 10);
    testF3("enhance", 2, 4);
    testF3("wolf", 8, 9);
    testF4("opt", 0, small_prefix_testF4_2);
    testF4("co", 1, small_prefix_testF4_2);
    testF5("null", 3, small_closest_testF5_1);
    testF5("lab", 6, small_closest_testF5_2);

    loadDictionary("medium-dict.txt", dictionary);
    testF1(1);
    testF2("flower", 0);
    testF2("octopus", 0);
    testF2("new19", 0);
    testF2("wednesday", 1);
    testF2("silver", 1);
    testF3("heaven", 120, 122);
    testF3("aaa", -1, 0);
    testF3("abs", 0, 1);
    testF4("be", 4, medium_prefix_testF4_1);
    testF4("w", 10, medium_prefix_testF4_2);
    testF4("abt", 0, medium_prefix_testF4_2);
    testF5("arms", 0, medium_closest_testF5_1);
    testF5("tall", 1, medium_closest_testF5_2);

    loadDictionary("large-dict.txt", dictionary);
    testF1(1);
    testF2("abc", 0);
    testF2("zimmerman", 1);
    testF2("wyoming", 1);
    testF2("utopy", 0);
    testF2("pp2", 0);
    testF2("operetta", 1);
    testF3("obvious", 28290, 28292);
    testF3("color", 8930, 8932);
    testF3("zw", 45383, 45384);
    testF3("aarhus", -1, 1);
    testF4("wy", 8, large_prefix_testF4_2);
    testF4("abdo", 3, large_prefix_testF4_3);
    testF5("cge", 2, large_closest_testF5_1);
    testF5("twilight", 0, large_closest_testF5_2);
    return 0;
}
