// Building the list and folding it to keys. Each word is folded once, as the list is built; the
// keys are sorted with a note of where each came from, so that every key knows its spellings. The
// tables are allocated to the list's size: its lines are counted in the bytes read.
#include "word_list.h"

#include "dictionary/read_order.h"
#include "folding.h"
#include "lookup/key_trie.h"
#include "utf.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dict {

namespace {

// Slots of the size asked, zero to start with, so that no byte the loader reads is unset; those
// a list leaves empty cost no memory.
LargeBlock wordSlots(int32_t slots) {
    return zeroedLargeBlock(sizeof(Word) * static_cast<size_t>(slots > 0 ? slots : 1));
}

// Room for the trie of the keys for the suggestions, of `room` nodes (as many as trieNodeCount
// would count), its costs unweighed until the commonness weighs them.
TrieNode* suggestionNodes(WordList* list, int32_t room) {
    // Zeroed by the system, not written twice: the build writes every node.
    list->suggestion_nodes =
        zeroedLargeBlock(sizeof(TrieNode) * static_cast<size_t>(room > 0 ? room : 2));
    list->suggestion_keys.weighed = false;
    list->suggestion_costs.clear();
    list->suggestion_least.clear();
    return reinterpret_cast<TrieNode*>(list->suggestion_nodes.get());
}

// The order of keys 0..count - 1 in table order: order[i], the number of the i-th. Each key is a
// slot, read up to its terminator and its first eight bytes always.
// Those listed in in_order are in order already, as they stand (the keys of words of small
// letters a..z alone, each its own key, in the words' order): only the others are sorted, and
// the two runs merged. The table's sort would want its slots moved, and a scratch of 48 bytes a
// key beside the words and the keys; this one moves pointers, and wants two records of 16 (the
// first eight bytes and the position) for each key it sorts. A radix sort of the first eight bytes,
// sixteen bits a pass from the least significant: no pass branches on what it reads (5.5 ms over
// the large list's keys, where sorting each group of the same first two bytes by comparisons
// took 7.2; 3.3 ms for the third of them that are not in order already, and the merge).
void orderKeys(const char* const* keys, int32_t count, const int32_t* in_order,
               int32_t in_order_count, int32_t* order) {
    struct Record {
        uint64_t lead; // the first eight bytes, as slotKey
        int32_t position;
    };
    const auto sorted = count - in_order_count;
    LargeArray<Record> record_memory = largeArray<Record>(static_cast<size_t>(sorted));
    LargeArray<Record> spare_memory = largeArray<Record>(static_cast<size_t>(sorted));
    Record* records = record_memory.values;
    Record* spare = spare_memory.values;
    int32_t next_in_order = 0;
    for (int32_t k = 0, r = 0; k < count; ++k) {
        if (next_in_order < in_order_count && in_order[next_in_order] == k) {
            ++next_in_order;
        } else {
            records[r++] = {slotKey(keys[k]), k};
        }
    }
    constexpr int32_t DIGITS = 1 << 16;
    std::vector<int32_t> next(DIGITS);
    for (int32_t shift = 0; shift < 64 && sorted > 1; shift += 16) {
        const auto digit = [shift](const Record& r) {
            return static_cast<size_t>(r.lead >> shift & (DIGITS - 1));
        };
        std::fill(next.begin(), next.end(), 0);
        for (int32_t k = 0; k < sorted; ++k) {
            ++next[digit(records[k])];
        }
        if (next[digit(records[0])] == sorted) {
            continue; // one digit for every key: nothing moves
        }
        int32_t place = 0;
        for (int32_t& start : next) {
            const int32_t held = start;
            start = place;
            place += held;
        }
        // In order within each digit, so that the order of the passes before holds.
        for (int32_t k = 0; k < sorted; ++k) {
            spare[next[digit(records[k])]++] = records[k];
        }
        std::swap(records, spare);
    }
    // Keys that share their first eight bytes and go on: ordered by the rest.
    for (int32_t k = 0; k < sorted;) {
        int32_t end = k + 1;
        while (end < sorted && records[end].lead == records[k].lead) {
            ++end;
        }
        if (end - k > 1 && (records[k].lead & 0xFF) != 0) {
            std::sort(records + k, records + end, [keys](const Record& a, const Record& b) {
                return compareWords(keys[a.position] + 8, keys[b.position] + 8) < 0;
            });
        }
        k = end;
    }
    // The two runs merged; of equal keys either may come first, as the spellings of a key are
    // put in order when the keys are gathered.
    int32_t from_sorted = 0;
    next_in_order = 0;
    for (int32_t k = 0; k < count; ++k) {
        const bool take_in_order =
            next_in_order < in_order_count &&
            (from_sorted == sorted ||
             compareWords(keys[in_order[next_in_order]], keys[records[from_sorted].position]) <= 0);
        order[k] = take_in_order ? in_order[next_in_order++] : records[from_sorted++].position;
    }
}

// Whether no byte of a slot has its high bit set: then its word is ASCII, which is UTF-8. Most
// words of every list are, and four reads of eight bytes tell it. The bytes past a word may hold
// what a longer word left there; where one of them has its high bit set, the word is read.
bool slotIsAscii(const Word slot) {
    uint64_t parts[4];
    std::memcpy(&parts[0], slot, 8);
    std::memcpy(&parts[1], slot + 8, 8);
    std::memcpy(&parts[2], slot + 16, 8);
    std::memcpy(&parts[3], slot + WORD_SIZE - 8, 8);
    return ((parts[0] | parts[1] | parts[2] | parts[3]) & 0x8080808080808080ULL) == 0;
}

// Whether a word is small letters a..z alone, and not empty: then it is its own key, and the only
// words that are, since folding changes every other letter and leaves out ' and -. Most words
// are, and need no folding.
bool isOwnKey(const char* word) {
    const char* at = word;
    while (*at >= 'a' && *at <= 'z') {
        ++at;
    }
    return *at == '\0' && at != word;
}

// The length of the beginning that two words share.
int32_t sharedLength(const char* a, const char* b) {
    int32_t same = 0;
    while (a[same] != '\0' && a[same] == b[same]) {
        ++same;
    }
    return same;
}

// The keys of every word that folds to letters, sorted, each distinct key once with its
// spellings, and their trie; kept as a table for the lookup where keep_keys is set. Returns how
// many words fold to no key. A key that is its word is not copied: the keys are pointers, to the
// words or, for the others (a third of them in an English list), to slots of their own, so that
// the keys take memory beside the words only for those.
int32_t makeKeys(WordList* list, bool keep_keys) {
    const Table& words = list->words;
    list->latin1 = false;
    for (int32_t i = 0; i < words.count && !list->latin1; ++i) {
        list->latin1 = !slotIsAscii(words.words[i]) && !isUtf8(words.words[i]);
    }
    LargeBlock other_memory = wordSlots(words.count);
    auto* other_keys = reinterpret_cast<Word*>(other_memory.get());
    int32_t others = 0;
    const auto most = static_cast<size_t>(words.count);
    LargeArray<const char*> keys = largeArray<const char*>(most); // in their words' order
    LargeArray<int32_t> key_owner = largeArray<int32_t>(most);    // the word of each
    LargeArray<int32_t> in_order = largeArray<int32_t>(most);     // the keys that are their words:
                                                                  // in order as they are made
    int32_t made = 0;
    int32_t in_order_count = 0;
    for (int32_t i = 0; i < words.count; ++i) {
        if (isOwnKey(words.words[i])) {
            in_order.values[in_order_count++] = made;
            keys.values[made] = words.words[i];
        } else {
            // Any other character changes the key, or leaves the word without one.
            char* const key = other_keys[others];
            if (foldWord(words.words[i], list->latin1, key) == 0 || key[0] == '\0') {
                continue;
            }
            keys.values[made] = key;
            ++others;
        }
        key_owner.values[made++] = i;
    }
    LargeArray<int32_t> order = largeArray<int32_t>(static_cast<size_t>(made));
    orderKeys(keys.values, made, in_order.values, in_order_count, order.values);
    in_order.block.reset();
    // The distinct keys in order, each with its spellings.
    LargeArray<const char*> sorted = largeArray<const char*>(static_cast<size_t>(made));
    int32_t distinct = 0;
    std::vector<int32_t>& spellings = list->spellings;
    std::vector<int32_t>& first = list->first_spelling;
    spellings.assign(static_cast<size_t>(made), 0);
    first.assign(static_cast<size_t>(made) + 1, 0);
    int32_t trie_nodes = 1; // the root, and a node for each byte of a key past those it shares
                            // with the key before
    for (int32_t k = 0; k < made; ++k) {
        const char* key = keys.values[order.values[k]];
        const char* before = distinct == 0 ? "" : sorted.values[distinct - 1];
        const int32_t same = sharedLength(before, key);
        if (distinct == 0 || key[same] != '\0' || before[same] != '\0') {
            first[static_cast<size_t>(distinct)] = k;
            sorted.values[distinct++] = key;
            trie_nodes += static_cast<int32_t>(std::strlen(key + same));
        }
        // Within a key, the spellings in table order: the groups are a few words long.
        int32_t at = k;
        const int32_t word = key_owner.values[order.values[k]];
        for (; at > first[static_cast<size_t>(distinct) - 1] && spellings[at - 1] > word; --at) {
            spellings[at] = spellings[at - 1];
        }
        spellings[at] = word;
    }
    first[static_cast<size_t>(distinct)] = made;
    first.resize(static_cast<size_t>(distinct) + 1);
    first.shrink_to_fit();
    // Not held beside the trie below, the load's peak.
    key_owner.block.reset();
    order.block.reset();
    keys.block.reset();
    WordTrie* const trie = &list->suggestion_keys.trie;
    if (!keep_keys) {
        buildKeyTrie(sorted.values, distinct, suggestionNodes(list, trie_nodes), trie_nodes, trie);
        return words.count - made;
    }
    // The lookup keeps the keys as its own copy, so that it never proves them unchanged. They are
    // gathered into a table for it, and the trie is made from that copy once the rest is freed:
    // the trie never stands beside two sets of keys.
    LargeBlock gathered_memory = wordSlots(distinct);
    auto* gathered = reinterpret_cast<Word*>(gathered_memory.get());
    for (int32_t k = 0; k < distinct; ++k) {
        std::memcpy(gathered[k], sorted.values[k], WORD_SIZE);
    }
    sorted.block.reset();
    other_memory.reset();
    const Table key_table = {gathered, distinct > 0 ? distinct : 1, distinct};
    const size_t kept_size = keptTableSize(distinct > 0 ? distinct : 1);
    list->keys_memory = largeBlock(kept_size);
    list->keys = keepTableForLookup(list->keys_memory.get(), kept_size, &key_table);
    gathered_memory.reset();
    buildWordTrie(keptWords(list->keys), suggestionNodes(list, trie_nodes), trie_nodes, trie);
    return words.count - made;
}

} // namespace

