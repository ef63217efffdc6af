// Benchmarks of the keyboard-weighted edit distance and the approximate lookup, each beside a
// plain version for comparison:
// - editDistance against the literal recursion that defines the distance (tests/reference.h);
// - approximateLookup over the large dictionary against a straightforward scalar dynamic
//   programme that measures every word in full, with the reference selection rule.
#include "bench/bench_support.h"
#include "tests/reference.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ---- The plain versions ----------------------------------------------------------------------

int32_t letterCost(char a, char b) {
    const int32_t rows = std::abs(keyRow[a - 'a'] - keyRow[b - 'a']);
    return rows + std::abs(keyColumn[a - 'a'] - keyColumn[b - 'a']);
}

// The same recurrence bottom-up over a full table of suffix pairs, for one pair of words of at
// most 63 characters each.
int32_t scalarDistance(const char* s, const char* t) {
    static int32_t table[64][64];
    const auto m = static_cast<int32_t>(std::strlen(s));
    const auto n = static_cast<int32_t>(std::strlen(t));
    for (int32_t i = m; i >= 0; --i) {
        for (int32_t j = n; j >= 0; --j) {
            if (i == m) {
                table[i][j] = n - j;
            } else if (j == n) {
                table[i][j] = m - i;
            } else {
                int32_t best = table[i + 1][j + 1] + letterCost(s[i], t[j]);
                best = table[i + 1][j] + 3 <= best ? table[i + 1][j] + 3 : best;
                best = table[i][j + 1] + 3 <= best ? table[i][j + 1] + 3 : best;
                table[i][j] = best;
            }
        }
    }
    return table[0][0];
}

// The lookup measuring every word in full, with the reference selection of the nearest ten.
int32_t baselineLookup(const char* query) {
    ReferenceSelection selection;
    for (int32_t i = 0; i < wordCount; ++i) {
        selection.offer(dictionary[i], scalarDistance(query, dictionary[i]));
    }
    return selection.best;
}

// The lookup that measures every word with the library's own editDistance, with the reference
// selection: the cost the approximate lookup is compared with over real misspellings.
int32_t fullScan(const char* query) {
    return fullScanOfDictionary(query).best;
}

// ---- Setup -----------------------------------------------------------------------------------

// Which table is loaded, so that each benchmark loads only when it needs another.
std::string loadedTable;

void loadLargeTable() {
    if (loadedTable != "large") {
        loadDictionary(DATA_DIRECTORY "/large-dict.txt", dictionary);
        sortDictionary();
        loadedTable = "large";
    }
}

// The benchmark's 50,000-word list (bench/make_bench_data.sh), thinned evenly to size words.
void loadWordsTable(int32_t size) {
    const std::string name = "words-" + std::to_string(size);
    if (loadedTable == name) {
        return;
    }
    loadDictionary(BENCH_DATA_DIRECTORY "/words-50000.txt", dictionary);
    const int32_t all = wordCount;
    for (int32_t k = 0; k < size && k < all; ++k) {
        std::memmove(dictionary[k], dictionary[static_cast<int64_t>(k) * all / size], WORD_SIZE);
    }
    wordCount = size < all ? size : all;
    sortDictionary();
    loadedTable = name;
}

const char* const PAIRS[][2] = {{"cge", "chef"}, {"tall", "valley"}, {"twilight", "daylight"}};
const char* const QUERIES[] = {"null", "lab", "arms", "tall", "cge", "twilight"};

// The misspelt words of a file whose lines are "wrong right".
std::vector<std::string> misspeltWordsOf(const char* path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    std::string wrong;
    std::string right;
    while (in >> wrong >> right) {
        words.push_back(wrong);
    }
    return words;
}

// The misspellings of bench/data/misspellings.txt.
const std::vector<std::string>& misspellings() {
    static const std::vector<std::string> words =
        misspeltWordsOf(BENCH_DATA_DIRECTORY "/misspellings.txt");
    return words;
}

// The second set, which no part of the lookup was tuned on: the misspellings of Wikipedia's list
// and 50,000 words of british-english-huge, made by bench/make_second_set.sh in the build
// directory. Empty when they are not there.
const std::vector<std::string>& secondMisspellings() {
    static const std::vector<std::string> words =
        misspeltWordsOf(SECOND_SET_DIRECTORY "/misspellings.txt");
    return words;
}

void loadSecondTable() {
    if (loadedTable != "second") {
        loadDictionary(SECOND_SET_DIRECTORY "/words-50000.txt", dictionary);
        sortDictionary();
        loadedTable = "second";
    }
}

// Every k-th misspelling, or those of a given length: the sweeps time fewer queries.
std::vector<std::string> everyKth(size_t k) {
    std::vector<std::string> chosen;
    for (size_t i = 0; i < misspellings().size(); i += k) {
        chosen.push_back(misspellings()[i]);
    }
    return chosen;
}

