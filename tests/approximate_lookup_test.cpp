// The approximate lookup: the selection rule, emptied slots, and the shortcuts of the fast
// measuring checked against measuring every word in full.
#include "lookup/approximate_internal.h"
#include "lookup/lookup.h"
#include "reference.h"
#include "test_support.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <type_traits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A rule is one of the two LetterRule values: no other number converts to one.
static_assert(!std::is_convertible_v<int32_t, LetterRule>,
              "a LetterRule must be a type of its own");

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
        // A letter put before "mid" costs 3 wherever it stands. The words after the run of "mi"
        // are met first and fill the ten; the earlier words then take every place.
        {{"amid", "bmid", "cmid", "dmid", "emid", "fmid", "gmid", "hmid", "imid", "jmid", "kmid",
          "lmid", "nmid", "omid", "pmid", "qmid", "rmid", "smid", "tmid", "umid", "vmid", "wmid"},
         "mid",
         3,
         {"amid", "bmid", "cmid", "dmid", "emid", "fmid", "gmid", "hmid", "imid", "jmid"}},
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

std::vector<int32_t> closestDistanceList() {
    return {closestDistances, closestDistances + MAX_MATCHES};
}

// The lookup's answer and the reference's over the table as it stands now.
void expectAsMeasuringInFull(const std::string& query, LetterRule rule, const std::string& what) {
    const std::vector<std::string> table = tableWords();
    std::vector<std::string> expected;
    std::vector<int32_t> expected_distances;
    const int32_t expected_best =
        rule == SMALL_LETTERS_ONLY
            ? referenceNearest(table, query, &expected, &expected_distances)
            : referenceNearestEitherCase(table, query, &expected, &expected_distances);
    int32_t best = -2;
    char bad_s = 0;
    char bad_t = 0;
    ASSERT_EQ(findClosestMatches(query.c_str(), rule, &best, &bad_s, &bad_t), 1) << what;
    EXPECT_EQ(best, expected_best) << what;
    EXPECT_EQ(closest(), expected) << what;
    EXPECT_EQ(closestDistanceList(), expected_distances) << what;
}

