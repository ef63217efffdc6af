// Where the approximate lookup spends its time, query by query: over the 1,000 misspellings of
// bench/data/misspellings.txt against the 50,000 words of bench/data/words-50000.txt, each query
// is timed (the fastest of three runs) and its work counted by the lookup_counts build of the
// library. The queries are then grouped by time, slowest fifth first, with what each group costs
// and does: how loose its first bounds were, how many words it measured and at how many
// columns, how many blocks of sixteen words it read and how many of those the letter filter saw.
//   lookup-breakdown [--queries] [--list FILE] [--misspellings FILE] [--kept] [--full-scan N]
//     the table; with --queries also one line per query; with --list over another word list;
//     with --misspellings for other queries (lines "wrong right", as bench/make_second_set.sh
//     writes them);
//     with --kept over a kept copy of the table (keepTableForLookup), which needs no
//     proof that it is unchanged; with --full-scan N the full scan over N of the queries beside
//     the lookup, every answer checked
// lookup-breakdown-big is the same over the table of 1,000,000 slots.
#include "bench/bench_support.h"
#include "lookup/approximate_internal.h"
#include "tests/reference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct QueryCost {
    std::string query;
    double microseconds;
    LookupCounts counts;
};

double slack(int32_t bound, int32_t tenth) {
    return bound >= NO_BOUND ? 99.0 : static_cast<double>(bound - tenth);
}

void printGroup(const char* name, const std::vector<QueryCost>& costs, size_t from, size_t to,
                double total) {
    double time = 0;
    double measured = 0;
    double given_up = 0;
    double columns = 0;
    double blocks = 0;
    double filtered = 0;
    double words_filtered = 0;
    double kept = 0;
    double starts = 0;
    double places = 0;
    double neighbour_slack = 0;
    double prefix_slack = 0;
    double length = 0;
    for (size_t k = from; k < to; ++k) {
        const LookupCounts& c = costs[k].counts;
        time += costs[k].microseconds;
        measured += static_cast<double>(c.words_measured);
        given_up += static_cast<double>(c.words_given_up);
        columns += static_cast<double>(c.columns);
        blocks += static_cast<double>(c.blocks_read);
        filtered += static_cast<double>(c.blocks_filtered);
        words_filtered += static_cast<double>(c.words_filtered);
        kept += static_cast<double>(c.words_kept_by_filter);
        starts += static_cast<double>(c.filter_starts);
        places += static_cast<double>(c.places_read);
        neighbour_slack += slack(c.neighbour_bound, c.tenth_distance);
        prefix_slack += slack(c.prefix_bound, c.tenth_distance);
        length += static_cast<double>(costs[k].query.size());
    }
    const auto n = static_cast<double>(to - from);
    std::printf("| %s | %.0f | %.0f%% | %.1f | %.1f / %.1f | %.0f | %.0f%% | %.1f | %.0f | %.0f | "
                "%.1f%% | %.0f | %.1f |\n",
                name, time / n, 100 * time / total, length / n, neighbour_slack / n,
                prefix_slack / n, measured / n, measured > 0 ? 100 * given_up / measured : 0,
                measured > 0 ? columns / measured : 0, blocks / n, filtered / n,
                words_filtered > 0 ? 100 * kept / words_filtered : 0, starts / n,
                filtered > 0 ? places / filtered : 0);
}

bool overKeptTable = false; // --kept: findClosestMatchesInKept over a copy of the table

// The lookup timed: over the dictionary, which it proves unchanged at each call, or with --kept
// over the library's own copy of it.
void lookUp(const char* query, int32_t* best, char* bad_s, char* bad_t) {
    if (overKeptTable) {
        *best = keptLookup(query);
    } else {
        findClosestMatches(query, SMALL_LETTERS_ONLY, best, bad_s, bad_t);
    }
}

// Every (costs.size() / scans)-th query measured again by the full scan (editDistance on every
// word, the reference selection), its answer checked against the lookup's; the means of both
// over those queries, and their ratio.
void compareWithFullScan(const std::vector<QueryCost>& costs, int32_t scans) {
    const size_t step = costs.size() / static_cast<size_t>(scans) > 0
                            ? costs.size() / static_cast<size_t>(scans)
                            : 1;
    double scan_total = 0;
    double lookup_total = 0;
    int32_t checked = 0;
    int32_t differ = 0;
    for (size_t k = 0; k < costs.size(); k += step) {
        const char* query = costs[k].query.c_str();
        const auto start = std::chrono::steady_clock::now();
        const ReferenceSelection selection = fullScanOfDictionary(query);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        scan_total += took.count();
        lookup_total += costs[k].microseconds;
        std::vector<std::string> words;
        std::vector<int32_t> distances;
        selection.result(&words, &distances);
        int32_t best = 0;
        char bad_s = 0;
        char bad_t = 0;
        lookUp(query, &best, &bad_s, &bad_t);
        const std::vector<std::string> found(closestMatches, closestMatches + MAX_MATCHES);
        const std::vector<int32_t> found_distances(closestDistances,
                                                   closestDistances + MAX_MATCHES);
        differ += found != words || found_distances != distances ? 1 : 0;
        ++checked;
    }
    std::printf("full scan over %d of the queries: %.1f us a query; the lookup over the same: "
                "%.1f us; %.1f times faster, total against total; answers differing from the "
                "full scan's: %d of %d\n\n",
                static_cast<int>(checked), scan_total / checked, lookup_total / checked,
                scan_total / lookup_total, static_cast<int>(differ), static_cast<int>(checked));
}

} // namespace

