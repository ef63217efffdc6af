// The exact lookup, the range search and the prefix lookup over small tables.
#include "lookup/lookup.h"
#include "test_support.h"

#include <algorithm>
#include <random>

namespace {

// The range cases below name positions in this list (0 for "abasement" to 9 for "zebra"), and the
// empty prefix must give all ten words back. Adding, removing or moving a word changes those
// expectations.
const std::vector<std::string> SMALL = {"abasement", "bibliographic", "cover",     "enhance",
                                        "labyrinth", "nullify",       "plaintiff", "tangible",
                                        "warrior",   "zebra"};

// ---- Exact lookup ----------------------------------------------------------------------------

TEST(PlainLookup, AnswersWhetherTheWholeWordIsHeld) {
    setTable(SMALL);
    // The misses include near ones: "cove" is a held word less its last letter, "covers" one
    // letter too long, and "Cover" differs only in case, which the exact lookup does not fold.
    const std::pair<const char*, int32_t> cases[] = {
        {"abasement", 1}, {"zebra", 1},
        {"cover", 1},     {"tangible", 1},
        {"aaa", 0},       {"zzz", 0},
        {"cove", 0},      {"covers", 0},
        {"Cover", 0},     {"oblivious", 0},
        {"287", 0},       {"", 0},
        {" ", 0},         {"  ", 0},
        {"\xff", 0},      {"abasementabasementabasementabasement", 0},
    };
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(plainLookup(query), expected) << '"' << query << '"';
    }
}

TEST(PlainLookup, FindsEveryWordOfTablesOfEverySize) {
    // Every position of every table size up to 40 is found, and every gap is not.
    std::vector<std::string> words;
    // The next word is appended at the end of the body, so each pass sees exactly n words and the
    // first one tests the empty table.
    for (int32_t n = 0; n <= 40; ++n) {
        setTable(words);
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(plainLookup(words[i].c_str()), 1) << n << " words, position " << i;
            // One letter more gives a string that sorts just after words[i] and before the next
            // word, so this asks for each gap in turn.
            EXPECT_EQ(plainLookup((words[i] + "a").c_str()), 0);
        }
        EXPECT_EQ(plainLookup(""), 0);
        // The names grow in sorted order, so the table needs no sorting: n = 0 gives "ba", 25
        // gives "bz" and 26 gives "ca".
        words.push_back(std::string(1, static_cast<char>('b' + n / 26)) +
                        static_cast<char>('a' + n % 26));
    }
}

TEST(PlainLookup, HandlesDuplicatesEmptyWordsAndLeftOverSlots) {
    // An empty word in the table is a word like the others, so here the empty query is found.
    setTable({"", "cover", "cover", "cover", "zebra"});
    EXPECT_EQ(plainLookup(""), 1);
    EXPECT_EQ(plainLookup("cover"), 1);
    setTable({"ant", "cover", "zebra", "zoo"});
    wordCount = 2; // "zebra" and "zoo" are left over from a longer load
    EXPECT_EQ(plainLookup("zebra"), 0);
    EXPECT_EQ(plainLookup("zoo"), 0);
    EXPECT_EQ(plainLookup(""), 0);
    // With a count of zero even slot 0, where "ant" was loaded, must not answer.
    wordCount = 0;
    EXPECT_EQ(plainLookup("ant"), 0);
    EXPECT_EQ(plainLookup(" "), 0);
}

// ---- Range search ----------------------------------------------------------------------------

struct RangeCase {
    std::vector<std::string> table;
    const char* query;
    // The position of the last word before the query, or -1 when there is none.
    int32_t low;
    // The position of the first word after the query, or the word count when there is none. If the
    // query is held, it is one past its first copy: "cat" in ant, cat, cat, dog gives 0 and 2, so
    // high lands on the second copy.
    int32_t high;
};

