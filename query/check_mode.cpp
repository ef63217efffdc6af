// Checking text. A word is a run of letters (those that fold to a..z), with an apostrophe or a
// hyphen between two letters kept inside it: "don't" and "well-known" are one word each,
// "rock-" is "rock". A line is read as UTF-8 where it is valid UTF-8, else as Latin-1; its
// columns count characters from 1.
#include "check_mode.h"

#include "folding.h"
#include "output.h"
#include "word_list.h"

#include <cstdio>
#include <string>

namespace {

// A character of a line: its length in bytes, and what it is.
struct Character {
    int32_t length;
    uint32_t code_point;
};

Character characterAt(const std::string& line, size_t at, bool latin1) {
    Character c = {1, static_cast<unsigned char>(line[at])};
    if (!latin1) {
        c.length = readUtf8Character(line.c_str() + at, &c.code_point);
    }
    return c;
}

bool isLetter(uint32_t code_point) {
    const char* letters = foldedLetters(code_point);
    return letters != nullptr && letters[0] != '\0';
}

// Checks one line: returns the words the list does not hold.
int64_t checkLine(const std::string& line, int32_t line_number, const AnswerSettings& settings,
                  bool json) {
    const bool latin1 = !isUtf8(line.c_str());
    int64_t missing = 0;
    int32_t column = 0; // of the character at `at`, counted from 1 once read
    size_t at = 0;
    std::string word;
    while (at < line.size()) {
        Character c = characterAt(line, at, latin1);
        ++column;
        if (!isLetter(c.code_point)) {
            at += static_cast<size_t>(c.length);
            continue;
        }
        // A word starts here: letters, and joiners that stand between two letters.
        const int32_t start_column = column;
        const size_t start = at;
        size_t end = at + static_cast<size_t>(c.length);
        int32_t end_column = column;
        at = end;
        while (at < line.size()) {
            c = characterAt(line, at, latin1);
            if (isLetter(c.code_point)) {
                at += static_cast<size_t>(c.length);
                end = at;
                end_column = ++column;
                continue;
            }
            if (!joinsLetters(c.code_point)) {
                break;
            }
            const size_t after = at + static_cast<size_t>(c.length);
            if (after >= line.size() || !isLetter(characterAt(line, after, latin1).code_point)) {
                break;
            }
            at = after;
            ++column;
        }
        column = end_column;
        at = end;
        word.assign(line, start, end - start);
        Word key = {};
        if (foldWord(word.c_str(), latin1, key) != 0 && findKey(key) >= 0) {
            continue;
        }
        ++missing;
        NearestKey nearest[MAX_MATCHES];
        int32_t nearest_count = findNearestKeys(word.c_str(), settings, nearest);
        nearest_count = nearest_count < 0 ? 0 : nearest_count;
        if (json) {
            printMissingJson(line_number, start_column, word.c_str(), nearest, nearest_count);
        } else {
            printMissingText(line_number, start_column, word.c_str(), nearest, nearest_count);
        }
        checkOutput();
    }
    return missing;
}

} // namespace

int64_t checkText(std::FILE* file, char** words, int32_t word_count, const AnswerSettings& settings,
                  bool json) {
    int64_t missing = 0;
    if (word_count > 0) {
        for (int32_t i = 0; i < word_count; ++i) {
            missing += checkLine(words[i], i + 1, settings, json);
        }
        return missing;
    }
    std::string line;
    int32_t line_number = 0;
    for (;;) {
        line.clear();
        int c = 0;
        while ((c = std::getc(file)) != EOF && c != '\n') {
            line.push_back(static_cast<char>(c));
        }
        if (c == EOF && line.empty()) {
            break;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t zero = line.find('\0'); // a line ends at its first zero byte
        if (zero != std::string::npos) {
            line.resize(zero);
        }
        missing += checkLine(line, ++line_number, settings, json);
        if (c == EOF) {
            break;
        }
    }
    return missing;
}
