// Loading the list and folding it to keys. Each word is folded once, at load; the keys are sorted
// with a note of where each came from, so that every key knows its spellings. The tables are
// allocated to the list's size: its lines are counted before it is read, where it is a file.
#include "word_list.h"

#include "exit_status.h"
#include "folding.h"
#include "large_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace dict {

namespace {

// Slots of the size asked, zero to start with, so that no byte the loader reads is unset.
LargeBlock wordSlots(int32_t slots) {
    const size_t size = sizeof(Word) * static_cast<size_t>(slots);
    LargeBlock memory = largeBlock(size);
    std::memset(memory.get(), 0, size);
    return memory;
}

LargeBlock listWords;               // the list's distinct words
Table list = {nullptr, 1, 0};       // over listWords
LargeBlock keptKeys;                // the kept table of keys
const KeptTable* keys = nullptr;    // in keptKeys
std::vector<int32_t> spellings;     // the words of each key, grouped by key, each group in order
std::vector<int32_t> firstSpelling; // where each key's group starts in spellings; one more
bool latin1 = false;
// The keys again for the suggestions, grouped by length, each group in table order: their walk
// reads a group's words one after another, far quicker than reading them where they stand
// among the keys, a cache line for each.
LargeBlock suggestionWords;
SuggestionKeys suggestionKeys = {};
std::vector<int32_t> suggestionKeyPositions; // [k]: the position in keyTable of word k
std::vector<int32_t> suggestionPlaces;
std::vector<uint8_t> suggestionShared;
std::vector<uint8_t> suggestionCosts; // in the same order; empty when no commonness was loaded
std::unordered_set<std::string> personalWords;

// Standard input, read as the bytes it holds: the loader handles line ends itself.
std::FILE* openStandardInput() {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}

[[noreturn]] void refuse(const char* path, const char* reason) {
    std::fprintf(stderr, "dictionary-query: word list %s %s\n", path, reason);
    std::exit(EXIT_TROUBLE);
}

[[noreturn]] void cannotRead(const char* verb, const char* path) {
    std::fprintf(stderr, "dictionary-query: cannot %s word list %s: %s\n", verb, path,
                 std::strerror(errno));
    std::exit(EXIT_TROUBLE);
}

// The slots the list needs: its lines, and one for a last line without a line end, within the
// tool's limit. Standard input cannot be read twice, so it gets the limit itself.
int32_t slotsFor(const char* path, bool from_input) {
    if (from_input) {
        return QUERY_MAX_WORDS;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        cannotRead("open", path);
    }
    static char block[1 << 16];
    int64_t lines = 1;
    bool holds_cr = false;
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        for (const char* at = block;
             (at = static_cast<const char*>(
                  std::memchr(at, '\n', static_cast<size_t>(block + got - at)))) != nullptr;
             ++at) {
            ++lines;
        }
        holds_cr = holds_cr || std::memchr(block, '\r', got) != nullptr;
    }
    // Lines ended by CR alone, as old Macs wrote them, would read as one long line.
    if (lines == 1 && holds_cr) {
        std::fclose(file);
        refuse(path, "ends its lines with CR alone: write them with LF (or CR LF) line ends");
    }
    // A directory opens on some systems and fails at the first read: the loader says so.
    std::fclose(file);
    return lines < QUERY_MAX_WORDS ? static_cast<int32_t>(lines) : QUERY_MAX_WORDS;
}

// A file opened at its first word: past a UTF-8 byte-order mark, which is no part of it.
std::FILE* openPastByteOrderMark(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        cannotRead("open", path);
    }
    unsigned char head[3] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    if (got < sizeof head && std::ferror(file) != 0) {
        cannotRead("open", path); // a directory opens on some systems and fails at the read
    }
    if (got < sizeof head || head[0] != 0xEF || head[1] != 0xBB || head[2] != 0xBF) {
        std::rewind(file);
    }
    return file;
}

