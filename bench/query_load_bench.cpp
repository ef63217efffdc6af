// The query tool's load of a large word list, timed: reading it as a set of words (duplicates
// dropped as they come, then sorted), folding each word to its key and sorting the keys. The
// list is the file named by DICTIONARY_BENCH_LIST, which bench/query_speed.sh makes: the
// 970,943-line concatenation of four of Debian's word lists.
#include "query/word_list.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_LoadLargeList(benchmark::State& state) {
    const char* path = std::getenv("DICTIONARY_BENCH_LIST");
    if (path == nullptr) {
        state.SkipWithError("DICTIONARY_BENCH_LIST names no list: run bench/query_speed.sh");
        return;
    }
    for (auto _ : state) {
        dict::loadWordList(path, false, true);
    }
    state.counters["words"] = static_cast<double>(dict::listTable()->count);
    state.counters["keys"] = static_cast<double>(dict::keyCount());
}
BENCHMARK(BM_LoadLargeList)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
