// The suggestions: the typing cost against a plain recursion written apart from the library, the
// walk's k cheapest against a full scan under the same costs, and the calls it refuses.
#include "lookup/key_trie.h"
#include "lookup/suggest.h"
#include "test_support.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Checks the typing costs and the suggestions against slower computations written here. Recursion
// finds the least cost of one typed word for one meant word, and typoCost has to agree with it on
// random words and models. fullScan then applies typoCost to every word of a table, and
// suggestCorrections has to return the same positions and costs, so the second check rests on the
// first. Both draw from generators with fixed seeds. Characters outside a to z share the single
// index LETTER_COUNT in the cost tables.
int letterOf(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' : LETTER_COUNT;
}

// Each letter has a bit mask of its neighbours: for 'a' and 's' this tests bit 18 of entry 0. The
// range checks come first, so a character that is not a letter never reaches the table and has no
// neighbours.
bool neighbours(const TypoCosts& costs, char a, char b) {
    const int x = letterOf(a);
    const int y = letterOf(b);
    return x < LETTER_COUNT && y < LETTER_COUNT && ((costs.neighbours[x] >> y) & 1U) != 0;
}

// The least cost of typing typed[0..i) for meant[0..j), by the steps as a person would list
// them, memoized.
struct Recursion {
    // The three references are not copies, so the model and both strings must outlive the object.
    const TypoCosts& costs;
    const std::string& typed;
    const std::string& meant;
    // Keyed by the meant length first, then the typed length, like the parameters of at(). Without
    // it the same pairs of prefixes would be worked out over and over.
    std::map<std::pair<size_t, size_t>, int> memo;

    // Takes the lowest cost that applies. In "hello" typed for "helo", the second l is at i == 4
    // and finds the same letter before it, so it may count as a doubled one. The first-letter cost
    // is added after the minimum, so no discount removes it.
    [[nodiscard]] int addCost(size_t i) const { // typed[i - 1] added
        const char c = typed[i - 1];
        int cost = costs.add[letterOf(c)];
        if (i >= 2 && typed[i - 2] == c) {
            cost = std::min<int>(cost, costs.add_double);
        }
        // Looks at the typed letters on both sides. The one after may lie beyond the prefix being
        // costed, so the result depends on the whole typed word.
        if ((i >= 2 && neighbours(costs, typed[i - 2], c)) ||
            (i < typed.size() && neighbours(costs, typed[i], c))) {
            cost = std::min<int>(cost, costs.add_neighbour);
        }
        return cost + (i == 1 ? costs.first_letter : 0);
    }

    // The mirror of addCost, without a neighbour discount. With "helo" typed for "hello", the
    // second l at j == 4 follows an equal letter and may take the doubled cost.
    [[nodiscard]] int leaveCost(size_t j) const { // meant[j - 1] left out
        int cost = costs.leave_out[letterOf(meant[j - 1])];
        if (j >= 2 && meant[j - 2] == meant[j - 1]) {
            cost = std::min<int>(cost, costs.leave_out_double);
        }
        return cost + (j == 1 ? costs.first_letter : 0);
    }

