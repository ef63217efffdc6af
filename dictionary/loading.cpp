// Loading a dictionary file or a word list into fixed slots, in 64 KiB blocks cut at their line
// feeds; a word list may be read as a set of distinct words. Nothing here allocates.
#include "dictionary.h"
#include "read_order.h"
#include "simd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(DICTIONARY_SSE2_PATHS)
#include <emmintrin.h>
static_assert(dict::WORD_SIZE == 2 * dict::SLOT_HALF - 1,
              "storeLineAt writes a slot as two halves of 16 bytes, 0..15 and 15..30: for another "
              "MAX_WORD_LENGTH widen it (and readSlots in lookup/table_summary.cpp), or build "
              "with DICTIONARY_NO_SIMD");
#endif

namespace dict {

namespace {

// How a file's lines become words.
enum ReadRule : int32_t {
    DICTIONARY_FILE,  // a line longer than MAX_WORD_LENGTH characters refuses the file
    WORD_LIST,        // such a line is skipped and counted; every other line is a word
    WORD_SET,         // a word list, checked to be text, as a set: one slot for each distinct word
    WORD_SET_AS_READ, // a word set left in the order its words came, for its caller to sort
};

constexpr size_t TEXT_CHECKED_BYTES = size_t{1} << 20; // the part of a word set checked as text

// The words of a word set stored so far, by a hash of their bytes: open addressing over
// twice as many places as the table has slots (hashPlaces), each 0 or a position plus 1, at the
// start of the caller's scratch memory. Cleared per read.
struct WordHash {
    int32_t* stored_at;
    uint32_t mask; // places - 1
};

uint32_t hashWord(const char* word) {
    uint32_t hash = 2166136261U; // FNV-1a
    for (const auto* c = reinterpret_cast<const unsigned char*>(word); *c != 0; ++c) {
        hash = (hash ^ *c) * 16777619U;
    }
    return hash;
}

constexpr int32_t SET_BATCH = 16; // words stored before they are checked against the set

// The place of word in the hash, or the empty place where it would go.
uint32_t placeOf(const WordHash& hash, const Word table[], const char* word, uint32_t place) {
    for (;; place = (place + 1) & hash.mask) {
        const int32_t held = hash.stored_at[place];
        if (held == 0 || std::strcmp(table[held - 1], word) == 0) {
            return place;
        }
    }
}

// Of the words at positions first..end - 1, stored since the last check, keeps those new to the
// set, in order, from position first on, and counts the others (empty or held before) in
// report. Returns the count of words kept in all. The places of all sixteen are fetched
// before the first is looked at, so that their memory reads overlap.
int32_t keepNewWords(const WordHash& hash, Word table[], int32_t first, int32_t end,
                     WordSetReport* report) {
    uint32_t places[SET_BATCH];
    for (int32_t p = first; p < end; ++p) {
        places[p - first] = hashWord(table[p]) & hash.mask;
#if defined(__GNUC__)
        __builtin_prefetch(&hash.stored_at[places[p - first]]);
#endif
    }
    int32_t kept = first;
    for (int32_t p = first; p < end; ++p) {
        if (table[p][0] == '\0') {
            ++report->empty_lines;
            continue;
        }
        const uint32_t place = placeOf(hash, table, table[p], places[p - first]);
        if (hash.stored_at[place] != 0) {
            ++report->duplicates;
            continue;
        }
        if (kept != p) {
            std::memcpy(table[kept], table[p], WORD_SIZE);
        }
        hash.stored_at[place] = ++kept;
    }
    return kept;
}

// Whether a word outside a full table's slots is new to the set; counts it in report if not.
bool newToFullSet(const WordHash& hash, const Word table[], const char* word,
                  WordSetReport* report) {
    if (word[0] == '\0') {
        ++report->empty_lines;
        return false;
    }
    if (hash.stored_at[placeOf(hash, table, word, hashWord(word) & hash.mask)] != 0) {
        ++report->duplicates;
        return false;
    }
    return true;
}

// Whether a word set's first TEXT_CHECKED_BYTES, of which `seen` came before this block, are
// text: no zero byte, and a line end somewhere. On failure *zero_byte_line is the line of the
// zero byte (`lines` lines ended before this block), or 0 when no line end came.
bool blockIsText(const char* block, size_t got, size_t seen, int64_t lines, bool* line_end_seen,
                 int64_t* zero_byte_line) {
    if (seen >= TEXT_CHECKED_BYTES) {
        return true;
    }
    const size_t checked = got < TEXT_CHECKED_BYTES - seen ? got : TEXT_CHECKED_BYTES - seen;
    const void* zero = std::memchr(block, '\0', checked);
    if (zero != nullptr) {
        const char* const at = static_cast<const char*>(zero);
        *zero_byte_line = lines + 1 + static_cast<int64_t>(std::count(block, at, '\n'));
        return false;
    }
    *line_end_seen = *line_end_seen || std::memchr(block, '\n', checked) != nullptr;
    if (!*line_end_seen && seen + checked == TEXT_CHECKED_BYTES) {
        *zero_byte_line = 0;
        return false;
    }
    return true;
}

// Copies a line into its slot up to its first zero byte, then the terminator. Bytes of the
// slot after the terminator keep whatever an earlier load left there.
void storeWord(char* slot, const char* line, int32_t length) {
    const void* zero = std::memchr(line, '\0', static_cast<size_t>(length));
    const auto kept =
        zero == nullptr ? length : static_cast<int32_t>(static_cast<const char*>(zero) - line);
    std::memcpy(slot, line, static_cast<size_t>(kept));
    slot[kept] = '\0';
}

#if defined(DICTIONARY_SSE2_PATHS)

// Stores a line of length characters (0..29) that starts at line, as storeWord does: up to its
// first zero byte, then the terminator, the slot's later bytes kept as they were. The slot is
// written as two overlapping halves, bytes 0..15 and 15..30; the second only when the word
// reaches into it. The bytes read past the line's end are never stored.
void storeLineAt(char* slot, const char* line, int32_t length) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i zero = _mm_setzero_si128();
    auto zeros = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero)));
    __m128i high = zero; // bytes 15..30, read only for a line that reaches them
    if (length > 15) {
        high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 15));
        zeros |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 15;
    }
    zeros &= (1U << length) - 1;
    const int32_t kept = zeros != 0 ? static_cast<int32_t>(__builtin_ctz(zeros)) : length;
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i word_end = _mm_set1_epi8(static_cast<char>(kept));
    const __m128i stored_end = _mm_set1_epi8(static_cast<char>(kept + 1));
    const __m128i old_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot));
    const __m128i new_low =
        _mm_or_si128(_mm_and_si128(low, _mm_cmplt_epi8(lanes, word_end)),
                     _mm_andnot_si128(_mm_cmplt_epi8(lanes, stored_end), old_low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot), new_low);
    if (kept >= 15) {
        const __m128i high_lanes = _mm_add_epi8(lanes, _mm_set1_epi8(15));
        const __m128i old_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + 15));
        const __m128i new_high =
            _mm_or_si128(_mm_and_si128(high, _mm_cmplt_epi8(high_lanes, word_end)),
                         _mm_andnot_si128(_mm_cmplt_epi8(high_lanes, stored_end), old_high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + 15), new_high);
    }
}

