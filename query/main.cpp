// dictionary-query: the word table and its four lookups for people. It loads a word list by the
// self-test's rules, sorts and checks it, then answers each query with four labelled answers:
// presence, range positions, words by prefix and the nearest words.
//
//   dictionary-query [--json] FILE            queries from standard input, one per line
//   dictionary-query [--json] FILE WORD...    the given words, then exit
//
// Exit status: 0 after the last query, 1 when FILE cannot be loaded (after the loader's
// message), 2 for a missing argument or an unknown option.
#include "dictionary/dictionary.h"
#include "lookup/lookup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Whether standard input is a terminal is the one thing the standard library cannot tell.
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool stdinIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

constexpr int32_t MAX_QUERY_LENGTH = 4096; // longest query line; longer ones are refused

const char USAGE[] = "usage: dictionary-query [--json] FILE [WORD...]\n";
const char HELP[] =
    "Loads FILE, a word list with one word per line, and answers queries about it: the WORDs\n"
    "given, or else one query per line of standard input.\n"
    "\n"
    "For each query it prints whether the word is present, the positions of the sorted list\n"
    "between which it stands (with the words there), up to ten words beginning with it (ASCII\n"
    "letter case ignored) and the ten nearest words by keyboard-weighted edit distance,\n"
    "nearest first.\n"
    "\n"
    "  --json   one JSON object per query, for scripts\n"
    "  --help   this text\n";

bool jsonOutput = false;           // --json
int32_t unmeasurablePosition = -1; // first word outside a..z, -1 when every word is measurable

// ---- Text output -----------------------------------------------------------------------------

// A word as a person reads it: as it is, or "" when it is empty.
void printWord(const char* word) {
    std::fputs(word[0] == '\0' ? "\"\"" : word, stdout);
}

void printPosition(int32_t position, const char* none) {
    if (position < 0 || position >= wordCount) {
        std::fputs(none, stdout);
        return;
    }
    std::printf("%d ", static_cast<int>(position));
    printWord(dictionary[position]);
}

// ---- JSON output -----------------------------------------------------------------------------

// A JSON string. Words are bytes in no known encoding, so each byte of 0x80 and above is written
// as the character of that number (\u0080..\u00ff), as are control characters.
void printJsonString(const char* text) {
    std::putchar('"');
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte == '"' || byte == '\\') {
            std::printf("\\%c", byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            std::printf("\\u%04x", byte);
        } else {
            std::putchar(byte);
        }
    }
    std::putchar('"');
}

void printJsonPosition(const char* name, int32_t position) {
    std::printf("\"%s\":%d,\"%s_word\":", name, static_cast<int>(position), name);
    if (position < 0 || position >= wordCount) {
        std::fputs("null", stdout);
    } else {
        printJsonString(dictionary[position]);
    }
}

// ---- Answering -------------------------------------------------------------------------------

// The nearest words with their distances, nearest first and ties in table order: the lookup
// leaves them in table order, its empty slots first, so the filled slots are the last ones.
int32_t nearestWords(const char* query, const char* words[], int32_t distances[]) {
    approximateLookup(query);
    const int32_t count = wordCount < MAX_MATCHES ? wordCount : MAX_MATCHES;
    for (int32_t k = 0; k < count; ++k) {
        const char* word = closestMatches[MAX_MATCHES - count + k];
        const int32_t d = editDistance(query, word);
        int32_t i = k;
        for (; i > 0 && distances[i - 1] > d; --i) {
            words[i] = words[i - 1];
            distances[i] = distances[i - 1];
        }
        words[i] = word;
        distances[i] = d;
    }
    return count;
}

// Why the nearest words cannot be given for this query, or nullptr when they can.
const char* nearestSkipped(const char* query) {
    if (holdsOnlyLetters(query) == 0) {
        return "the query holds a character outside a to z";
    }
    if (unmeasurablePosition >= 0 && query[0] != '\0') {
        return "the word list holds a word outside a to z";
    }
    return nullptr;
}

void answerText(const char* query) {
    std::fputs("query: ", stdout);
    printWord(query);
    std::printf("\n  present: %s\n", plainLookup(query) != 0 ? "yes" : "no");

    int32_t low_index = 0;
    int32_t high_index = 0;
    rangeSearch(query, low_index, high_index);
    std::fputs("  range:   ", stdout);
    printPosition(low_index, "start");
    std::fputs(" .. ", stdout);
    printPosition(high_index, "end");

    const int32_t count = prefixLookup(query);
    std::fputs("\n  prefix: ", stdout);
    if (count == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < count; ++i) {
        std::putchar(' ');
        printWord(prefixMatches[i]);
    }

    std::fputs("\n  nearest:", stdout);
    const char* skipped = nearestSkipped(query);
    if (skipped != nullptr) {
        std::printf(" skipped: %s\n", skipped);
        return;
    }
    const char* words[MAX_MATCHES];
    int32_t distances[MAX_MATCHES];
    const int32_t nearest = nearestWords(query, words, distances);
    if (nearest == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < nearest; ++i) {
        std::fputs(i == 0 ? " " : ", ", stdout);
        printWord(words[i]);
        std::printf(" %d", static_cast<int>(distances[i]));
    }
    std::putchar('\n');
}