    // Tries each possible last step and adds its cost to that of the shorter prefixes before it.
    // Every step shortens at least one prefix, so the recursion ends at the empty pair, which
    // costs 0.
    int at(size_t j, size_t i) { // NOLINT(misc-no-recursion): the plain recursion, on purpose
        if (i == 0 && j == 0) {
            return 0;
        }
        const auto found = memo.find({j, i});
        if (found != memo.end()) {
            return found->second;
        }
        // Larger than any real total, yet far enough from the int limit to add to. It never
        // survives, since at least one prefix is not empty here and adding or leaving out a letter
        // always applies.
        int best = 1 << 28;
        if (i > 0) {
            best = std::min(best, at(j, i - 1) + addCost(i));
        }
        if (j > 0) {
            best = std::min(best, at(j - 1, i) + leaveCost(j));
        }
        if (i > 0 && j > 0) {
            const bool same = meant[j - 1] == typed[i - 1];
            // Charged when the step touches the first letter of either word, but only if the
            // letters differ.
            const int first = i == 1 || j == 1 ? costs.first_letter : 0;
            best = std::min(
                best, at(j - 1, i - 1) +
                          (same ? 0
                                : costs.substitute[letterOf(meant[j - 1])][letterOf(typed[i - 1])] +
                                      first));
        }
        // The last two letters are crossed: "teh" for "the" matches e with e and h with h one
        // place apart. Equal letters are excluded, as they would simply match in place.
        if (i > 1 && j > 1 && meant[j - 1] == typed[i - 2] && meant[j - 2] == typed[i - 1] &&
            meant[j - 1] != meant[j - 2]) {
            best = std::min(best, at(j - 2, i - 2) + costs.swap +
                                      (i == 2 || j == 2 ? costs.first_letter : 0));
        }
        // A pattern applies where both prefixes end in its two sides. The size checks come before
        // the subtractions, which would otherwise wrap around. One side may be empty, but not
        // both: that step would call at() with the same arguments before the memo holds them,
        // without end.
        for (int p = 0; p < costs.pattern_count; ++p) {
            const std::string a = costs.patterns[p].meant;
            const std::string b = costs.patterns[p].typed;
            if (a.size() <= j && b.size() <= i && meant.compare(j - a.size(), a.size(), a) == 0 &&
                typed.compare(i - b.size(), b.size(), b) == 0 && a.size() + b.size() > 0) {
                best = std::min(best, at(j - a.size(), i - b.size()) + costs.patterns[p].cost);
            }
        }
        memo[{j, i}] = best;
        return best;
    }
};

// Takes the typed word first, like typoCost, while at() takes the meant length first.
int recursiveCost(const TypoCosts& costs, const std::string& typed, const std::string& meant) {
    Recursion recursion{costs, typed, meant, {}};
    return recursion.at(meant.size(), typed.size());
}

// A model with costs drawn at random, to reach steps the tool's model never makes cheapest.
// A model of random costs, with patterns of every shape: two letters meant for one typed, nothing
// meant (a letter typed by the pattern alone), nothing typed, one letter for three. Without the
// pattern of nothing meant, which can be used in any row, the walk may give up a child's row
// unread where nothing cheap reaches it: the other patterns must then keep it.
TypoCosts randomModel(std::mt19937* random, bool nothing_meant = true) {
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    std::uniform_int_distribution<int> cost(1, 14);
    for (auto& row : costs.substitute) {
        for (uint8_t& c : row) {
            c = static_cast<uint8_t>(cost(*random));
        }
    }
    for (int a = 0; a < TYPO_LETTERS; ++a) {
        costs.add[a] = static_cast<uint8_t>(cost(*random));
        costs.leave_out[a] = static_cast<uint8_t>(cost(*random));
    }
    costs.add_double = static_cast<uint8_t>(cost(*random));
    costs.add_neighbour = static_cast<uint8_t>(cost(*random));
    costs.leave_out_double = static_cast<uint8_t>(cost(*random));
    costs.swap = static_cast<uint8_t>(cost(*random));
    costs.first_letter = static_cast<uint8_t>(cost(*random) % 5);
    const TypoPattern patterns[] = {{"ab", "c", 3}, {"", "b", 2}, {"c", "", 1}, {"a", "bca", 4}};
    costs.pattern_count = 4;
    for (int p = 0; p < 4; ++p) {
        costs.patterns[p] = patterns[p];
        costs.patterns[p].cost = static_cast<uint8_t>(cost(*random));
    }
    if (!nothing_meant) {
        costs.patterns[1] = costs.patterns[3];
        costs.pattern_count = 3;
    }
    return costs;
}

// Both distributions include their upper ends, so the word may be empty, and the last letter has
// index strlen - 1. The set of letters must not be empty, or that bound would wrap around.
std::string randomWord(std::mt19937* random, int longest, const char* letters) {
    std::uniform_int_distribution<int> length(0, longest);
    std::uniform_int_distribution<size_t> letter(0, std::strlen(letters) - 1);
    std::string word(static_cast<size_t>(length(*random)), 'a');
    for (char& c : word) {
        c = letters[letter(*random)];
    }
    return word;
}

