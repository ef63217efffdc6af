// The key grid, the letter distance and the keyboard-weighted edit distance: values, the
// offending pair that ends the process, and the fatal path run for real.
#include "lookup/lookup.h"
#include "reference.h"
#include "test_support.h"

#include <algorithm>
#include <random>

namespace {

TEST(KeyGrid, LetterDistancesAreRowsPlusColumnsApart) {
    const std::tuple<char, char, int32_t> cases[] = {
        {'a', 'a', 0},  {'g', 'h', 1}, {'q', 'a', 1}, {'a', 'z', 1}, {'z', 'p', 11},
        {'p', 'z', 11}, {'i', 'a', 8}, {'m', 'd', 5}, {'t', 'b', 2}, {'x', 'o', 9},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(manhattanDistance(a, b), expected) << a << b;
    }
    int32_t largest = 0;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            EXPECT_EQ(manhattanDistance(a, b), manhattanDistance(b, a));
            largest = std::max(largest, manhattanDistance(a, b));
        }
    }
    EXPECT_EQ(largest, 11);
}

TEST(EditDistance, MeasuresByKeysStepsAndLeftovers) {
    const std::tuple<const char*, const char*, int32_t> cases[] = {
        {"", "", 0},
        {"", "287", 3},
        {"A B", "", 3},
        {"null", "nullify", 3},
        {"lab", "labyrinth", 6},
        {"twilight", "twilights", 1},
        {"tall", "talk", 1},
        {"gail", "tail", 1},
        {"week", "weak", 3},
        {"cge", "chef", 2},
        {"cge", "age", 3},
        {"cheap", "cheat", 4},
        {"chen", "chew", 4},
        {"mark", "dark", 5},
        {"is", "as", 5},
        {"a", "p", 4},
        {"arms", "arms", 0},
        {"null", "abasement", 20},
        {"lab", "bibliographic", 18},
    };
    for (const auto& [s, t, expected] : cases) {
        EXPECT_EQ(editDistance(s, t), expected) << s << " / " << t;
        EXPECT_EQ(editDistance(t, s), expected) << t << " / " << s;
    }
}

std::string randomWord(std::mt19937& random, const std::string& alphabet, int32_t longest) {
    std::string word(random() % (longest + 1), ' ');
    for (char& c : word) {
        c = alphabet[random() % alphabet.size()];
    }
    return word;
}

TEST(EditDistance, EqualsThePlainRecursionOnRandomPairs) {
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        const std::string s = randomWord(random, "abcdefghijklmnopqrstuvwxyz", 6);
        const std::string t = randomWord(random, "aeiouqpzmtlk", 6);
        PlainRecursion plain;
        ASSERT_EQ(editDistance(s.c_str(), t.c_str()), plain.distance(s.c_str(), t.c_str()))
            << s << " / " << t;
    }
}

TEST(FindBadPair, NamesThePairThePlainRecursionMeetsFirst) {
    std::mt19937 random(2);
    int32_t bad_pairs = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::string s = randomWord(random, "abcxyz7A \x80~`{", 6);
        const std::string t = randomWord(random, "abcqrs9Z.\xff", 6);
        PlainRecursion plain;
        plain.distance(s.c_str(), t.c_str());
        char bad_s = 0;
        char bad_t = 0;
        const int32_t found = findBadPair(s.c_str(), t.c_str(), &bad_s, &bad_t);
        ASSERT_EQ(found, plain.failed ? 1 : 0) << s << " / " << t;
        if (plain.failed) {
            ++bad_pairs;
            ASSERT_EQ(bad_s, plain.bad_s) << s << " / " << t;
            ASSERT_EQ(bad_t, plain.bad_t) << s << " / " << t;
        }
    }
    EXPECT_GT(bad_pairs, 1000) << "the random pairs must exercise the bad case";
}

