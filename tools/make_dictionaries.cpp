// Builds data/medium-dict.txt and data/large-dict.txt from the word lists that Debian installs
// (packages scowl and wamerican), deterministically: the same lists give the same bytes.
//
// Each file starts from a real list, lowercased words of the letters a..z only. The self-test's
// rows for that file (selftest/runs.cpp, read here as data) then force a few changes, and only
// those are made: words the rows need are added, words they exclude are removed (the near
// neighbours of the approximate-lookup queries are found with the program's own editDistance),
// and the rest is thinned evenly, stretch by stretch, to the counts the range-search rows fix.
// Every row is checked with the program's own lookups before anything is written. The words are
// then shuffled with a fixed seed, so that sorting does real work, and written one per line with LF
// line ends.
//
// Usage: make-dictionaries [OUTPUT_DIR [SCOWL_DIR [WAMERICAN_LIST]]]
// Defaults: data, /usr/share/dict/scowl, /usr/share/dict/american-english.
#include "default_table/default_table.h"
#include "selftest/runs.h"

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

using namespace dict; // the system's own names, as the self-test speaks them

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

const SelfTestRun& runOf(const char* file) {
    for (const SelfTestRun& run : selfTestRuns) {
        if (std::strcmp(run.file, file) == 0) {
            return run;
        }
    }
    std::cerr << "make-dictionaries: the self-test has no run over " << file << "\n";
    std::exit(1);
}

// The first n words of one of the self-test's expected lists.
std::vector<std::string> listedWords(const Word list[], int32_t n) {
    return {list, list + n};
}

// A range row whose query the table holds gives p - 1 and p + 1.
bool holdsQuery(const RangeRow& row) {
    return row.expected_high == row.expected_low + 2;
}

// Every word a row needs stored exactly so: present words, the words the prefix and nearest
// rows list, and the range queries the table holds.
WordSet requiredWords(const SelfTestRun& run) {
    WordSet required;
    for (int32_t i = 0; i < run.presence_count; ++i) {
        if (run.presence[i].expected == 1) {
            required.insert(run.presence[i].word);
        }
    }
    for (int32_t i = 0; i < run.range_count; ++i) {
        if (holdsQuery(run.ranges[i])) {
            required.insert(run.ranges[i].word);
        }
    }
    for (int32_t i = 0; i < run.prefix_count; ++i) {
        for (const std::string& word :
             listedWords(run.prefixes[i].expected_list, run.prefixes[i].expected_count)) {
            required.insert(word);
        }
    }
    for (int32_t i = 0; i < run.nearest_count; ++i) {
        for (const std::string& word : listedWords(run.nearest[i].expected_list, MAX_MATCHES)) {
            required.insert(word);
        }
    }
    return required;
}