std::string randomText(std::mt19937& random, const std::string& alphabet, size_t length) {
    std::string text(length, ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

// A random table in the shape of a real list: words grown from a few stems, so that neighbours
// share prefixes; lengths of 0 to 29, so that both halves of a slot are read and words end in
// either; empty words and duplicates among them.
std::vector<std::string> randomTable(std::mt19937& random, const std::string& alphabet) {
    std::vector<std::string> stems(1 + random() % 6);
    for (std::string& stem : stems) {
        stem = randomText(random, alphabet, random() % 20);
    }
    std::vector<std::string> table(random() % 120);
    for (size_t i = 0; i < table.size(); ++i) {
        const uint32_t kind = random() % 16;
        if (kind == 0) {
            table[i] = "";
        } else if (kind == 1 && i > 0) {
            table[i] = table[random() % i];
        } else {
            std::string word = stems[random() % stems.size()];
            word.resize(random() % (MAX_WORD_LENGTH + 1), 'a');
            const size_t keep = word.empty() ? 0 : random() % word.size();
            for (size_t k = keep; k < word.size(); ++k) {
                word[k] = alphabet[random() % alphabet.size()];
            }
            table[i] = word;
        }
    }
    if (random() % 4 != 0) {
        std::sort(table.begin(), table.end()); // most lookups run on a sorted table
    }
    return table;
}

TEST(ApproximateLookup, EqualsMeasuringEveryWordInFullOnRandomTables) {
    std::mt19937 random(3);
    const std::string alphabet = "aabcdeeqpz";
    int32_t long_words = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<std::string> table = randomTable(random, alphabet);
        for (const std::string& word : table) {
            long_words += word.size() >= 15 ? 1 : 0;
        }
        setTable(table);
        for (int query_round = 0; query_round < 5; ++query_round) {
            std::string query = randomText(random, alphabet, random() % 24);
            if (query_round == 4 && round % 50 == 0) {
                query.assign(MAX_SHARED_QUERY_LENGTH + 100, 'e'); // measured word by word
            }
            std::vector<std::string> expected;
            std::vector<int32_t> expected_distances;
            const int32_t expected_distance =
                referenceNearest(table, query, &expected, &expected_distances);
            ASSERT_EQ(approximateLookup(query.c_str()), expected_distance)
                << "round " << round << " query " << query;
            ASSERT_EQ(closest(), expected) << "round " << round << " query " << query;
            ASSERT_EQ(closestDistanceList(), expected_distances) << "round " << round;
        }
    }
    EXPECT_GT(long_words, 5000) << "the tables must reach long words";
}

// Tables of misspellings of the query, each a few letters left out, put in, changed or swapped:
// the nearest ten then lie at distances where the shortcuts only just give words up.
TEST(ApproximateLookup, EqualsMeasuringEveryWordInFullAmongMisspellingsOfTheQuery) {
    std::mt19937 random(5);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (int round = 0; round < 300; ++round) {
        const std::string query = randomText(random, letters, 3 + random() % 14);
        std::vector<std::string> table;
        for (int i = 0; i < 150; ++i) {
            std::string word = query;
            for (int edit = static_cast<int>(random() % 4); edit > 0 && !word.empty(); --edit) {
                const size_t at = random() % word.size();
                const char letter = letters[random() % letters.size()];
                switch (random() % 4) {
                case 0:
                    word.erase(at, 1);
                    break;
                case 1:
                    word.insert(at, 1, letter);
                    break;
                case 2:
                    word[at] = letter;
                    break;
                default:
                    if (at + 1 < word.size()) {
                        std::swap(word[at], word[at + 1]);
                    }
                }
            }
            table.push_back(word.substr(0, MAX_WORD_LENGTH));
        }
        if (round % 3 != 0) {
            std::sort(table.begin(), table.end());
        }
        setTable(table);
        std::vector<std::string> expected;
        std::vector<int32_t> expected_distances;
        const int32_t expected_distance =
            referenceNearest(table, query, &expected, &expected_distances);
        ASSERT_EQ(approximateLookup(query.c_str()), expected_distance) << "query " << query;
        ASSERT_EQ(closest(), expected) << "round " << round << " query " << query;
        ASSERT_EQ(closestDistanceList(), expected_distances) << "round " << round;
    }
}

// Queries of 16 to 31 letters, whose columns are integers read by the letter filter as bytes,
// over misspellings that also end early or run on: the words given up late in their length, and
// the runs after them, are those where a path along the query's last row decides.
TEST(ApproximateLookup, EqualsMeasuringEveryWordInFullForQueriesTheFilterReadsAsIntegers) {
    std::mt19937 random(77);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (int round = 0; round < 400; ++round) {
        const std::string query =
            randomText(random, letters, static_cast<size_t>(NARROW_QUERY + 1) + random() % 16);
        std::vector<std::string> table(5 + random() % 40);
        for (std::string& word : table) {
            word = query;
            for (int edit = static_cast<int>(random() % 6); edit > 0 && !word.empty(); --edit) {
                const size_t at = random() % word.size();
                switch (random() % 5) {
                case 0:
                    word.erase(at, 1);
                    break;
                case 1:
                    word.insert(at, 1, letters[random() % letters.size()]);
                    break;
                case 2:
                    word[at] = letters[random() % letters.size()];
                    break;
                case 3:
                    word.push_back(letters[random() % letters.size()]);
                    break;
                default:
                    word.resize(at);
                }
            }
            word.resize(std::min(word.size(), size_t{MAX_WORD_LENGTH}));
        }
        std::sort(table.begin(), table.end());
        setTable(table);
        expectAsMeasuringInFull(query, SMALL_LETTERS_ONLY, "round " + std::to_string(round));
        if (HasFailure()) {
            return;
        }
    }
}

// The letter filter lets a word's characters meet query letters as far off the diagonal as the
// bound still allows steps to reach: here "abmnopqrst", two letters put before the query, is the
// tenth nearest at exactly the bound, and its letters meet the query's two places off.
TEST(ApproximateLookup, KeepsAWordThatSpendsTheWholeBoundOffTheDiagonal) {
    std::vector<std::string> table = {
        "a",       "abmnopqrst", "mnopqrst",   "mnopqrs",  "mnopqrstu",    "mnopqrsa",  "mnoqprst",
        "mnpqrst", "mnopqrtt",   "mnopqrstuv", "mnopqrsx", "zzzzzzzzzzzz", "zyxwvutsrq"};
    std::sort(table.begin(), table.end());
    setTable(table);
    std::vector<std::string> expected;
    std::vector<int32_t> expected_distances;
    const int32_t expected_distance =
        referenceNearest(table, "mnopqrst", &expected, &expected_distances);
    ASSERT_NE(std::find(expected.begin(), expected.end(), "abmnopqrst"), expected.end());
    EXPECT_EQ(approximateLookup("mnopqrst"), expected_distance);
    EXPECT_EQ(closest(), expected);
    EXPECT_EQ(closestDistanceList(), expected_distances);
}

TEST(ApproximateLookup, MeasuresTheLongestSharedQueryAndOneMoreAsInFull) {
    const std::vector<std::string> table = {
        "",         "ab",       "abc", "zebra", "abcdefghijklmnopqrstuvwxyzabc", "qqqqqqqqqqqqqqqq",
        "twilight", "twilights"};
    setTable(table);
    for (const int32_t length : {MAX_SHARED_QUERY_LENGTH, MAX_SHARED_QUERY_LENGTH + 1}) {
        std::string query(static_cast<size_t>(length), 'q');
        query[length / 2] = 'a';
        std::vector<std::string> expected;
        std::vector<int32_t> expected_distances;
        const int32_t expected_distance =
            referenceNearest(table, query, &expected, &expected_distances);
        EXPECT_EQ(approximateLookup(query.c_str()), expected_distance) << length;
        EXPECT_EQ(closest(),
                  withEmptySlots({"", "ab", "abc", "abcdefghijklmnopqrstuvwxyzabc",
                                  "qqqqqqqqqqqqqqqq", "twilight", "twilights", "zebra"}));
        EXPECT_EQ(closestDistanceList(), expected_distances) << length;
    }
}

// Each ceiling of the query's length and one past it: the longest query whose columns are bytes,
// the longest the letter filter serves, the longest whose columns are shared between words, and
// the longest column editDistance holds.
// The words lie far from the query on every key, so that the distances are large.
TEST(ApproximateLookup, MeasuresAtEachQueryCeilingAndOnePastItAsInFull) {
    setTable({"", "b", "mn", "bnm", "zxcv", "mmmmmmmmmmmmmmmm", "nbvcxznbvcxznbvcxz",
              "mnbmnbmnbmnbmnbmnbmnbmnbmnbmn", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "vb", "xvxvxvxv"});
    for (const int32_t length : {NARROW_QUERY, NARROW_QUERY + 1, FILTERED_QUERY, FILTERED_QUERY + 1,
                                 MAX_SHARED_QUERY_LENGTH, MAX_SHARED_QUERY_LENGTH + 1,
                                 MAX_MEASURED_LENGTH, MAX_MEASURED_LENGTH + 1}) {
        std::string query;
        while (query.size() < static_cast<size_t>(length)) {
            query += "pqoi"[query.size() % 4];
        }
        expectAsMeasuringInFull(query, SMALL_LETTERS_ONLY, "length " + std::to_string(length));
        expectAsMeasuringInFull(query, LETTERS_OF_EITHER_CASE, "length " + std::to_string(length));
        EXPECT_GE(closestDistances[MAX_MATCHES - 1], length) << length;
    }
}

TEST(ApproximateLookup, MeasuresCapitalsAsSmallLettersAndLeavesOutOtherWords) {
    std::mt19937 random(4);
    // Beside the letters, the bytes next to A..Z and a..z, which are not letters.
    const std::string alphabet = std::string("aAbBeEqQzZpP", 12);
    const std::string others = std::string("'@[`{7 \xe9", 8);
    int32_t left_out = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> table = randomTable(random, alphabet);
        for (std::string& word : table) {
            if (!word.empty() && random() % 8 == 0) {
                word[random() % word.size()] = others[random() % others.size()];
                ++left_out;
            }
        }
        setTable(table);
        for (int query_round = 0; query_round < 4; ++query_round) {
            const std::string query = randomText(random, alphabet, random() % 16);
            std::vector<std::string> expected;
            std::vector<int32_t> expected_distances;
            const int32_t expected_distance =
                referenceNearestEitherCase(table, query, &expected, &expected_distances);
            int32_t best = 0;
            char bad_s = 0;
            char bad_t = 0;
            ASSERT_EQ(
                findClosestMatches(query.c_str(), LETTERS_OF_EITHER_CASE, &best, &bad_s, &bad_t),
                1);
            ASSERT_EQ(best, expected_distance) << "round " << round << " query " << query;
            ASSERT_EQ(closest(), expected) << "round " << round << " query " << query;
            ASSERT_EQ(closestDistanceList(), expected_distances) << "round " << round;
        }
    }
    EXPECT_GT(left_out, 1000);
}

