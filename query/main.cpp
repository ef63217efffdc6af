// dictionary-query: the word table and its four lookups for people, over the word lists people
// have. It loads a word list (leaving out lines the table cannot hold), sorts it, then answers
// each query with four labelled answers: presence, range positions, words by prefix and the
// nearest words. Its table is built larger than the self-test's (DICTIONARY_MAX_WORDS).
//
//   dictionary-query [OPTION...] FILE            queries from standard input, one per line
//   dictionary-query [OPTION...] FILE WORD...    the given words, then exit
//
// Standard output holds only answers; every note and error goes to standard error. Exit
// status: 0 after the last query, 1 when FILE cannot be loaded or the answers cannot be written,
// 2 for a usage error.
#include "dictionary/dictionary.h"
#include "lookup/lookup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Whether standard input is a terminal is the one thing the standard library cannot tell.
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#ifndef DICTIONARY_VERSION
#define DICTIONARY_VERSION "unknown"
#endif

namespace {

// Standard input, read as the bytes it holds: the loader handles line ends itself.
std::FILE* openStandardInput() {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}

bool stdinIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

// A longer query line is skipped: beyond it the nearest words would be measured word by word.
constexpr int32_t MAX_QUERY_LENGTH = MAX_SHARED_QUERY_LENGTH;

#if defined(_WIN32)
const char END_OF_INPUT[] = "Ctrl-Z then Enter";
#else
const char END_OF_INPUT[] = "Ctrl-D";
#endif

const char USAGE[] =
    "usage: dictionary-query [-h] [-V] [--json] [--layout NAME] [--] FILE [WORD...]\n";

// The help text, built from the limits it names.
void printHelp() {
    std::fputs(USAGE, stdout);
    std::printf(
        "Loads FILE, a word list with one word per line (\"-\" reads it from standard\n"
        "input), and answers queries about it: the WORDs given, or else one query per line\n"
        "of standard input. A WORD \"-\" is the query \"-\".\n"
        "\n"
        "For each query it prints whether the word is present, the positions of the sorted\n"
        "list between which it stands (with the words there), up to %d words beginning with\n"
        "it (ASCII letter case ignored) and the %d nearest words by keyboard-weighted edit\n"
        "distance, nearest first. Capitals cost what their small letters cost; words holding\n"
        "anything but letters are left out of the nearest words.\n"
        "\n"
        "Lines longer than %d characters are left out of the list, which holds at most %d\n"
        "words. Queries longer than %d characters are skipped. Notes and errors go to\n"
        "standard error.\n"
        "\n"
        "  --json         one JSON object per query, for scripts\n"
        "  --layout NAME  the keyboard whose keys weigh a typing error: qwerty (the default),\n"
        "                 qwertz, azerty, dvorak or colemak, each on a grid of three rows\n"
        "                 without stagger\n"
        "  -h, --help     this text\n"
        "  -V, --version  the version\n"
        "  --             ends the options: every later argument is FILE or a WORD\n"
        "\n"
        "Exit status: 0 when every query was answered, 1 when FILE cannot be loaded, 2 for a\n"
        "usage error.\n",
        static_cast<int>(MAX_MATCHES), static_cast<int>(MAX_MATCHES),
        static_cast<int>(MAX_WORD_LENGTH), static_cast<int>(MAX_WORDS),
        static_cast<int>(MAX_QUERY_LENGTH));
}

// What the command line asks for, read once by parseOptions.
struct Options {
    bool json;           // --json: one JSON object per query
    bool help;           // -h or --help came before any unknown option
    bool version;        // -V or --version came before any unknown option
    const char* unknown; // the first argument that looks like an option and is none
    const char* layout;  // --layout NAME as given; nullptr for the default, QWERTY
    bool layout_missing; // --layout came last, without its NAME
    const char* file;    // FILE, "-" for standard input; nullptr when none was given
    char** words;        // the WORDs, in order (within argv)
    int32_t word_count;  // how many
};

bool jsonOutput = false; // --json, for the printers

// ---- Text output -----------------------------------------------------------------------------

// A word as a person reads it: "" when it is empty; control bytes, DEL and the backslash
// escaped (\x1b, \\), so that no word can reach the terminal as a command.
void printWord(const char* word) {
    if (word[0] == '\0') {
        std::fputs("\"\"", stdout);
        return;
    }
    for (const char* c = word; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F) {
            std::printf("\\x%02x", byte);
        } else if (byte == '\\') {
            std::fputs("\\\\", stdout);
        } else {
            std::putchar(byte);
        }
    }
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

const char SKIPPED_QUERY[] = "the query holds a character other than a letter";

// The four answers to one query, found once and then printed in either format.
struct Answers {
    int32_t present;   // 1 when the list holds the query
    int32_t low_index; // the range search's two positions
    int32_t high_index;
    int32_t prefix_count;                   // words left in prefixMatches
    int32_t nearest_count;                  // words below, or -1 when the query cannot be measured
    const char* nearest_words[MAX_MATCHES]; // nearest first, ties in table order
    int32_t nearest_distances[MAX_MATCHES];
};

// The nearest words with their distances, nearest first and ties in table order. The lookup
// leaves its slots in table order, so an insertion by distance that never passes an equal one
// keeps table order among ties.
void findNearestWords(const char* query, Answers* answers) {
    int32_t best = 0;
    char bad_query = 0;
    char unused = 0;
    if (findClosestMatches(query, LETTERS_OF_EITHER_CASE, &best, &bad_query, &unused) == 0) {
        answers->nearest_count = -1;
        return;
    }
    const char** words = answers->nearest_words;
    int32_t* distances = answers->nearest_distances;
    int32_t count = 0;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        const int32_t d = closestDistances[k];
        if (d < 0) {
            continue; // a slot this lookup did not fill
        }
        int32_t i = count;
        for (; i > 0 && distances[i - 1] > d; --i) {
            words[i] = words[i - 1];
            distances[i] = distances[i - 1];
        }
        words[i] = closestMatches[k];
        distances[i] = d;
        ++count;
    }
    answers->nearest_count = count;
}