TEST(TypoCost, EqualsThePlainRecursionForEveryStep) {
    std::mt19937 random(7);
    TypoCosts tool;
    ASSERT_EQ(startTypoCosts(QWERTY, &tool), 1);
    for (int round = 0; round < 3000; ++round) {
        // The model alternates every two rounds and the alphabet changes every three, so each
        // model meets both alphabets. Three letters make doubled letters, swaps and patterns
        // frequent.
        const TypoCosts costs = round % 2 == 0 ? tool : randomModel(&random);
        const char* letters = round % 3 == 0 ? "abc" : "abcfhkpstwx";
        const std::string typed = randomWord(&random, 9, letters);
        const std::string meant = randomWord(&random, 9, letters);
        ASSERT_EQ(typoCost(&costs, typed.c_str(), meant.c_str()),
                  recursiveCost(costs, typed, meant))
            << typed << " for " << meant;
    }
}

TEST(TypoCost, WeighsTheErrorsPeopleMake) {
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    const auto cost = [&](const char* typed, const char* meant) {
        return typoCost(&costs, typed, meant);
    };
    EXPECT_LT(cost("teh", "the"), cost("teh", "ten")) << "two letters swapped are one error";
    EXPECT_LT(cost("expetcs", "expects"), cost("expetcs", "exp")) << "no cheap tail";
    EXPECT_LT(cost("helo", "hello"), cost("helo", "hell")) << "a doubled letter missed";
    EXPECT_LT(cost("fone", "phone"), cost("fone", "bone") + costs.first_letter);
    EXPECT_EQ(cost("abc", "abc"), 0);
    // The patterns, each side as the model states it: meant "wh" typed "w", no charge for the
    // first letter.
    const struct {
        const char* typed;
        const char* meant;
        int32_t cost;
    } patterns[] = {
        {"wich", "which", 6}, {"fone", "phone", 6},     {"phone", "fone", 6},
        {"bak", "back", 6},   {"sience", "science", 6},
    };
    for (const auto& p : patterns) {
        EXPECT_EQ(cost(p.typed, p.meant), p.cost) << p.typed << " for " << p.meant;
    }
    EXPECT_GT(cost("which", "wich"), 6) << "the wh pattern has one way only";
    // Its bounds: typed text of up to MAX_TYPED_LENGTH bytes, a slot's word meant.
    const std::string longest_typed(MAX_TYPED_LENGTH, 'a');
    const std::string longest_meant(WORD_SIZE - 1, 'a');
    EXPECT_GT(cost(longest_typed.c_str(), longest_meant.c_str()), 0);
    EXPECT_EQ(cost((longest_typed + "a").c_str(), "a"), -1);
    EXPECT_EQ(cost("a", (longest_meant + "a").c_str()), -1);
}

// Typed text of the longest length suggestions take still gets them, one byte more none.
TEST(SuggestCorrections, TakesTypedTextUpToItsLongest) {
    setTable({std::string(MAX_WORD_LENGTH, 'a')});
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    std::vector<TrieNode> nodes(static_cast<size_t>(trieNodeCount(&defaultTable)));
    WordTrie trie;
    ASSERT_EQ(buildWordTrie(&defaultTable, nodes.data(), static_cast<int32_t>(nodes.size()), &trie),
              1);
    Suggestion found[MAX_MATCHES];
    const std::string longest(MAX_TYPED_LENGTH, 'a');
    EXPECT_EQ(suggestCorrections(&trie, nullptr, longest.c_str(), &costs, 100000, 1, found), 1);
    EXPECT_EQ(suggestCorrections(&trie, nullptr, (longest + "a").c_str(), &costs, 100000, 1, found),
              0);
}

struct Ranked {
    int32_t position;
    int32_t cost;
};