TEST(FindBadPair, FollowsTheOrderOfTheRecursion) {
    const std::tuple<const char*, const char*, char, char> cases[] = {
        {"287", "cover", '7', 'v'}, // the diagonal's far end comes first
        {"cover", "287", 'v', '7'},
        {"abcdE", "ab", 'E', 'b'}, // then the rest of the longer word against t[k]
        {"ab", "abcdE", 'b', 'E'},
        {"Xbc", "abc", 'X', 'a'}, // then the diagonal back towards the start
    };
    for (const auto& [s, t, expected_s, expected_t] : cases) {
        char bad_s = 0;
        char bad_t = 0;
        ASSERT_EQ(findBadPair(s, t, &bad_s, &bad_t), 1) << s << " / " << t;
        EXPECT_EQ(bad_s, expected_s) << s << " / " << t;
        EXPECT_EQ(bad_t, expected_t) << s << " / " << t;
    }
    char bad_s = 0;
    char bad_t = 0;
    EXPECT_EQ(findBadPair("", "A7", &bad_s, &bad_t), 0);
    EXPECT_EQ(findBadPair("cover", "zebra", &bad_s, &bad_t), 0);
}

TEST(EditDistance, MeasuresAMillionCharacterQuery) {
    const std::string query(1000000, 'x');
    // Each letter of "cover" is best put in for one x (x to c, v, e, r, o: 1, 2, 3, 4 and 9)
    // or inserted (3), saving the x's leftover cost of 1.
    EXPECT_EQ(editDistance(query.c_str(), "cover"), 1000000 + 0 + 3 + 1 + 2 + 3);
    EXPECT_EQ(editDistance("cover", query.c_str()), 1000009);
    std::string bad = query;
    bad[500000] = '7';
    char bad_s = 0;
    char bad_t = 0;
    ASSERT_EQ(findBadPair(bad.c_str(), "cover", &bad_s, &bad_t), 1);
    EXPECT_EQ(bad_s, '7');
    EXPECT_EQ(bad_t, 'r');
}

TEST(KeyGrid, EveryPairOfLettersIsRowsPlusColumnsApartOnTheGrid) {
    // The grid written out as a keyboard shows it, rows from the top, columns from the left.
    const char* const grid[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    int32_t row[26] = {};
    int32_t column[26] = {};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; grid[r][c] != '\0'; ++c) {
            row[grid[r][c] - 'a'] = r + 1;
            column[grid[r][c] - 'a'] = c + 1;
        }
    }
    for (int32_t a = 0; a < 26; ++a) {
        EXPECT_EQ(keyRow[a], row[a]) << static_cast<char>('a' + a);
        EXPECT_EQ(keyColumn[a], column[a]) << static_cast<char>('a' + a);
        for (int32_t b = 0; b < 26; ++b) {
            const int32_t expected = std::abs(row[a] - row[b]) + std::abs(column[a] - column[b]);
            const auto x = static_cast<char>('a' + a);
            const auto y = static_cast<char>('a' + b);
            ASSERT_EQ(manhattanDistance(x, y), expected) << x << y;
            ASSERT_EQ(keyDistance(x, y), expected) << x << y;
            // A word of one letter against another: the keys, or a step and a leftover (4).
            const char s[] = {x, '\0'};
            const char t[] = {y, '\0'};
            ASSERT_EQ(editDistance(s, t), std::min(expected, 4)) << x << y;
        }
    }
}

TEST(KeyGrid, RefusesTheBytesBesideTheLetters) {
    for (const char c : {'`', '{', '@', '[', 'A', 'Z', '\x80', '\xff', '\0'}) {
        EXPECT_EQ(keyDistance(c, 'a'), CANNOT_MEASURE) << c;
        EXPECT_EQ(keyDistance('z', c), CANNOT_MEASURE) << c;
    }
}

// At the longest column, with a distance far beyond what 16 bits hold: q and m are 8 apart, more
// than a step each way, so every q is stepped over (3 while m's remain) and every m is left over
// (1): 4 a letter.
TEST(EditDistance, MeasuresUpToItsLongestColumnAndNoFurther) {
    EXPECT_EQ(editDistance("qqq", "mmm"), 12);
    std::string s(MAX_MEASURED_LENGTH, 'q');
    std::string t(MAX_MEASURED_LENGTH, 'm');
#if !defined(__SANITIZE_ADDRESS__) && !defined(DICTIONARY_COVERAGE)
    // The grid has 4.3 billion cells: some seconds here, far too slow under the sanitizers or
    // with coverage counting.
    EXPECT_EQ(editDistance(s.c_str(), t.c_str()), 4 * MAX_MEASURED_LENGTH);
#endif
    // One letter more in both: the column would not fit, so nothing is measured.
    s += 'q';
    t += 'm';
    EXPECT_EQ(editDistance(s.c_str(), t.c_str()), -1);
    // Only the shorter word must fit: its two m's cost a step each, then every q is left over.
    EXPECT_EQ(editDistance(s.c_str(), "mm"), 2 * 3 + MAX_MEASURED_LENGTH + 1);
    EXPECT_EQ(editDistance("mm", s.c_str()), 2 * 3 + MAX_MEASURED_LENGTH + 1);
}

