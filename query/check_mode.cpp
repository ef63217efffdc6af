// Checking text. A word is a run of letters (those that fold to a..z), with an apostrophe or a
// hyphen between two letters kept inside it: "don't" and "well-known" are one word each,
// "rock-" is "rock". A line is read as UTF-8 where it is valid UTF-8, else as Latin-1; its
// columns count characters from 1.
#include "check_mode.h"

#include "folding.h"
#include "output.h"
#include "word_list.h"
#include "workers.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dict {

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

// A word of a line that the list does not hold, with its nearest keys.
struct MissingWord {
    int32_t column;
    std::string word;
    int32_t nearest_count;
    NearestKey nearest[MAX_MATCHES];
};

// Checks one line: the words the list does not hold, in the order they stand.
void checkLine(const std::string& line, const AnswerSettings& settings, Workspace* work,
               std::vector<MissingWord>* missing) {
    const bool latin1 = !isUtf8(line.c_str());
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
        MissingWord entry = {start_column, word, 0, {}};
        const int32_t nearest_count = findNearestKeys(word.c_str(), settings, work, entry.nearest);
        entry.nearest_count = nearest_count < 0 ? 0 : nearest_count;
        missing->push_back(entry);
    }
}

// Lines checked together, then reported in order; one at a time from a terminal or with one
// thread.
constexpr size_t LINE_BATCH = 4096;

// Checks the batch of lines with the workers, numbered from first_line, and reports each missing
// word in order. Returns how many were missing.
int64_t checkBatch(const std::vector<std::string>& lines, int32_t first_line,
                   const AnswerSettings& settings, bool json) {
    std::vector<std::vector<MissingWord>> missing(lines.size());
    forEachItem(static_cast<int32_t>(lines.size()), [&](int32_t k, Workspace* work) {
        checkLine(lines[k], settings, work, &missing[k]);
    });
    int64_t count = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int32_t line_number = first_line + static_cast<int32_t>(k);
        for (const MissingWord& entry : missing[k]) {
            if (json) {
                printMissingJson(line_number, entry.column, entry.word.c_str(), entry.nearest,
                                 entry.nearest_count);
            } else {
                printMissingText(line_number, entry.column, entry.word.c_str(), entry.nearest,
                                 entry.nearest_count);
            }
            ++count;
        }
    }
    checkOutput();
    return count;
}

bool inputIsTerminal(std::FILE* file) {
#if defined(_WIN32)
    return _isatty(_fileno(file)) != 0;
#else
    return isatty(fileno(file)) != 0;
#endif
}

} // namespace

int64_t checkText(std::FILE* file, char** words, int32_t word_count, const AnswerSettings& settings,
                  bool json) {
    std::vector<std::string> batch;
    int64_t missing = 0;
    int32_t first_line = 1; // of the batch
    const auto check_batch = [&]() {
        missing += checkBatch(batch, first_line, settings, json);
        first_line += static_cast<int32_t>(batch.size());
        batch.clear();
    };
    if (word_count > 0) {
        for (int32_t i = 0; i < word_count; ++i) {
            batch.emplace_back(words[i]);
            if (batch.size() == LINE_BATCH) {
                check_batch();
            }
        }
        check_batch();
        return missing;
    }
    const size_t batch_size = inputIsTerminal(file) || workerCount() == 1 ? 1 : LINE_BATCH;
    std::string line;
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
        batch.push_back(line);
        if (batch.size() == batch_size) {
            check_batch();
        }
        if (c == EOF) {
            break;
        }
    }
    check_batch();
    return missing;
}

} // namespace dict