// Every word measured, the cheapest want kept: the walk must give exactly these.
std::vector<Ranked> fullScan(const Table& table, const uint8_t* word_costs, const char* typed,
                             const TypoCosts& costs, int32_t most_cost, int32_t want) {
    std::vector<Ranked> all;
    for (int32_t p = 0; p < table.count; ++p) {
        const int32_t typing = typoCost(&costs, typed, table.words[p]);
        // The limit applies to the typing cost alone. With a limit of 20, typing 18 plus a word
        // cost of 11 is kept at 29, while typing 21 is dropped even if the word itself costs
        // nothing.
        if (typing <= most_cost) {
            all.push_back({p, typing + (word_costs ? word_costs[p] : 0)});
        }
    }
    // The sort is stable, so words of equal cost stay in table order. The test compares positions,
    // so the walk has to break ties the same way.
    std::stable_sort(all.begin(), all.end(),
                     [](const Ranked& a, const Ranked& b) { return a.cost < b.cost; });
    // Only ever shortens the list: fewer words than wanted stay as they are.
    all.resize(std::min(all.size(), static_cast<size_t>(want)));
    return all;
}

// A table's trie, made in place, and its words' own costs when it has them.
struct Indexed {
    std::vector<TrieNode> nodes;
    WordTrie trie;
    std::vector<uint8_t> least_under;
    TrieCosts weights;
};

void indexTable(const Table& table, const uint8_t* own, Indexed* indexed) {
    indexed->nodes.assign(static_cast<size_t>(trieNodeCount(&table)), TrieNode{});
    ASSERT_EQ(buildWordTrie(&table, indexed->nodes.data(),
                            static_cast<int32_t>(indexed->nodes.size()), &indexed->trie),
              1);
    if (own != nullptr) {
        indexed->least_under.assign(indexed->nodes.size(), 0);
        ASSERT_EQ(
            weighWordTrie(&indexed->trie, own, indexed->least_under.data(), &indexed->weights), 1);
    }
}

// suggestCorrections over the table's trie gives exactly what the full scan keeps, and so does
// the walk of the first version over its index by length.
void expectAsFullScan(const Table& table, const uint8_t* own, const std::string& typed,
                      const TypoCosts& costs, int32_t most_cost, int32_t want,
                      const std::string& label) {
    Indexed indexed;
    indexTable(table, own, &indexed);
    std::vector<int32_t> places(static_cast<size_t>(table.count));
    std::vector<uint8_t> shared(static_cast<size_t>(table.count));
    LengthIndex by_length;
    ASSERT_EQ(indexByLength(&table, places.data(), shared.data(), &by_length), 1);
    Suggestion by_trie[MAX_MATCHES];
    Suggestion by_groups[MAX_MATCHES];
    const int32_t n = suggestCorrections(&indexed.trie, own == nullptr ? nullptr : &indexed.weights,
                                         typed.c_str(), &costs, most_cost, want, by_trie);
    const int32_t n_by_groups = suggestCorrections(&table, &by_length, own, typed.c_str(), &costs,
                                                   most_cost, want, by_groups);
    const std::vector<Ranked> expected =
        fullScan(table, own, typed.c_str(), costs, most_cost, want);
    ASSERT_EQ(n, static_cast<int32_t>(expected.size())) << label << " " << typed;
    ASSERT_EQ(n_by_groups, n) << label << " " << typed;
    for (int32_t k = 0; k < n; ++k) {
        EXPECT_EQ(by_trie[k].position, expected[k].position) << label << ", " << k;
        EXPECT_EQ(by_trie[k].cost, expected[k].cost) << label << ", " << k;
        EXPECT_EQ(by_groups[k].position, expected[k].position) << label << ", by length " << k;
        EXPECT_EQ(by_groups[k].cost, expected[k].cost) << label << ", by length " << k;
    }
}