// ---- Keyboard layouts ------------------------------------------------------------------------

// Pairs worked out by hand from each layout's rows (row, column from 0): on QWERTZ z is where
// QWERTY has y, and y where it has z; AZERTY trades a with q and z with w, and has m beside l;
// Dvorak's top row starts in column 3.
TEST(KeyGrid, EachLayoutPutsItsKeysWhereItsRowsSay) {
    struct Pair {
        KeyboardLayout layout;
        char a;
        char b;
        int32_t distance;
    };
    const Pair pairs[] = {
        {QWERTY, 'z', 't', 6},  {QWERTY, 'y', 'a', 6},   {QWERTY, 'z', 'p', 11},
        {QWERTZ, 'z', 't', 1},  {QWERTZ, 'y', 'a', 1},   {QWERTZ, 'z', 'h', 1},
        {QWERTZ, 'y', 'p', 11}, {QWERTZ, 'm', 'q', 8},   {AZERTY, 'a', 'q', 1},
        {AZERTY, 'z', 's', 1},  {AZERTY, 'm', 'l', 1},   {AZERTY, 'w', 'q', 1},
        {AZERTY, 'm', 'p', 1},  {AZERTY, 'a', 'n', 7},   {AZERTY, 'w', 'p', 11},
        {DVORAK, 'p', 'y', 1},  {DVORAK, 'a', 'o', 1},   {DVORAK, 'q', 'a', 2},
        {DVORAK, 'z', 's', 1},  {DVORAK, 'l', 's', 1},   {DVORAK, 'p', 'a', 4},
        {DVORAK, 'q', 'l', 10}, {DVORAK, 'e', 'u', 1},   {COLEMAK, 'a', 'r', 1},
        {COLEMAK, 'o', 'i', 1}, {COLEMAK, 'q', 'z', 2},  {COLEMAK, 'y', 'o', 2},
        {COLEMAK, 'k', 'm', 1}, {COLEMAK, 'z', 'o', 10}, {COLEMAK, 'e', 'k', 3},
        {COLEMAK, 'j', 'h', 1},
    };
    for (const Pair& pair : pairs) {
        const LayoutForTest layout(pair.layout);
        EXPECT_EQ(keyDistance(pair.a, pair.b), pair.distance)
            << keyboardLayoutName(pair.layout) << ' ' << pair.a << pair.b;
        EXPECT_EQ(keyDistance(pair.b, pair.a), pair.distance)
            << keyboardLayoutName(pair.layout) << ' ' << pair.b << pair.a;
        EXPECT_EQ(keyDistance(pair.a, pair.a), 0);
    }
    // A substitution z for t: 1 on QWERTZ, dearer than a step each way (6) on QWERTY.
    EXPECT_EQ(editDistance("zoo", "too"), 6);
    const LayoutForTest qwertz(QWERTZ);
    EXPECT_EQ(editDistance("zoo", "too"), 1);
    EXPECT_EQ(manhattanDistance('z', 't'), 1);
}

TEST(KeyGrid, EveryLayoutAgreesWithItsRowsOnEveryPair) {
    for (const ReferenceLayout& reference : REFERENCE_LAYOUTS) {
        const LayoutForTest layout(reference.layout);
        EXPECT_EQ(keyboardLayout(), reference.layout);
        EXPECT_STREQ(keyboardLayoutName(reference.layout), reference.name);
        for (char a = 'a'; a <= 'z'; ++a) {
            for (char b = 'a'; b <= 'z'; ++b) {
                ASSERT_EQ(keyDistance(a, b), referenceKeyCost(reference, a, b))
                    << reference.name << ' ' << a << b;
            }
        }
    }
    EXPECT_EQ(keyboardLayout(), QWERTY);
}

