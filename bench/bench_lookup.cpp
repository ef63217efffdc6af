// Benchmarks of the keyboard-weighted edit distance and the approximate lookup, each beside a
// plain version kept here for comparison:
// - editDistance against the literal recursion that defines the distance;
// - approximateLookup over the large dictionary against a straightforward scalar dynamic
//   programme that measures every word in full.
#include "lookup/lookup.h"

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

// The definition, evaluated as written: every pair of suffixes afresh each time it is reached.
// NOLINTNEXTLINE(misc-no-recursion): the recursion is what this benchmark measures.
int32_t plainRecursion(const char* s, const char* t) {
    if (*s == '\0') {
        return static_cast<int32_t>(std::strlen(t));
    }
    if (*t == '\0') {
        return static_cast<int32_t>(std::strlen(s));
    }
    int32_t best = plainRecursion(s + 1, t + 1) + letterCost(*s, *t);
    const int32_t deletion = plainRecursion(s + 1, t) + 3;
    best = deletion <= best ? deletion : best;
    const int32_t insertion = plainRecursion(s, t + 1) + 3;
    return insertion <= best ? insertion : best;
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

// The lookup measuring every word in full, with the same selection of the nearest ten.
int32_t baselineLookup(const char* query) {
    int32_t distances[MAX_MATCHES];
    int32_t count = 0;
    int32_t worst = -1;
    int32_t worst_slot = 0;
    int32_t best = -1;
    for (int32_t i = 0; i < wordCount; ++i) {
        const int32_t d = scalarDistance(query, dictionary[i]);
        best = best == -1 || d < best ? d : best;
        if (count < MAX_MATCHES) {
            std::strcpy(closestMatches[count], dictionary[i]);
            distances[count] = d;
            if (d >= worst) {
                worst = d;
                worst_slot = count;
            }
            ++count;
            continue;
        }
        if (d >= worst) {
            continue;
        }
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (distances[k] == worst &&
                std::strcmp(closestMatches[worst_slot], closestMatches[k]) < 0) {
                worst_slot = k;
            }
        }
        distances[worst_slot] = d;
        std::strcpy(closestMatches[worst_slot], dictionary[i]);
        worst = d;
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (distances[k] > worst) {
                worst = distances[k];
                worst_slot = k;
            }
        }
    }
    return best;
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
        benchmark::DoNotOptimize(plainRecursion(pair[0], pair[1]));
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
