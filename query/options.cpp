// Reading the command line. Options may stand anywhere before "--"; the first other argument is
// FILE, the rest WORDs. "-" alone is never an option: as FILE it is standard input, as a WORD
// the query "-".
#include "options.h"

#include "word_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dict {

namespace {

const char USAGE[] =
    "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
    "                        [--layout NAME] [-j N] [--] FILE [WORD...]\n";

constexpr int32_t MAX_DISTANCE_ASKED = 1 << 20; // far beyond any distance between two words

// The whole of text as a decimal number from low to high; false for anything else.
bool readNumber(const char* text, int32_t low, int32_t high, int32_t* number) {
    if (*text < '0' || *text > '9') {
        return false;
    }
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > high) {
            return false;
        }
    }
    if (*text != '\0' || value < low) {
        return false;
    }
    *number = static_cast<int32_t>(value);
    return true;
}

bool is(const char* argument, const char* short_name, const char* long_name) {
    return (short_name != nullptr && std::strcmp(argument, short_name) == 0) ||
           (long_name != nullptr && std::strcmp(argument, long_name) == 0);
}

} // namespace

// The WORDs are gathered at the front of argv's tail, in order, which parsing in one pass
// allows: each lands at or before the place it was read from. The first of -h, -V and an error
// decides; the arguments after it are not read.
Options parseOptions(int argc, char** argv) {
    Options options = {};
    options.answer = {false, MAX_MATCHES, -1, QWERTY};
    options.words = argv + 1;
    bool options_ended = false;
    for (int32_t i = 1; i < argc && !options.help && !options.version && options.error == nullptr;
         ++i) {
        char* argument = argv[i];
        const bool is_option = !options_ended && argument[0] == '-' && argument[1] != '\0';
        // The value of an option that takes one: the next argument.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!is_option) {
            if (options.file == nullptr) {
                options.file = argument;
            } else {
                options.words[options.word_count++] = argument;
            }
        } else if (std::strcmp(argument, "--") == 0) {
            options_ended = true;
        } else if (is(argument, nullptr, "--json")) {
            options.json = true;
        } else if (is(argument, "-q", "--quiet")) {
            options.quiet = true;
        } else if (is(argument, "-c", "--check")) {
            options.check = true;
        } else if (is(argument, "-i", "--ignore-case")) {
            options.answer.ignore_case = true;
        } else if (is(argument, "-n", nullptr)) {
            if (value == nullptr || !readNumber(value, 1, MAX_MATCHES, &options.answer.count)) {
                options.error = "-n needs a number of nearest words from 1 to 10";
                options.error_argument = "";
            }
            ++i;
        } else if (is(argument, nullptr, "--max-distance")) {
            if (value == nullptr ||
                !readNumber(value, 0, MAX_DISTANCE_ASKED, &options.answer.max_distance)) {
                options.error = "--max-distance needs a distance, a number from 0";
                options.error_argument = "";
            }
            ++i;
        } else if (is(argument, nullptr, "--layout")) {
            if (value == nullptr) {
                options.error = "--layout needs a NAME";
                options.error_argument = "";
            }
            options.layout = value;
            ++i;
        } else if (is(argument, "-j", "--jobs")) {
            if (value == nullptr || !readNumber(value, 1, MOST_THREADS, &options.threads)) {
                options.error = "-j needs a number of threads from 1 to 256";
                options.error_argument = "";
            }
            ++i;
        } else if (is(argument, "-h", "--help")) {
            options.help = true;
        } else if (is(argument, "-V", "--version")) {
            options.version = true;
        } else {
            options.error = "unknown option ";
            options.error_argument = argument;
        }
    }
    return options;
}

int usageError(const char* message, const char* argument) {
    std::fprintf(stderr, "dictionary-query: %s%s\n", message, argument);
    std::fputs(USAGE, stderr);
    return 2;
}

// The help text, built from the limits it names.
void printHelp() {
    std::fputs(USAGE, stdout);
    std::printf(
        "Loads FILE, a word list with one word per line (\"-\" reads it from standard\n"
        "input), and answers queries about it: the WORDs given, or else one query per line\n"
        "of standard input, which can be edited on a terminal. A WORD \"-\" is the query \"-\".\n"
        "\n"
        "For each query it prints whether the list holds the word, the positions of the\n"
        "sorted list between which it stands (with the words there), up to %d words\n"
        "beginning with it (ASCII letter case ignored) and the %d nearest words by\n"
        "keyboard-weighted edit distance, nearest first.\n"
        "\n"
        "The nearest words are measured by folded keys: capitals as small letters, the\n"
        "apostrophe and the hyphen left out, Latin accented letters as their base letters\n"
        "(e for e acute, ss for sharp s). Words of one key take one place and are shown\n"
        "together. Words holding digits, spaces or letters of other scripts are left out\n"
        "of the nearest words. A list that is not UTF-8 is read as Latin-1.\n"
        "\n"
        "Duplicate and empty lines are left out; lines longer than %d characters too. The\n"
        "list holds at most %d distinct words. Queries longer than %d characters are\n"
        "skipped. Notes and errors go to standard error.\n"
        "\n"
        "  -c, --check        check text: read standard input (or the WORDs) as text and\n"
        "                     print each word the list does not hold (under folding) as\n"
        "                     LINE:COLUMN: WORD: SUGGESTION...; exit 1 when any is missing\n"
        "  -i, --ignore-case  presence under folding too, saying which spelling is held\n"
        "  -n N               show the N nearest words (1 to %d; %d by default)\n"
        "  --max-distance D   show only nearest words at most D away\n"
        "  -q, --quiet        no notes\n"
        "  --json             one JSON object per query (or per missing word), for scripts\n"
        "  --layout NAME      the keyboard whose keys weigh a typing error:\n"
        "                     qwerty (the default), qwertz, azerty, dvorak or colemak,\n"
        "                     each on a grid of three rows without stagger\n"
        "  -j, --jobs N       answer with N threads (1 to %d; by default one for each\n"
        "                     processor); the output is the same, in input order\n"
        "  -h, --help         this text\n"
        "  -V, --version      the version\n"
        "  --                 ends the options: every later argument is FILE or a WORD\n"
        "\n"
        "Exit status: 0 when every query was answered (with --check: no word was missing),\n"
        "1 when a word was missing (--check), FILE cannot be loaded or the answers cannot\n"
        "be written, 2 for a usage error.\n",
        static_cast<int>(MAX_MATCHES), static_cast<int>(MAX_MATCHES),
        static_cast<int>(MAX_WORD_LENGTH), static_cast<int>(QUERY_MAX_WORDS),
        static_cast<int>(MAX_QUERY_LENGTH), static_cast<int>(MAX_MATCHES),
        static_cast<int>(MAX_MATCHES), static_cast<int>(MOST_THREADS));
}

} // namespace dict
