// How the approximate lookup's cost grows with the table, against the full scan's: over tables
// of 10,000, 50,000, 200,000 and 1,000,000 words (bench/make_scaling_lists.sh makes them from
// Debian's word lists), built with the query tool's table of 1,000,000 slots. Each size is one
// benchmark that runs, over the same 50 misspellings (every twentieth of
// bench/data/misspellings.txt): the full scan (editDistance on every word, the reference
// selection), then approximateLookup over the dictionary, which proves the table unchanged at
// each call, then findClosestMatchesInKept over the library's own copy of it, which needs no
// proof; each lookup's time is its fastest of three rounds. Every answer of both lookups is
// checked against the full scan's (answers_differing must be 0). The figures are means per
// query (the total over the queries, divided by their number), with medians and the 95th
// percentile beside them.
#include "bench/bench_support.h"
#include "tests/reference.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> everyTwentiethMisspelling() {
    std::vector<std::string> queries;
    std::ifstream in(BENCH_DATA_DIRECTORY "/misspellings.txt");
    std::string wrong;
    std::string right;
    for (int line = 0; in >> wrong >> right; ++line) {
        if (line % 20 == 0) {
            queries.push_back(wrong);
        }
    }
    return queries;
}

struct Times {
    double mean;
    double median;
    double p95;
};

Times timesOf(std::vector<double> microseconds) {
    double total = 0;
    for (const double took : microseconds) {
        total += took;
    }
    std::sort(microseconds.begin(), microseconds.end());
    const size_t n = microseconds.size();
    return {total / static_cast<double>(n), microseconds[n / 2],
            microseconds[(n * 95 + 99) / 100 - 1]};
}

using Answer = std::pair<std::vector<std::string>, std::vector<int32_t>>;

Answer answerLeft() {
    return {{closestMatches, closestMatches + MAX_MATCHES},
            {closestDistances, closestDistances + MAX_MATCHES}};
}

// Each query's fastest of three rounds, and how many answers differ from the full scan's.
template <typename Lookup>
std::vector<double> timeLookups(const std::vector<std::string>& queries,
                                const std::vector<Answer>& expected, Lookup lookup,
                                int32_t* differing) {
    std::vector<double> fastest(queries.size(), 1e300);
    for (int round = 0; round < 3; ++round) {
        for (size_t q = 0; q < queries.size(); ++q) {
            fastest[q] = std::min(fastest[q], timeOneQuery(lookup, queries[q].c_str()));
            if (round == 0 && answerLeft() != expected[q]) {
                ++*differing;
            }
        }
    }
    return fastest;
}

void BM_Scaling(benchmark::State& state) {
    const std::string list =
        SCALING_LIST_DIRECTORY "/words-" + std::to_string(state.range(0)) + ".txt";
    if (!std::ifstream(list)) {
        state.SkipWithError(("no " + list + ": run bench/make_scaling_lists.sh first").c_str());
        return;
    }
    loadDictionary(list.c_str(), dictionary);
    sortDictionary();
    const std::vector<std::string> queries = everyTwentiethMisspelling();
    std::vector<double> scan_times(queries.size());
    std::vector<Answer> expected(queries.size());
    int32_t differing = 0;
    std::vector<double> lookup_times;
    std::vector<double> kept_times;
    for (auto _ : state) {
        for (size_t q = 0; q < queries.size(); ++q) {
            const auto start = std::chrono::steady_clock::now();
            const ReferenceSelection selection = fullScanOfDictionary(queries[q].c_str());
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            scan_times[q] = took.count();
            selection.result(&expected[q].first, &expected[q].second);
        }
        lookup_times = timeLookups(queries, expected, approximateLookup, &differing);
        keepDictionaryForLookup();
        kept_times = timeLookups(queries, expected, keptLookup, &differing);
    }
    const Times scan = timesOf(scan_times);
    const Times lookup = timesOf(lookup_times);
    const Times kept = timesOf(kept_times);
    state.counters["words"] = wordCount;
    state.counters["full_scan_mean_us"] = scan.mean;
    state.counters["lookup_mean_us"] = lookup.mean;
    state.counters["lookup_median_us"] = lookup.median;
    state.counters["lookup_p95_us"] = lookup.p95;
    state.counters["kept_mean_us"] = kept.mean;
    state.counters["kept_median_us"] = kept.median;
    state.counters["kept_p95_us"] = kept.p95;
    state.counters["speed_up"] = scan.mean / lookup.mean;
    state.counters["kept_speed_up"] = scan.mean / kept.mean;
    state.counters["answers_differing"] = differing;
}
BENCHMARK(BM_Scaling)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