// What the lookup found in the table at one call it uses at the next only while the table
// holds the same words: each edit below, made between two lookups, changes what it found. A
// word that shares a prefix with the one before it is measured from that word's columns, so a
// stale prefix gives a wrong distance.
TEST(ApproximateLookup, ReadsTheTableAsItStandsAtEveryCall) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    const std::string twenty_eight = alphabet + "ab"; // shares 26 characters with the one before
    std::string edited = twenty_eight;
    edited[20] = 'z';
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::string query;
        LetterRule rule;
    };
    const Step steps[] = {
        {"first call", [] {}, twenty_eight, SMALL_LETTERS_ONLY},
        {"character 20 of a long word", [] { dictionary[4][20] = 'z'; }, edited,
         SMALL_LETTERS_ONLY},
        {"a short word, the count cut to two",
         [] {
             std::strcpy(dictionary[1], "abcdxxxx");
             wordCount = 2;
         },
         "abcdefghij", SMALL_LETTERS_ONLY},
        // "abcdefghij" shared eight characters with the word before when first read.
        {"the count back", [] { wordCount = 5; }, "abcdefghij", SMALL_LETTERS_ONLY},
        {"the bytes after a word's end", [] { std::memset(dictionary[0] + 4, 'q', 20); }, "dog",
         SMALL_LETTERS_ONLY},
        {"a word ending sooner", [] { dictionary[2][6] = '\0'; }, "abcdef", SMALL_LETTERS_ONLY},
        {"a capital", [] { dictionary[0][0] = 'D'; }, "dog", LETTERS_OF_EITHER_CASE},
        {"only the rule", [] {}, "dog", SMALL_LETTERS_ONLY},
    };
    setTable({"dog", "abcdefgh", "abcdefghij", alphabet, twenty_eight});
    for (const Step& step : steps) {
        step.edit();
        const std::vector<std::string> table = tableWords();
        std::vector<std::string> expected;
        std::vector<int32_t> expected_distances;
        int32_t best = -2;
        char bad_s = 0;
        char bad_t = 0;
        const int32_t measured =
            findClosestMatches(step.query.c_str(), step.rule, &best, &bad_s, &bad_t);
        if (step.rule == SMALL_LETTERS_ONLY && table[0] == "Dog") {
            // Measuring every word would end at the capital.
            EXPECT_EQ(measured, 0) << step.what;
            EXPECT_EQ(bad_s, 'd') << step.what;
            EXPECT_EQ(bad_t, 'D') << step.what;
            continue;
        }
        const int32_t expected_best =
            step.rule == SMALL_LETTERS_ONLY
                ? referenceNearest(table, step.query, &expected, &expected_distances)
                : referenceNearestEitherCase(table, step.query, &expected, &expected_distances);
        ASSERT_EQ(measured, 1) << step.what;
        EXPECT_EQ(best, expected_best) << step.what;
        EXPECT_EQ(closest(), expected) << step.what;
        EXPECT_EQ(closestDistanceList(), expected_distances) << step.what;
    }
}