void answerJson(const char* query) {
    std::fputs("{\"query\":", stdout);
    printJsonString(query);
    std::printf(",\"present\":%s,\"range\":{", plainLookup(query) != 0 ? "true" : "false");
    int32_t low_index = 0;
    int32_t high_index = 0;
    rangeSearch(query, low_index, high_index);
    printJsonPosition("low", low_index);
    std::putchar(',');
    printJsonPosition("high", high_index);

    std::fputs("},\"prefix\":[", stdout);
    const int32_t count = prefixLookup(query);
    for (int32_t i = 0; i < count; ++i) {
        std::fputs(i == 0 ? "" : ",", stdout);
        printJsonString(prefixMatches[i]);
    }

    std::fputs("],\"nearest\":", stdout);
    const char* skipped = nearestSkipped(query);
    if (skipped != nullptr) {
        std::fputs("null,\"nearest_skipped\":", stdout);
        printJsonString(skipped);
        std::puts("}");
        return;
    }
    const char* words[MAX_MATCHES];
    int32_t distances[MAX_MATCHES];
    const int32_t nearest = nearestWords(query, words, distances);
    std::putchar('[');
    for (int32_t i = 0; i < nearest; ++i) {
        std::fputs(i == 0 ? "{\"word\":" : ",{\"word\":", stdout);
        printJsonString(words[i]);
        std::printf(",\"distance\":%d}", static_cast<int>(distances[i]));
    }
    std::puts("]}");
}

void answer(const char* query) {
    if (jsonOutput) {
        answerJson(query);
    } else {
        answerText(query);
    }
}

// ---- Loading ---------------------------------------------------------------------------------

// Loads, sorts and checks the list. Each line is one word, so before sorting a word's position
// tells its line.
void loadWordList(const char* path) {
    loadDictionary(path, dictionary);
    for (int32_t i = 0; i < wordCount && unmeasurablePosition < 0; ++i) {
        if (holdsOnlyLetters(dictionary[i]) == 0) {
            unmeasurablePosition = i;
        }
    }
    if (unmeasurablePosition >= 0) {
        // Said once; in JSON mode on standard error, so that standard output stays one object
        // per query.
        std::FILE* note = jsonOutput ? stderr : stdout;
        std::fprintf(note,
                     "note: nearest-word answers are unavailable for this list: the word \"%s\" "
                     "on line %d holds a character outside a to z.\n",
                     dictionary[unmeasurablePosition], static_cast<int>(unmeasurablePosition + 1));
    }
    sortDictionary();
    if (checkDictionaryIsSorted(dictionary) == 0) {
        std::exit(1); // cannot happen after sorting; its message is printed
    }
}

// ---- Reading queries -------------------------------------------------------------------------

// Answers one query per line of standard input. As in word lists, a CR right before the LF
// belongs to the line end and a query ends at its first zero byte.
void answerLines() {
    const bool interactive = stdinIsTerminal();
    static char line[MAX_QUERY_LENGTH + 2]; // room for a CR after the longest query
    for (;;) {
        if (interactive) {
            std::fputs("> ", stdout);
            std::fflush(stdout);
        }
        int32_t length = 0;
        bool too_long = false;
        int c = 0;
        while ((c = std::getchar()) != EOF && c != '\n') {
            if (length <= MAX_QUERY_LENGTH) {
                line[length++] = static_cast<char>(c);
            } else {
                too_long = true;
            }
        }
        if (c == EOF && length == 0) {
            break;
        }
        if (length > 0 && line[length - 1] == '\r' && !too_long) {
            --length;
        }
        if (too_long || length > MAX_QUERY_LENGTH) {
            std::fprintf(stderr, "dictionary-query: a query of more than %d characters skipped\n",
                         static_cast<int>(MAX_QUERY_LENGTH));
            continue;
        }
        line[length] = '\0';
        answer(line);
        std::fflush(stdout);
    }
    if (interactive) {
        std::putchar('\n');
    }
}

} // namespace

int main(int argc, char** argv) {
    int32_t first = 1;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
        if (std::strcmp(argv[first], "--json") == 0) {
            jsonOutput = true;
        } else if (std::strcmp(argv[first], "--help") == 0) {
            std::fputs(USAGE, stdout);
            std::fputs(HELP, stdout);
            return 0;
        } else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        } else {
            std::fprintf(stderr, "dictionary-query: unknown option %s\n", argv[first]);
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (first >= argc) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    loadWordList(argv[first]);
    if (first + 1 < argc) {
        for (int32_t i = first + 1; i < argc; ++i) {
            answer(argv[i]);
        }
        return 0;
    }
    answerLines();
    return 0;
}
