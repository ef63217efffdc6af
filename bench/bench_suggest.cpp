// The suggestions' walk over the trie of a large list: each of 1,000 misspellings timed alone,
// the fastest of three rounds; the total, the median, the 95th percentile and the slowest, and
// every twentieth answer compared with a full scan.
//   lookup-bench-suggest [--benchmark_...]   over DICTIONARY_BENCH_LIST, by default Debian's
//                                            /usr/share/dict/american-english-large, and the
//                                            misspellings of DICTIONARY_BENCH_QUERIES ("typed
//                                            meant" lines), by default bench/data's
#include "lookup/suggest.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace dict;

namespace {

// A list's words of at most MAX_WORD_LENGTH bytes, in table order, each once.
std::vector<std::string> readList(const char* path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.size() <= static_cast<size_t>(MAX_WORD_LENGTH)) {
            words.push_back(line);
        }
    }
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return compareWords(a.c_str(), b.c_str()) < 0;
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The misspelt half of each line of the benchmark's misspellings.
std::vector<std::string> readMisspellings() {
    std::vector<std::string> queries;
    const char* path = std::getenv("DICTIONARY_BENCH_QUERIES");
    std::ifstream in(path != nullptr ? path : BENCH_DATA_DIRECTORY "/misspellings.txt");
    for (std::string wrong, right; in >> wrong >> right;) {
        queries.push_back(wrong);
    }
    return queries;
}

// A table over slots, with its trie.
struct Indexed {
    std::vector<char> bytes; // the slots, WORD_SIZE bytes each
    Table table;
    std::vector<TrieNode> nodes;
    WordTrie trie;
};

void fill(Indexed* indexed, const std::vector<std::string>& words) {
    indexed->bytes.assign(words.size() * WORD_SIZE, '\0');
    for (size_t k = 0; k < words.size(); ++k) {
        std::memcpy(&indexed->bytes[k * WORD_SIZE], words[k].c_str(), words[k].size());
    }
    const auto count = static_cast<int32_t>(words.size());
    indexed->table = {reinterpret_cast<Word*>(indexed->bytes.data()), count, count};
    indexed->nodes.assign(static_cast<size_t>(trieNodeCount(&indexed->table)), TrieNode{});
    buildWordTrie(&indexed->table, indexed->nodes.data(),
                  static_cast<int32_t>(indexed->nodes.size()), &indexed->trie);
}

double percentile(std::vector<double> times, size_t percent) {
    std::sort(times.begin(), times.end());
    return times[(times.size() * percent + 99) / 100 - 1];
}

// Each query timed alone, its fastest of the rounds; the answers of every twentieth checked
// against a full scan with typoCost.
void BM_Suggestions(benchmark::State& state) {
    const char* path = std::getenv("DICTIONARY_BENCH_LIST");
    path = path != nullptr ? path : "/usr/share/dict/american-english-large";
    const std::vector<std::string> words = readList(path);
    if (words.empty()) {
        state.SkipWithError("no list: install wamerican-large or name one in "
                            "DICTIONARY_BENCH_LIST");
        return;
    }
    Indexed indexed;
    fill(&indexed, words);
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    constexpr int32_t MOST_COST = 2 * PLAIN_TYPO_COST + 4;
    const std::vector<std::string> queries = readMisspellings();
    std::vector<double> times(queries.size(), 1e300);
    int32_t differing = 0;
    int32_t checked = 0;
    for (auto _ : state) {
        for (size_t q = 0; q < queries.size(); ++q) {
            Suggestion best[MAX_MATCHES];
            const auto start = std::chrono::steady_clock::now();
            const int32_t found = suggestCorrections(&indexed.trie, nullptr, queries[q].c_str(),
                                                     &costs, MOST_COST, MAX_MATCHES, best);
            benchmark::DoNotOptimize(found);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            times[q] = std::min(times[q], took.count());
            if (q % 20 == 0 && checked <= static_cast<int32_t>(q / 20)) {
                ++checked;
                std::vector<Suggestion> all;
                for (int32_t p = 0; p < indexed.table.count; ++p) {
                    const int32_t typing =
                        typoCost(&costs, queries[q].c_str(), indexed.table.words[p]);
                    if (typing <= MOST_COST) {
                        all.push_back({p, typing});
                    }
                }
                std::stable_sort(
                    all.begin(), all.end(),
                    [](const Suggestion& a, const Suggestion& b) { return a.cost < b.cost; });
                bool same = static_cast<size_t>(found) == std::min(all.size(), size_t{10});
                for (int32_t k = 0; same && k < found; ++k) {
                    same = best[k].position == all[static_cast<size_t>(k)].position &&
                           best[k].cost == all[static_cast<size_t>(k)].cost;
                }
                differing += same ? 0 : 1;
            }
        }
    }
    double total = 0;
    for (const double t : times) {
        total += t;
    }
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["trie_nodes"] = static_cast<double>(indexed.trie.node_count);
    state.counters["total_ms"] = total / 1000;
    state.counters["median_us"] = percentile(times, 50);
    state.counters["p95_us"] = percentile(times, 95);
    state.counters["slowest_us"] = percentile(times, 100);
    state.counters["checked"] = checked;
    state.counters["differing_answers"] = differing;
}
BENCHMARK(BM_Suggestions)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