TEST(SuggestCorrections, KeepsTheCheapestOfAFullScan) {
    std::mt19937 random(11);
    TypoCosts tool;
    startTypoCosts(QWERTY, &tool);
    for (int round = 0; round < 300; ++round) {
        const char* letters = round % 2 == 0 ? "abc" : "abcdefhkpst";
        std::vector<std::string> words;
        const int count = 1 + static_cast<int>(random() % 400);
        words.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            words.push_back(randomWord(&random, 12, letters));
        }
        std::sort(words.begin(), words.end());
        std::vector<Word> slots(words.size());
        for (size_t k = 0; k < words.size(); ++k) {
            std::memset(slots[k], 0, WORD_SIZE);
            std::memcpy(slots[k], words[k].c_str(), words[k].size());
        }
        Table table = tableOver(slots.data(), static_cast<int32_t>(slots.size()));
        table.count = static_cast<int32_t>(slots.size());
        std::vector<uint8_t> word_costs(slots.size());
        for (uint8_t& c : word_costs) {
            c = static_cast<uint8_t>(random() % 12);
        }
        TypoCosts costs = round % 3 == 0 ? randomModel(&random, round % 2 == 0) : tool;
        if (round % 6 == 0) {
            // Letters added and left out at their dearest, so that the patterns are the cheap
            // way to type a word longer or shorter: the walk's bounds must count them.
            std::memset(costs.add, 14, sizeof costs.add);
            std::memset(costs.leave_out, 14, sizeof costs.leave_out);
            costs.add_double = costs.add_neighbour = costs.leave_out_double = 14;
        }
        const uint8_t* own = round % 4 == 0 ? nullptr : word_costs.data();
        const int32_t want = 1 + static_cast<int32_t>(random() % MAX_MATCHES);
        const int32_t most_cost = round % 5 == 0 ? 1000 : 5 + static_cast<int32_t>(random() % 40);
        const std::string typed = randomWord(&random, 12, letters);
        expectAsFullScan(table, own, typed, costs, most_cost, want,
                         "round " + std::to_string(round));
    }
}

// A table of two words, made in place: the table points into it.
struct TwoWords {
    Word words[2];
    Table table;
};

void makeTwoWords(TwoWords* two, const char* first, const char* second) {
    std::memset(two->words, 0, sizeof two->words);
    std::strcpy(two->words[0], first);
    std::strcpy(two->words[1], second);
    two->table = tableOver(two->words, 2);
    two->table.count = 2;
}

// Words of every length are walked, however far from the typed text's: with a doubled letter
// added at no cost, "a" is the cheapest way to have typed thirty-two a's, or fifty-eight; and
// under a ceiling that leaves few cells live, "paaaa" (p typed as a, 9) is within it for
// thirty-eight, though a path moves more places off its diagonal than a word has letters.
TEST(SuggestCorrections, WalksWordsFarShorterThanTheTypedText) {
    TwoWords two;
    makeTwoWords(&two, "a", "ab");
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    costs.add_double = 0;
    for (const size_t length : {size_t{31}, size_t{32}, size_t{40}, size_t{MAX_TYPED_LENGTH}}) {
        expectAsFullScan(two.table, nullptr, std::string(length, 'a'), costs, 1000, 2,
                         std::to_string(length) + " a's");
    }
    makeTwoWords(&two, "paaaa", "qoaaagpeia");
    for (const size_t length : {size_t{10}, size_t{38}, size_t{MAX_TYPED_LENGTH}}) {
        expectAsFullScan(two.table, nullptr, std::string(length, 'a'), costs, 10, 1,
                         std::to_string(length) + " a's, within 10");
    }
}

// A node's children are walked sixty-four at a time: under a root of a hundred children, the
// words of the last ones are found too.
TEST(SuggestCorrections, WalksANodeOfMoreThanSixtyFourChildren) {
    std::vector<Word> slots(100);
    for (size_t k = 0; k < slots.size(); ++k) {
        std::memset(slots[k], 0, WORD_SIZE);
        slots[k][0] = static_cast<char>(0x21 + k); // a hundred first bytes, in table order
        slots[k][1] = 'x';
    }
    Table table = tableOver(slots.data(), static_cast<int32_t>(slots.size()));
    table.count = table.capacity;
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    for (const size_t k : {size_t{0}, size_t{63}, size_t{64}, size_t{99}}) {
        const std::string typed = std::string(1, static_cast<char>(0x21 + k)) + "xx";
        expectAsFullScan(table, nullptr, typed, costs, 1000, 3, "child " + std::to_string(k));
    }
}