#endif

// Where the lines come from: a stream, or bytes already in memory, read in blocks alike.
struct LineSource {
    std::FILE* file;   // or null, for the bytes
    const char* bytes; // when file is null: the bytes, size of them, from `at` on
    size_t size;
    size_t at;
};

// The next block of the source into chunk, at most `most` bytes; 0 at its end. false when the
// stream cannot be read.
bool nextBlock(LineSource* source, char* chunk, size_t most, size_t* got) {
    if (source->file != nullptr) {
        *got = std::fread(chunk, 1, most, source->file);
        return std::ferror(source->file) == 0;
    }
    const size_t left = source->size - source->at;
    *got = left < most ? left : most;
    if (*got > 0) { // bytes may be null where there are none
        std::memcpy(chunk, source->bytes + source->at, *got);
    }
    source->at += *got;
    return true;
}

// Reads the source in blocks; each block is cut at its line feeds, so that a line costs a few
// block copies rather than a step per character.
int32_t readLines(LineSource* source, Table* words_table, int32_t rule, const WordHash& hash,
                  int64_t* failed_line, WordSetReport* report, Scratch scratch) {
    Word* const table = words_table->words;
    const int32_t capacity = words_table->capacity;
    LeftOutLines* const left_out = &report->long_lines;
    // One line at a time: up to 29 characters, plus one more for a CR that may turn out to
    // belong to the line end.
    char word[MAX_WORD_LENGTH + 1];
    int32_t length = 0;      // characters of the current line held in word
    bool line_open = false;  // a byte of the current line has been read
    bool too_long = false;   // the current line has grown past what a slot can take
    int64_t line_number = 0; // of the current line, from 1: a list may hold 2^31 lines and more
    int32_t count = 0;       // words stored so far
    const bool ends_read = rule == DICTIONARY_FILE;
    const bool as_set = rule == WORD_SET || rule == WORD_SET_AS_READ;
    size_t bytes_seen = 0;      // of the file, before the current block
    bool line_end_seen = false; // within the bytes checked as text

    if (as_set) {
        std::memset(hash.stored_at, 0, sizeof(int32_t) * (size_t{hash.mask} + 1));
    }

    // A word set checks its words in batches: those before `checked` are new to it and held
    // in the hash; those from `checked` to count are yet to be checked. The fast path below
    // stores while count is below store_limit; the line at the limit goes the long way, through
    // store, which checks the batch first.
    int32_t checked = 0;
    int32_t store_limit = as_set && SET_BATCH < capacity ? SET_BATCH : capacity;
    auto check_new_words = [&]() {
        count = keepNewWords(hash, table, checked, count, report);
        checked = count;
        store_limit = count < capacity - SET_BATCH ? count + SET_BATCH : capacity;
    };

    // Stores a line as the next word; false when the table cannot take it. A word set keeps
    // only words new to it, so that a word it already holds, or the empty word, still comes
    // when the table is full.
    auto store = [&](const char* line, int32_t line_length) {
        if (as_set && count == store_limit) {
            check_new_words();
        }
        if (count < capacity) {
            storeWord(table[count++], line, line_length);
            return true;
        }
        if (!as_set) {
            return false;
        }
        Word candidate;
        storeWord(candidate, line, line_length);
        return !newToFullSet(hash, table, candidate, report);
    };

    // A line that cannot be stored: ends the read, or is left out and counted. 1 when the read
    // goes on.
    auto long_line = [&]() {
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

    constexpr size_t CHUNK = 1 << 16;
    char chunk[CHUNK + 32]; // 32 bytes more, so that the reads below never leave it
    for (;;) {
        size_t got = 0;
        if (!nextBlock(source, chunk, CHUNK, &got)) {
            return DICTIONARY_CANNOT_READ;
        }
        if (got == 0) {
            break;
        }
        const int64_t lines_ended = line_open ? line_number - 1 : line_number;
        if (as_set && !blockIsText(chunk, got, bytes_seen, lines_ended, &line_end_seen,
                                   &report->zero_byte_line)) {
            return DICTIONARY_NOT_TEXT;
        }
        bytes_seen += got;
        const char* at = chunk;
        const char* const end = chunk + got;
        while (at < end) {
#if defined(DICTIONARY_SSE2_PATHS)
            // Most lines are short: a whole line of up to 29 characters within the next 32
            // bytes of the block is stored straight from it.
            if (!line_open && count < store_limit) {
                const __m128i newline = _mm_set1_epi8('\n');
                const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
                const auto left = static_cast<int32_t>(end - at);
                uint32_t within = left >= 16 ? 0xFFFFU : (1U << left) - 1;
                uint32_t feeds =
                    static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, newline))) & within;
                if (feeds == 0 && left > 16) {
                    // A longer line: its end may lie in the next 16 bytes.
                    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
                    within = left >= 32 ? 0xFFFFU : (1U << (left - 16)) - 1;
                    feeds =
                        (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, newline))) &
                         within)
                        << 16;
                }
                if (feeds != 0) {
                    const auto feed = static_cast<int32_t>(__builtin_ctz(feeds));
                    // A CR directly before LF belongs to the line end, on every platform.
                    const int32_t line_length = feed > 0 && at[feed - 1] == '\r' ? feed - 1 : feed;
                    if (line_length <= MAX_WORD_LENGTH) {
                        storeLineAt(table[count++], at, line_length);
                        ++line_number;
                        at += feed + 1;
                        continue;
                    }
                }
            }
