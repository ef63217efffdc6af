// The approximate lookup: the selection rule, emptied slots, and the shortcuts of the fast
// measuring checked against measuring every word in full.
#include "lookup/lookup.h"
#include "reference.h"
#include "test_support.h"

#include <algorithm>
#include <random>

namespace {

std::vector<std::string> closest() {
    return {closestMatches, closestMatches + MAX_MATCHES};
}

std::vector<std::string> withEmptySlots(std::vector<std::string> words) {
    words.insert(words.begin(), MAX_MATCHES - words.size(), "");
    return words;
}

const std::vector<std::string> SMALL = {"abasement", "bibliographic", "cover",     "enhance",
                                        "labyrinth", "nullify",       "plaintiff", "tangible",
                                        "warrior",   "zebra"};

TEST(ApproximateLookup, KeepsTheNearestTenEarlierWordsWinningTies) {
    struct Case {
        std::vector<std::string> table;
        const char* query;
        int32_t distance;
        std::vector<std::string> list;
    };
    const std::vector<std::string> thirteen = {"act",  "age", "arms", "as",   "ask", "back", "bank",
                                               "call", "car", "cry",  "dark", "is",  "two"};
    const Case cases[] = {
        {SMALL, "null", 3, SMALL},
        {SMALL, "lab", 6, SMALL},
        {SMALL, "zebra", 0, SMALL},
        // By length: "dark" never enters; "is" replaces "call", then "two" replaces "bank".
        {thirteen, "", 2, {"act", "age", "arms", "as", "ask", "back", "car", "cry", "is", "two"}},
        {{"cover", "enhance", "zebra"}, "", 5, withEmptySlots({"cover", "enhance", "zebra"})},
        {{"act", "as", "is"}, "", 2, withEmptySlots({"act", "as", "is"})},
        {{"aaa", "aab", "aac", "aad", "aae", "aaf", "aag", "aah", "aai", "aaj", "aak"},
         "aaz",
         1,
         {"aaa", "aab", "aac", "aad", "aae", "aaf", "aag", "aah", "aai", "aaj"}},
    };
    for (const Case& c : cases) {
        setTable(c.table);
        EXPECT_EQ(approximateLookup(c.query), c.distance) << '"' << c.query << '"';
        EXPECT_EQ(closest(), c.list) << '"' << c.query << '"';
    }
}

TEST(ApproximateLookup, EmptiesTheSlotsOfAnEarlierLookup) {
    setTable(SMALL);
    approximateLookup("null");
    setTable({"act", "as", "is"});
    EXPECT_EQ(approximateLookup(""), 2);
    EXPECT_EQ(closest(), withEmptySlots({"act", "as", "is"}));
    setTable({});
    EXPECT_EQ(approximateLookup("null"), -1);
    EXPECT_EQ(closest(), withEmptySlots({}));
}

TEST(ApproximateLookup, MeasuresWordsOfAnyBytesByLengthForTheEmptyQuery) {
    setTable({"A7", "", "x y z"});
    EXPECT_EQ(approximateLookup(""), 0);
    EXPECT_EQ(closest(), withEmptySlots({"", "A7", "x y z"}));
}

TEST(ApproximateLookup, EqualsMeasuringEveryWordInFullOnRandomTables) {
    std::mt19937 random(3);
    const std::string alphabet = "aabcdeeqpz";
    for (int round = 0; round < 400; ++round) {
        // Words built from a few stems, so that neighbours share prefixes as in a real list.
        std::vector<std::string> stems(1 + random() % 6);
        for (std::string& stem : stems) {
            stem.resize(random() % 5);
            for (char& c : stem) {
                c = alphabet[random() % alphabet.size()];
            }
        }
        std::vector<std::string> table(random() % 120);
        for (std::string& word : table) {
            word = stems[random() % stems.size()];
            word.resize(std::min<size_t>(word.size() + random() % 8, MAX_WORD_LENGTH), 'a');
            for (size_t i = word.size() / 2; i < word.size(); ++i) {
                word[i] = alphabet[random() % alphabet.size()];
            }
        }
        if (round % 4 != 0) {
            std::sort(table.begin(), table.end()); // most lookups run on a sorted table
        }
        setTable(table);
        for (int query_round = 0; query_round < 5; ++query_round) {
            std::string query(random() % 10, 'a');
            for (char& c : query) {
                c = alphabet[random() % alphabet.size()];
            }
            if (query_round == 4 && round % 50 == 0) {
                query.assign(4200, 'e'); // longer than the shared columns hold
            }
            std::vector<std::string> expected;
            const int32_t expected_distance = referenceNearest(table, query, &expected);
            ASSERT_EQ(approximateLookup(query.c_str()), expected_distance)
                << "round " << round << " query " << query;
            ASSERT_EQ(closest(), expected) << "round " << round << " query " << query;
        }
    }
}

} // namespace
