// Uses the installed library as another program would: loads a word list into a table of the
// capacity given, sorts it and prints the table's size, then, for each word given, its presence,
// its nearest words with their distances, in table order, and the words suggested for it, best
// first. Its own struct Word and enum value
// QWERTY stand beside the library's, which live in their namespace.
//   nearest-words CAPACITY FILE WORD...
#include <cstdio>
#include <cstdlib>
#include <dictionary/dictionary.h>
#include <lookup/lookup.h>
#include <lookup/suggest.h>
#include <memory>
#include <new>
#include <vector>

struct Word { // a consumer's own, which the library's headers must leave alone
    const char* text;
};
enum ConsumerKeys { QWERTY, DVORAK };

namespace {

struct AlignedFree {
    void operator()(unsigned char* bytes) const { ::operator delete (bytes, std::align_val_t{16}); }
};
using Memory = std::unique_ptr<unsigned char[], AlignedFree>;

Memory memoryOf(size_t size) {
    return Memory(static_cast<unsigned char*>(::operator new (size, std::align_val_t{16})));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: nearest-words CAPACITY FILE WORD...\n", stderr);
        return 2;
    }
    const int capacity = std::atoi(argv[1]);
    if (capacity < 1 || capacity > dict::MOST_WORDS_ALLOWED) {
        std::fputs("nearest-words: CAPACITY out of range\n", stderr);
        return 2;
    }
    std::unique_ptr<dict::Word[]> slots(new dict::Word[static_cast<size_t>(capacity)]());
    dict::Table table = dict::tableOver(slots.get(), capacity);
    const Memory scratch_memory = memoryOf(dict::scratchSize(capacity));
    const dict::Scratch scratch = {scratch_memory.get(), dict::scratchSize(capacity)};
    if (dict::readWordList(argv[2], &table, nullptr) != dict::DICTIONARY_LOADED ||
        dict::sortWordTable(&table, scratch, nullptr) == 0) {
        std::fprintf(stderr, "nearest-words: cannot load %s\n", argv[2]);
        return 1;
    }
    std::printf("table of %d slots, %d words\n", capacity, static_cast<int>(table.count));
    const size_t work_size = dict::workspaceSize(capacity);
    const Memory work_memory = memoryOf(work_size);
    dict::Workspace* work = dict::startWorkspace(work_memory.get(), work_size, capacity);
    const int32_t node_count = dict::trieNodeCount(&table);
    std::vector<dict::TrieNode> nodes(static_cast<size_t>(node_count > 0 ? node_count : 1));
    dict::WordTrie trie;
    dict::TypoCosts costs;
    if (dict::buildWordTrie(&table, nodes.data(), node_count, &trie) == 0 ||
        dict::startTypoCosts(dict::QWERTY, &costs) == 0) {
        return 1;
    }
    const Word first = {argv[3]};
    for (int i = 3; i < argc; ++i) {
        dict::NearestWords nearest;
        if (dict::findClosestMatchesIn(&table, argv[i], dict::LETTERS_OF_EITHER_CASE, work,
                                       &nearest) != dict::LOOKUP_DONE) {
            std::printf("%s: holds '%c', not a letter\n", argv[i], nearest.bad_s);
            continue;
        }
        std::printf("%s: present %d, nearest %d:", argv[i],
                    static_cast<int>(dict::plainLookup(&table, argv[i])),
                    static_cast<int>(nearest.best_distance));
        for (int32_t k = 0; k < dict::MAX_MATCHES; ++k) {
            if (nearest.distances[k] >= 0) {
                std::printf(" %s %d", nearest.words[k], static_cast<int>(nearest.distances[k]));
            }
        }
        dict::Suggestion best[dict::MAX_MATCHES];
        const int32_t found = dict::suggestCorrections(&trie, nullptr, argv[i], &costs,
                                                       2 * dict::PLAIN_TYPO_COST, 3, best);
        std::fputs("; suggest:", stdout);
        for (int32_t k = 0; k < found; ++k) {
            std::printf(" %s", table.words[best[k].position]);
        }
        std::putchar('\n');
    }
    return first.text == argv[3] && QWERTY != DVORAK ? 0 : 1;
}