void findAnswers(const char* query, Answers* answers) {
    answers->present = plainLookup(query);
    // The tool sorted the table itself, so the lookups made for a table in order answer as the
    // scans would.
    rangeSearchInOrder(query, &answers->low_index, &answers->high_index);
    answers->prefix_count = prefixLookupInOrder(query);
    findNearestWords(query, answers);
}

void printText(const char* query, const Answers& answers) {
    std::fputs("query: ", stdout);
    printWord(query);
    std::printf("\n  present: %s\n", answers.present != 0 ? "yes" : "no");

    std::fputs("  range:   ", stdout);
    printPosition(answers.low_index, "start");
    std::fputs(" .. ", stdout);
    printPosition(answers.high_index, "end");

    std::fputs("\n  prefix: ", stdout);
    if (answers.prefix_count == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < answers.prefix_count; ++i) {
        std::putchar(' ');
        printWord(prefixMatches[i]);
    }

    std::fputs("\n  nearest:", stdout);
    if (answers.nearest_count < 0) {
        std::printf(" skipped: %s\n", SKIPPED_QUERY);
        return;
    }
    if (answers.nearest_count == 0) {
        std::fputs(" none", stdout);
    }
    for (int32_t i = 0; i < answers.nearest_count; ++i) {
        std::fputs(i == 0 ? " " : ", ", stdout);
        printWord(answers.nearest_words[i]);
        std::printf(" %d", static_cast<int>(answers.nearest_distances[i]));
    }
    std::putchar('\n');
}