TEST(RangeSearch, BracketsTheQueryInTableOrder) {
    const RangeCase cases[] = {
        {SMALL, "zoo", 9, 10},
        {SMALL, "enhance", 2, 4},
        {SMALL, "wolf", 8, 9},
        {SMALL, "abasement", -1, 1},
        {SMALL, "zebra", 8, 10},
        {SMALL, "aaa", -1, 0},
        {SMALL, "", -1, 0},
        {SMALL, "zebrazebrazebrazebrazebrazebrazebra", 9, 10}, // longer than any word
        {SMALL, "coverall", 2, 3},
        {{}, "anything", -1, 0},
        {{"", "a"}, "", -1, 1},
        {{"cat", "cat", "cat", "dog"}, "cat", -1, 1},
        {{"ant", "cat", "cat", "dog"}, "cat", 0, 2},
        // A prefix of the query is passed; a word the query is a prefix of stops the scan.
        {{"cat", "dog"}, "catalogue", 0, 1},
        {{"ant", "catalogue", "dog"}, "cat", 0, 1},
        {{"ant", "catalogue", "dog"}, "ca", 0, 1},
        {{"catalogue", "dog"}, "c", -1, 0},
        // Words sharing the first two characters with the query stop the scan too.
        {{"abacus", "abs", "absent", "ant"}, "abr", 0, 1},
        // Bytes of 0x80 and above sort after ASCII, as the table is sorted.
        {{"", "ant", "zebra"}, "\x80", 2, 3},
        {{"ant", "\x80", "\x81z"}, "\x81", 1, 2},
        {{"ant", "\x80", "\xff"}, "\x80\x80", 1, 2},
        {{"abc\x7f", "abc\x80", "abd"}, "abc\x90", 1, 2},
    };
    for (const RangeCase& c : cases) {
        setTable(c.table);
        // No case expects 99, so a result that the search leaves unwritten fails the check.
        int32_t low_index = 99;
        int32_t high_index = 99;
        rangeSearch(c.query, low_index, high_index);
        EXPECT_EQ(low_index, c.low) << '"' << c.query << '"';
        EXPECT_EQ(high_index, c.high) << '"' << c.query << '"';
    }
}

TEST(RangeSearch, ReadsNoSlotBeyondTheCount) {
    setTable({"ant", "bee", "zoo"});
    // "zoo" stays in slot 2 but is outside the count. Were it read, it would match and high would
    // be 3 rather than 2.
    wordCount = 2;
    int32_t low_index = 0;
    int32_t high_index = 0;
    rangeSearch("zoo", low_index, high_index);
    EXPECT_EQ(low_index, 1);
    EXPECT_EQ(high_index, 2);
}

// ---- Prefix lookup ---------------------------------------------------------------------------

struct PrefixCase {
    std::vector<std::string> table;
    const char* prefix;
    // The expected words in table order, at most ten of them.
    std::vector<std::string> found;
};

// Copies the first count slots of the shared result array, so it must run before another prefix
// lookup overwrites them.
std::vector<std::string> prefixAnswer(int32_t count) {
    return {prefixMatches, prefixMatches + count};
}

TEST(PrefixLookup, FindsWordsByPrefixIgnoringAsciiCase) {
    // Two words more than an answer holds, so the cases below expect only the first ten.
    const std::vector<std::string> twelve = {"wa", "wb", "wc", "wd", "we", "wf",
                                             "wg", "wh", "wi", "wj", "wk", "wl"};
    // Several byte pairs here differ by 0x20, as capitals and small letters do, yet must stay
    // distinct: '[' (0x5B) and '{' (0x7B), or 0xC9 and 0xE9. The table with "COZY" after "cow" is
    // not in byte order, and its words must still all be found.
    const PrefixCase cases[] = {
        {SMALL, "co", {"cover"}},
        {SMALL, "opt", {}},
        {SMALL, "cover", {"cover"}},
        {SMALL, "covers", {}},
        {SMALL, "", {SMALL.begin(), SMALL.end()}},
        {{"ant", "bee"}, "", {"ant", "bee"}},
        {{}, "", {}},
        {{"abdomen", "abdomens", "abdominal"}, "abdomens", {"abdomens"}},
        {{"abdomen", "abdomens", "abdominal"}, "abdomen", {"abdomen", "abdomens"}},
        {{"Cover", "cow", "COZY", "dog"}, "co", {"Cover", "cow", "COZY"}},
        {{"Cover", "cow", "COZY", "dog"}, "CO", {"Cover", "cow", "COZY"}},
        {{"Cover", "cow", "COZY", "dog"}, "cOv", {"Cover"}},
        {{"287a", "28", "2870", "abc"}, "287", {"287a", "2870"}},
        {{"[x", "{x", "@x", "`x"}, "{", {"{x"}},
        {{"\xc9t\xe9", "\xe9t\xe9"}, "\xe9", {"\xe9t\xe9"}},
        {twelve, "w", {twelve.begin(), twelve.begin() + 10}},
        {twelve, "W", {twelve.begin(), twelve.begin() + 10}},
    };
    for (const PrefixCase& c : cases) {
        setTable(c.table);
        const int32_t count = prefixLookup(c.prefix);
        EXPECT_EQ(prefixAnswer(count), c.found) << '"' << c.prefix << '"';
        // The slots past the answer must read as empty strings, not merely be left out of the
        // count.
        for (int32_t i = count; i < MAX_MATCHES; ++i) {
            EXPECT_STREQ(prefixMatches[i], "") << "slot " << i;
        }
    }
}