bool endsLinesWithCrAlone(const char* bytes, size_t size) {
    return size > 0 && std::memchr(bytes, '\n', size) == nullptr &&
           std::memchr(bytes, '\r', size) != nullptr;
}

int32_t buildWordList(const char* bytes, size_t size, bool keep_keys, WordList* list,
                      ListReport* report, std::vector<char>* owned) {
    *report = {};
    // The slots the list needs: its lines, and one for a last line without a line end.
    const int64_t lines = 1 + std::count(bytes, bytes + size, '\n');
    const int32_t slots = lines < MOST_LIST_WORDS ? static_cast<int32_t>(lines) : MOST_LIST_WORDS;
    WordList built;
    built.words_memory = wordSlots(slots);
    built.words = tableOver(reinterpret_cast<Word*>(built.words_memory.get()), slots);
    const size_t scratch_size = scratchSize(slots);
    LargeBlock scratch_memory = largeBlock(scratch_size);
    const Scratch scratch = {scratch_memory.get(), scratch_size};
    const int32_t status =
        readWordSetBytesAsRead(bytes, size, &built.words, scratch, &report->read);
    // The bytes are done with before the words are sorted: the two would be the load's peak.
    if (owned != nullptr) {
        std::vector<char>().swap(*owned);
    }
    if (status != DICTIONARY_LOADED) {
        return status;
    }
    sortWordTable(&built.words, scratch, nullptr);
    scratch_memory.reset(); // the keys are sorted without it
    // A list that repeats its words (several lists joined) leaves most of its slots empty: the
    // words move to slots of their own number before the keys are made, so that the empty slots
    // are not held beside them.
    const int32_t distinct = built.words.count;
    if (distinct < slots / 4 * 3) {
        LargeBlock compact = wordSlots(distinct);
        std::memcpy(compact.get(), built.words_memory.get(),
                    sizeof(Word) * static_cast<size_t>(distinct));
        built.words_memory = std::move(compact);
        built.words = tableOver(reinterpret_cast<Word*>(built.words_memory.get()),
                                distinct > 0 ? distinct : 1);
        built.words.count = distinct;
    }
    report->unfolded = makeKeys(&built, keep_keys);
    report->latin1 = built.latin1;
    *list = std::move(built);
    return DICTIONARY_LOADED;
}

