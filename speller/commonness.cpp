// How common each word is, from SCOWL's size levels, as each key's own cost as a suggestion.
#include "commonness.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dict {

namespace {

// A suggestion's own cost for a word first met at a SCOWL size level: a rarer word must be a
// little closer to what was typed to come first. A word the file does not hold costs most.
// Tuned with the typing model's costs (lookup/suggestions.cpp).
int32_t costOfLevel(int32_t level) {
    return level <= 10   ? 0
           : level <= 35 ? 2
           : level <= 40 ? 4
           : level <= 55 ? 5
           : level <= 60 ? 7
                         : RAREST_SUGGESTION_COST;
}

bool lineBefore(const std::vector<char>& bytes, const CommonnessLine& line, const char* word,
                size_t length) {
    const size_t line_length = line.length;
    const int order =
        std::memcmp(bytes.data() + line.word, word, line_length < length ? line_length : length);
    return order < 0 || (order == 0 && line.length < length);
}

// The bytes readCommonness adds after a file's, so that the first eight bytes of its last line
// can be read at once.
constexpr size_t LEAD_PADDING = 8;

// The first eight bytes of a line's word, most significant first and zero past its end: as
// slotKey gives them for a word in a slot, so that the two compare in byte order. The bytes after
// a line's word are the next line's (or the padding's), which the mask leaves out.
uint64_t lineLead(const std::vector<char>& bytes, const CommonnessLine& line) {
    const uint64_t lead = slotKey(bytes.data() + line.word);
    return line.length >= 8 ? lead : lead & ~(~uint64_t{0} >> (8 * line.length));
}

// lineBefore for a word whose first eight bytes are lead (slotKey's): most lines and words part
// within them, where two numbers decide.
bool lineBeforeWord(const std::vector<char>& bytes, const CommonnessLine& line, uint64_t lead,
                    const char* word, size_t length) {
    const uint64_t line_lead = lineLead(bytes, line);
    return line_lead != lead ? line_lead < lead : lineBefore(bytes, line, word, length);
}

// Whether word holds a capital A to Z; a plain loop, as most words are short and hold none.
bool holdsCapital(const char* word) {
    for (const char* c = word; *c != '\0'; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            return true;
        }
    }
    return false;
}

} // namespace

CommonnessFile readCommonness(const char* path) {
    CommonnessFile file;
    // The whole file at once, and its lines in byte order of their words (as the file keeps
    // them; sorted here if not): far quicker than a hash of 120,000 strings, and the load is
    // most of a short check's time.
    file.result = readWholeFile(path, MOST_COMMONNESS_BYTES, true, &file.bytes);
    if (file.result.status != READ_DONE) {
        file.bytes.clear();
        return file;
    }
    const std::vector<char>& bytes = file.bytes;
    file.lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (size_t at = 0; at < bytes.size();) {
        const char* line_end =
            static_cast<const char*>(std::memchr(&bytes[at], '\n', bytes.size() - at));
        const size_t end = line_end == nullptr ? bytes.size() : line_end - bytes.data();
        const char* space = static_cast<const char*>(std::memchr(&bytes[at], ' ', end - at));
        if (space != nullptr) {
            const auto word = static_cast<size_t>(space - bytes.data()) + 1;
            size_t word_end = end;
            while (word_end > word && bytes[word_end - 1] == '\r') {
                --word_end;
            }
            const int level = std::atoi(&bytes[at]);
            // cppcheck-suppress knownConditionTrueFalse ; a line's word may be of any length
            if (word_end - word <= MAX_WORD_LENGTH) {
                file.lines.push_back({static_cast<uint32_t>(word),
                                      static_cast<uint16_t>(word_end - word),
                                      static_cast<int16_t>(level < 0     ? 0
                                                           : level > 999 ? 999
                                                                         : level)});
            }
        }
        at = end + 1;
    }
    file.bytes.insert(file.bytes.end(), LEAD_PADDING, '\0');
    const auto before = [&](const CommonnessLine& a, const CommonnessLine& b) {
        return lineBeforeWord(bytes, a, lineLead(bytes, b), bytes.data() + b.word, b.length);
    };
    if (!std::is_sorted(file.lines.begin(), file.lines.end(), before)) {
        std::stable_sort(file.lines.begin(), file.lines.end(), before);
    }
    file.read = true;
    return file;
}

