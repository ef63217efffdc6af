// Checking text as a spelling checker does. A line is read as UTF-8 where it is valid UTF-8,
// else as Latin-1; its columns count characters from 1.
//
// A line is cut at white space into pieces. A piece that is a URL ("://", "www."), an e-mail
// address ("@") or a path or a name with a dot inside ("/usr/bin", "gnu.org", "README.md") is
// skipped whole. In the rest, a word is a run of letters, digits and underscores, with an
// apostrophe (' or U+2019) or a hyphen between two of them kept inside it: "don't" and
// "well-known" are one word each, "rock-" is "rock". A word holding a digit or an underscore
// ("GPLv3", "snake_case") is skipped whole.
//
// A word is known when the list (or the personal list) holds it as it is spelled, or, for a word
// Capitalised or in CAPITALS, in small letters or Capitalised: "Paris" and "PARIS" for "Paris",
// "The" and "THE" for "the", but not "paris". An apostrophe belongs to the spelling: "dont" is
// unknown where the list holds "don't". A hyphenated word the list does not hold is known when
// every part is; otherwise each unknown part is reported. With -i, a word is known when any word
// of the list folds to the same key, as the nearest words measure it.
#include "check_mode.h"

#include "folding.h"
#include "output.h"
#include "word_list.h"
#include "workers.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
        c.length = c.length == 0 ? 1 : c.length;
    }
    return c;
}

bool isLetter(uint32_t code_point) {
    const char* letters = foldedLetters(code_point);
    return letters != nullptr && letters[0] != '\0';
}

bool isDigitOrUnderscore(uint32_t code_point) {
    return (code_point >= '0' && code_point <= '9') || code_point == '_';
}

bool isWordCharacter(uint32_t code_point) {
    return isLetter(code_point) || isDigitOrUnderscore(code_point);
}

bool isSpace(uint32_t code_point) {
    return code_point == ' ' || code_point == '\t' || code_point == '\v' || code_point == '\f' ||
           code_point == 0xA0;
}

// Whether a piece between white space is a URL, an e-mail address, a path or a dotted name.
bool isSkippedPiece(const std::string& piece) {
    if (piece.find("://") != std::string::npos || piece.compare(0, 4, "www.") == 0 ||
        piece.find('@') != std::string::npos || piece.find('\\') != std::string::npos ||
        piece[0] == '/' || piece.compare(0, 2, "~/") == 0 || piece.compare(0, 2, "./") == 0 ||
        piece.compare(0, 3, "../") == 0) {
        return true;
    }
    // A dot with a letter or digit on each side: a host, a file's name, "e.g".
    for (size_t k = 1; k + 1 < piece.size(); ++k) {
        const auto alphanumeric = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        };
        if (piece[k] == '.' && alphanumeric(piece[k - 1]) && alphanumeric(piece[k + 1])) {
            return true;
        }
    }
    return false;
}

// A character's small letter, where it is a capital of ASCII or of Latin-1's letters.
uint32_t smallLetterOf(uint32_t code_point) {
    if ((code_point >= 'A' && code_point <= 'Z') ||
        (code_point >= 0xC0 && code_point <= 0xDE && code_point != 0xD7)) {
        return code_point + 0x20;
    }
    return code_point;
}

bool isCapital(uint32_t code_point) {
    return smallLetterOf(code_point) != code_point;
}

// word with each capital from `from` on in small letters, in the line's encoding.
std::string inSmallLetters(const std::string& word, bool latin1, size_t from) {
    std::string small;
    for (size_t at = 0; at < word.size();) {
        const Character c = characterAt(word, at, latin1);
        const uint32_t letter = at >= from ? smallLetterOf(c.code_point) : c.code_point;
        if (letter == c.code_point) {
            small.append(word, at, static_cast<size_t>(c.length));
        } else if (latin1 || letter < 0x80) {
            small.push_back(static_cast<char>(letter));
        } else {
            small.push_back(static_cast<char>(0xC0 | (letter >> 6)));
            small.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
        }
        at += static_cast<size_t>(c.length);
    }
    return small;
}

bool listHolds(const std::string& word) {
    return (word.size() < static_cast<size_t>(WORD_SIZE) &&
            plainLookup(listTable(), word.c_str()) != 0) ||
           isPersonalWord(word.c_str());
}

// Whether a word is known, by the rules at the top of this file.
bool isKnown(std::string word, bool latin1, bool ignore_case) {
    // U+2019, the typographer's apostrophe, is the apostrophe of the list.
    if (word.find("\xE2\x80\x99") != std::string::npos) {
        std::string plain;
        for (size_t at = 0; at < word.size(); ++at) {
            const bool apostrophe = word.compare(at, 3, "\xE2\x80\x99") == 0;
            plain.push_back(apostrophe ? '\'' : word[at]);
            at += apostrophe ? 2 : 0;
        }
        word = plain;
    }
    if (ignore_case) {
        Word key = {};
        return foldWord(word.c_str(), latin1, key) != 0 && findKey(key) >= 0;
    }
    if (listHolds(word)) {
        return true;
    }
    int32_t letters = 0;
    int32_t capitals = 0;
    bool first_is_capital = false;
    for (size_t at = 0; at < word.size();) {
        const Character c = characterAt(word, at, latin1);
        if (isLetter(c.code_point)) {
            first_is_capital = letters == 0 ? isCapital(c.code_point) : first_is_capital;
            ++letters;
            capitals += isCapital(c.code_point) ? 1 : 0;
        }
        at += static_cast<size_t>(c.length);
    }
    if (!first_is_capital) {
        return false; // small letters, or capitals inside: only as spelled
    }
    if (capitals == 1) { // Capitalised: the small-letter word, at a sentence's start
        return listHolds(inSmallLetters(word, latin1, 0));
    }
    if (capitals == letters) { // CAPITALS: the word in small letters, or Capitalised
        const size_t second = static_cast<size_t>(characterAt(word, 0, latin1).length);
        return listHolds(inSmallLetters(word, latin1, 0)) ||
               listHolds(inSmallLetters(word, latin1, second));
    }
    return false;
}