// The largest distance to query among the listed words, and the greatest listed word at it.
void worstListed(const char* query, const std::vector<std::string>& listed, int32_t* largest,
                 std::string* greatest) {
    *largest = -1;
    for (const std::string& word : listed) {
        const int32_t d = editDistance(query, word.c_str());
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
    const std::vector<std::string> listed = listedWords(row.expected_list, MAX_MATCHES);
    int32_t largest = 0;
    std::string greatest;
    worstListed(row.word, listed, &largest, &greatest);
    const std::string reason = std::string("removed: nearer to \"") + row.word + "\" than " +
                               std::to_string(largest) + " or as near and before \"" + greatest +
                               "\"";
    for (auto it = words.begin(); it != words.end();) {
        const int32_t d = editDistance(row.word, it->c_str());
        const bool enters = d < largest || (d == largest && *it < greatest);
        const bool is_listed = std::find(listed.begin(), listed.end(), *it) != listed.end();
        if (enters && !is_listed && required.count(*it) == 0) {
            note(reason, *it);
            it = words.erase(it);
        } else {
            ++it;
        }
    }
}

template <typename Excluded>
void removeMatching(WordSet& words, const WordSet& required, const std::string& reason,
                    Excluded excluded) {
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

bool startsWith(const std::string& word, const std::string& prefix) {
    return word.compare(0, prefix.size(), prefix) == 0;
}

// Removes the words that the presence, prefix, range and nearest rows exclude.
void removeExcluded(WordSet& words, const SelfTestRun& run, const WordSet& required) {
    for (int32_t i = 0; i < run.presence_count; ++i) {
        const std::string word = run.presence[i].word;
        if (run.presence[i].expected == 0) {
            removeMatching(words, required, "removed: the plain lookup expects it absent",
                           [&](const std::string& w) { return w == word; });
        }
    }
    for (int32_t i = 0; i < run.prefix_count; ++i) {
        const PrefixRow& row = run.prefixes[i];
        const std::string prefix = row.prefix;
        if (row.expected_count == MAX_MATCHES) {
            // The lookup stops at ten: only the words before the tenth listed one are fixed.
            const std::string tenth = row.expected_list[MAX_MATCHES - 1];
            removeMatching(
                words, required, "removed: the first ten \"" + prefix + "\" words are fixed",
                [&](const std::string& w) { return startsWith(w, prefix) && w < tenth; });
        } else {
            removeMatching(words, required,
                           "removed: exactly " + std::to_string(row.expected_count) +
                               " words begin with \"" + prefix + "\"",
                           [&](const std::string& w) { return startsWith(w, prefix); });
        }
    }
    for (int32_t i = 0; i < run.range_count; ++i) {
        if (holdsQuery(run.ranges[i])) {
            continue;
        }
        // The word after an absent query must not share its first two characters.
        const std::string query = run.ranges[i].word;
        const std::string lead = query.substr(0, 2);
        std::string reason = "removed: no word from \"";
        reason += query;
        reason += "\" on shares \"";
        reason += lead;
        reason += "\"";
        removeMatching(words, required, reason,
                       [&](const std::string& w) { return w >= query && startsWith(w, lead); });
    }
    for (int32_t i = 0; i < run.nearest_count; ++i) {
        removeNearWords(words, run.nearest[i], required);
    }
}

// Keeps exactly target words of the stretch of words strictly between after and before (an
// empty bound is open), keeping every required word and spreading the kept others evenly.
void thinStretch(WordSet& words, const WordSet& required, const std::string& after,
                 const std::string& before, size_t target) {
    const std::string name = "(" + (after.empty() ? "start" : "\"" + after + "\"") + ", " +
                             (before.empty() ? "end" : "\"" + before + "\"") + ")";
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

// A place the range rows fix: how many words sort before the query, and whether it is held.
struct Anchor {
    std::string word;
    size_t before;
    bool held;
};

std::vector<Anchor> anchorsOf(const SelfTestRun& run) {
    std::vector<Anchor> anchors;
    for (int32_t i = 0; i < run.range_count; ++i) {
        const RangeRow& row = run.ranges[i];
        anchors.push_back({row.word, static_cast<size_t>(row.expected_low + 1), holdsQuery(row)});
    }
    std::sort(anchors.begin(), anchors.end(),
              [](const Anchor& a, const Anchor& b) { return a.word < b.word; });
    return anchors;
}

size_t countBetween(const WordSet& words, const std::string& after, const std::string& before) {
    return static_cast<size_t>(std::count_if(
        words.begin(), words.end(), [&](const std::string& w) { return w > after && w < before; }));
}

// How many words to keep after the last place the range rows fix: a total for the file, or
// (total 0) as many as the stretch before it keeps, at its rate.
void thinToAnchors(WordSet& words, const WordSet& required, const SelfTestRun& run, size_t total) {
    const std::vector<Anchor> anchors = anchorsOf(run);
    const Anchor& last = anchors.back();
    const size_t through_last = last.before + (last.held ? 1 : 0);
    size_t tail = total - through_last;
    if (total == 0) {
        const Anchor& before_last = anchors[anchors.size() - 2];
        const size_t rate_target = last.before - before_last.before - (before_last.held ? 1 : 0);
        const size_t rate_source = countBetween(words, before_last.word, last.word);
        const size_t tail_source = countBetween(words, last.word, "\x7f");
        tail = (tail_source * rate_target + rate_source / 2) / rate_source;
    }
    std::string after;
    size_t through = 0; // words up to and including the previous anchor
    for (const Anchor& anchor : anchors) {
        thinStretch(words, required, after, anchor.word, anchor.before - through);
        after = anchor.word;
        through = anchor.before + (anchor.held ? 1 : 0);
    }
    thinStretch(words, required, after, "", tail);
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

void checkRows(const WordSet& words, const SelfTestRun& run) {
    loadTable(words);
    expect(checkDictionaryIsSorted(dictionary) == run.expected_sorted, "order check");
    for (int32_t i = 0; i < run.presence_count; ++i) {
        const PresenceRow& row = run.presence[i];
        expect(plainLookup(row.word) == row.expected, std::string("plain lookup of ") + row.word);
    }
    for (int32_t i = 0; i < run.range_count; ++i) {
        const RangeRow& row = run.ranges[i];
        int32_t low_index = 0;
        int32_t high_index = 0;
        rangeSearch(row.word, low_index, high_index);
        expect(low_index == row.expected_low && high_index == row.expected_high,
               std::string("range search of ") + row.word);
    }
    for (int32_t i = 0; i < run.prefix_count; ++i) {
        const PrefixRow& row = run.prefixes[i];
        const int32_t count = prefixLookup(row.prefix);
        bool same = count == row.expected_count;
        for (int32_t k = 0; same && k < count; ++k) {
            same = std::strcmp(row.expected_list[k], prefixMatches[k]) == 0;
        }
        expect(same, std::string("prefix lookup of ") + row.prefix);
    }
    for (int32_t i = 0; i < run.nearest_count; ++i) {
        const NearestRow& row = run.nearest[i];
        bool same = approximateLookup(row.word) == row.expected_distance;
        for (int32_t k = 0; same && k < MAX_MATCHES; ++k) {
            same = std::strcmp(row.expected_list[k], closestMatches[k]) == 0;
        }
        expect(same, std::string("approximate lookup of ") + row.word);
    }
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

// ---- The two files ---------------------------------------------------------------------------

// A real list, changed only where the rows of its run ask.
WordSet makeFile(const SelfTestRun& run, WordSet words, const WordSet& fallback,
                 const std::string& fallback_name, const WordSet& chosen, size_t total) {
    WordSet required = requiredWords(run);
    required.insert(chosen.begin(), chosen.end());
    addRequired(words, required, fallback, fallback_name);
    removeExcluded(words, run, required);
    thinToAnchors(words, required, run, total);
    printReport(run.file);
    checkRows(words, run);
    return words;
}

// From SCOWL's most common words (size 10), topped up from size 20 and the lowercased proper
// names of size 35. A few hundred words in all; "about" is the one word kept before the range
// rows' second query, where the rows leave the choice open.
WordSet makeMedium(const std::string& scowl) {
    WordSet fallback = readList(scowl + "/english-words.20", false);
    for (const std::string& name : readList(scowl + "/english-upper.35", true)) {
        fallback.insert(name);
    }
    return makeFile(runOf("medium-dict.txt"), readList(scowl + "/english-words.10", false),
                    fallback, "english-words.20 or english-upper.35 (lowercased)", {"about"}, 361);
}

// From wamerican, lowercased; the few words after the last range query are thinned at the rate
// of the stretch before it.
WordSet makeLarge(const std::string& wamerican) {
    return makeFile(runOf("large-dict.txt"), readList(wamerican, true), {}, "", {}, 0);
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