// What only a pattern reaches is found, with letters left out at their dearest:
// - a pattern of two meant letters passes over a row: "bcph" is the cheapest way to have typed
//   "bcf" (ph for f, 6), found after "bbf" (b for c, 10), though the row of "bcp" alone costs
//   more than 10. A walk that gave up on that row, or charged the pattern beside the lengths'
//   bound, which counts it already, would keep "bbf";
// - a child's row is read unless nothing cheap reaches it, and a pattern that types nothing for
//   its letter does, even at the typed text's end: "abc" costs 1 for "ab" ("c" left out by the
//   pattern), found after "aab" (a doubled letter left out, 2).
TEST(SuggestCorrections, FindsWhatOnlyAPatternReaches) {
    const struct {
        const char* name;
        TypoPattern pattern; // the model's only one, or none for the tool's own
        uint8_t leave_out_double;
        const char* first;
        const char* second;
        const char* typed;
        int32_t cost;
    } cases[] = {
        {"over a row", {"", "", 0}, 14, "bbf", "bcph", "bcf", 6},
        {"at the end", {"c", "", 1}, 2, "aab", "abc", "ab", 1},
    };
    for (const auto& c : cases) {
        TypoCosts costs;
        startTypoCosts(QWERTY, &costs);
        std::memset(costs.add, 14, sizeof costs.add);
        std::memset(costs.leave_out, 14, sizeof costs.leave_out);
        costs.add_double = costs.add_neighbour = 14;
        costs.leave_out_double = c.leave_out_double;
        if (c.pattern.cost != 0) {
            costs.pattern_count = 1;
            costs.patterns[0] = c.pattern;
        }
        TwoWords two;
        makeTwoWords(&two, c.first, c.second);
        expectAsFullScan(two.table, nullptr, c.typed, costs, 1000, 1, c.name);
        Indexed indexed;
        indexTable(two.table, nullptr, &indexed);
        Suggestion found[MAX_MATCHES];
        ASSERT_EQ(suggestCorrections(&indexed.trie, nullptr, c.typed, &costs, 1000, 1, found), 1)
            << c.name;
        EXPECT_EQ(found[0].position, 1) << c.name;
        EXPECT_EQ(found[0].cost, c.cost) << c.name;
    }
}

// A child's letter is read where a swap of it with the letter after it is within the ceiling,
// though nothing else reaches it: "xba" costs 6 for "xab" (the swap), and under a ceiling of 7
// the row of "xb" costs more by every other step. The swap's letter is the one typed after the
// cell it starts from, "b", not the one typed there, "a".
TEST(SuggestCorrections, ReadsAChildThatOnlyASwapReaches) {
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    TwoWords two;
    makeTwoWords(&two, "xaa", "xba");
    expectAsFullScan(two.table, nullptr, "xab", costs, 7, 1, "swap");
    Indexed indexed;
    indexTable(two.table, nullptr, &indexed);
    Suggestion found[MAX_MATCHES];
    ASSERT_EQ(suggestCorrections(&indexed.trie, nullptr, "xab", &costs, 7, 2, found), 1);
    EXPECT_EQ(found[0].position, 1);
    EXPECT_EQ(found[0].cost, 6);
}

// A beginning whose own words are the only ones of a length that may be kept: its children,
// longer, are given up without a bound over their lengths, which none of theirs is in.
TEST(SuggestCorrections, GivesUpTheChildrenWhereOnlyTheBeginningsLengthMayBeKept) {
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ab", "abcdefgh"}, {"receive", "receiver"}, {"re", "relieve"}};
    for (const auto& [first, second] : cases) {
        TwoWords two;
        makeTwoWords(&two, first.c_str(), second.c_str());
        for (const int32_t most_cost : {0, 4, 9}) {
            expectAsFullScan(two.table, nullptr, first, costs, most_cost, 2,
                             first + " within " + std::to_string(most_cost));
        }
    }
}

