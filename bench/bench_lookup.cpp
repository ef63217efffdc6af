// Benchmarks of the keyboard-weighted edit distance and the approximate lookup, each beside a
// plain version for comparison:
// - editDistance against the literal recursion that defines the distance (tests/reference.h);
// - approximateLookup over the large dictionary against a straightforward scalar dynamic
//   programme that measures every word in full, with the reference selection rule.
#include "lookup/lookup.h"
#include "tests/reference.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// ---- Setup -----------------------------------------------------------------------------------

void loadLargeTable() {
    if (wordCount == 0) {
        loadDictionary(DATA_DIRECTORY "/large-dict.txt", dictionary);
        sortDictionary();
    }
}

const char* const PAIRS[][2] = {{"cge", "chef"}, {"tall", "valley"}, {"twilight", "daylight"}};
const char* const QUERIES[] = {"null", "lab", "arms", "tall", "cge", "twilight"};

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

void BM_LoadAndSortLarge(benchmark::State& state) {
    for (auto _ : state) {
        loadDictionary(DATA_DIRECTORY "/large-dict.txt", dictionary);
        sortDictionary();
    }
}
BENCHMARK(BM_LoadAndSortLarge)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
