// Threads: one table read by eight threads at once, each with its own workspace, and different
// tables each read by threads of their own, a kept table among them; every answer equal to the
// one the same lookup gives on one thread. The threaded sanitizer preset (tsan) runs these to
// see that no two lookups share state.
#include "lookup/approximate_internal.h"
#include "reference.h"
#include "test_support.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>

namespace {

constexpr int32_t THREADS = 8;

// A table of the test's own, loaded from a dictionary file and sorted.
struct LoadedTable {
    explicit LoadedTable(const std::string& path)
        : slots(MAX_WORDS), table(tableOver(slots.data(), MAX_WORDS)) {
        EXPECT_EQ(readWordList(path.c_str(), &table, nullptr), DICTIONARY_LOADED) << path;
        EXPECT_EQ(sortWordTable(&table, defaultScratch(), nullptr), 1);
    }
    std::vector<Word> slots;
    Table table;
};

// The misspellings of the benchmark's list: every other line is one.
std::vector<std::string> misspellings(size_t count) {
    std::ifstream in(BENCH_DATA_DIRECTORY "/misspellings.txt");
    std::vector<std::string> queries;
    std::string misspelt;
    std::string meant;
    while (queries.size() < count && in >> misspelt >> meant) {
        queries.push_back(misspelt);
    }
    return queries;
}

// Everything one query asks of a table, as one string: presence, range, prefix and nearest
// words with their distances, so that two answers compare as one value.
std::string answerOf(const Table& table, const KeptTable* kept, const std::string& query,
                     LetterRule rule, Workspace* work) {
    std::string answer = std::to_string(plainLookup(&table, query.c_str()));
    int32_t low = 0;
    int32_t high = 0;
    rangeSearchInOrder(&table, query.c_str(), &low, &high);
    answer += " " + std::to_string(low) + " " + std::to_string(high) + " prefix";
    Word matches[MAX_MATCHES];
    const int32_t count = prefixLookupInOrder(&table, query.substr(0, 3).c_str(), matches);
    for (int32_t k = 0; k < count; ++k) {
        answer += std::string(" ") + matches[k];
    }
    NearestWords nearest;
    const int32_t status = kept != nullptr
                               ? findClosestMatchesInKept(kept, query.c_str(), rule, work, &nearest)
                               : findClosestMatchesIn(&table, query.c_str(), rule, work, &nearest);
    answer += " status " + std::to_string(status) + " best " +
              std::to_string(nearest.best_distance) + " nearest";
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        answer += std::string(" ") + nearest.words[k] + " " + std::to_string(nearest.distances[k]);
    }
    return answer;
}

// One search for a thread: a table (kept or not), under a rule, on a layout.
struct Search {
    const Table* table;
    const KeptTable* kept;
    LetterRule rule;
    KeyboardLayout layout;
};