#endif
            if (!line_open) {
                // A line beyond the last slot exists, even an empty one: the file is too big.
                // Where long lines are left out, only a line that is stored needs a slot.
                if (ends_read && count == capacity) {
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
                if (!long_line()) {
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
                if (!long_line()) {
                    return DICTIONARY_LINE_TOO_LONG;
                }
                continue;
            }
            if (!store(word, length)) {
                return DICTIONARY_TOO_MANY_WORDS;
            }
        }
    }
    // A last line without LF is a word; any CR at its end stays part of it.
    if (line_open && !too_long) {
        if (length > MAX_WORD_LENGTH) {
            if (!long_line()) {
                return DICTIONARY_LINE_TOO_LONG;
            }
        } else {
            if (!store(word, length)) {
                return DICTIONARY_TOO_MANY_WORDS;
            }
        }
    }
    if (as_set) {
        check_new_words();
        words_table->count = count;
        if (rule == WORD_SET) {
            sortWordTable(words_table, scratch, nullptr); // scratch holds it: checked first
        }
    }
    words_table->count = count;
    return DICTIONARY_LOADED;
}

// Whether the caller passed what a read under rule needs: a usable table and, for a word set,
// scratch that holds the hash of the words stored (at its start) and the sort that follows.
bool callIsSound(const Table* table, int32_t rule, Scratch scratch, WordHash* hash) {
    if (tableIsUsable(table) == 0) {
        return false;
    }
    if (rule == WORD_SET || rule == WORD_SET_AS_READ) {
        if (scratchIsUsable(scratch, table->capacity) == 0) {
            return false;
        }
        hash->stored_at = static_cast<int32_t*>(scratch.memory);
        hash->mask = static_cast<uint32_t>(hashPlaces(table->capacity) - 1);
    }
    return true;
}

