// The word table: loading a dictionary file into fixed slots, sorting the slots into table
// order, checking that order and listing the table. Nothing here allocates.
#include "dictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

Word dictionary[MAX_WORDS];
int32_t wordCount = 0;

// ---- Loading ---------------------------------------------------------------------------------

namespace {

// What to do with a line longer than MAX_WORD_LENGTH characters.
enum LongLineRule : int32_t {
    LONG_LINE_ENDS_READ, // the dictionary file format: the file is refused
    LONG_LINE_LEFT_OUT,  // word lists: the line is skipped and counted
};

// Copies a line into its slot up to its first zero byte, then the terminator. Bytes of the
// slot after the terminator keep whatever an earlier load left there.
void storeWord(char* slot, const char* line, int32_t length) {
    const void* zero = std::memchr(line, '\0', static_cast<size_t>(length));
    const auto kept =
        zero == nullptr ? length : static_cast<int32_t>(static_cast<const char*>(zero) - line);
    std::memcpy(slot, line, static_cast<size_t>(kept));
    slot[kept] = '\0';
}

// Reads the stream in blocks; each block is cut at its line feeds, so that a line costs a few
// block copies rather than a step per character.
int32_t readLines(std::FILE* file, Word table[], int32_t long_line_rule, int32_t* failed_line,
                  LeftOutLines* left_out) {
    // One line at a time: up to 29 characters, plus one more for a CR that may turn out to
    // belong to the line end.
    char word[MAX_WORD_LENGTH + 1];
    int32_t length = 0;      // characters of the current line held in word
    bool line_open = false;  // a byte of the current line has been read
    bool too_long = false;   // the current line has grown past what a slot can take
    int32_t line_number = 0; // of the current line, from 1
    int32_t count = 0;       // words stored so far
    const bool ends_read = long_line_rule == LONG_LINE_ENDS_READ;

    // A line that cannot be stored: ends the read, or is left out and counted. 1 when the read
    // goes on.
    auto longLine = [&]() {
        if (ends_read) {
            *failed_line = line_number;
            return false;
        }
        if (left_out->count == 0) {
            left_out->first_line = line_number;
        }
        ++left_out->count;
        return true;
    };

    static char chunk[1 << 16];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (std::ferror(file) != 0) {
            return DICTIONARY_CANNOT_READ;
        }
        if (got == 0) {
            break;
        }
        const char* at = chunk;
        const char* const end = chunk + got;
        while (at < end) {
            if (!line_open) {
                // A line beyond the last slot exists, even an empty one: the file is too big.
                // Where long lines are left out, only a line that is stored needs a slot.
                if (ends_read && count == MAX_WORDS) {
                    return DICTIONARY_TOO_MANY_WORDS;
                }
                line_open = true;
                too_long = false;
                length = 0;
                ++line_number;
            }
            const auto* feed =
                static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            const char* const piece_end = feed == nullptr ? end : feed;
            const auto piece = static_cast<int32_t>(piece_end - at);
            // A 31st character before the LF: too long even if the 30th is a CR.
            if (!too_long && piece > MAX_WORD_LENGTH + 1 - length) {
                too_long = true;
                if (!longLine()) {
                    return DICTIONARY_LINE_TOO_LONG;
                }
            }
            if (!too_long) {
                std::memcpy(word + length, at, static_cast<size_t>(piece));
                length += piece;
            }
            if (feed == nullptr) {
                break; // the line goes on in the next block
            }
            at = feed + 1;
            line_open = false;
            if (too_long) {
                continue;
            }
            // A CR directly before LF belongs to the line end, on every platform.
            if (length > 0 && word[length - 1] == '\r') {
                --length;
            }
            if (length > MAX_WORD_LENGTH) {
                if (!longLine()) {
                    return DICTIONARY_LINE_TOO_LONG;
                }
                continue;
            }
            if (count == MAX_WORDS) {
                return DICTIONARY_TOO_MANY_WORDS;
            }
            storeWord(table[count], word, length);
            ++count;
        }
    }
    // A last line without LF is a word; any CR at its end stays part of it.
    if (line_open && !too_long) {
        if (length > MAX_WORD_LENGTH) {
            if (!longLine()) {
                return DICTIONARY_LINE_TOO_LONG;
            }
        } else {
            if (count == MAX_WORDS) {
                return DICTIONARY_TOO_MANY_WORDS;
            }
            storeWord(table[count], word, length);
            ++count;
        }
    }
    wordCount = count;
    return DICTIONARY_LOADED;
}

int32_t readFile(const char* path, Word table[], int32_t long_line_rule, int32_t* failed_line,
                 LeftOutLines* left_out) {
    // Binary mode, so that line ends are handled alike on every platform.
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return DICTIONARY_CANNOT_OPEN;
    }
    int32_t status = readLines(file, table, long_line_rule, failed_line, left_out);
    // Some systems open a directory for reading and fail only at the first read; it cannot be
    // opened as a dictionary file on any of them.
    if (status == DICTIONARY_CANNOT_READ && errno == EISDIR) {
        status = DICTIONARY_CANNOT_OPEN;
    }
    std::fclose(file);
    return status;
}

} // namespace