// Each search's answers to every query, on one thread, then on THREADS threads at once, each
// taking the searches in turn from its own starting point so that every table is read by
// several threads at the same moment. Returns the answers that differ.
int32_t differingAnswers(const std::vector<Search>& searches,
                         const std::vector<std::string>& queries) {
    const TestWorkspace alone(MAX_WORDS);
    std::vector<std::vector<std::string>> expected(searches.size());
    for (size_t s = 0; s < searches.size(); ++s) {
        setWorkspaceLayout(alone.work, searches[s].layout);
        for (const std::string& query : queries) {
            expected[s].push_back(answerOf(*searches[s].table, searches[s].kept, query,
                                           searches[s].rule, alone.work));
        }
    }
    std::vector<std::unique_ptr<TestWorkspace>> workspaces;
    workspaces.reserve(THREADS);
    for (int32_t t = 0; t < THREADS; ++t) {
        workspaces.push_back(std::make_unique<TestWorkspace>(MAX_WORDS));
    }
    std::atomic<int32_t> differing{0};
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    for (int32_t t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t]() {
            Workspace* work = workspaces[static_cast<size_t>(t)]->work;
            for (size_t q = 0; q < queries.size(); ++q) {
                const size_t s = (static_cast<size_t>(t) + q) % searches.size();
                setWorkspaceLayout(work, searches[s].layout);
                if (answerOf(*searches[s].table, searches[s].kept, queries[q], searches[s].rule,
                             work) != expected[s][q]) {
                    ++differing;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return differing;
}

TEST(Threads, EightThreadsOverOneTableAnswerAsOneThreadDoes) {
    const LoadedTable large(DATA_DIRECTORY "/large-dict.txt");
    const std::vector<Search> searches = {{&large.table, nullptr, SMALL_LETTERS_ONLY, QWERTY}};
    EXPECT_EQ(differingAnswers(searches, misspellings(160)), 0);
}

TEST(Threads, ThreadsOverDifferentTablesAndLayoutsAnswerAsOneThreadDoes) {
    const LoadedTable large(DATA_DIRECTORY "/large-dict.txt");
    const LoadedTable medium(DATA_DIRECTORY "/medium-dict.txt");
    const LoadedTable small(DATA_DIRECTORY "/small-dict.txt");
    std::vector<unsigned char> memory(keptTableSize(large.table.count) + 16);
    const KeptTable* kept =
        keepTableForLookup(aligned16(memory), keptTableSize(large.table.count), &large.table);
    ASSERT_NE(kept, nullptr);
    const std::vector<Search> searches = {
        {&large.table, nullptr, SMALL_LETTERS_ONLY, QWERTY},
        {&medium.table, nullptr, LETTERS_OF_EITHER_CASE, DVORAK},
        {&small.table, nullptr, SMALL_LETTERS_ONLY, AZERTY},
        {keptWords(kept), kept, SMALL_LETTERS_ONLY, QWERTY},
        {keptWords(kept), kept, LETTERS_OF_EITHER_CASE, COLEMAK},
    };
    EXPECT_EQ(differingAnswers(searches, misspellings(160)), 0);
}

// One workspace shared by two threads is misuse: each call then either answers as one thread
// does or is refused with LOOKUP_WORKSPACE_BUSY, never answers wrongly as done.
TEST(Threads, TwoThreadsSharingOneWorkspaceAreRefusedNeverAnsweredWrongly) {
    const LoadedTable large(DATA_DIRECTORY "/large-dict.txt");
    const std::vector<std::string> queries = misspellings(200);
    const TestWorkspace alone(MAX_WORDS);
    std::vector<std::string> expected;
    expected.reserve(queries.size());
    for (const std::string& query : queries) {
        expected.push_back(answerOf(large.table, nullptr, query, SMALL_LETTERS_ONLY, alone.work));
    }
    const TestWorkspace shared(MAX_WORDS);
    std::atomic<int32_t> wrong{0};
    std::atomic<int32_t> refused{0};
    std::vector<std::thread> threads;
    threads.reserve(2);
    for (int32_t t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            for (int32_t round = 0; round < 4; ++round) {
                for (size_t q = 0; q < queries.size(); ++q) {
                    const std::string answer =
                        answerOf(large.table, nullptr, queries[q], SMALL_LETTERS_ONLY, shared.work);
                    if (answer.find(" status -2 ") != std::string::npos) {
                        ++refused;
                    } else if (answer != expected[q]) {
                        ++wrong;
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0) << refused.load() << " refused";
}

// The same, planted: a call still at work in the workspace (held as a call holds it) makes every
// other call on it refuse, and once it is done the workspace answers again.
TEST(Threads, AWorkspaceInUseRefusesASecondCall) {
    const LoadedTable small(DATA_DIRECTORY "/small-dict.txt");
    const TestWorkspace work(MAX_WORDS);
    NearestWords nearest;
    int32_t distance = 0;
    char bad_s = 0;
    char bad_t = 0;
    ASSERT_TRUE(claimWorkspace(work.work));
    EXPECT_EQ(findClosestMatchesIn(&small.table, "cat", SMALL_LETTERS_ONLY, work.work, &nearest),
              LOOKUP_WORKSPACE_BUSY);
    EXPECT_EQ(measureEditDistance(work.work, "cat", "cut", &distance, &bad_s, &bad_t),
              LOOKUP_WORKSPACE_BUSY);
    EXPECT_EQ(setWorkspaceLayout(work.work, DVORAK), 0);
    releaseWorkspace(work.work);
    EXPECT_EQ(findClosestMatchesIn(&small.table, "cat", SMALL_LETTERS_ONLY, work.work, &nearest),
              LOOKUP_DONE);
    EXPECT_EQ(measureEditDistance(work.work, "cat", "cut", &distance, &bad_s, &bad_t), 1);
}

} // namespace