// What the lookup read of the table at one call it uses at the next only while every byte up to
// each word's end is the same. Each edit below, made between two lookups, turns one word into
// the query, and the words that share a prefix are measured from their predecessor's columns,
// so a lookup that missed the edit measures the old word.
TEST(ApproximateLookup, SeesAnEditToAnyKeptByteAtTheNextCall) {
    // Thirty-two words sharing their first ten characters, so that each is measured from the
    // columns of the one before; positions 16..31 are the sixteen places of the second block.
    std::vector<std::string> block_table;
    block_table.reserve(32);
    for (int32_t i = 0; i < 32; ++i) {
        block_table.push_back("abcdefghij" + std::string(1, static_cast<char>('a' + i / 26)) +
                              std::string(1, static_cast<char>('a' + i % 26)));
    }
    for (int32_t position = 16; position < 32; ++position) {
        setTable(block_table);
        approximateLookup("abcdefghij");
        dictionary[position][5] = 'z'; // inside the prefix shared with the word before
        expectAsMeasuringInFull(dictionary[position], SMALL_LETTERS_ONLY,
                                "position " + std::to_string(position));
    }
    // A long word beside one that shares all but its last character: a byte of its head (within
    // that shared prefix) or of its tail (the word ended one character sooner) changed.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzabc";
    for (int32_t length = 16; length <= MAX_WORD_LENGTH; ++length) {
        const std::string stem = letters.substr(0, static_cast<size_t>(length - 1));
        const std::vector<std::string> table = {"a", stem + "a", stem + "b", stem + "bz", "zz"};
        for (const bool in_tail : {false, true}) {
            setTable(table);
            approximateLookup(stem.c_str());
            if (in_tail) {
                dictionary[2][length - 1] = '\0'; // byte 15 of a 16-letter word is in its head
            } else {
                dictionary[2][3] = 'q';
            }
            expectAsMeasuringInFull(dictionary[2], SMALL_LETTERS_ONLY,
                                    "length " + std::to_string(length) +
                                        (in_tail ? ", its last byte" : ", byte 3"));
        }
    }
    // Under the self-test's rule the first word that cannot be measured ends the search, and is
    // the last word read: made measurable, or holding another character, it answers anew.
    setTable({"act", "bat", "cDt", "cow"});
    int32_t best = 0;
    char bad_s = 0;
    char bad_t = 0;
    ASSERT_EQ(findClosestMatches("cat", SMALL_LETTERS_ONLY, &best, &bad_s, &bad_t), 0);
    EXPECT_EQ(bad_t, 'D');
    dictionary[2][1] = '7';
    ASSERT_EQ(findClosestMatches("cat", SMALL_LETTERS_ONLY, &best, &bad_s, &bad_t), 0);
    EXPECT_EQ(bad_t, '7');
    dictionary[2][1] = 'a';
    expectAsMeasuringInFull("cat", SMALL_LETTERS_ONLY, "the stopping word made measurable");
}