int32_t readDictionaryStream(std::FILE* file, Word table[], int32_t* failed_line) {
    LeftOutLines unused = {0, 0};
    return readLines(file, table, LONG_LINE_ENDS_READ, failed_line, &unused);
}

int32_t readDictionary(const char* path, Word table[], int32_t* failed_line) {
    LeftOutLines unused = {0, 0};
    return readFile(path, table, LONG_LINE_ENDS_READ, failed_line, &unused);
}

int32_t readWordList(const char* path, Word table[], LeftOutLines* left_out) {
    int32_t unused = 0;
    *left_out = {0, 0};
    return readFile(path, table, LONG_LINE_LEFT_OUT, &unused, left_out);
}

void reportDictionaryFailure(int32_t status, const char* path, int32_t failed_line) {
    switch (status) {
    case DICTIONARY_CANNOT_OPEN:
        std::printf("ERROR: Cannot open dictionary file %s. Exiting.\n", path);
        break;
    case DICTIONARY_LINE_TOO_LONG:
        std::printf("ERROR: Line %d of dictionary file %s is longer than %d characters. "
                    "Exiting.\n",
                    static_cast<int>(failed_line), path, static_cast<int>(MAX_WORD_LENGTH));
        break;
    case DICTIONARY_TOO_MANY_WORDS:
        std::printf("ERROR: Dictionary file %s holds more than %d words. Exiting.\n", path,
                    static_cast<int>(MAX_WORDS));
        break;
    default:
        std::printf("ERROR: Cannot read dictionary file %s. Exiting.\n", path);
        break;
    }
    std::exit(1);
}

void loadDictionary(const char* path, Word table[]) {
    int32_t failed_line = 0;
    const int32_t status = readDictionary(path, table, &failed_line);
    if (status != DICTIONARY_LOADED) {
        reportDictionaryFailure(status, path, failed_line);
    }
}

// ---- Ordering --------------------------------------------------------------------------------

int32_t compareWords(const char* a, const char* b) {
    // strcmp compares bytes as unsigned char, which is table order.
    return std::strcmp(a, b);
}

namespace {

// The first eight bytes of a word, most significant first and zero-padded, so that comparing
// two keys compares those bytes in table order.
uint64_t leadingKey(const char* word) {
    uint64_t key = 0;
    bool ended = false;
    for (int32_t i = 0; i < 8; ++i) {
        const unsigned char c = ended ? 0 : static_cast<unsigned char>(word[i]);
        ended = ended || c == 0;
        key = (key << 8) | c;
    }
    return key;
}

// Sort records: the leading key and the position the word held before sorting. Comparing keys
// first keeps most comparisons away from the table itself.
std::pair<uint64_t, int32_t> sortRecords[MAX_WORDS];

bool sortsBefore(const std::pair<uint64_t, int32_t>& a, const std::pair<uint64_t, int32_t>& b) {
    if (a.first != b.first) {
        return a.first < b.first;
    }
    // Equal keys ending in a zero byte mean equal words; otherwise both go on past byte 8.
    if ((a.first & 0xFF) == 0) {
        return false;
    }
    return std::strcmp(dictionary[a.second] + 8, dictionary[b.second] + 8) < 0;
}

} // namespace

void sortDictionary() {
    const int32_t n = wordCount;
    for (int32_t i = 0; i < n; ++i) {
        sortRecords[i] = {leadingKey(dictionary[i]), i};
    }
    std::sort(sortRecords, sortRecords + n, sortsBefore);

    // Move whole slots into place along the cycles of the permutation, one spare slot at a
    // time. A record whose source equals its own position is done.
    for (int32_t start = 0; start < n; ++start) {
        if (sortRecords[start].second == start) {
            continue;
        }
        Word spare;
        std::memcpy(spare, dictionary[start], WORD_SIZE);
        int32_t to = start;
        for (;;) {
            const int32_t from = sortRecords[to].second;
            sortRecords[to].second = to;
            if (from == start) {
                std::memcpy(dictionary[to], spare, WORD_SIZE);
                break;
            }
            std::memcpy(dictionary[to], dictionary[from], WORD_SIZE);
            to = from;
        }
    }
}

int32_t checkDictionaryIsSorted(const Word table[]) {
    for (int32_t i = 0; i + 1 < wordCount; ++i) {
        if (compareWords(table[i], table[i + 1]) > 0) {
            std::printf("Message from checkDictionaryIsSorted function: Dictionary not sorted. "
                        "%s comes before %s.\n",
                        table[i], table[i + 1]);
            return 0;
        }
    }
    return 1;
}

// ---- Listing ---------------------------------------------------------------------------------

void printDictionary(const Word table[]) {
    for (int32_t i = 0; i < wordCount; ++i) {
        std::printf("%s\n", table[i]);
    }
}