TEST(KeyGrid, FindsALayoutByItsNameInEitherCase) {
    const std::pair<const char*, int32_t> names[] = {
        {"qwerty", QWERTY},   {"QWERTZ", QWERTZ}, {"Azerty", AZERTY}, {"dvorak", DVORAK},
        {"colemak", COLEMAK}, {"", -1},           {"qwert", -1},      {"qwertyy", -1},
        {"dvorak ", -1},      {"c0lemak", -1},
    };
    for (const auto& [name, expected] : names) {
        KeyboardLayout layout = QWERTY;
        EXPECT_EQ(findKeyboardLayout(name, &layout), expected >= 0 ? 1 : 0) << name;
        if (expected >= 0) {
            EXPECT_EQ(layout, expected) << name;
        }
    }
}

// ---- The fatal path, run for real ------------------------------------------------------------

const std::string DRIVER = DISTANCE_DRIVER;
const std::string FATAL = "ERROR: Problem in Manhattan distance function. Characters passed = ";

TEST(DistanceFatalPath, EndsTheProcessNamingThePair) {
    ScratchDirectory scratch;
    const std::tuple<std::vector<std::string>, std::string, int> cases[] = {
        {{"287", "cover"}, FATAL + "7,v. Exiting.\n", 1},
        {{"cover", "287"}, FATAL + "v,7. Exiting.\n", 1},
        {{"Arms", "arms"}, FATAL + "A,a. Exiting.\n", 1},
        {{"", "287"}, "3\n", 0},
        {{"-m", "`", "a"}, FATAL + "`,a. Exiting.\n", 1},
        {{"-m", "a", "{"}, FATAL + "a,{. Exiting.\n", 1},
        {{"-m", "Q", "q"}, FATAL + "Q,q. Exiting.\n", 1},
        {{"-m", "z", "p"}, "11\n", 0},
    };
    for (const auto& [arguments, out, status] : cases) {
        const ProgramRun run = runProgram(scratch.path(), DRIVER, arguments);
        EXPECT_EQ(run.out, out) << arguments[0] << " " << arguments[1];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, status);
    }
}

TEST(DistanceFatalPath, ApproximateLookupEndsAtTheFirstWordItCannotMeasure) {
    ScratchDirectory scratch;
    const std::string file = scratch.write("dict.txt", lines({"cat", "b7d", "act", "dog9"}));
    const std::string empties = scratch.write("empties.txt", lines({"", "dog", ""}));
    // Sorted, "ca`" and "c{t" come after the words of letters: a..z are 0x61..0x7A.
    const std::string grave = scratch.write("grave.txt", lines({"cat", "ca`", "dog"}));
    const std::string brace = scratch.write("brace.txt", lines({"cat", "c{t", "act"}));
    const std::tuple<std::vector<std::string>, std::string, int> cases[] = {
        // Sorted: act, b7d, cat, dog9. "b7d" is the first word that cannot be measured.
        {{"-l", file, "cat"}, FATAL + "a,7. Exiting.\n", 1},
        // A bad query ends it at the first non-empty word.
        {{"-l", empties, "c4t"}, FATAL + "4,o. Exiting.\n", 1},
        // The empty query measures words by length alone.
        {{"-l", file, ""}, "3\n", 0},
        // The bytes beside a and z end it exactly as a capital does, in words and in queries.
        {{"-l", grave, "cat"}, FATAL + "t,`. Exiting.\n", 1},
        {{"-l", brace, "cat"}, FATAL + "a,{. Exiting.\n", 1},
        // A bad query meets the first word, "ca`", at the far end of the diagonal first.
        {{"-l", grave, "c{t"}, FATAL + "t,`. Exiting.\n", 1},
        {{"-l", grave, "`"}, FATAL + "`,c. Exiting.\n", 1},
    };
    for (const auto& [arguments, out, status] : cases) {
        const ProgramRun run = runProgram(scratch.path(), DRIVER, arguments);
        EXPECT_EQ(run.out, out) << arguments[2];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, status);
    }
}

} // namespace
