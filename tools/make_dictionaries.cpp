// Builds data/medium-dict.txt and data/large-dict.txt from the word lists that Debian installs
// (packages scowl and wamerican), deterministically: the same lists give the same bytes.
//
// Each file starts from a real list, lowercased words of the letters a..z only. The self-test's
// rows (their word lists are the self-test's own expected lists) then force a few changes, and
// only those are made: words the rows need are added, words
// they exclude are removed (the near neighbours of the approximate-lookup queries are found with
// the program's own editDistance), and the rest is thinned evenly, stretch by stretch, to the
// counts the range-search rows fix. Every row is checked with the program's own lookups before
// anything is written. The words are then shuffled with a fixed seed, so that sorting does real
// work, and written one per line with LF line ends.
//
// Usage: make-dictionaries [OUTPUT_DIR [SCOWL_DIR [WAMERICAN_LIST]]]
// Defaults: data, /usr/share/dict/scowl, /usr/share/dict/american-english.
#include "lookup/lookup.h"
#include "selftest/expected_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using WordSet = std::set<std::string>; // ordered by bytes, which is table order for a..z

// ---- Reading the source lists ----------------------------------------------------------------

bool isPlainWord(const std::string& word) {
    return !word.empty() && word.size() <= static_cast<size_t>(MAX_WORD_LENGTH) &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The words of a list; with lowercase set, words are lowercased before they are judged. Only
// words of the letters a..z are kept.
WordSet readList(const std::string& path, bool lowercase) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "make-dictionaries: cannot read " << path << "\n";
        std::exit(1);
    }
    WordSet words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (lowercase) {
            std::transform(line.begin(), line.end(), line.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
        }
        if (isPlainWord(line)) {
            words.insert(line);
        }
    }
    return words;
}

// ---- Reporting changes -----------------------------------------------------------------------

// Every change made to a source list, by reason, for the report.
std::map<std::string, std::vector<std::string>> changes;

void note(const std::string& reason, const std::string& word) {
    changes[reason].push_back(word);
}

void printReport(const std::string& title) {
    std::cout << "== " << title << "\n";
    for (const auto& [reason, words] : changes) {
        std::cout << reason << " (" << words.size() << "):";
        for (size_t i = 0; i < words.size() && i < 40; ++i) {
            std::cout << ' ' << words[i];
        }
        if (words.size() > 40) {
            std::cout << " ...";
        }
        std::cout << "\n";
    }
    changes.clear();
}

// ---- What the self-test's rows ask of a file -------------------------------------------------

// The words of one of the self-test's expected lists, up to its first empty slot.
std::vector<std::string> listedWords(const Word list[]) {
    std::vector<std::string> words;
    for (int32_t i = 0; i < MAX_MATCHES && list[i][0] != '\0'; ++i) {
        words.emplace_back(list[i]);
    }
    return words;
}

struct NearestRow {
    const char* query;
    std::vector<std::string> listed; // the ten words the lookup must keep
};

// The largest distance among the listed words, and the greatest listed word at it.
void worstListed(const NearestRow& row, int32_t* largest, std::string* greatest) {
    *largest = -1;
    for (const std::string& word : row.listed) {
        const int32_t d = editDistance(row.query, word.c_str());
        if (d > *largest || (d == *largest && word > *greatest)) {
            *largest = d;
            *greatest = word;
        }
    }
}

// Removes every word that would enter the nearest ten in place of a listed one: nearer than the
// farthest listed word, or as near and earlier in table order than the greatest word at that
// distance.
void removeNearWords(WordSet& words, const NearestRow& row, const WordSet& required) {
    int32_t largest = 0;
    std::string greatest;
    worstListed(row, &largest, &greatest);
    const std::string reason = std::string("removed: nearer to \"") + row.query + "\" than " +
                               std::to_string(largest) + " or as near and before \"" + greatest +
                               "\"";
    for (auto it = words.begin(); it != words.end();) {
        const int32_t d = editDistance(row.query, it->c_str());
        const bool enters = d < largest || (d == largest && *it < greatest);
        const bool listed =
            std::find(row.listed.begin(), row.listed.end(), *it) != row.listed.end();
        if (enters && !listed && required.count(*it) == 0) {
            note(reason, *it);
            it = words.erase(it);
        } else {
            ++it;
        }
    }
}