// Reads a source under rule, after checking what the caller passed.
int32_t readSource(LineSource* source, Table* table, int32_t rule, int64_t* failed_line,
                   WordSetReport* report, Scratch scratch) {
    WordHash hash = {nullptr, 0};
    if ((source->file == nullptr && source->bytes == nullptr && source->size > 0) ||
        !callIsSound(table, rule, scratch, &hash)) {
        return DICTIONARY_BAD_CALL;
    }
    int64_t unused_line = 0;
    WordSetReport unused_report = {};
    return readLines(source, table, rule, hash, failed_line != nullptr ? failed_line : &unused_line,
                     report != nullptr ? report : &unused_report, scratch);
}

// Reads a stream under rule.
int32_t readStream(std::FILE* file, Table* table, int32_t rule, int64_t* failed_line,
                   WordSetReport* report, Scratch scratch) {
    if (file == nullptr) {
        return DICTIONARY_BAD_CALL;
    }
    LineSource source = {file, nullptr, 0, 0};
    return readSource(&source, table, rule, failed_line, report, scratch);
}

int32_t readFile(const char* path, Table* table, int32_t rule, int64_t* failed_line,
                 WordSetReport* report, Scratch scratch) {
    // Checked before the file is opened too, so that a call refused opens nothing.
    WordHash unused = {nullptr, 0};
    if (path == nullptr || !callIsSound(table, rule, scratch, &unused)) {
        return DICTIONARY_BAD_CALL;
    }
    // Binary mode, so that line ends are handled alike on every platform.
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return DICTIONARY_CANNOT_OPEN;
    }
    int32_t status = readStream(file, table, rule, failed_line, report, scratch);
    // Some systems open a directory for reading and fail only at the first read; it cannot be
    // opened as a dictionary file on any of them.
    if (status == DICTIONARY_CANNOT_READ && errno == EISDIR) {
        status = DICTIONARY_CANNOT_OPEN;
    }
    const int read_error = errno; // the reason of a failed read, for the caller to name
    std::fclose(file);
    errno = read_error;
    return status;
}

constexpr Scratch NO_SCRATCH = {nullptr, 0};

// Reads bytes in memory as a word set under rule.
int32_t readSetBytes(const char* bytes, size_t size, Table* table, int32_t rule, Scratch scratch,
                     WordSetReport* report) {
    if (report != nullptr) {
        *report = {};
    }
    LineSource source = {nullptr, bytes, size, 0};
    return readSource(&source, table, rule, nullptr, report, scratch);
}

} // namespace

int32_t readDictionaryStream(std::FILE* file, Table* table, int64_t* failed_line) {
    return readStream(file, table, DICTIONARY_FILE, failed_line, nullptr, NO_SCRATCH);
}

int32_t readDictionary(const char* path, Table* table, int64_t* failed_line) {
    return readFile(path, table, DICTIONARY_FILE, failed_line, nullptr, NO_SCRATCH);
}

int32_t readWordList(const char* path, Table* table, LeftOutLines* left_out) {
    WordSetReport report = {};
    const int32_t status = readFile(path, table, WORD_LIST, nullptr, &report, NO_SCRATCH);
    if (left_out != nullptr) {
        *left_out = report.long_lines;
    }
    return status;
}

int32_t readWordListStream(std::FILE* file, Table* table, LeftOutLines* left_out) {
    WordSetReport report = {};
    const int32_t status = readStream(file, table, WORD_LIST, nullptr, &report, NO_SCRATCH);
    if (left_out != nullptr) {
        *left_out = report.long_lines;
    }
    return status;
}

int32_t readWordSet(const char* path, Table* table, Scratch scratch, WordSetReport* report) {
    if (report != nullptr) {
        *report = {};
    }
    return readFile(path, table, WORD_SET, nullptr, report, scratch);
}

int32_t readWordSetStream(std::FILE* file, Table* table, Scratch scratch, WordSetReport* report) {
    if (report != nullptr) {
        *report = {};
    }
    return readStream(file, table, WORD_SET, nullptr, report, scratch);
}

int32_t readWordSetBytes(const char* bytes, size_t size, Table* table, Scratch scratch,
                         WordSetReport* report) {
    return readSetBytes(bytes, size, table, WORD_SET, scratch, report);
}

int32_t readWordSetBytesAsRead(const char* bytes, size_t size, Table* table, Scratch scratch,
                               WordSetReport* report) {
    return readSetBytes(bytes, size, table, WORD_SET_AS_READ, scratch, report);
}

} // namespace dict