// The proof that a table is unchanged compares every byte up to each word's end, wherever that
// end lies: a word of sixteen characters ends past its head of sixteen bytes, and the last
// slots of a table that is not a multiple of four are compared one at a time. Each row edits
// one slot between two lookups, so that the second must answer for the edited word.
TEST(ApproximateLookup, SeesAnEditAtTheEndOfAHeadAtTheNextCall) {
    struct Case {
        const char* name;
        std::vector<std::string> table;
        int32_t slot;       // the slot edited
        const char* edited; // its word afterwards
    };
    const Case cases[] = {
        {"a word of sixteen characters made seventeen",
         {"abcdefghijklmnop", "zebra"},
         0,
         "abcdefghijklmnopq"},
        {"the terminator of a fifteen-character word, the fifth slot",
         {"a", "b", "c", "d", "abcdefghijklmno"},
         4,
         "abcdefghijklmnop"},
        {"the terminator of a fifteen-character word, the sixth slot",
         {"a", "b", "c", "d", "e", "abcdefghijklmno"},
         5,
         "abcdefghijklmnoz"},
    };
    for (const Case& c : cases) {
        setTable(c.table);
        approximateLookup(c.edited);
        std::strcpy(dictionary[c.slot], c.edited);
        EXPECT_EQ(approximateLookup(c.edited), 0) << c.name;
        expectAsMeasuringInFull(c.edited, SMALL_LETTERS_ONLY, c.name);
    }
}