void removeMatching(WordSet& words, const WordSet& required, const std::string& reason,
                    bool (*excluded)(const std::string&)) {
    for (auto it = words.begin(); it != words.end();) {
        if (excluded(*it) && required.count(*it) == 0) {
            note(reason, *it);
            it = words.erase(it);
        } else {
            ++it;
        }
    }
}

void addRequired(WordSet& words, const WordSet& required, const WordSet& fallback,
                 const std::string& fallback_name) {
    for (const std::string& word : required) {
        if (words.count(word) != 0) {
            continue;
        }
        if (fallback.count(word) != 0) {
            note("added from " + fallback_name + ", needed by a row", word);
        } else {
            note("added, needed by a row and missing from the sources", word);
        }
        words.insert(word);
    }
}

bool startsWith(const std::string& word, const char* prefix) {
    return word.compare(0, std::strlen(prefix), prefix) == 0;
}

// Keeps exactly target words of the stretch of words strictly between after and before (an
// empty bound is open), keeping every required word and spreading the kept others evenly.
void thinStretch(WordSet& words, const WordSet& required, const std::string& after,
                 const std::string& before, size_t target, const std::string& name) {
    std::vector<std::string> others;
    size_t required_here = 0;
    for (const std::string& word : words) {
        if ((!after.empty() && word <= after) || (!before.empty() && word >= before)) {
            continue;
        }
        if (required.count(word) != 0) {
            ++required_here;
        } else {
            others.push_back(word);
        }
    }
    if (target < required_here || target - required_here > others.size()) {
        std::cerr << "make-dictionaries: stretch " << name << " cannot hold " << target
                  << " words\n";
        std::exit(1);
    }
    const size_t keep = target - required_here;
    std::vector<bool> kept(others.size(), false);
    for (size_t k = 0; k < keep; ++k) {
        kept[k * others.size() / keep] = true;
    }
    size_t removed = 0;
    for (size_t i = 0; i < others.size(); ++i) {
        if (!kept[i]) {
            words.erase(others[i]);
            ++removed;
        }
    }
    std::cout << "stretch " << name << ": kept " << target << " words (" << required_here
              << " required), left out " << removed << " evenly\n";
}

// ---- Checking the rows with the program's own lookups ----------------------------------------

int32_t failures = 0;

void expect(bool ok, const std::string& what) {
    if (!ok) {
        std::cerr << "make-dictionaries: row not met: " << what << "\n";
        ++failures;
    }
}

void loadTable(const WordSet& words) {
    int32_t i = 0;
    for (const std::string& word : words) {
        std::strcpy(dictionary[i], word.c_str());
        ++i;
    }
    wordCount = i;
    sortDictionary();
}

void expectPresence(const char* word, int32_t present) {
    expect(plainLookup(word) == present, std::string("plain lookup of ") + word);
}

void expectRange(const char* word, int32_t low, int32_t high) {
    int32_t low_index = 0;
    int32_t high_index = 0;
    rangeSearch(word, low_index, high_index);
    expect(low_index == low && high_index == high, std::string("range search of ") + word);
}

void expectPrefix(const char* prefix, const std::vector<std::string>& listed) {
    const int32_t count = prefixLookup(prefix);
    bool same = count == static_cast<int32_t>(listed.size());
    for (int32_t i = 0; same && i < count; ++i) {
        same = listed[i] == prefixMatches[i];
    }
    expect(same, std::string("prefix lookup of ") + prefix);
}

