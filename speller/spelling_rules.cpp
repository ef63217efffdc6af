// The rules of checking. A text is read line by line (a line ends at LF; a CR before it belongs
// to the line end), each line as UTF-8 where it is valid UTF-8, else as Latin-1; columns count
// characters from 1.
//
// The filters (filters.h) blank what is no prose: URLs, e-mail addresses, paths and dotted names,
// each a whole piece between white space. In the rest, a word is a run of letters, digits and
// underscores, with an apostrophe (' or U+2019) or a hyphen between two of them kept inside it:
// "don't" and "well-known" are one word each, "rock-" is "rock". A word holding a digit or an
// underscore inside it ("GPLv3", "snake_case") is skipped whole; underscores at its edges are
// Markdown's emphasis, no part of it ("_word_").
//
// A word is known when the lists (or the personal list) hold it as it is spelled, or, for a word
// Capitalised or in CAPITALS, in small letters or Capitalised: "Paris" and "PARIS" for "Paris",
// "The" and "THE" for "the", but not "paris". An apostrophe belongs to the spelling: "dont" is
// unknown where the list holds "don't". A hyphenated word the lists do not hold is known when
// every part is; otherwise each unknown part is reported. With ignore_case, a word is known when
// any word of the lists folds to the same key, as the suggestions measure it.
#include "filters.h"
#include "folding.h"
#include "speller_internal.h"
#include "utf.h"

#include <string>
#include <vector>

namespace dict {

namespace {

// A character of a line: its length in bytes, and what it is.
struct Character {
    size_t length;
    uint32_t code_point;
};

Character characterAt(const std::string& line, size_t at, bool latin1) {
    Character c = {1, 0};
    c.length = pieces::characterAt(line.data(), line.size(), at, latin1, &c.code_point);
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

bool listHolds(const Speller& speller, const std::string& word) {
    return (word.size() < static_cast<size_t>(WORD_SIZE) &&
            plainLookup(&speller.list.words, word.c_str()) != 0) ||
           (!speller.personal.empty() && speller.personal.count(word) != 0);
}

// word with each U+2019, the typographer's apostrophe, as the list's apostrophe.
std::string withPlainApostrophes(const std::string& word) {
    if (word.find("\xE2\x80\x99") == std::string::npos) {
        return word;
    }
    std::string plain;
    for (size_t at = 0; at < word.size(); ++at) {
        const bool apostrophe = word.compare(at, 3, "\xE2\x80\x99") == 0;
        plain.push_back(apostrophe ? '\'' : word[at]);
        at += apostrophe ? 2 : 0;
    }
    return plain;
}

struct Line {
    const Speller& speller;
    const std::string& text;
    bool latin1;
    size_t offset;  // of the line's first byte in the whole text
    int32_t number; // from 1
    std::vector<UnknownSpan>* spans;
};

void report(const Line& line, size_t begin, size_t end, int32_t column, int32_t kind) {
    line.spans->push_back({line.offset + begin, line.offset + end, column, line.number, kind});
}

// Checks a word that starts at a column and a byte: whole, and where unknown and hyphenated, part
// by part.
void checkWordAt(const Line& line, size_t begin, size_t end, int32_t column) {
    const std::string word = line.text.substr(begin, end - begin);
    if (wordIsKnown(line.speller, word, line.latin1)) {
        return;
    }
    if (word.find('-') == std::string::npos) {
        report(line, begin, end, column, UNKNOWN_WORD);
        return;
    }
    size_t start = 0;
    int32_t start_column = column;
    int32_t at_column = column;
    for (size_t at = 0; at <= word.size();) {
        if (at == word.size() || word[at] == '-') {
            const std::string part = word.substr(start, at - start);
            if (!wordIsKnown(line.speller, part, line.latin1)) {
                report(line, begin + start, begin + at, start_column, UNKNOWN_PART);
            }
            start = at + 1;
            start_column = at_column + 1;
            ++at_column;
            ++at;
            continue;
        }
        at += characterAt(word, at, line.latin1).length;
        ++at_column;
    }
}

// Checks one line: its words outside what the filters blank.
void checkLine(const Line& line) {
    const std::string& text = line.text;
    std::vector<uint8_t> blank(text.size());
    blankFiltered(text.data(), text.size(), line.latin1, blank.data());
    int32_t column = 1; // of the character at `at`
    size_t at = 0;
    while (at < text.size()) {
        Character c = characterAt(text, at, line.latin1);
        // Underscores at a word's edges are Markdown's emphasis (_word_, __word__), no part of it.
        if (blank[at] != 0 || !isWordCharacter(c.code_point) || c.code_point == '_') {
            at += c.length;
            ++column;
            continue;
        }
        // A word starts here: word characters, and joiners that stand between two of them.
        const int32_t start_column = column;
        const size_t start = at;
        size_t word_end = at;
        int32_t end_column = column;
        while (at < text.size() && blank[at] == 0) {
            c = characterAt(text, at, line.latin1);
            if (isWordCharacter(c.code_point)) {
                at += c.length;
                word_end = at;
                end_column = ++column;
                continue;
            }
            if (!joinsLetters(c.code_point)) {
                break;
            }
            const size_t after = at + c.length;
            if (after >= text.size() || blank[after] != 0 ||
                !isWordCharacter(characterAt(text, after, line.latin1).code_point)) {
                break;
            }
            at = after;
            ++column;
        }
        column = end_column;
        at = word_end;
        while (text[word_end - 1] == '_') { // the word starts with a letter or a digit
            --word_end;
        }
        // A word holding a digit or an underscore ("GPLv3", "snake_case") is code, not checked.
        bool skipped = false;
        for (size_t k = start; k < word_end && !skipped; ++k) {
            skipped = (text[k] >= '0' && text[k] <= '9') || text[k] == '_';
        }
        if (!skipped) {
            checkWordAt(line, start, word_end, start_column);
        }
    }
}

} // namespace

bool wordIsKnown(const Speller& speller, const std::string& spelled, bool latin1) {
    std::string word = withPlainApostrophes(spelled);
    if (latin1 && !speller.list.latin1) { // "café" typed in Latin-1, against a list in UTF-8
        word = utf8OfLatin1(word.data(), word.size());
        latin1 = false;
    }
    if (speller.ignore_case) {
        Word key = {};
        return foldWord(word.c_str(), latin1, key) != 0 && findKey(speller.list, key) >= 0;
    }
    if (listHolds(speller, word)) {
        return true;
    }
    switch (letterCaseOf(word.c_str(), latin1)) {
    case CAPITALISED: // the small-letter word, at a sentence's start
        return listHolds(speller, inSmallLetters(word, latin1));
    case CAPITALS: { // the word in small letters, or Capitalised
        const size_t second = characterAt(word, 0, latin1).length;
        return listHolds(speller, inSmallLetters(word, latin1)) ||
               listHolds(speller, inSmallLetters(word, latin1, second));
    }
    default: // small letters, or capitals inside: only as spelled
        return false;
    }
}

void findUnknownWords(const Speller& speller, const char* text, size_t length,
                      std::vector<UnknownSpan>* spans) {
    spans->clear();
    int32_t number = 1;
    for (size_t start = 0; start <= length; ++number) {
        size_t end = start;
        while (end < length && text[end] != '\n') {
            ++end;
        }
        const size_t next = end + 1;
        if (end > start && text[end - 1] == '\r' && end < length) {
            --end; // the CR of a CR LF
        }
        const std::string line(text + start, end - start);
        checkLine({speller, line, !isUtf8(line.data(), line.size()), start, number, spans});
        start = next;
    }
}

} // namespace dict