// A word's letters can rule it out only by the least they cost, and no character costs more
// than a step along the query. Here the words are the query with one, two or three letters put
// in that are far from all of its keys (q, p, m and z against t, g, y, d and r, at least 3
// apart), so that the tenth nearest lies among the words of two: a filter that charged such a
// letter its full key distance, not the step's 3, would give up some of them, and a later word
// at the same distance would take its place.
TEST(ApproximateLookup, KeepsWordsOfLettersFarFromTheQuerysKeys) {
    std::mt19937 random(11);
    const std::string far_letters = "qpmz";
    const std::string query_letters = "tgydr";
    for (int round = 0; round < 200; ++round) {
        const std::string query = randomText(random, query_letters, 6 + random() % 10);
        std::vector<std::string> table;
        for (int i = 0; i < 150; ++i) {
            std::string word = query;
            const int letters_put_in = i < 4 ? 1 : i < 40 ? 2 : 3;
            for (int k = 0; k < letters_put_in; ++k) {
                const size_t at = 1 + random() % (word.size() - 1); // inside, not at either end
                word.insert(at, 1, far_letters[random() % far_letters.size()]);
            }
            table.push_back(word.substr(0, MAX_WORD_LENGTH));
        }
        std::sort(table.begin(), table.end());
        setTable(table);
        expectAsMeasuringInFull(query, SMALL_LETTERS_ONLY,
                                "round " + std::to_string(round) + " query " + query);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

// Under every layout the lookup answers as measuring every word on that layout's keys does, and
// after a change of layout nothing of the old one is kept: the same tables, read once, are asked
// again under each layout in turn.
TEST(ApproximateLookup, AnswersForTheLayoutInUse) {
    std::mt19937 random(13);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (int round = 0; round < 40; ++round) {
        const std::string query = randomText(random, letters, 2 + random() % 16);
        std::vector<std::string> table;
        // Each word the query with one to three letters changed, or another word: so the ten
        // nearest lie where the keys' distances decide.
        for (int i = 0; i < 200; ++i) {
            std::string word = query;
            for (int edit = 1 + static_cast<int>(random() % 3); edit > 0; --edit) {
                const size_t at = random() % word.size();
                word[at] = letters[random() % letters.size()];
            }
            if (random() % 3 == 0) {
                word = randomText(random, letters, 1 + random() % 12);
            }
            if (word != query) {
                table.push_back(word.substr(0, MAX_WORD_LENGTH));
            }
        }
        std::sort(table.begin(), table.end());
        setTable(table);
        for (const ReferenceLayout& reference : REFERENCE_LAYOUTS) {
            const LayoutForTest layout(reference.layout);
            std::vector<std::string> expected;
            std::vector<int32_t> expected_distances;
            const int32_t expected_best =
                referenceNearestOn(reference, table, query, &expected, &expected_distances);
            const std::string what =
                std::string(reference.name) + " round " + std::to_string(round) + " " + query;
            ASSERT_EQ(approximateLookup(query.c_str()), expected_best) << what;
            ASSERT_EQ(closest(), expected) << what;
            ASSERT_EQ(closestDistanceList(), expected_distances) << what;
        }
    }
}

TEST(ApproximateLookup, AnswersWhereTheSearchCannotGoOnWithoutEndingTheProcess) {
    struct Case {
        std::vector<std::string> table;
        const char* query;
        LetterRule rule;
        char bad_s;
        char bad_t;
    };
    const Case cases[] = {
        // Sorted: act, b7d, cat. Measuring "b7d" meets a and 7 first.
        {{"act", "b7d", "cat"}, "cat", SMALL_LETTERS_ONLY, 'a', '7'},
        {{"act", "Cat"}, "cat", SMALL_LETTERS_ONLY, 'c', 'C'}, // "Cat" sorts first
        {{"", "dog"}, "c4t", SMALL_LETTERS_ONLY, '4', 'o'},
        {{"act"}, "c4t", LETTERS_OF_EITHER_CASE, '4', '\0'},
        // The bytes beside a and z, in either half of a slot, stop it as a capital does.
        {{"cat", "ca`"}, "cat", SMALL_LETTERS_ONLY, 't', '`'},
        {{"cat", "{at"}, "cat", SMALL_LETTERS_ONLY, 'c', '{'},
        {{"abcdefghijklmnopqrs", "abcdefghijklmnopq{s"}, "abc", SMALL_LETTERS_ONLY, 'c', '{'},
        {{"abcdefghijklmnopqrs", "abcdefghijklmnopq`s"},
         "abcdefghijklmnopqrst",
         SMALL_LETTERS_ONLY,
         'r',
         '`'},
        {{"cat"}, "c`t", SMALL_LETTERS_ONLY, '`', 'a'},
        {{"cat"}, "ca{", SMALL_LETTERS_ONLY, '{', 't'},
        {{"cat"}, "c{t", LETTERS_OF_EITHER_CASE, '{', '\0'},
        {{"act"}, "it's", LETTERS_OF_EITHER_CASE, '\'', '\0'},
    };
    for (const Case& c : cases) {
        setTable(c.table);
        int32_t best = 0;
        char bad_s = 0;
        char bad_t = 0;
        EXPECT_EQ(findClosestMatches(c.query, c.rule, &best, &bad_s, &bad_t), 0) << c.query;
        EXPECT_EQ(bad_s, c.bad_s) << c.query;
        EXPECT_EQ(bad_t, c.bad_t) << c.query;
    }
    // Under the query tool's rule the same tables answer, the words it cannot measure left out.
    setTable({"act", "b7d", "Cat"});
    int32_t best = 0;
    char bad_s = 0;
    char bad_t = 0;
    ASSERT_EQ(findClosestMatches("cat", LETTERS_OF_EITHER_CASE, &best, &bad_s, &bad_t), 1);
    EXPECT_EQ(best, 0);
    EXPECT_EQ(closest(), withEmptySlots({"Cat", "act"}));
    EXPECT_EQ(closestDistanceList(), (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, -1, -1, 0, 6}));
}

std::vector<std::string> wordsOf(const NearestWords& nearest) {
    return {nearest.words, nearest.words + MAX_MATCHES};
}

std::vector<int32_t> distancesOf(const NearestWords& nearest) {
    return {nearest.distances, nearest.distances + MAX_MATCHES};
}

// A table of the caller's own is searched as the dictionary is, while the dictionary holds
// other words of the same count, through a workspace of its own and through the default one:
// each call reads the table it is given, and what one call read of one table never answers for
// the other.
TEST(ApproximateLookup, SearchesTheTableItIsGiven) {
    std::mt19937 random(11);
    const std::string alphabet = "abcdeqpzMN";
    static Word other[200];
    Table other_table = {other, 200, 0};
    const TestWorkspace own(200);
    for (int round = 0; round < 200; ++round) {
        const std::vector<std::string> table = randomTable(random, alphabet);
        std::vector<std::string> other_words = randomTable(random, alphabet);
        other_words.resize(table.size(), "abc");
        setTable(table);
        for (size_t i = 0; i < other_words.size(); ++i) {
            std::strcpy(other[i], other_words[i].c_str());
        }
        other_table.count = static_cast<int32_t>(other_words.size());
        for (int query_round = 0; query_round < 3; ++query_round) {
            const std::string query = randomText(random, "abcdeqpz", 1 + random() % 12);
            std::vector<std::string> expected;
            std::vector<int32_t> expected_distances;
            const int32_t expected_best =
                referenceNearestEitherCase(other_words, query, &expected, &expected_distances);
            for (Workspace* work : {own.work, defaultWorkspace()}) {
                NearestWords nearest;
                ASSERT_EQ(findClosestMatchesIn(&other_table, query.c_str(), LETTERS_OF_EITHER_CASE,
                                               work, &nearest),
                          LOOKUP_DONE);
                ASSERT_EQ(nearest.best_distance, expected_best)
                    << "round " << round << " query " << query;
                ASSERT_EQ(wordsOf(nearest), expected) << "round " << round << " query " << query;
                ASSERT_EQ(distancesOf(nearest), expected_distances) << "round " << round;
            }
            expectAsMeasuringInFull(query, LETTERS_OF_EITHER_CASE,
                                    "the dictionary after the other table, round " +
                                        std::to_string(round));
        }
    }
}

// A kept table is a copy: a lookup over it answers for the words it was given, whatever then
// happens to the caller's table; another kept table beside it answers for its own words, and
// lookups over the dictionary between them, with the same count, answer for the dictionary.
TEST(ApproximateLookup, SearchesItsOwnCopyOfAKeptTable) {
    std::mt19937 random(13);
    const std::string alphabet = "abcdeqpz";
    static Word caller[200];
    const TestWorkspace own(0); // a kept table needs no room for a summary in the workspace
    std::vector<unsigned char> memory_a(keptTableSize(200) + 16);
    std::vector<unsigned char> memory_b(keptTableSize(200) + 16);
    const KeptTable* kept = nullptr;
    std::vector<std::string> kept_words;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> words = randomTable(random, alphabet);
        std::sort(words.begin(), words.end());
        for (size_t i = 0; i < words.size(); ++i) {
            std::strcpy(caller[i], words[i].c_str());
        }
        if (round % 3 != 2) { // every third round keeps the copy of the round before
            std::vector<unsigned char>& memory = round % 2 == 0 ? memory_a : memory_b;
            const Table table = {caller, 200, static_cast<int32_t>(words.size())};
            kept = keepTableForLookup(aligned16(memory), keptTableSize(200), &table);
            ASSERT_NE(kept, nullptr);
            kept_words = words;
        }
        for (size_t i = 0; i < words.size(); ++i) {
            caller[i][0] = 'z'; // the caller's table changes; the kept copy does not
        }
        std::vector<std::string> dictionary_words = words;
        for (std::string& word : dictionary_words) {
            word = word.empty() ? "q" : "q" + word.substr(1);
        }
        setTable(dictionary_words);
        for (int query_round = 0; query_round < 3; ++query_round) {
            const std::string query = randomText(random, alphabet, 1 + random() % 12);
            std::vector<std::string> expected;
            std::vector<int32_t> expected_distances;
            const int32_t expected_best =
                referenceNearest(kept_words, query, &expected, &expected_distances);
            NearestWords nearest;
            ASSERT_EQ(findClosestMatchesInKept(kept, query.c_str(), SMALL_LETTERS_ONLY, own.work,
                                               &nearest),
                      LOOKUP_DONE);
            ASSERT_EQ(nearest.best_distance, expected_best)
                << "round " << round << " query " << query;
            ASSERT_EQ(wordsOf(nearest), expected) << "round " << round << " query " << query;
            ASSERT_EQ(distancesOf(nearest), expected_distances) << "round " << round;
            expectAsMeasuringInFull(query, SMALL_LETTERS_ONLY,
                                    "the dictionary between, round " + std::to_string(round));
        }
    }
}