TEST(SuggestCorrections, RefusesCallsItCannotServe) {
    TwoWords two;
    makeTwoWords(&two, "cat", "dog");
    Indexed indexed;
    indexTable(two.table, nullptr, &indexed);
    const WordTrie& trie = indexed.trie;
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    Suggestion out[MAX_MATCHES];
    EXPECT_EQ(suggestCorrections(&trie, nullptr, "cot", &costs, 50, 2, out), 2);
    EXPECT_EQ(out[0].position, 0);
    EXPECT_EQ(suggestCorrections(nullptr, nullptr, "cot", &costs, 50, 2, out), -1);
    EXPECT_EQ(suggestCorrections(&trie, nullptr, nullptr, &costs, 50, 2, out), -1);
    EXPECT_EQ(suggestCorrections(&trie, nullptr, "cot", &costs, 50, 0, out), -1);
    EXPECT_EQ(suggestCorrections(&trie, nullptr, "cot", &costs, 50, 11, out), -1);
    const TrieCosts no_costs = {nullptr, nullptr};
    EXPECT_EQ(suggestCorrections(&trie, &no_costs, "cot", &costs, 50, 2, out), -1);
    const std::string too_long(MAX_TYPED_LENGTH + 1, 'a');
    EXPECT_EQ(suggestCorrections(&trie, nullptr, too_long.c_str(), &costs, 50, 2, out), 0);
    TypoCosts empty_pattern = costs;
    empty_pattern.patterns[0] = {"", "", 1};
    EXPECT_EQ(suggestCorrections(&trie, nullptr, "cot", &empty_pattern, 50, 2, out), -1);
    EXPECT_EQ(startTypoCosts(static_cast<KeyboardLayout>(9), &costs), 0);
    // The first version's walk refuses the same, and an index of another count.
    int32_t places[2];
    uint8_t shared[2];
    LengthIndex index;
    ASSERT_EQ(indexByLength(&two.table, places, shared, &index), 1);
    startTypoCosts(QWERTY, &costs);
    EXPECT_EQ(suggestCorrections(&two.table, &index, nullptr, "cot", &costs, 50, 2, out), 2);
    EXPECT_EQ(suggestCorrections(nullptr, &index, nullptr, "cot", &costs, 50, 2, out), -1);
    EXPECT_EQ(suggestCorrections(&two.table, nullptr, nullptr, "cot", &costs, 50, 2, out), -1);
    two.table.count = 1;
    EXPECT_EQ(suggestCorrections(&two.table, &index, nullptr, "cot", &costs, 50, 2, out), -1);
}

// A trie is made only over a table in table order, and in the room counted for it.
TEST(BuildWordTrie, RefusesATableOutOfOrderOrTooLittleRoom) {
    TwoWords two;
    makeTwoWords(&two, "dog", "cat");
    EXPECT_EQ(trieNodeCount(&two.table), -1);
    EXPECT_EQ(trieNodeCount(nullptr), -1);
    makeTwoWords(&two, "cat", "cow");
    ASSERT_EQ(trieNodeCount(&two.table), 6); // the root, c, ca, co, cat, cow
    std::vector<TrieNode> nodes(6);
    WordTrie trie;
    EXPECT_EQ(buildWordTrie(&two.table, nodes.data(), 5, &trie), 0);
    // Out of order at the first byte, deeper, a word after a longer one it begins, and an empty
    // word last: refused whatever the room.
    for (const auto& pair : std::vector<std::pair<const char*, const char*>>{
             {"dog", "cat"}, {"cab", "caa"}, {"cats", "cat"}, {"a", ""}}) {
        TwoWords unordered;
        makeTwoWords(&unordered, pair.first, pair.second);
        std::vector<TrieNode> room(20);
        EXPECT_EQ(trieNodeCount(&unordered.table), -1) << pair.first << ", " << pair.second;
        EXPECT_EQ(buildWordTrie(&unordered.table, room.data(), 20, &trie), 0)
            << pair.first << ", " << pair.second;
    }
    ASSERT_EQ(buildWordTrie(&two.table, nodes.data(), 6, &trie), 1);
    EXPECT_EQ(trie.node_count, 6);
    // Each node's children stand together after it: c's are ca and co, at 2 and 3.
    EXPECT_EQ(nodes[1].letter, 'c');
    EXPECT_EQ(nodes[1].child_count, 2);
    EXPECT_EQ(nodes[1].children_or_words, 2);
    EXPECT_EQ(nodes[3].letter, 'o');
    EXPECT_EQ(nodes[5].letter, 'w');
    EXPECT_EQ(nodes[5].first_word, 1);
    EXPECT_EQ(wordsOfNode(nodes.data(), 5), 1);
    EXPECT_EQ(wordsOfNode(nodes.data(), 1), 0);
    EXPECT_EQ(nodes[1].shortest, 3);
    EXPECT_EQ(nodes[0].letters_below, (1U << ('a' - 'a')) | (1U << ('c' - 'a')) |
                                          (1U << ('o' - 'a')) | (1U << ('t' - 'a')) |
                                          (1U << ('w' - 'a')));
}