TEST(PrefixLookup, AShorterAnswerEmptiesTheSlotsOfALongerOne) {
    setTable({"cover", "cow", "cozy", "dog"});
    ASSERT_EQ(prefixLookup("co"), 3);
    // The first lookup filled three slots and this one fills only slot 0, so slots 1 and 2 must be
    // cleared.
    ASSERT_EQ(prefixLookup("d"), 1);
    EXPECT_STREQ(prefixMatches[0], "dog");
    for (int32_t i = 1; i < MAX_MATCHES; ++i) {
        EXPECT_STREQ(prefixMatches[i], "");
    }
    wordCount = 0;
    // An empty prefix matches whatever is held, so a result of 0 shows that the count alone bounds
    // the search.
    EXPECT_EQ(prefixLookup(""), 0);
    EXPECT_STREQ(prefixMatches[0], "");
}

TEST(PrefixLookup, ReadsNoSlotBeyondTheCount) {
    setTable({"ant", "cover", "cow"});
    // "cow" is left in slot 2 and also starts with "co"; reading it would make the answer 2.
    wordCount = 2;
    EXPECT_EQ(prefixLookup("co"), 1);
}

TEST(PrefixLookup, FoldsExactlyTheLettersAToZ) {
    // 'A' and 'Z' fold to 'a' and 'z'; '@' and '[' beside them, and '`' and '{' beside 'a' and
    // 'z', match only themselves.
    setTable({"@x", "Ax", "Zx", "[x", "`x", "ax", "zx", "{x"});
    // The capital comes first in each pair because answers keep table order. The last row folds
    // the second letter as well, so "@X" finds "@x" although '@' itself has no other case.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a", {"Ax", "ax"}},  {"A", {"Ax", "ax"}},  {"z", {"Zx", "zx"}}, {"Z", {"Zx", "zx"}},
        {"@", {"@x"}},        {"[", {"[x"}},        {"`", {"`x"}},       {"{", {"{x"}},
        {"AX", {"Ax", "ax"}}, {"zX", {"Zx", "zx"}}, {"@X", {"@x"}},      {"[X", {"[x"}},
    };
    for (const auto& [prefix, words] : cases) {
        const int32_t count = prefixLookup(prefix);
        EXPECT_EQ(std::vector<std::string>(prefixMatches, prefixMatches + count), words) << prefix;
    }
}

// The expected answers come from rangeSearch and prefixLookup, which the tests above pin down; the
// InOrder functions must agree with them.
TEST(InOrderLookups, AnswerAsTheScansDoOverTablesInOrder) {
    // A fixed seed repeats the same tables and queries on each run, so the round named in a
    // failure can be reproduced.
    std::mt19937 random(11);
    // Capitals and small letters of the same keys, the bytes beside them, and high bytes.
    const std::string alphabet = std::string("aAbBzZ@[`{\x7f\x80\xff", 13);
    // Lengths run from 0 to longest inclusive, so empty words and empty queries occur too.
    const auto text = [&](size_t longest) {
        std::string word(random() % (longest + 1), ' ');
        for (char& c : word) {
            c = alphabet[random() % alphabet.size()];
        }
        return word;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> table(random() % 200);
        for (std::string& word : table) {
            word = text(5);
        }
        // std::string compares its characters as unsigned bytes, which puts 0x80 and 0xFF after
        // ASCII, the order the range cases above expect.
        std::sort(table.begin(), table.end());
        setTable(table);
        for (int query_round = 0; query_round < 10; ++query_round) {
            // The first query of a round is a word from the table, so exact hits are sure to be
            // tried; the emptiness check also keeps the remainder from dividing by zero. The
            // others have at most three characters against five in the table, which makes prefix
            // hits likely.
            const std::string query =
                query_round == 0 && !table.empty() ? table[random() % table.size()] : text(3);
            int32_t low_index = 0;
            int32_t high_index = 0;
            rangeSearch(query.c_str(), low_index, high_index);
            int32_t low = 0;
            int32_t high = 0;
            rangeSearchInOrder(query.c_str(), &low, &high);
            ASSERT_EQ(low, low_index) << "round " << round << " query " << query;
            ASSERT_EQ(high, high_index) << "round " << round << " query " << query;

            const int32_t count = prefixLookup(query.c_str());
            // Both prefix lookups answer in prefixMatches, so the first answer is copied before
            // the second call. All the slots are taken, so the emptied ones are compared too.
            const std::vector<std::string> scanned(prefixMatches, prefixMatches + MAX_MATCHES);
            // This call also fills prefixMatches for the next check, so the two must stay in this
            // order.
            ASSERT_EQ(prefixLookupInOrder(query.c_str()), count) << "round " << round;
            ASSERT_EQ(std::vector<std::string>(prefixMatches, prefixMatches + MAX_MATCHES), scanned)
                << "round " << round << " query " << query;
        }
    }
}

} // namespace