void weighByCommonness(const CommonnessFile& file, WordList* word_list) {
    const std::vector<char>& bytes = file.bytes;
    const std::vector<CommonnessLine>& lines = file.lines;
    const Table* list = &word_list->words;
    // The list's words are in byte order too, so one pass over both finds each word's line.
    std::vector<int32_t> levels(static_cast<size_t>(list->count), -1);
    size_t line = 0;
    for (int32_t w = 0; w < list->count; ++w) {
        const char* word = list->words[w];
        const size_t length = std::strlen(word);
        const uint64_t lead = slotKey(word);
        while (line < lines.size() && lineBeforeWord(bytes, lines[line], lead, word, length)) {
            ++line;
        }
        if (line < lines.size() && lines[line].length == length &&
            std::memcmp(bytes.data() + lines[line].word, word, length) == 0) {
            levels[static_cast<size_t>(w)] = lines[line].level;
        }
    }
    // "Paris" is held as "Paris"; "The" at a sentence's start is "the".
    const auto level_in_small_letters = [&](const char* word) {
        Word small = {};
        size_t length = 0;
        for (; word[length] != '\0'; ++length) {
            const char c = word[length];
            small[length] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        const uint64_t lead = slotKey(small);
        const auto found = std::lower_bound(lines.begin(), lines.end(), small,
                                            [&](const CommonnessLine& a, const char* b) {
                                                return lineBeforeWord(bytes, a, lead, b, length);
                                            });
        return found != lines.end() && found->length == length &&
                       std::memcmp(bytes.data() + found->word, small, length) == 0
                   ? found->level
                   : -1;
    };
    const auto cost_of = [&](int32_t w) {
        int32_t level = levels[static_cast<size_t>(w)];
        if (level < 0 && holdsCapital(list->words[w])) {
            level = level_in_small_letters(list->words[w]);
        }
        return level < 0 ? RAREST_SUGGESTION_COST : costOfLevel(level);
    };
    // Each key costs what its most common spelling does.
    const int32_t count = keyCount(*word_list);
    std::vector<uint8_t> key_costs(static_cast<size_t>(count), RAREST_SUGGESTION_COST);
    int32_t keys_of[8] = {};  // [bit]: the keys of each list
    int32_t found_of[8] = {}; // [bit]: those the file holds
    for (int32_t key = 0; key < count; ++key) {
        uint8_t& own = key_costs[static_cast<size_t>(key)];
        for (int32_t k = 0; k < spellingCount(*word_list, key); ++k) {
            const int32_t cost = cost_of(spellingAt(*word_list, key, k));
            own = static_cast<uint8_t>(cost < own ? cost : own);
        }
        for (int32_t bit = 0; bit < 8; ++bit) {
            if ((word_list->key_lists[static_cast<size_t>(key)] >> bit & 1U) != 0) {
                ++keys_of[bit];
                found_of[bit] += own < RAREST_SUGGESTION_COST ? 1 : 0;
            }
        }
    }
    // A list of another language shares only a few words with the file, which would then rank
    // those few first: its words are weighed alike, and a key of such lists alone is rarest.
    uint8_t weighed = 0; // the lists of the file's language
    for (int32_t bit = 0; bit < 8; ++bit) {
        if (keys_of[bit] > 0 && found_of[bit] >= keys_of[bit] / 4) {
            weighed = static_cast<uint8_t>(weighed | 1U << bit);
        }
    }
    for (int32_t key = 0; key < count; ++key) {
        if ((word_list->key_lists[static_cast<size_t>(key)] & weighed) == 0) {
            key_costs[static_cast<size_t>(key)] = RAREST_SUGGESTION_COST;
        }
    }
    setKeyCosts(word_list, weighed != 0 ? key_costs : std::vector<uint8_t>());
    word_list->weighed = weighed;
}

} // namespace dict