// The speller's keys lie in two places, its words and slots of their own: the trie built over
// pointers to them is the trie of the same keys as a table, node for node, and refused alike.
TEST(BuildKeyTrie, BuildsOverKeysAnywhereTheTrieOfTheirTable) {
    const std::vector<std::string> keys = {
        "", "a", "ab", "abc", "abd", "b", "ba", "bab", "c", std::string(MAX_WORD_LENGTH, 'z')};
    std::vector<Word> slots(keys.size());
    std::vector<Word> own(keys.size());   // every second key here,
    std::vector<Word> other(keys.size()); // the others here, in a slot of their own
    std::vector<const char*> pointers;
    for (size_t k = 0; k < keys.size(); ++k) {
        std::strcpy(slots[k], keys[k].c_str());
        char* const at = k % 2 == 0 ? own[k] : other[keys.size() - 1 - k];
        std::strcpy(at, keys[k].c_str());
        pointers.push_back(at);
    }
    Table table = tableOver(slots.data(), static_cast<int32_t>(slots.size()));
    table.count = static_cast<int32_t>(slots.size());
    const int32_t count = trieNodeCount(&table);
    ASSERT_GT(count, 0);
    std::vector<TrieNode> from_table(static_cast<size_t>(count));
    std::vector<TrieNode> from_keys(static_cast<size_t>(count));
    WordTrie table_trie;
    WordTrie key_trie;
    ASSERT_EQ(buildWordTrie(&table, from_table.data(), count, &table_trie), 1);
    ASSERT_EQ(buildKeyTrie(pointers.data(), table.count, from_keys.data(), count, &key_trie), 1);
    EXPECT_EQ(key_trie.node_count, table_trie.node_count);
    EXPECT_EQ(key_trie.word_count, table.count);
    for (int32_t k = 0; k < count; ++k) {
        const TrieNode& a = from_table[static_cast<size_t>(k)];
        const TrieNode& b = from_keys[static_cast<size_t>(k)];
        EXPECT_EQ(std::make_tuple(a.children_or_words, a.first_word, a.letters_below, a.letter,
                                  a.child_count, a.shortest, a.longest),
                  std::make_tuple(b.children_or_words, b.first_word, b.letters_below, b.letter,
                                  b.child_count, b.shortest, b.longest))
            << "node " << k;
    }
    EXPECT_EQ(buildKeyTrie(pointers.data(), table.count, from_keys.data(), count - 1, &key_trie),
              0);
    EXPECT_EQ(buildKeyTrie(nullptr, table.count, from_keys.data(), count, &key_trie), 0);
    EXPECT_EQ(buildKeyTrie(pointers.data(), -1, from_keys.data(), count, &key_trie), 0);
    EXPECT_EQ(buildKeyTrie(pointers.data(), table.count, nullptr, count, &key_trie), 0);
    EXPECT_EQ(buildKeyTrie(pointers.data(), table.count, from_keys.data(), count, nullptr), 0);
    std::swap(pointers[3], pointers[4]); // "abd" before "abc"
    EXPECT_EQ(buildKeyTrie(pointers.data(), table.count, from_keys.data(), count, &key_trie), 0);
    EXPECT_EQ(buildKeyTrie(pointers.data(), 0, from_keys.data(), 1, &key_trie), 1);
    EXPECT_EQ(key_trie.node_count, 1) << "no keys: the root alone";
}

} // namespace