void readList(const char* path, bool from_input, Scratch scratch, WordSetReport* report) {
    std::FILE* file = from_input ? openStandardInput() : openPastByteOrderMark(path);
    const int32_t status = readWordSetStream(file, &list, scratch, report);
    if (!from_input) {
        std::fclose(file);
    }
    path = from_input ? "(standard input)" : path;
    char reason[160];
    switch (status) {
    case DICTIONARY_LOADED:
        break;
    case DICTIONARY_CANNOT_OPEN:
        cannotRead("open", path);
    case DICTIONARY_TOO_MANY_WORDS:
        std::snprintf(reason, sizeof reason,
                      "holds more than %d distinct words, the most this tool takes",
                      static_cast<int>(QUERY_MAX_WORDS));
        refuse(path, reason);
    case DICTIONARY_NOT_TEXT:
        if (report->zero_byte_line > 0) {
            std::snprintf(reason, sizeof reason, "is not text: line %lld holds a zero byte",
                          static_cast<long long>(report->zero_byte_line));
        } else {
            std::snprintf(reason, sizeof reason,
                          "is not text: its first megabyte holds no line end");
        }
        refuse(path, reason);
    default:
        cannotRead("read", path);
    }
    // A list of no words answers nothing: every query would find nothing near.
    if (list.count == 0) {
        refuse(path, "holds no words");
    }
}

// Copies the keys, grouped by length, to the table of the suggestions, and indexes it.
void groupKeysByLength() {
    const Table* all = keptWords(keys);
    const auto count = static_cast<size_t>(all->count > 0 ? all->count : 1);
    suggestionKeyPositions.assign(count, 0);
    suggestionPlaces.assign(count, 0);
    suggestionShared.assign(count, 0);
    LengthIndex by_length = {};
    indexByLength(all, suggestionKeyPositions.data(), suggestionShared.data(), &by_length);
    suggestionWords = wordSlots(all->count);
    auto* words = reinterpret_cast<Word*>(suggestionWords.get());
    for (int32_t k = 0; k < all->count; ++k) {
        std::memcpy(words[k], all->words[suggestionKeyPositions[static_cast<size_t>(k)]],
                    WORD_SIZE);
    }
    suggestionKeys.table = {words, all->count, all->count};
    indexByLength(&suggestionKeys.table, suggestionPlaces.data(), suggestionShared.data(),
                  &suggestionKeys.index);
    suggestionKeys.keys = suggestionKeyPositions.data();
    suggestionKeys.costs = nullptr;
    suggestionCosts.clear();
}

// The keys of every word that folds to letters, sorted, each distinct key once with its
// spellings, kept for the lookup. Returns how many words fold to no key.
int32_t makeKeys(Scratch scratch) {
    latin1 = false;
    for (int32_t i = 0; i < list.count && !latin1; ++i) {
        latin1 = !isUtf8(list.words[i]);
    }
    LargeBlock key_memory = wordSlots(list.count);
    auto* key_words = reinterpret_cast<Word*>(key_memory.get());
    std::vector<int32_t> key_owner(
        static_cast<size_t>(list.count)); // the word each key was made from
    int32_t made = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        if (foldWord(list.words[i], latin1, key_words[made]) != 0 && key_words[made][0] != '\0') {
            key_owner[made++] = i;
        }
    }
    std::vector<int32_t> came_from(static_cast<size_t>(made > 0 ? made : 1)); // where each
                                                                              // sorted key was made
    Table key_table = {key_words, list.count, made};
    sortWordTable(&key_table, scratch, came_from.data());
    spellings.assign(static_cast<size_t>(made), 0);
    firstSpelling.assign(static_cast<size_t>(made) + 1, 0);
    int32_t distinct = 0;
    for (int32_t k = 0; k < made; ++k) {
        if (distinct == 0 || std::strcmp(key_words[distinct - 1], key_words[k]) != 0) {
            if (distinct != k) {
                std::memcpy(key_words[distinct], key_words[k], WORD_SIZE);
            }
            firstSpelling[distinct++] = k;
        }
        // Within a key, the spellings in table order: the groups are a few words long.
        int32_t at = k;
        const int32_t word = key_owner[came_from[k]];
        for (; at > firstSpelling[distinct - 1] && spellings[at - 1] > word; --at) {
            spellings[at] = spellings[at - 1];
        }
        spellings[at] = word;
    }
    firstSpelling[distinct] = made;
    firstSpelling.resize(static_cast<size_t>(distinct) + 1);
    // The lookup keeps the keys as its own copy, so that it never proves them unchanged; the
    // tool reads them there from now on.
    key_table.count = distinct;
    const size_t kept_size = keptTableSize(distinct);
    keptKeys = largeBlock(kept_size);
    keys = keepTableForLookup(keptKeys.get(), kept_size, &key_table);
    groupKeysByLength();
    return list.count - made;
}

