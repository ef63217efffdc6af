// Fuzz target: the loader over arbitrary file bytes, checked against the file format's rules
// written out plainly here. The fatal cases come back as statuses, so the fuzzer keeps going.
#include "dictionary/dictionary.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::rewind(file);
    wordCount = -1;
    int32_t failed_line = 0;
    const int32_t status = readDictionaryStream(file, dictionary, &failed_line);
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
        return wordCount == -1 ? 0 : (std::abort(), 0);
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