void expectNearest(const NearestRow& row, int32_t distance) {
    const int32_t best = approximateLookup(row.query);
    bool same = best == distance;
    for (int32_t i = 0; same && i < MAX_MATCHES; ++i) {
        same = row.listed[i] == closestMatches[i];
    }
    expect(same, std::string("approximate lookup of ") + row.query);
}

// ---- Writing ---------------------------------------------------------------------------------

void writeShuffled(const WordSet& words, const std::string& path, uint32_t seed) {
    std::vector<std::string> order(words.begin(), words.end());
    // mt19937's sequence is fixed by the standard; the shuffle is written out so that it is too.
    std::mt19937 random(seed);
    for (size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[random() % i]);
    }
    std::ofstream out(path, std::ios::binary);
    for (const std::string& word : order) {
        out << word << '\n';
    }
    if (!out) {
        std::cerr << "make-dictionaries: cannot write " << path << "\n";
        std::exit(1);
    }
    std::cout << "wrote " << path << ": " << order.size() << " words\n";
}

WordSet unionOf(std::initializer_list<const std::vector<std::string>*> lists) {
    WordSet all;
    for (const auto* list : lists) {
        all.insert(list->begin(), list->end());
    }
    return all;
}

// ---- The medium file -------------------------------------------------------------------------

const std::vector<std::string> MEDIUM_BE = listedWords(medium_prefix_testF4_1);
const std::vector<std::string> MEDIUM_W = listedWords(medium_prefix_testF4_2);
const NearestRow MEDIUM_ARMS = {"arms", listedWords(medium_closest_testF5_1)};
const NearestRow MEDIUM_TALL = {"tall", listedWords(medium_closest_testF5_2)};
const char* const MEDIUM_FIRST = "about"; // the one word before "abs"

WordSet makeMedium(const std::string& scowl) {
    WordSet words = readList(scowl + "/english-words.10", false);
    WordSet fallback = readList(scowl + "/english-words.20", false);
    for (const std::string& name : readList(scowl + "/english-upper.35", true)) {
        fallback.insert(name);
    }
    WordSet required = unionOf({&MEDIUM_BE, &MEDIUM_W, &MEDIUM_ARMS.listed, &MEDIUM_TALL.listed});
    required.insert({"wednesday", "silver", "heaven", MEDIUM_FIRST});
    addRequired(words, required, fallback, "english-words.20 or english-upper.35 (lowercased)");

    removeMatching(words, required, "removed: the plain lookup expects it absent",
                   [](const std::string& w) { return w == "flower" || w == "octopus"; });
    removeMatching(words, required, "removed: exactly four words begin with \"be\"",
                   [](const std::string& w) { return startsWith(w, "be"); });
    removeMatching(words, required, "removed: the first ten \"w\" words are fixed",
                   [](const std::string& w) { return startsWith(w, "w") && w < "whose"; });
    removeMatching(words, required, "removed: no word begins with \"abt\"",
                   [](const std::string& w) { return startsWith(w, "abt"); });
    removeMatching(words, required,
                   "removed: one word before \"abs\", then none sharing \"ab\" or before it",
                   [](const std::string& w) { return w < "ab" || startsWith(w, "ab"); });
    removeNearWords(words, MEDIUM_ARMS, required);
    removeNearWords(words, MEDIUM_TALL, required);

    // "heaven" stands at position 121; a few hundred words in all.
    thinStretch(words, required, "", "heaven", 121, "before \"heaven\"");
    thinStretch(words, required, "heaven", "", 239, "after \"heaven\"");
    printReport("medium-dict.txt");

    loadTable(words);
    expectPresence("flower", 0);
    expectPresence("octopus", 0);
    expectPresence("new19", 0);
    expectPresence("wednesday", 1);
    expectPresence("silver", 1);
    expectRange("heaven", 120, 122);
    expectRange("aaa", -1, 0);
    expectRange("abs", 0, 1);
    expectPrefix("be", MEDIUM_BE);
    expectPrefix("w", MEDIUM_W);
    expectPrefix("abt", {});
    expectNearest(MEDIUM_ARMS, 0);
    expectNearest(MEDIUM_TALL, 1);
    return words;
}

