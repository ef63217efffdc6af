// Two tables of different sizes in one process, read by two threads at once, each with its own
// workspace: every answer must equal the one a single thread gives. Uses the installed library
// as another program would.
//   two-tables FILE WORD...
// Prints one line, "two tables of N and M words, two threads: K answers as one thread gives
// them", and exits 0; exits 1 when an answer differs.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <dictionary/dictionary.h>
#include <lookup/lookup.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Memory of at least size bytes, the first address aligned to 16 bytes at at().
struct Memory {
    explicit Memory(size_t size) : bytes(size + 16) {}
    unsigned char* at() {
        return bytes.data() + (16 - reinterpret_cast<uintptr_t>(bytes.data()) % 16) % 16;
    }
    std::vector<unsigned char> bytes;
};

struct OwnTable {
    std::vector<dict::Word> slots;
    dict::Table table;
};

// The list's words, every stride-th of them, sorted, in a table of exactly that many slots.
bool load(const char* path, int stride, OwnTable* own) {
    constexpr int32_t MOST = 1000000;
    std::vector<dict::Word> all(MOST);
    dict::Table read = dict::tableOver(all.data(), MOST);
    if (dict::readWordList(path, &read, nullptr) != dict::DICTIONARY_LOADED) {
        return false;
    }
    const int32_t count = (read.count + stride - 1) / stride;
    std::vector<dict::Word>(static_cast<size_t>(count > 0 ? count : 1)).swap(own->slots);
    for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
        const dict::Word& word = all[k * static_cast<size_t>(stride)];
        std::copy(word, word + dict::WORD_SIZE, own->slots[k]);
    }
    own->table = {own->slots.data(), count > 0 ? count : 1, count};
    Memory scratch(dict::scratchSize(own->table.capacity));
    return dict::sortWordTable(&own->table, {scratch.at(), dict::scratchSize(own->table.capacity)},
                               nullptr) == 1;
}

std::string answerOf(const dict::Table& table, const char* word, dict::Workspace* work) {
    dict::NearestWords nearest;
    const int32_t status =
        dict::findClosestMatchesIn(&table, word, dict::LETTERS_OF_EITHER_CASE, work, &nearest);
    std::string answer = std::to_string(status) + " " + std::to_string(nearest.best_distance) +
                         " " + std::to_string(dict::plainLookup(&table, word));
    for (int32_t k = 0; k < dict::MAX_MATCHES; ++k) {
        answer += std::string(" ") + nearest.words[k] + " " + std::to_string(nearest.distances[k]);
    }
    return answer;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: two-tables FILE WORD...\n", stderr);
        return 2;
    }
    OwnTable tables[2];
    if (!load(argv[1], 1, &tables[0]) || !load(argv[1], 3, &tables[1])) {
        std::fprintf(stderr, "two-tables: cannot load %s\n", argv[1]);
        return 1;
    }
    const int32_t capacity = tables[0].table.capacity;
    const size_t size = dict::workspaceSize(capacity);
    std::vector<Memory> memory(3, Memory(size));
    dict::Workspace* alone = dict::startWorkspace(memory[0].at(), size, capacity);
    std::vector<std::string> expected;
    for (int i = 2; i < argc; ++i) {
        for (const OwnTable& own : tables) {
            expected.push_back(answerOf(own.table, argv[i], alone));
        }
    }
    std::atomic<int> differing{0};
    const auto work = [&](int thread) {
        dict::Workspace* workspace =
            dict::startWorkspace(memory[thread == 0 ? 1 : 2].at(), size, capacity);
        // Each thread asks both tables, many times, the two threads in opposite orders; the
        // answers expected stand word by word, table 0 before table 1.
        for (int round = 0; round < 20; ++round) {
            for (int i = 2; i < argc; ++i) {
                for (int turn = 0; turn < 2; ++turn) {
                    const int t = (turn + thread + round) % 2;
                    const size_t at = 2 * static_cast<size_t>(i - 2) + static_cast<size_t>(t);
                    const std::string& want = expected[at];
                    if (answerOf(tables[t].table, argv[i], workspace) != want) {
                        ++differing;
                    }
                }
            }
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    std::printf("two tables of %d and %d words, two threads: %zu answers %s\n",
                static_cast<int>(tables[0].table.count), static_cast<int>(tables[1].table.count),
                expected.size() * 40, differing == 0 ? "as one thread gives them" : "differing");
    return differing == 0 ? 0 : 1;
}