std::vector<std::string> ofLength(size_t length, size_t most) {
    std::vector<std::string> chosen;
    for (const std::string& word : misspellings()) {
        if (word.size() == length && chosen.size() < most) {
            chosen.push_back(word);
        }
    }
    return chosen;
}

// Times each query on its own, keeps its fastest run over the benchmark's iterations, and
// reports the mean (the total over all queries, divided by their number: what a person or a
// script waits for), the median and the 95th percentile of those times per query, in
// microseconds.
template <typename Lookup>
void timeEachQuery(benchmark::State& state, const std::vector<std::string>& queries,
                   Lookup lookup) {
    std::vector<double> fastest(queries.size(), 1e300);
    for (auto _ : state) {
        for (size_t q = 0; q < queries.size(); ++q) {
            fastest[q] = std::min(fastest[q], timeOneQuery(lookup, queries[q].c_str()));
        }
    }
    double total = 0;
    for (const double took : fastest) {
        total += took;
    }
    std::sort(fastest.begin(), fastest.end());
    state.counters["mean_us"] = total / static_cast<double>(fastest.size());
    state.counters["median_us"] = fastest[fastest.size() / 2];
    state.counters["p95_us"] = fastest[(fastest.size() * 95 + 99) / 100 - 1];
    state.counters["queries"] = static_cast<double>(queries.size());
}

// ---- Benchmarks ------------------------------------------------------------------------------

void BM_PlainRecursion(benchmark::State& state) {
    const char* const* pair = PAIRS[state.range(0)];
    state.SetLabel(std::string(pair[0]) + "/" + pair[1]);
    for (auto _ : state) {
        PlainRecursion plain;
        benchmark::DoNotOptimize(plain.distance(pair[0], pair[1]));
    }
}
BENCHMARK(BM_PlainRecursion)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_EditDistance(benchmark::State& state) {
    const char* const* pair = PAIRS[state.range(0)];
    state.SetLabel(std::string(pair[0]) + "/" + pair[1]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(editDistance(pair[0], pair[1]));
    }
}
BENCHMARK(BM_EditDistance)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_BaselineLookup(benchmark::State& state) {
    loadLargeTable();
    const char* query = QUERIES[state.range(0)];
    state.SetLabel(query);
    for (auto _ : state) {
        benchmark::DoNotOptimize(baselineLookup(query));
    }
}
BENCHMARK(BM_BaselineLookup)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_ApproximateLookup(benchmark::State& state) {
    loadLargeTable();
    const char* query = QUERIES[state.range(0)];
    state.SetLabel(query);
    for (auto _ : state) {
        benchmark::DoNotOptimize(approximateLookup(query));
    }
}
BENCHMARK(BM_ApproximateLookup)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// ---- Real misspellings over a 50,000-word list -----------------------------------------------

void BM_MisspellingsLookup(benchmark::State& state) {
    loadWordsTable(50000);
    timeEachQuery(state, misspellings(), approximateLookup);
}
BENCHMARK(BM_MisspellingsLookup)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MisspellingsFullScan(benchmark::State& state) {
    loadWordsTable(50000);
    timeEachQuery(state, misspellings(), fullScan);
}
BENCHMARK(BM_MisspellingsFullScan)->Iterations(1)->Unit(benchmark::kMillisecond);

// Loads the table of set 0 (the benchmark's own: codespell's misspellings and wamerican), 1 (the
// second set) or 2 (the benchmark's own misspellings over the self-test's large dictionary,
// sorted as the self-test sorts it) and returns its misspellings; null, the benchmark skipped,
// where the second set has not been made.
const std::vector<std::string>* loadSet(benchmark::State& state, int64_t set) {
    if (set == 0) {
        loadWordsTable(50000);
        return &misspellings();
    }
    if (set == 2) {
        loadLargeTable();
        return &misspellings();
    }
    if (secondMisspellings().empty()) {
        state.SkipWithError("no second set: run bench/make_second_set.sh first");
        return nullptr;
    }
    loadSecondTable();
    return &secondMisspellings();
}