// ---- The large file --------------------------------------------------------------------------

const std::vector<std::string> LARGE_WY = listedWords(large_prefix_testF4_2);
const std::vector<std::string> LARGE_ABDO = listedWords(large_prefix_testF4_3);
const NearestRow LARGE_CGE = {"cge", listedWords(large_closest_testF5_1)};
const NearestRow LARGE_TWILIGHT = {"twilight", listedWords(large_closest_testF5_2)};

WordSet makeLarge(const std::string& wamerican) {
    WordSet words = readList(wamerican, true);
    WordSet required = unionOf({&LARGE_WY, &LARGE_ABDO, &LARGE_CGE.listed, &LARGE_TWILIGHT.listed});
    required.insert({"aarhus", "zimmerman", "operetta", "color", "obvious"});
    addRequired(words, required, {}, "");

    removeMatching(words, required, "removed: the plain lookup expects it absent",
                   [](const std::string& w) { return w == "abc" || w == "utopy"; });
    removeMatching(words, required, "removed: \"aarhus\" comes first",
                   [](const std::string& w) { return w < "aarhus"; });
    removeMatching(words, required, "removed: exactly eight words begin with \"wy\"",
                   [](const std::string& w) { return startsWith(w, "wy"); });
    removeMatching(words, required, "removed: exactly three words begin with \"abdo\"",
                   [](const std::string& w) { return startsWith(w, "abdo"); });
    removeMatching(words, required, "removed: no word after \"zw\" shares its first two letters",
                   [](const std::string& w) { return startsWith(w, "zw"); });
    removeNearWords(words, LARGE_CGE, required);
    removeNearWords(words, LARGE_TWILIGHT, required);

    // "color" at 8931, "obvious" at 28291 and 45384 words before "zw"; the few words after "zw"
    // are thinned at the rate of the stretch before it.
    size_t after_zw = 0;
    size_t before_zw = 0;
    for (const std::string& word : words) {
        after_zw += word > "zw" ? 1 : 0;
        before_zw += word > "obvious" && word < "zw" ? 1 : 0;
    }
    thinStretch(words, required, "", "color", 8931, "before \"color\"");
    thinStretch(words, required, "color", "obvious", 28291 - 8931 - 1,
                "between \"color\" and \"obvious\"");
    thinStretch(words, required, "obvious", "zw", 45384 - 28291 - 1,
                "between \"obvious\" and \"zw\"");
    thinStretch(words, required, "zw", "",
                (after_zw * (45384 - 28291 - 1) + before_zw / 2) / before_zw, "after \"zw\"");
    printReport("large-dict.txt");

    loadTable(words);
    expectPresence("abc", 0);
    expectPresence("zimmerman", 1);
    expectPresence("wyoming", 1);
    expectPresence("utopy", 0);
    expectPresence("pp2", 0);
    expectPresence("operetta", 1);
    expectRange("obvious", 28290, 28292);
    expectRange("color", 8930, 8932);
    expectRange("zw", 45383, 45384);
    expectRange("aarhus", -1, 1);
    expectPrefix("wy", LARGE_WY);
    expectPrefix("abdo", LARGE_ABDO);
    expectNearest(LARGE_CGE, 2);
    expectNearest(LARGE_TWILIGHT, 0);
    return words;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "data";
    const std::string scowl = argc > 2 ? argv[2] : "/usr/share/dict/scowl";
    const std::string wamerican = argc > 3 ? argv[3] : "/usr/share/dict/american-english";

    const WordSet medium = makeMedium(scowl);
    const WordSet large = makeLarge(wamerican);
    if (failures != 0) {
        std::cerr << "make-dictionaries: " << failures << " rows not met; nothing written\n";
        return 1;
    }
    writeShuffled(medium, output + "/medium-dict.txt", 20261222U);
    writeShuffled(large, output + "/large-dict.txt", 20261222U);
    return 0;
}
