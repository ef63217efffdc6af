// Printing. A word is bytes: valid UTF-8 is shown as its characters; the bytes of a list that is
// not UTF-8 are read as Latin-1 in JSON and escaped in text.
#include "output.h"

#include "exit_status.h"
#include "speller/utf.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dict {

namespace {

// Control characters: C0, DEL and C1, which a terminal may act on.
bool isControl(uint32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

// ---- Text ------------------------------------------------------------------------------------

// A word as a person reads it: "" when it is empty; each character of valid UTF-8 as it is,
// except control characters, whose bytes are escaped (\x1b), as is every byte that is no valid
// character (\xe9) and the backslash (\\), so that no word can reach the terminal as a command.
void printWord(const char* word) {
    if (word[0] == '\0') {
        std::fputs("\"\"", stdout);
        return;
    }
    while (*word != '\0') {
        uint32_t code_point = 0;
        int32_t length = readUtf8Character(word, &code_point);
        if (length == 0 || isControl(code_point)) {
            length = length == 0 ? 1 : length;
            for (int32_t k = 0; k < length; ++k) {
                std::printf("\\x%02x", static_cast<unsigned char>(word[k]));
            }
        } else if (code_point == '\\') {
            std::fputs("\\\\", stdout);
        } else {
            std::fwrite(word, 1, static_cast<size_t>(length), stdout);
        }
        word += length;
    }
}

void printPosition(const Speller* speller, int32_t position, const char* none) {
    if (position < 0 || position >= spellerWords(speller)->count) {
        std::fputs(none, stdout);
        return;
    }
    std::printf("%d ", static_cast<int>(position));
    printWord(spellerWords(speller)->words[position]);
}

// The spellings of a key, separated as given.
void printSpellings(const Speller* speller, int32_t key, const char* separator) {
    for (int32_t k = 0; k < spellerSpellingCount(speller, key); ++k) {
        std::fputs(k == 0 ? "" : separator, stdout);
        printWord(spellerWords(speller)->words[spellerSpellingAt(speller, key, k)]);
    }
}

// ---- JSON ------------------------------------------------------------------------------------

// One JSON string of text's characters: read as Latin-1 (each byte the character of its number)
// when latin1 is set, else as UTF-8, which the caller has checked. Control characters are
// escaped (\u001b), as JSON requires of C0 and as a terminal needs of the others.
void printJsonString(const char* text, bool latin1) {
    std::putchar('"');
    while (*text != '\0') {
        uint32_t code_point = static_cast<unsigned char>(*text);
        int32_t length = 1;
        if (!latin1) {
            length = readUtf8Character(text, &code_point);
            length = length == 0 ? 1 : length; // not reached for checked text
        }
        if (code_point == '"' || code_point == '\\') {
            std::printf("\\%c", static_cast<char>(code_point));
        } else if (isControl(code_point)) {
            std::printf("\\u%04x", static_cast<unsigned>(code_point));
        } else if (latin1 && code_point >= 0x80) {
            std::putchar(static_cast<char>(0xC0 | (code_point >> 6)));
            std::putchar(static_cast<char>(0x80 | (code_point & 0x3F)));
        } else {
            std::fwrite(text, 1, static_cast<size_t>(length), stdout);
        }
        text += length;
    }
    std::putchar('"');
}

void printListWord(const Speller* speller, const char* word) {
    printJsonString(word, spellerIsLatin1(speller) != 0);
}

// How the strings of one object were read, where not as UTF-8: "encoding" for the list's words,
// and for the text asked about (named field) its own.
void printEncodings(const Speller* speller, const char* text, const char* field) {
    if (spellerIsLatin1(speller) != 0) {
        std::fputs(",\"encoding\":\"latin-1\"", stdout);
    }
    if (!isUtf8(text)) {
        std::printf(",\"%s_encoding\":\"latin-1\"", field);
    }
}

void printJsonPosition(const Speller* speller, const char* name, int32_t position) {
    std::printf("\"%s\":%d,\"%s_word\":", name, static_cast<int>(position), name);
    if (position < 0 || position >= spellerWords(speller)->count) {
        std::fputs("null", stdout);
    } else {
        printListWord(speller, spellerWords(speller)->words[position]);
    }
}

void printJsonSpellings(const Speller* speller, int32_t key) {
    std::putchar('[');
    for (int32_t k = 0; k < spellerSpellingCount(speller, key); ++k) {
        std::fputs(k == 0 ? "" : ",", stdout);
        printListWord(speller, spellerWords(speller)->words[spellerSpellingAt(speller, key, k)]);
    }
    std::putchar(']');
}

void printJsonWords(const Speller* speller, const Word* words, int32_t count) {
    std::putchar('[');
    for (int32_t i = 0; i < count; ++i) {
        std::fputs(i == 0 ? "" : ",", stdout);
        printListWord(speller, words[i]);
    }
    std::putchar(']');
}

} // namespace

void printText(const Speller* speller, const char* query, const Answers& answers) {
    std::fputs("query: ", stdout);
    printWord(query);
    std::fputs("\n  present: ", stdout);
    if (answers.present) {
        std::fputs("yes", stdout);
    } else if (answers.folded_key >= 0) {
        std::fputs("yes, as ", stdout);
        printSpellings(speller, answers.folded_key, ", ");
    } else {
        std::fputs("no", stdout);
    }

    std::fputs("\n  range:   ", stdout);
    printPosition(speller, answers.low_index, "start");
    std::fputs(" .. ", stdout);
    printPosition(speller, answers.high_index, "end");

    std::fputs("\n  prefix: ", stdout);
    if (answers.prefix_count == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < answers.prefix_count; ++i) {
        std::putchar(' ');
        printWord(answers.prefix_matches[i]);
    }

    std::fputs("\n  nearest:", stdout);
    if (answers.nearest_count < 0) {
        std::printf(" skipped: %s\n", SKIPPED_QUERY);
        std::printf("  suggest: skipped: %s\n", SKIPPED_QUERY);
        return;
    }
    if (answers.nearest_count == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < answers.nearest_count; ++i) {
        std::fputs(i == 0 ? " " : ", ", stdout);
        printSpellings(speller, answers.nearest[i].key, ", ");
        std::printf(" %d", static_cast<int>(answers.nearest[i].distance));
    }
    std::fputs("\n  suggest:", stdout);
    if (answers.suggestion_count <= 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < answers.suggestion_count; ++i) {
        std::fputs(i == 0 ? " " : ", ", stdout);
        printWord(answers.suggestions[i]);
    }
    std::putchar('\n');
}

void printJson(const Speller* speller, const char* query, const Answers& answers,
               const AnswerSettings& settings) {
    std::fputs("{\"query\":", stdout);
    printJsonString(query, !isUtf8(query));
    printEncodings(speller, query, "query");
    std::printf(",\"layout\":\"%s\"", keyboardLayoutName(settings.layout));
    const bool present = answers.present || answers.folded_key >= 0;
    std::printf(",\"present\":%s", present ? "true" : "false");
    if (settings.ignore_case) {
        std::fputs(",\"present_as\":", stdout);
        if (answers.folded_key >= 0) {
            printJsonSpellings(speller, answers.folded_key);
        } else {
            std::fputs("[]", stdout);
        }
    }
    std::fputs(",\"range\":{", stdout);
    printJsonPosition(speller, "low", answers.low_index);
    std::putchar(',');
    printJsonPosition(speller, "high", answers.high_index);

    std::fputs("},\"prefix\":[", stdout);
    for (int32_t i = 0; i < answers.prefix_count; ++i) {
        std::fputs(i == 0 ? "" : ",", stdout);
        printListWord(speller, answers.prefix_matches[i]);
    }

    std::fputs("],\"nearest\":", stdout);
    if (answers.nearest_count < 0) {
        std::fputs("null,\"nearest_skipped\":", stdout);
        printJsonString(SKIPPED_QUERY, false);
        std::fputs(",\"suggestions\":null", stdout);
        std::puts("}");
        return;
    }
    std::putchar('[');
    for (int32_t i = 0; i < answers.nearest_count; ++i) {
        const NearestKey& entry = answers.nearest[i];
        std::fputs(i == 0 ? "{\"word\":" : ",{\"word\":", stdout);
        printListWord(speller,
                      spellerWords(speller)->words[spellerSpellingAt(speller, entry.key, 0)]);
        std::fputs(",\"spellings\":", stdout);
        printJsonSpellings(speller, entry.key);
        std::printf(",\"distance\":%d}", static_cast<int>(entry.distance));
    }
    std::fputs("],\"suggestions\":", stdout);
    printJsonWords(speller, answers.suggestions, answers.suggestion_count);
    std::puts("}");
}

void printMissingText(int32_t line, int32_t column, const char* word, const Word* suggestions,
                      int32_t suggestion_count) {
    std::printf("%d:%d: ", static_cast<int>(line), static_cast<int>(column));
    printWord(word);
    std::putchar(':');
    for (int32_t i = 0; i < suggestion_count; ++i) {
        std::putchar(' ');
        printWord(suggestions[i]);
    }
    std::putchar('\n');
}

void printMissingJson(const Speller* speller, int32_t line, int32_t column, const char* word,
                      const Word* suggestions, int32_t suggestion_count) {
    std::printf("{\"line\":%d,\"column\":%d,\"word\":", static_cast<int>(line),
                static_cast<int>(column));
    printJsonString(word, !isUtf8(word));
    printEncodings(speller, word, "word");
    std::fputs(",\"suggestions\":", stdout);
    printJsonWords(speller, suggestions, suggestion_count);
    std::puts("}");
}

// A failure shows after the answer that met it: flushed here.
void checkOutput() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return;
    }
    const int error = errno;
    if (error != EPIPE) { // a closed pipe needs no message: nobody reads on
        std::fprintf(stderr, "dictionary-query: cannot write to standard output: %s\n",
                     std::strerror(error));
    }
    std::exit(EXIT_TROUBLE);
}

} // namespace dict