// The lookup and the full scan side by side over the same 1,000 misspellings, in one run: each
// query's full scan and lookup (the fastest of three rounds) timed, and the lookup's ten words and
// distances checked against the full scan's. The speed-up is total against total, what a person
// or a script waits for; the medians and 95th percentiles stand beside it. answers_differing
// must be 0. The second argument chooses the set (loadSet): 0 the benchmark's own (codespell's
// misspellings and wamerican), 1 the second set, which no part of the lookup was tuned on, 2 the
// benchmark's misspellings over the self-test's large dictionary.
void BM_MisspellingsSpeedUp(benchmark::State& state) {
    const std::vector<std::string>* set = loadSet(state, state.range(1));
    if (set == nullptr) {
        return;
    }
    const std::vector<std::string>& queries = *set;
    std::vector<double> lookup_times(queries.size(), 1e300);
    std::vector<double> scan_times(queries.size(), 0);
    std::vector<std::vector<std::string>> scan_words(queries.size());
    std::vector<std::vector<int32_t>> scan_distances(queries.size());
    int32_t differing = 0;
    for (auto _ : state) {
        // The full scans first, then the lookups: each keeps its own memory warm, as a run of
        // one or the other would.
        for (size_t q = 0; q < queries.size(); ++q) {
            const char* query = queries[q].c_str();
            const auto start = std::chrono::steady_clock::now();
            const ReferenceSelection selection = fullScanOfDictionary(query);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            scan_times[q] = took.count();
            selection.result(&scan_words[q], &scan_distances[q]);
        }
        const bool kept = state.range(0) == 1;
        if (kept) {
            keepDictionaryForLookup();
        }
        for (int round = 0; round < 3; ++round) {
            for (size_t q = 0; q < queries.size(); ++q) {
                lookup_times[q] =
                    std::min(lookup_times[q], timeOneQuery(kept ? keptLookup : approximateLookup,
                                                           queries[q].c_str()));
                if (round == 0) {
                    const std::vector<std::string> found(closestMatches,
                                                         closestMatches + MAX_MATCHES);
                    const std::vector<int32_t> found_distances(closestDistances,
                                                               closestDistances + MAX_MATCHES);
                    differing +=
                        found != scan_words[q] || found_distances != scan_distances[q] ? 1 : 0;
                }
            }
        }
    }
    double lookup_total = 0;
    double scan_total = 0;
    for (size_t q = 0; q < queries.size(); ++q) {
        lookup_total += lookup_times[q];
        scan_total += scan_times[q];
    }
    const auto at = [](std::vector<double> times, size_t percent) {
        std::sort(times.begin(), times.end());
        return times[(times.size() * percent + 99) / 100 - 1];
    };
    state.counters["lookup_total_ms"] = lookup_total / 1000;
    state.counters["full_scan_total_ms"] = scan_total / 1000;
    state.counters["speed_up"] = scan_total / lookup_total;
    state.counters["lookup_median_us"] = at(lookup_times, 50);
    state.counters["lookup_p95_us"] = at(lookup_times, 95);
    state.counters["lookup_slowest_us"] = at(lookup_times, 100);
    state.counters["full_scan_median_us"] = at(scan_times, 50);
    state.counters["answers_differing"] = differing;
}
// The second argument: 0 approximateLookup over the dictionary, which proves the table unchanged
// at each call; 1 findClosestMatchesInKept over a kept copy of it, which needs no proof.
BENCHMARK(BM_MisspellingsSpeedUp)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"kept", "set"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The lookup alone over all the misspellings of a set and its 50,000 words, each query's fastest
// of three: what BM_MisspellingsSpeedUp's lookup side measures, without the full scans, for
// comparing two builds run after one another. The argument is the set, as there.
void BM_NearestEveryMisspelling(benchmark::State& state) {
    const std::vector<std::string>* set = loadSet(state, state.range(0));
    if (set != nullptr) {
        timeEachQuery(state, *set, approximateLookup);
    }
}
BENCHMARK(BM_NearestEveryMisspelling)->ArgName("set")->DenseRange(0, 2)->Iterations(3);

// How the cost grows: with the table's size (100 of the misspellings) and with the query's
// length (up to 40 misspellings of each length), for the lookup and the full scan.
const std::vector<int64_t> TABLE_SIZES = {1000, 2000, 5000, 10000, 20000, 50000};

void BM_NearestBySize(benchmark::State& state) {
    loadWordsTable(static_cast<int32_t>(state.range(0)));
    timeEachQuery(state, everyKth(10), approximateLookup);
}
BENCHMARK(BM_NearestBySize)->ArgsProduct({TABLE_SIZES})->Iterations(3);

void BM_FullScanBySize(benchmark::State& state) {
    loadWordsTable(static_cast<int32_t>(state.range(0)));
    timeEachQuery(state, everyKth(10), fullScan);
}
BENCHMARK(BM_FullScanBySize)->ArgsProduct({TABLE_SIZES})->Iterations(1);

void BM_NearestByLength(benchmark::State& state) {
    loadWordsTable(50000);
    timeEachQuery(state, ofLength(static_cast<size_t>(state.range(0)), 40), approximateLookup);
}
BENCHMARK(BM_NearestByLength)->DenseRange(3, 16)->Iterations(3);

void BM_FullScanByLength(benchmark::State& state) {
    loadWordsTable(50000);
    timeEachQuery(state, ofLength(static_cast<size_t>(state.range(0)), 40), fullScan);
}
BENCHMARK(BM_FullScanByLength)->DenseRange(3, 16)->Iterations(1);

void BM_LoadAndSortLarge(benchmark::State& state) {
    for (auto _ : state) {
        loadDictionary(DATA_DIRECTORY "/large-dict.txt", dictionary);
        sortDictionary();
    }
    loadedTable = "large";
}
BENCHMARK(BM_LoadAndSortLarge)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