void printJson(const char* query, const Answers& answers) {
    std::fputs("{\"query\":", stdout);
    printJsonString(query);
    std::printf(",\"layout\":\"%s\"", keyboardLayoutName(keyboardLayout()));
    std::printf(",\"present\":%s,\"range\":{", answers.present != 0 ? "true" : "false");
    printJsonPosition("low", answers.low_index);
    std::putchar(',');
    printJsonPosition("high", answers.high_index);

    std::fputs("},\"prefix\":[", stdout);
    for (int32_t i = 0; i < answers.prefix_count; ++i) {
        std::fputs(i == 0 ? "" : ",", stdout);
        printJsonString(prefixMatches[i]);
    }

    std::fputs("],\"nearest\":", stdout);
    if (answers.nearest_count < 0) {
        std::fputs("null,\"nearest_skipped\":", stdout);
        printJsonString(SKIPPED_QUERY);
        std::puts("}");
        return;
    }
    std::putchar('[');
    for (int32_t i = 0; i < answers.nearest_count; ++i) {
        std::fputs(i == 0 ? "{\"word\":" : ",{\"word\":", stdout);
        printJsonString(answers.nearest_words[i]);
        std::printf(",\"distance\":%d}", static_cast<int>(answers.nearest_distances[i]));
    }
    std::puts("]}");
}

// Ends the tool at once when standard output cannot take what was written to it: a full disk,
// a pipe whose reader has gone (where SIGPIPE is ignored; otherwise the signal ends the tool),
// any write error. Flushed here, so that a failure shows after the answer that met it.
void checkOutput() {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
        return;
    }
    const int error = errno;
    if (error != EPIPE) { // a closed pipe needs no message: nobody reads on
        std::fprintf(stderr, "dictionary-query: cannot write to standard output: %s\n",
                     std::strerror(error));
    }
    std::exit(1);
}

void answer(const char* query) {
    Answers answers = {};
    findAnswers(query, &answers);
    if (jsonOutput) {
        printJson(query, answers);
    } else {
        printText(query, answers);
    }
}

// ---- Loading ---------------------------------------------------------------------------------

// Loads and sorts the list, or ends the process with status 1. Each note is said once.
void loadWordList(const char* path, bool from_input) {
    LeftOutLines left_out = {0, 0};
    const int32_t status = from_input
                               ? readWordListStream(openStandardInput(), dictionary, &left_out)
                               : readWordList(path, dictionary, &left_out);
    path = from_input ? "(standard input)" : path;
    switch (status) {
    case DICTIONARY_LOADED:
        break;
    case DICTIONARY_CANNOT_OPEN:
        std::fprintf(stderr, "dictionary-query: cannot open word list %s: %s\n", path,
                     std::strerror(errno));
        std::exit(1);
    case DICTIONARY_TOO_MANY_WORDS:
        std::fprintf(stderr,
                     "dictionary-query: word list %s holds more than %d words, the most this "
                     "tool takes\n",
                     path, static_cast<int>(MAX_WORDS));
        std::exit(1);
    default:
        std::fprintf(stderr, "dictionary-query: cannot read word list %s: %s\n", path,
                     std::strerror(errno));
        std::exit(1);
    }
    // A list of no words answers nothing: every query would find nothing near.
    if (wordCount == 0) {
        std::fprintf(stderr, "dictionary-query: word list %s holds no words\n", path);
        std::exit(1);
    }
    if (left_out.count > 0) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %d line%s longer than %d characters, "
                     "the first on line %d\n",
                     static_cast<int>(left_out.count), left_out.count == 1 ? "" : "s",
                     static_cast<int>(MAX_WORD_LENGTH), static_cast<int>(left_out.first_line));
    }
    int32_t unmeasurable = 0;
    for (int32_t i = 0; i < wordCount; ++i) {
        unmeasurable += holdsMeasurableLetters(dictionary[i], LETTERS_OF_EITHER_CASE) == 0;
    }
    if (unmeasurable > 0) {
        std::fprintf(stderr,
                     "dictionary-query: note: %d word%s holding characters other than letters "
                     "left out of the nearest words\n",
                     static_cast<int>(unmeasurable), unmeasurable == 1 ? "" : "s");
    }
    sortDictionary();
}

// ---- Reading queries -------------------------------------------------------------------------