// Calls that the lookup cannot serve are refused, reading and writing nothing: null pointers, a
// table that is not usable, a rule or a layout that is no value of its type, a workspace that
// startWorkspace did not make or memory too small for one.
TEST(ApproximateLookup, RefusesACallItCannotServe) {
    setTable(SMALL);
    const TestWorkspace own(16);
    NearestWords nearest;
    const auto bad_rule = static_cast<LetterRule>(9);
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, "null", bad_rule, own.work, &nearest),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, "null", static_cast<LetterRule>(-1), own.work,
                                   &nearest),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(holdsMeasurableLetters("null", bad_rule), 0);
    EXPECT_EQ(findClosestMatchesIn(nullptr, "null", SMALL_LETTERS_ONLY, own.work, &nearest),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, nullptr, SMALL_LETTERS_ONLY, own.work, &nearest),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, "null", SMALL_LETTERS_ONLY, own.work, nullptr),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, "null", SMALL_LETTERS_ONLY, nullptr, &nearest),
              LOOKUP_BAD_CALL);
    alignas(16) static unsigned char not_a_workspace[64] = {};
    EXPECT_EQ(findClosestMatchesIn(&defaultTable, "null", SMALL_LETTERS_ONLY,
                                   reinterpret_cast<Workspace*>(not_a_workspace), &nearest),
              LOOKUP_BAD_CALL);
    const Table too_many = {dictionary, 4, 5};
    EXPECT_EQ(findClosestMatchesIn(&too_many, "null", SMALL_LETTERS_ONLY, own.work, &nearest),
              LOOKUP_BAD_CALL);
    EXPECT_EQ(findClosestMatchesInKept(nullptr, "null", SMALL_LETTERS_ONLY, own.work, &nearest),
              LOOKUP_BAD_CALL);
    // Memory for a workspace or a kept table: too small, misaligned, a capacity out of range.
    std::vector<unsigned char> memory(workspaceSize(16) + 16);
    unsigned char* const at = aligned16(memory);
    EXPECT_EQ(startWorkspace(at, workspaceSize(16) - 1, 16), nullptr);
    EXPECT_EQ(startWorkspace(at + 1, workspaceSize(16), 16), nullptr);
    EXPECT_EQ(startWorkspace(at, workspaceSize(16), -1), nullptr);
    EXPECT_EQ(startWorkspace(nullptr, workspaceSize(16), 16), nullptr);
    EXPECT_NE(startWorkspace(at, workspaceSize(16), 16), nullptr);
