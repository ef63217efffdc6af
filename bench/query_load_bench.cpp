// The speller's load of a large word list, timed, as the query tool loads it: reading it once as
// a set of words (duplicates dropped as they come, then sorted), folding each word to its key and
// sorting the keys. The list is the file named by DICTIONARY_BENCH_LIST, which
// bench/query_speed.sh makes: the 970,943-line concatenation of four of Debian's word lists.
#include "speller/speller.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void BM_LoadLargeList(benchmark::State& state) {
    const char* path = std::getenv("DICTIONARY_BENCH_LIST");
    if (path == nullptr) {
        state.SkipWithError("DICTIONARY_BENCH_LIST names no list: run bench/query_speed.sh");
        return;
    }
    double words = 0;
    for (auto _ : state) {
        dict::Speller* speller = dict::createSpeller();
        if (dict::addListFile(speller, path, nullptr) != dict::SPELLER_DONE) {
            state.SkipWithError(dict::spellerMessage(speller));
            dict::freeSpeller(speller);
            return;
        }
        words = static_cast<double>(dict::spellerWords(speller)->count);
        dict::freeSpeller(speller);
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_LoadLargeList)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