void reportMissing(const std::string& word, int32_t column, size_t byte,
                   const AnswerSettings& settings, std::vector<UnknownWord>* missing) {
    UnknownWord entry = {column, byte, word, 0, {}};
    const int32_t found = findSuggestions(word.c_str(), settings, entry.suggestions);
    entry.suggestion_count = found < 0 ? 0 : found;
    missing->push_back(entry);
}

// Checks a word that starts at a column and a byte: whole, and where unknown and hyphenated, part
// by part.
void checkWord(const std::string& word, int32_t column, size_t byte, bool latin1,
               const AnswerSettings& settings, std::vector<UnknownWord>* missing) {
    if (isKnown(word, latin1, settings.ignore_case)) {
        return;
    }
    if (word.find('-') == std::string::npos) {
        reportMissing(word, column, byte, settings, missing);
        return;
    }
    size_t start = 0;
    int32_t start_column = column;
    int32_t at_column = column;
    for (size_t at = 0; at <= word.size();) {
        if (at == word.size() || word[at] == '-') {
            const std::string part = word.substr(start, at - start);
            if (!isKnown(part, latin1, settings.ignore_case)) {
                reportMissing(part, start_column, byte + start, settings, missing);
            }
            start = at + 1;
            start_column = at_column + 1;
            ++at_column;
            ++at;
            continue;
        }
        at += static_cast<size_t>(characterAt(word, at, latin1).length);
        ++at_column;
    }
}

// Checks one piece of a line, between white space, that starts at a byte and a column.
void checkPiece(const std::string& line, size_t begin, size_t end, int32_t column, bool latin1,
                const AnswerSettings& settings, std::vector<UnknownWord>* missing) {
    if (isSkippedPiece(line.substr(begin, end - begin))) {
        return;
    }
    size_t at = begin;
    while (at < end) {
        Character c = characterAt(line, at, latin1);
        if (!isWordCharacter(c.code_point)) {
            at += static_cast<size_t>(c.length);
            ++column;
            continue;
        }
        // A word starts here: word characters, and joiners that stand between two of them.
        const int32_t start_column = column;
        const size_t start = at;
        bool skipped = false; // holds a digit or an underscore
        size_t word_end = at;
        int32_t end_column = column;
        while (at < end) {
            c = characterAt(line, at, latin1);
            if (isWordCharacter(c.code_point)) {
                skipped = skipped || isDigitOrUnderscore(c.code_point);
                at += static_cast<size_t>(c.length);
                word_end = at;
                end_column = ++column;
                continue;
            }
            if (!joinsLetters(c.code_point)) {
                break;
            }
            const size_t after = at + static_cast<size_t>(c.length);
            if (after >= end || !isWordCharacter(characterAt(line, after, latin1).code_point)) {
                break;
            }
            at = after;
            ++column;
        }
        column = end_column;
        at = word_end;
        if (!skipped) {
            checkWord(line.substr(start, word_end - start), start_column, start, latin1, settings,
                      missing);
        }
    }
}

} // namespace

void findUnknownWords(const std::string& line, const AnswerSettings& settings,
                      std::vector<UnknownWord>* missing) {
    const bool latin1 = !isUtf8(line.c_str());
    int32_t column = 1; // of the character at `at`
    size_t at = 0;
    while (at < line.size()) {
        Character c = characterAt(line, at, latin1);
        if (isSpace(c.code_point)) {
            at += static_cast<size_t>(c.length);
            ++column;
            continue;
        }
        const size_t begin = at;
        const int32_t begin_column = column;
        while (at < line.size() && !isSpace(c.code_point)) {
            at += static_cast<size_t>(c.length);
            ++column;
            if (at < line.size()) {
                c = characterAt(line, at, latin1);
            }
        }
        checkPiece(line, begin, at, begin_column, latin1, settings, missing);
    }
}

bool wordIsKnown(const std::string& word, const AnswerSettings& settings) {
    return isKnown(word, !isUtf8(word.c_str()), settings.ignore_case);
}

int64_t checkLines(const std::vector<std::string>& lines, int32_t first_line,
                   const AnswerSettings& settings, bool json) {
    std::vector<std::vector<UnknownWord>> missing(lines.size());
    forEachItem(static_cast<int32_t>(lines.size()), [&](int32_t k, Workspace* /*work*/) {
        findUnknownWords(lines[k], settings, &missing[k]);
    });
    int64_t count = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int32_t line_number = first_line + static_cast<int32_t>(k);
        for (const UnknownWord& entry : missing[k]) {
            if (json) {
                printMissingJson(line_number, entry.column, entry.word.c_str(), entry.suggestions,
                                 entry.suggestion_count);
            } else {
                printMissingText(line_number, entry.column, entry.word.c_str(), entry.suggestions,
                                 entry.suggestion_count);
            }
            ++count;
        }
    }
    checkOutput();
    return count;
}

} // namespace dict