const char* plural(int64_t count) {
    return count == 1 ? "" : "s";
}

} // namespace

void loadWordList(const char* path, bool from_input, bool quiet) {
    const int32_t slots = slotsFor(path, from_input);
    listWords = wordSlots(slots);
    list = tableOver(reinterpret_cast<Word*>(listWords.get()), slots);
    const size_t scratch_size = scratchSize(slots);
    LargeBlock scratch_memory = largeBlock(scratch_size);
    const Scratch scratch = {scratch_memory.get(), scratch_size};
    WordSetReport report = {};
    readList(path, from_input, scratch, &report);
    const LeftOutLines& long_lines = report.long_lines;
    if (long_lines.count > 0 && !quiet) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %lld line%s longer than %d bytes, "
                     "the first on line %lld\n",
                     static_cast<long long>(long_lines.count), plural(long_lines.count),
                     static_cast<int>(MAX_WORD_LENGTH),
                     static_cast<long long>(long_lines.first_line));
    }
    if ((report.duplicates > 0 || report.empty_lines > 0) && !quiet) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %lld duplicate line%s and %lld empty "
                     "line%s\n",
                     static_cast<long long>(report.duplicates), plural(report.duplicates),
                     static_cast<long long>(report.empty_lines), plural(report.empty_lines));
    }
    const int32_t unfolded = makeKeys(scratch);
    if (unfolded > 0 && !quiet) {
        std::fprintf(stderr,
                     "dictionary-query: note: %d word%s holding characters other than letters "
                     "(digits, spaces, other scripts) left out of the nearest words\n",
                     static_cast<int>(unfolded), plural(unfolded));
    }
    if (latin1 && !quiet) {
        std::fputs("dictionary-query: note: the list is not UTF-8, so it is read as Latin-1\n",
                   stderr);
    }
}

void setKeyCosts(const std::vector<uint8_t>& key_costs) {
    suggestionCosts.clear();
    suggestionKeys.costs = nullptr;
    if (!key_costs.empty()) {
        suggestionCosts.resize(key_costs.size());
        for (size_t k = 0; k < suggestionCosts.size(); ++k) {
            suggestionCosts[k] = key_costs[static_cast<size_t>(suggestionKeyPositions[k])];
        }
        suggestionKeys.costs = suggestionCosts.data();
    }
}

bool loadPersonalWords(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        file = errno == ENOENT ? std::fopen(path, "ab") : nullptr; // created, empty
        return file != nullptr && std::fclose(file) == 0;
    }
    std::string line;
    int c = 0;
    while ((c = std::getc(file)) != EOF || !line.empty()) {
        if (c != EOF && c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (personalWords.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
        }
        if (!line.empty()) {
            personalWords.insert(line);
        }
        line.clear();
        if (c == EOF) {
            break;
        }
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

bool addPersonalWord(const char* path, const char* word) {
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fprintf(file, "%s\n", word) > 0;
    if (std::fclose(file) != 0 || !written) {
        return false;
    }
    personalWords.insert(word);
    return true;
}

bool isPersonalWord(const char* word) {
    return !personalWords.empty() && personalWords.count(word) != 0;
}

const SuggestionKeys* keysForSuggestions() {
    return &suggestionKeys;
}

bool listIsLatin1() {
    return latin1;
}

const Table* listTable() {
    return &list;
}

const KeptTable* keyTable() {
    return keys;
}

int32_t keyCount() {
    return keptWords(keys)->count;
}

const char* keyAt(int32_t key) {
    return keptWords(keys)->words[key];
}

int32_t findKey(const char* key) {
    const Table* table = keptWords(keys);
    int32_t low = 0;
    int32_t high = table->count;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        const int32_t order = compareWords(table->words[middle], key);
        if (order == 0) {
            return middle;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return -1;
}

int32_t spellingCount(int32_t key) {
    return firstSpelling[key + 1] - firstSpelling[key];
}

int32_t spellingAt(int32_t key, int32_t k) {
    return spellings[firstSpelling[key] + k];
}

} // namespace dict