int main(int argc, char** argv) {
    bool per_query = false;
    int32_t scans = 0; // --full-scan N: queries also measured by the full scan
    const char* list = BENCH_DATA_DIRECTORY "/words-50000.txt";
    const char* queries = BENCH_DATA_DIRECTORY "/misspellings.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--queries") == 0) {
            per_query = true;
        } else if (std::strcmp(argv[i], "--list") == 0 && i + 1 < argc) {
            list = argv[++i];
        } else if (std::strcmp(argv[i], "--misspellings") == 0 && i + 1 < argc) {
            queries = argv[++i];
        } else if (std::strcmp(argv[i], "--kept") == 0) {
            overKeptTable = true;
        } else if (std::strcmp(argv[i], "--full-scan") == 0 && i + 1 < argc) {
            scans = std::atoi(argv[++i]);
        } else {
            std::fputs(
                "usage: lookup-breakdown [--queries] [--list FILE] [--misspellings FILE] [--kept] "
                "[--full-scan N]\n",
                stderr);
            return 2;
        }
    }
    WordSetReport report = {};
    if (readWordSet(list, &defaultTable, defaultScratch(), &report) != DICTIONARY_LOADED) {
        std::fprintf(stderr, "lookup-breakdown: cannot load %s into %d slots\n", list,
                     static_cast<int>(MAX_WORDS));
        return 1;
    }
    std::printf("%s: %d words%s\n", list, static_cast<int>(wordCount),
                overKeptTable ? ", over the table kept whole" : "");
    if (overKeptTable) {
        keepDictionaryForLookup();
    }
    std::vector<QueryCost> costs;
    std::ifstream in(queries);
    std::string wrong;
    std::string right;
    while (in >> wrong >> right) {
        costs.push_back({wrong, 1e300, {}});
    }
    for (int round = 0; round < 3; ++round) {
        for (QueryCost& cost : costs) {
            int32_t best = 0;
            char bad_s = 0;
            char bad_t = 0;
            const auto start = std::chrono::steady_clock::now();
            lookUp(cost.query.c_str(), &best, &bad_s, &bad_t);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            cost.microseconds = std::min(cost.microseconds, took.count());
            cost.counts = lookupCounts();
        }
    }
    if (scans > 0) {
        compareWithFullScan(costs, scans);
    }
    std::sort(costs.begin(), costs.end(), [](const QueryCost& a, const QueryCost& b) {
        return a.microseconds > b.microseconds;
    });
    double total = 0;
    for (const QueryCost& cost : costs) {
        total += cost.microseconds;
    }
    std::printf("%zu queries, %.0f us in all, %.1f us a query (these counts are from the build "
                "that counts; it runs a little slower)\n\n",
                costs.size(), total, total / static_cast<double>(costs.size()));
    std::printf(
        "| queries by time | us a query | share of the time | letters | bound over the "
        "tenth: neighbours / first two letters | words measured | given up | columns a "
        "word | blocks read | blocks filtered | filtered words kept | filter runs | places a "
        "filtered block |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    const size_t fifth = costs.size() / 5;
    const char* const names[] = {"slowest fifth", "second", "third", "fourth", "fastest fifth"};
    for (size_t g = 0; g < 5; ++g) {
        printGroup(names[g], costs, g * fifth, g == 4 ? costs.size() : (g + 1) * fifth, total);
    }
    printGroup("slowest 1%", costs, 0, costs.size() / 100, total);
    printGroup("all", costs, 0, costs.size(), total);
    if (per_query) {
        std::printf("\nquery us neighbour_bound prefix_bound tenth measured given_up columns "
                    "blocks filtered\n");
        for (const QueryCost& cost : costs) {
            const LookupCounts& c = cost.counts;
            std::printf("%s %.0f %d %d %d %lld %lld %lld %lld %lld\n", cost.query.c_str(),
                        cost.microseconds, c.neighbour_bound, c.prefix_bound, c.tenth_distance,
                        static_cast<long long>(c.words_measured),
                        static_cast<long long>(c.words_given_up), static_cast<long long>(c.columns),
                        static_cast<long long>(c.blocks_read),
                        static_cast<long long>(c.blocks_filtered));
        }
    }
    return 0;
}
