// Fuzz target: suggestCorrections against a full scan that measures every word with typoCost and
// keeps the cheapest: the same positions and costs, in the same order. The first three bytes
// choose the call: how many are wanted, the ceiling, and the model (bit 0: the words' own costs;
// bit 1: a doubled letter added at no cost, so that typed text far longer than any word is
// cheap; bit 2: letters added and left out at their dearest, so that the patterns are the cheap
// way; bit 3: letters mapped onto a..z). The first line of the rest is the typed text, the other
// lines the table's words. The trie is built over the table, and over the words where they lie,
// node for node the same.
#include "lookup/key_trie.h"
#include "lookup/suggest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using dict::MAX_MATCHES;
using dict::MAX_TYPED_LENGTH;
using dict::MAX_WORD_LENGTH;
using dict::Suggestion;
using dict::Table;
using dict::TrieCosts;
using dict::TrieNode;
using dict::TypoCosts;
using dict::Word;
using dict::WORD_SIZE;
using dict::WordTrie;

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

struct Ranked {
    int32_t position;
    int32_t cost;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const int32_t want = 1 + data[0] % MAX_MATCHES;
    const int32_t most_cost = data[1] == 255 ? 100000 : data[1];
    const uint8_t model = data[2];
    std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    if ((model & 8) != 0) {
        std::transform(text.begin(), text.end(), text.begin(), [](char c) {
            return c == '\n' ? c : static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
        });
    }
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size() && lines.size() < 200;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        lines.push_back(line.substr(0, line.find('\0')));
        start = end + 1;
    }
    const std::string typed = lines.front().substr(0, MAX_TYPED_LENGTH);
    std::vector<std::string> words;
    for (size_t k = 1; k < lines.size(); ++k) {
        if (!lines[k].empty()) {
            words.push_back(lines[k].substr(0, MAX_WORD_LENGTH));
        }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.empty()) {
        return 0;
    }

    std::vector<Word> slots(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        std::memset(slots[k], 0, WORD_SIZE);
        std::memcpy(slots[k], words[k].c_str(), words[k].size());
    }
    Table table = dict::tableOver(slots.data(), static_cast<int32_t>(slots.size()));
    table.count = table.capacity;
    std::vector<TrieNode> nodes(static_cast<size_t>(dict::trieNodeCount(&table)));
    WordTrie trie;
    check(dict::buildWordTrie(&table, nodes.data(), static_cast<int32_t>(nodes.size()), &trie) ==
          1);
    check(trie.node_count == static_cast<int32_t>(nodes.size()));
    // The same trie over the words where they lie, each read up to its terminator alone: node for
    // node the same.
    std::vector<const char*> keys;
    for (const std::string& word : words) {
        keys.push_back(word.c_str());
    }
    std::vector<TrieNode> key_nodes(nodes.size());
    WordTrie key_trie;
    check(dict::buildKeyTrie(keys.data(), static_cast<int32_t>(keys.size()), key_nodes.data(),
                             static_cast<int32_t>(key_nodes.size()), &key_trie) == 1);
    check(key_trie.node_count == trie.node_count &&
          std::memcmp(key_nodes.data(), nodes.data(), sizeof(TrieNode) * nodes.size()) == 0);
    // Two neighbouring words swapped: out of order, which the count and the build both refuse,
    // whatever the room.
    if (slots.size() > 1) {
        std::vector<Word> swapped(slots.size());
        std::memcpy(swapped.data(), slots.data(), sizeof(Word) * slots.size());
        const size_t k = typed.size() % (slots.size() - 1);
        std::swap_ranges(swapped[k], swapped[k] + WORD_SIZE, swapped[k + 1]);
        Table out = dict::tableOver(swapped.data(), static_cast<int32_t>(swapped.size()));
        out.count = out.capacity;
        std::vector<TrieNode> room(nodes.size() + 1);
        WordTrie refused;
        check(dict::trieNodeCount(&out) == -1);
        check(dict::buildWordTrie(&out, room.data(), static_cast<int32_t>(room.size()), &refused) ==
              0);
    }
    std::vector<uint8_t> own(slots.size());
    for (size_t k = 0; k < own.size(); ++k) {
        own[k] =
            static_cast<uint8_t>((words[k].size() * 7 + static_cast<size_t>(words[k][0])) % 12);
    }
    const uint8_t* word_costs = (model & 1) != 0 ? own.data() : nullptr;
    std::vector<uint8_t> least_under(nodes.size());
    TrieCosts weights;
    check(dict::weighWordTrie(&trie, own.data(), least_under.data(), &weights) == 1);
    TypoCosts costs;
    dict::startTypoCosts(dict::QWERTY, &costs);
    if ((model & 2) != 0) {
        costs.add_double = 0;
    }
    if ((model & 4) != 0) {
        std::memset(costs.add, 14, sizeof costs.add);
        std::memset(costs.leave_out, 14, sizeof costs.leave_out);
        costs.add_double = costs.add_neighbour = costs.leave_out_double = 14;
    }

    std::vector<Ranked> expected;
    for (int32_t p = 0; p < table.count; ++p) {
        const int32_t typing = dict::typoCost(&costs, typed.c_str(), table.words[p]);
        check(typing >= 0);
        if (typing <= most_cost) {
            expected.push_back({p, typing + (word_costs != nullptr ? word_costs[p] : 0)});
        }
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Ranked& a, const Ranked& b) { return a.cost < b.cost; });
    expected.resize(std::min(expected.size(), static_cast<size_t>(want)));

    Suggestion found[MAX_MATCHES];
    const int32_t count =
        dict::suggestCorrections(&trie, word_costs != nullptr ? &weights : nullptr, typed.c_str(),
                                 &costs, most_cost, want, found);
    check(count == static_cast<int32_t>(expected.size()));
    for (int32_t k = 0; k < count; ++k) {
        check(found[k].position == expected[k].position && found[k].cost == expected[k].cost);
    }
    return 0;
}