void markLists(WordList* built, const WordList* before, const char* own, size_t own_size) {
    const int32_t count = built->words.count;
    built->list_count = before != nullptr ? before->list_count + 1 : 1;
    const uint8_t own_bit = listBit(built->list_count - 1);
    built->word_lists.assign(static_cast<size_t>(count), own_bit);
    if (before != nullptr) {
        // The lines of the list added, sorted, to tell its words from the others'.
        std::vector<std::string_view> lines;
        for (size_t at = 0; at < own_size;) {
            const void* feed = std::memchr(own + at, '\n', own_size - at);
            const size_t end = feed == nullptr
                                   ? own_size
                                   : static_cast<size_t>(static_cast<const char*>(feed) - own);
            const size_t word_end = end > at && own[end - 1] == '\r' ? end - 1 : end;
            lines.emplace_back(own + at, word_end - at);
            at = end + 1;
        }
        if (!std::is_sorted(lines.begin(), lines.end())) {
            std::sort(lines.begin(), lines.end());
        }
        // The three are in table order, byte by byte: one walk over each finds every word.
        const Table& old = before->words;
        int32_t at_old = 0;
        size_t at_line = 0;
        for (int32_t w = 0; w < count; ++w) {
            const std::string_view word = built->words.words[w];
            while (at_old < old.count && std::string_view(old.words[at_old]) < word) {
                ++at_old;
            }
            while (at_line < lines.size() && lines[at_line] < word) {
                ++at_line;
            }
            const bool was = at_old < old.count && word == old.words[at_old];
            uint8_t lists = was ? before->word_lists[static_cast<size_t>(at_old)] : 0;
            if (!was || (at_line < lines.size() && lines[at_line] == word)) {
                lists = static_cast<uint8_t>(lists | own_bit);
            }
            built->word_lists[static_cast<size_t>(w)] = lists;
        }
    }
    const int32_t keys = keyCount(*built);
    built->key_lists.assign(static_cast<size_t>(keys), 0);
    for (int32_t key = 0; key < keys; ++key) {
        uint8_t& lists = built->key_lists[static_cast<size_t>(key)];
        for (int32_t k = 0; k < spellingCount(*built, key); ++k) {
            lists = static_cast<uint8_t>(
                lists | built->word_lists[static_cast<size_t>(spellingAt(*built, key, k))]);
        }
    }
}

