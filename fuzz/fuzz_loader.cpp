// Fuzz target: the loader over arbitrary file bytes, checked against the file format's rules
// written out plainly here. The fatal cases come back as statuses, so the fuzzer keeps going.
#include "default_table/default_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace dict; // the system's own names, as the self-test speaks them

namespace {

// The format's rules: a line ends at LF, a CR right before it belongs to the line end, a line
// of more than 29 characters is refused, a line beyond the 50000th too, and a word ends at its
// first zero byte.
int32_t expectedLoad(const uint8_t* data, size_t size, std::vector<std::string>* words,
                     int32_t* failed_line) {
    size_t start = 0;
    int32_t line_number = 0;
    while (start < size) {
        ++line_number;
        if (words->size() == static_cast<size_t>(MAX_WORDS)) {
            return DICTIONARY_TOO_MANY_WORDS;
        }
        size_t end = start;
        while (end < size && data[end] != '\n') {
            ++end;
        }
        std::string line(reinterpret_cast<const char*>(data) + start, end - start);
        if (end < size && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() > static_cast<size_t>(MAX_WORD_LENGTH)) {
            *failed_line = line_number;
            return DICTIONARY_LINE_TOO_LONG;
        }
        words->push_back(line.substr(0, line.find('\0')));
        start = end + 1;
    }
    return DICTIONARY_LOADED;
}

// A word set's rules: text only (no zero byte in the first megabyte, a line end in it if it is
// that long), lines of more than 29 characters left out, then each distinct non-empty word
// once, in byte order.
int32_t expectedSet(const uint8_t* data, size_t size, std::set<std::string>* words,
                    int32_t* zero_byte_line) {
    const size_t checked = size < (size_t{1} << 20) ? size : size_t{1} << 20;
    const void* zero = std::memchr(data, 0, checked);
    if (zero != nullptr) {
        const auto at = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
        *zero_byte_line = 1;
        for (size_t k = 0; k < at; ++k) {
            *zero_byte_line += data[k] == '\n' ? 1 : 0;
        }
        return DICTIONARY_NOT_TEXT;
    }
    if (checked == size_t{1} << 20 && std::memchr(data, '\n', checked) == nullptr) {
        *zero_byte_line = 0;
        return DICTIONARY_NOT_TEXT;
    }
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') {
            ++end;
        }
        std::string line(reinterpret_cast<const char*>(data) + start, end - start);
        if (end < size && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.size() <= static_cast<size_t>(MAX_WORD_LENGTH) && !line.empty()) {
            words->insert(line);
        }
        start = end + 1;
    }
    return words->size() > static_cast<size_t>(MAX_WORDS) ? DICTIONARY_TOO_MANY_WORDS
                                                          : DICTIONARY_LOADED;
}

void checkWordSet(const uint8_t* data, size_t size) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::rewind(file);
    WordSetReport report = {};
    const int32_t status = readWordSetStream(file, &defaultTable, defaultScratch(), &report);
    std::fclose(file);
    std::set<std::string> words;
    int32_t zero_byte_line = -1;
    if (status != expectedSet(data, size, &words, &zero_byte_line)) {
        std::abort();
    }
    if (status == DICTIONARY_NOT_TEXT && report.zero_byte_line != zero_byte_line) {
        std::abort();
    }
    if (status != DICTIONARY_LOADED) {
        return;
    }
    if (std::vector<std::string>(dictionary, dictionary + wordCount) !=
        std::vector<std::string>(words.begin(), words.end())) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkWordSet(data, size);
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::rewind(file);
    constexpr int32_t COUNT_BEFORE = 12345; // a failed read leaves the count as it was
    wordCount = COUNT_BEFORE;
    int64_t failed_line = 0;
    const int32_t status = readDictionaryStream(file, &defaultTable, &failed_line);
    std::fclose(file);

    std::vector<std::string> words;
    int32_t expected_line = 0;
    const int32_t expected = expectedLoad(data, size, &words, &expected_line);
    if (status != expected) {
        std::abort();
    }
    if (status == DICTIONARY_LINE_TOO_LONG && failed_line != expected_line) {
        std::abort();
    }
    if (status != DICTIONARY_LOADED) {
        return wordCount == COUNT_BEFORE ? 0 : (std::abort(), 0);
    }
    if (wordCount != static_cast<int32_t>(words.size())) {
        std::abort();
    }
    for (int32_t i = 0; i < wordCount; ++i) {
        if (words[i] != dictionary[i]) {
            std::abort();
        }
    }
    return 0;
}
