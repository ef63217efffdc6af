// The suggestions' walk over a large list, in the two orders a table may have: table order, and
// a copy grouped by length (each group in table order), which the walk reads straight through.
// Each of 1,000 misspellings is timed in both, alternating, in one run; the totals, the median
// and the slowest, and every answer's costs compared.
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

// A table over slots, with its index by length.
struct Indexed {
    std::vector<char> bytes; // the slots, WORD_SIZE bytes each
    Table table;
    std::vector<int32_t> places;
    std::vector<uint8_t> shared;
    LengthIndex index;
};

void fill(Indexed* indexed, const std::vector<std::string>& words) {
    indexed->bytes.assign(words.size() * WORD_SIZE, '\0');
    for (size_t k = 0; k < words.size(); ++k) {
        std::memcpy(&indexed->bytes[k * WORD_SIZE], words[k].c_str(), words[k].size());
    }
    const auto count = static_cast<int32_t>(words.size());
    indexed->table = {reinterpret_cast<Word*>(indexed->bytes.data()), count, count};
    indexed->places.assign(words.size(), 0);
    indexed->shared.assign(words.size(), 0);
    indexByLength(&indexed->table, indexed->places.data(), indexed->shared.data(), &indexed->index);
}

double percentile(std::vector<double> times, size_t percent) {
    std::sort(times.begin(), times.end());
    return times[(times.size() * percent + 99) / 100 - 1];
}

void BM_SuggestionsByTableOrder(benchmark::State& state) {
    const char* path = std::getenv("DICTIONARY_BENCH_LIST");
    path = path != nullptr ? path : "/usr/share/dict/american-english-large";
    const std::vector<std::string> words = readList(path);
    if (words.empty()) {
        state.SkipWithError("no list: install wamerican-large or name one in "
                            "DICTIONARY_BENCH_LIST");
        return;
    }
    Indexed in_table_order;
    fill(&in_table_order, words);
    std::vector<std::string> grouped_words(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        grouped_words[k] = words[static_cast<size_t>(in_table_order.places[k])];
    }
    Indexed grouped;
    fill(&grouped, grouped_words);
    TypoCosts costs;
    startTypoCosts(QWERTY, &costs);
    const std::vector<std::string> queries = readMisspellings();
    std::vector<double> table_times(queries.size(), 1e300);
    std::vector<double> grouped_times(queries.size(), 1e300);
    int32_t differing = 0;
    const auto time = [&](const Indexed& indexed, const char* query, Suggestion* best) {
        const auto start = std::chrono::steady_clock::now();
        const int32_t found = suggestCorrections(&indexed.table, &indexed.index, nullptr, query,
                                                 &costs, 2 * PLAIN_TYPO_COST + 4, 10, best);
        benchmark::DoNotOptimize(found);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        return std::make_pair(found, took.count());
    };
    for (auto _ : state) {
        for (size_t q = 0; q < queries.size(); ++q) {
            Suggestion by_table[MAX_MATCHES];
            Suggestion by_length[MAX_MATCHES];
            const auto table_run = time(in_table_order, queries[q].c_str(), by_table);
            const auto grouped_run = time(grouped, queries[q].c_str(), by_length);
            table_times[q] = std::min(table_times[q], table_run.second);
            grouped_times[q] = std::min(grouped_times[q], grouped_run.second);
            // Ties may fall to other words of the same cost; the costs must agree.
            bool same = table_run.first == grouped_run.first;
            for (int32_t k = 0; same && k < table_run.first; ++k) {
                same = by_table[k].cost == by_length[k].cost;
            }
            differing += same ? 0 : 1;
        }
    }
    double table_total = 0;
    double grouped_total = 0;
    for (size_t q = 0; q < queries.size(); ++q) {
        table_total += table_times[q];
        grouped_total += grouped_times[q];
    }
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["table_order_total_ms"] = table_total / 1000;
    state.counters["grouped_total_ms"] = grouped_total / 1000;
    state.counters["speed_up"] = table_total / grouped_total;
    state.counters["table_order_median_us"] = percentile(table_times, 50);
    state.counters["grouped_median_us"] = percentile(grouped_times, 50);
    state.counters["table_order_p95_us"] = percentile(table_times, 95);
    state.counters["grouped_p95_us"] = percentile(grouped_times, 95);
    state.counters["table_order_slowest_us"] = percentile(table_times, 100);
    state.counters["grouped_slowest_us"] = percentile(grouped_times, 100);
    state.counters["differing_answers"] = differing;
}
BENCHMARK(BM_SuggestionsByTableOrder)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