#if defined(__linux__)
    // The largest capacity a workspace takes, over memory reserved, not touched beyond what a
    // workspace's start writes; one slot more is refused.
    const size_t largest = workspaceSize(MOST_WORDS_ALLOWED);
    void* reserved = mmap(nullptr, largest, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);
    EXPECT_NE(startWorkspace(reserved, largest, MOST_WORDS_ALLOWED), nullptr);
    EXPECT_EQ(startWorkspace(reserved, largest, MOST_WORDS_ALLOWED + 1), nullptr);
    munmap(reserved, largest);
#endif
    const Table small_table = {dictionary, MAX_WORDS, 10};
    EXPECT_EQ(keepTableForLookup(at, keptTableSize(10) - 1, &small_table), nullptr);
    EXPECT_EQ(keepTableForLookup(at + 1, keptTableSize(10), &small_table), nullptr);
    EXPECT_EQ(keptWords(nullptr), nullptr);
    // A layout that is no KeyboardLayout is refused, and the one in use stays.
    EXPECT_EQ(setWorkspaceLayout(own.work, static_cast<KeyboardLayout>(9)), 0);
    EXPECT_EQ(setWorkspaceLayout(own.work, static_cast<KeyboardLayout>(-1)), 0);
    EXPECT_EQ(workspaceLayout(own.work), QWERTY);
    EXPECT_EQ(keyboardLayoutName(static_cast<KeyboardLayout>(9)), nullptr);
    EXPECT_EQ(keyDistance(static_cast<KeyboardLayout>(5), 'a', 'b'), CANNOT_MEASURE);
}

// A table larger than the workspace can summarise is measured word by word: the same answer.
TEST(ApproximateLookup, MeasuresATableLargerThanTheWorkspaceWordByWord) {
    setTable(SMALL);
    const TestWorkspace small_work(4);
    NearestWords nearest;
    ASSERT_EQ(
        findClosestMatchesIn(&defaultTable, "null", SMALL_LETTERS_ONLY, small_work.work, &nearest),
        LOOKUP_DONE);
    EXPECT_EQ(nearest.best_distance, 3);
    EXPECT_EQ(wordsOf(nearest), SMALL);
}

} // namespace