void setKeyCosts(WordList* list, const std::vector<uint8_t>& key_costs) {
    SuggestionKeys& keys = list->suggestion_keys;
    list->suggestion_costs = key_costs;
    list->suggestion_least.clear();
    keys.weighed = false;
    if (!key_costs.empty()) {
        list->suggestion_least.assign(static_cast<size_t>(keys.trie.node_count), 0);
        weighWordTrie(&keys.trie, list->suggestion_costs.data(), list->suggestion_least.data(),
                      &keys.weights);
        keys.weighed = true;
    }
}

int32_t findKey(const WordList& list, const char* key) {
    const WordTrie& trie = list.suggestion_keys.trie;
    if (trie.nodes == nullptr) {
        return -1;
    }
    int32_t node = 0; // the beginning key[0..depth)
    int32_t depth = 0;
    for (; key[depth] != '\0'; ++depth) {
        const TrieNode& here = trie.nodes[node];
        if (here.child_count == 0) {
            return -1;
        }
        const auto byte = static_cast<unsigned char>(key[depth]);
        const int32_t first = here.children_or_words;
        const int32_t end = first + here.child_count;
        int32_t child = first; // the children stand in byte order
        while (child < end && trie.nodes[child].letter < byte) {
            ++child;
        }
        if (child == end || trie.nodes[child].letter != byte) {
            return -1;
        }
        node = child;
    }
    // The key is a word of the trie where a word ends at its node: the first of those below it.
    const TrieNode& found = trie.nodes[node];
    return found.shortest == depth ? found.first_word : -1;
}

} // namespace dict