// Answers one query per line of standard input. As in word lists, a CR right before the LF
// belongs to the line end and a query ends at its first zero byte. On a terminal the prompt and
// the way to end go to standard error, and an answer always starts on a line of its own.
void answerLines() {
    const bool interactive = stdinIsTerminal();
    if (interactive) {
        std::fprintf(stderr, "One query per line; %s ends.\n", END_OF_INPUT);
    }
    static char line[MAX_QUERY_LENGTH + 2]; // room for a CR after the longest query
    for (;;) {
        if (interactive) {
            std::fputs("> ", stderr);
            std::fflush(stderr);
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
        if (interactive && c == EOF) {
            std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
        }
        if (length > 0 && line[length - 1] == '\r' && !too_long) {
            --length;
        }
        if (too_long || length > MAX_QUERY_LENGTH) {
            std::fprintf(stderr,
                         "dictionary-query: note: a query of more than %d characters skipped\n",
                         static_cast<int>(MAX_QUERY_LENGTH));
            continue;
        }
        line[length] = '\0';
        answer(line);
        checkOutput();
        if (c == EOF) {
            break;
        }
    }
    if (interactive) {
        std::fputc('\n', stderr);
    }
}

int usageError(const char* message, const char* argument) {
    std::fprintf(stderr, "dictionary-query: %s%s\n", message, argument);
    std::fputs(USAGE, stderr);
    return 2;
}

} // namespace

namespace {

// Options may stand anywhere before "--"; the first other argument is FILE, the rest WORDs. "-"
// alone is never an option: as FILE it is standard input, as a WORD the query "-". The WORDs
// are gathered at the front of argv's tail, in order, which parsing in one pass allows: each
// lands at or before the place it was read from.
Options parseOptions(int argc, char** argv) {
    Options options = {false, false, false, nullptr, nullptr, false, nullptr, argv + 1, 0};
    bool options_ended = false;
    // The first of -h, -V and an unknown option decides; the arguments after it are not read.
    for (int32_t i = 1; i < argc && !options.help && !options.version && options.unknown == nullptr;
         ++i) {
        char* argument = argv[i];
        const bool is_option = !options_ended && argument[0] == '-' && argument[1] != '\0';
        if (!is_option) {
            if (options.file == nullptr) {
                options.file = argument;
            } else {
                options.words[options.word_count++] = argument;
            }
        } else if (std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (std::strcmp(argument, "--json") == 0) {
            options.json = true;
        } else if (std::strcmp(argument, "--layout") == 0) {
            options.layout_missing = i + 1 == argc;
            options.layout = options.layout_missing ? nullptr : argv[++i];
        } else if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
            options.help = true;
        } else if (std::strcmp(argument, "-V") == 0 || std::strcmp(argument, "--version") == 0) {
            options.version = true;
        } else {
            options.unknown = argument;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.help) {
        printHelp();
        checkOutput();
        return 0;
    }
    if (options.version) {
        std::puts("dictionary-query " DICTIONARY_VERSION);
        checkOutput();
        return 0;
    }
    if (options.unknown != nullptr) {
        return usageError("unknown option ", options.unknown);
    }
    if (options.layout_missing) {
        return usageError("--layout needs a NAME", "");
    }
    KeyboardLayout layout = QWERTY;
    if (options.layout != nullptr && findKeyboardLayout(options.layout, &layout) == 0) {
        return usageError("unknown layout ", options.layout);
    }
    if (options.file == nullptr) {
        return usageError("no FILE given", "");
    }
    const bool list_from_input = std::strcmp(options.file, "-") == 0;
    if (list_from_input && options.word_count == 0) {
        return usageError("FILE - reads the list from standard input, so give the queries as "
                          "WORDs",
                          "");
    }
    jsonOutput = options.json;
    setKeyboardLayout(layout);
    loadWordList(options.file, list_from_input);
    for (int32_t i = 0; i < options.word_count; ++i) {
        answer(options.words[i]);
        checkOutput();
    }
    if (options.word_count == 0) {
        answerLines();
    }
    checkOutput();
    return 0;
}
