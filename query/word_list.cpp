// Loading the list and folding it to keys. Each word is folded once, at load; the keys are sorted
// with a note of where each came from, so that every key knows its spellings.
#include "word_list.h"

#include "folding.h"
#include "lookup/lookup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

Word keys[MAX_WORDS];                 // keys[0..distinctKeys): the distinct keys, in table order
int32_t keyOwner[MAX_WORDS];          // while keys are made: the word each key slot was made from
int32_t cameFrom[MAX_WORDS];          // while keys are sorted: where each sorted key was made
int32_t spellings[MAX_WORDS];         // the words of each key, grouped by key, each group in order
int32_t firstSpelling[MAX_WORDS + 1]; // where each key's group starts in spellings; one more
int32_t distinctKeys = 0;
bool latin1 = false;

// Standard input, read as the bytes it holds: the loader handles line ends itself.
std::FILE* openStandardInput() {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}

[[noreturn]] void refuse(const char* path, const char* reason) {
    std::fprintf(stderr, "dictionary-query: word list %s %s\n", path, reason);
    std::exit(1);
}

void readList(const char* path, bool from_input, WordSetReport* report) {
    const int32_t status = from_input ? readWordSetStream(openStandardInput(), dictionary, report)
                                      : readWordSet(path, dictionary, report);
    path = from_input ? "(standard input)" : path;
    char reason[160];
    switch (status) {
    case DICTIONARY_LOADED:
        break;
    case DICTIONARY_CANNOT_OPEN:
        std::fprintf(stderr, "dictionary-query: cannot open word list %s: %s\n", path,
                     std::strerror(errno));
        std::exit(1);
    case DICTIONARY_TOO_MANY_WORDS:
        std::snprintf(reason, sizeof reason,
                      "holds more than %d distinct words, the most this tool takes",
                      static_cast<int>(MAX_WORDS));
        refuse(path, reason);
    case DICTIONARY_NOT_TEXT:
        if (report->zero_byte_line > 0) {
            std::snprintf(reason, sizeof reason, "is not text: line %d holds a zero byte",
                          static_cast<int>(report->zero_byte_line));
        } else {
            std::snprintf(reason, sizeof reason,
                          "is not text: its first megabyte holds no line end");
        }
        refuse(path, reason);
    default:
        std::fprintf(stderr, "dictionary-query: cannot read word list %s: %s\n", path,
                     std::strerror(errno));
        std::exit(1);
    }
    // A list of no words answers nothing: every query would find nothing near.
    if (wordCount == 0) {
        refuse(path, "holds no words");
    }
}

// The keys of every word that folds to letters, sorted, each distinct key once with its
// spellings. Returns how many words fold to no key.
int32_t makeKeys() {
    latin1 = false;
    for (int32_t i = 0; i < wordCount && !latin1; ++i) {
        latin1 = !isUtf8(dictionary[i]);
    }
    int32_t made = 0;
    for (int32_t i = 0; i < wordCount; ++i) {
        if (foldWord(dictionary[i], latin1, keys[made]) != 0 && keys[made][0] != '\0') {
            keyOwner[made++] = i;
        }
    }
    sortWordTable(keys, made, cameFrom);
    distinctKeys = 0;
    for (int32_t k = 0; k < made; ++k) {
        if (distinctKeys == 0 || std::strcmp(keys[distinctKeys - 1], keys[k]) != 0) {
            if (distinctKeys != k) {
                std::memcpy(keys[distinctKeys], keys[k], WORD_SIZE);
            }
            firstSpelling[distinctKeys++] = k;
        }
        // Within a key, the spellings in table order: the groups are a few words long.
        int32_t at = k;
        const int32_t word = keyOwner[cameFrom[k]];
        for (; at > firstSpelling[distinctKeys - 1] && spellings[at - 1] > word; --at) {
            spellings[at] = spellings[at - 1];
        }
        spellings[at] = word;
    }
    firstSpelling[distinctKeys] = made;
    // The lookup keeps the keys as its own, so that it never proves them unchanged.
    keepTableForLookup(keys, distinctKeys);
    return wordCount - made;
}

const char* plural(int32_t count) {
    return count == 1 ? "" : "s";
}

} // namespace

void loadWordList(const char* path, bool from_input, bool quiet) {
    WordSetReport report = {};
    readList(path, from_input, &report);
    const LeftOutLines& long_lines = report.long_lines;
    if (long_lines.count > 0 && !quiet) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %d line%s longer than %d characters, "
                     "the first on line %d\n",
                     static_cast<int>(long_lines.count), plural(long_lines.count),
                     static_cast<int>(MAX_WORD_LENGTH), static_cast<int>(long_lines.first_line));
    }
    if ((report.duplicates > 0 || report.empty_lines > 0) && !quiet) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %d duplicate line%s and %d empty line%s\n",
                     static_cast<int>(report.duplicates), plural(report.duplicates),
                     static_cast<int>(report.empty_lines), plural(report.empty_lines));
    }
    const int32_t unfolded = makeKeys();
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

bool listIsLatin1() {
    return latin1;
}

const Word* keyTable() {
    return keys;
}

int32_t keyCount() {
    return distinctKeys;
}

int32_t findKey(const char* key) {
    int32_t low = 0;
    int32_t high = distinctKeys;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        const int32_t order = compareWords(keys[middle], key);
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
