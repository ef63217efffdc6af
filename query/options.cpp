// Reading the command line. Options may stand anywhere before "--"; the first other argument is
// FILE, the rest WORDs. "-" alone is never an option: as FILE it is standard input, as a WORD
// the query "-".
#include "options.h"

#include "dictionary/limits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

// Turns argv into an Options in one pass. parseOptions hands each option argument to
// takeLongOption or takeShortOptions, which look the name up in OPTION_NAMES and let takeOption
// store the value; both return how many further arguments they used, and the loop skips those.
// Errors are not printed where they are found: fail records them in the Options, which ends the
// reading, and usageError prints what it is given. Checks that involve several options wait until
// the loop is over.
const char USAGE[] =
    "usage: dictionary-query [-h] [-V] [-c] [-i] [-q] [--json] [-n N] [--max-distance D]\n"
    "                        [--layout NAME] [--common FILE] [-p FILE] [-j N] [--]\n"
    "                        FILE [WORD...]\n";

constexpr int32_t MAX_DISTANCE_ASKED = 1 << 20; // far beyond any distance between two words

// The whole of text as a decimal number from low to high; false for anything else.
bool readNumber(const char* text, int32_t low, int32_t high, int32_t* number) {
    // Needs a digit first, so an empty string, a sign or a leading space is refused: "-5" and "+5"
    // are no numbers here.
    if (*text < '0' || *text > '9') {
        return false;
    }
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // The limit is tested after every digit, so value is at most high before the next
        // multiplication and cannot overflow 64 bits however long the text is. With high 256,
        // "99999" is refused at its third digit, when value is 999.
        value = value * 10 + (*text - '0');
        if (value > high) {
            return false;
        }
    }
    // The loop stops at the first character that is no digit, so "5x" fails here. *number is
    // written only on success; after a failure it keeps what it held.
    if (*text != '\0' || value < low) {
        return false;
    }
    *number = static_cast<int32_t>(value);
    return true;
}

// What the options are, as a person writes them: the long name, with its value after "=" or as
// the next argument; the short one, with its value joined ("-n5") or as the next argument, and
// short flags bundled ("-ci").
enum OptionId {
    JSON,
    QUIET,
    CHECK,
    IGNORE_CASE,
    COUNT,
    MAX_DISTANCE,
    LAYOUT,
    COMMON,
    PERSONAL,
    JOBS,
    HELP,
    VERSION
};

// One row of the option table, which the long and the short lookup share.
struct OptionName {
    const char* long_name;
    OptionId id;
    char short_name; // '\0' for none
    // When set, takeOption gets the joined value or the next argument; when not, it gets null, and
    // a long name followed by "=" is an error.
    bool takes_value;
};

// Both lookups take the first row that matches, so long names and short letters must each be
// unique. Names match in full: "--lay" does not stand for "--layout".
constexpr OptionName OPTION_NAMES[] = {
    {"json", JSON, '\0', false},       {"quiet", QUIET, 'q', false},
    {"check", CHECK, 'c', false},      {"ignore-case", IGNORE_CASE, 'i', false},
    {"count", COUNT, 'n', true},       {"max-distance", MAX_DISTANCE, '\0', true},
    {"layout", LAYOUT, '\0', true},    {"common", COMMON, '\0', true},
    {"personal", PERSONAL, 'p', true}, {"jobs", JOBS, 'j', true},
    {"help", HELP, 'h', false},        {"version", VERSION, 'V', false},
};

// Replaces any error already there; the first one survives because the parsing stops as soon as
// one is set. The pointers are stored without copying, so both strings must outlive the Options,
// as literals and argv do.
void fail(Options* options, const char* message, const char* argument) {
    options->error = message;
    options->error_argument = argument;
}

// Takes one option, with its value where it has one (null when none was given).
void takeOption(OptionId id, const char* value, Options* options) {
    // There is no default case: a new OptionId needs its own case here as well as a row in
    // OPTION_NAMES.
    switch (id) {
    case JSON:
        options->json = true;
        break;
    case QUIET:
        options->quiet = true;
        break;
    case CHECK:
        options->check = true;
        break;
    case IGNORE_CASE:
        options->answer.ignore_case = true;
        break;
    case COUNT:
        if (value == nullptr || !readNumber(value, 1, MAX_MATCHES, &options->answer.count)) {
            fail(options, "-n needs a number of nearest words from 1 to 10", "");
        }
        break;
    case MAX_DISTANCE:
        // 0 is a valid distance. The starting value -1 from parseOptions cannot be typed, as
        // readNumber refuses the minus sign.
        if (value == nullptr ||
            !readNumber(value, 0, MAX_DISTANCE_ASKED, &options->answer.max_distance)) {
            fail(options, "--max-distance needs a distance, a number from 0", "");
        }
        break;
    case LAYOUT:
        // Null means the option was the last argument. "--layout=" gives an empty string instead,
        // which passes here and is looked up as a name later. After fail the null is stored all
        // the same, but parseOptions returns on the error before it looks at the layout.
        if (value == nullptr) {
            fail(options, "--layout needs a NAME", "");
        }
        options->layout = value;
        break;
    case COMMON:
        if (value == nullptr) {
            fail(options, "--common needs a FILE", "");
        }
        options->common = value;
        break;
    case PERSONAL:
        if (value == nullptr) {
            fail(options, "-p needs a FILE", "");
        }
        options->personal = value;
        break;
    case JOBS:
        // The 256 in the message is written out, so it has to change along with MOST_THREADS.
        if (value == nullptr || !readNumber(value, 1, MOST_THREADS, &options->threads)) {
            fail(options, "-j needs a number of threads from 1 to 256", "");
        }
        break;
    case HELP:
        options->help = true;
        break;
    case VERSION:
        options->version = true;
        break;
    }
}

// A long option, "--name" or "--name=value"; the next argument may be its value. Returns how many
// arguments it took beyond its own.
int32_t takeLongOption(char* argument, const char* next, Options* options) {
    const char* name = argument + 2;
    // The first "=" ends the name, so a value may hold more of them: "--common=a=b" names the file
    // "a=b".
    const char* equals = std::strchr(name, '=');
    const size_t length =
        equals != nullptr ? static_cast<size_t>(equals - name) : std::strlen(name);
    for (const OptionName& option : OPTION_NAMES) {
        // The name is not terminated where "=" follows it, so lengths are compared first: for
        // "--count=5" the length is 5, and only then are those 5 characters compared.
        if (std::strlen(option.long_name) != length ||
            std::strncmp(option.long_name, name, length) != 0) {
            continue;
        }
        if (!option.takes_value) {
            if (equals != nullptr) {
                fail(options, "this option takes no value: ", argument);
            } else {
                takeOption(option.id, nullptr, options);
            }
            return 0;
        }
        // The next argument is taken whatever it looks like: in "--layout -q" the value is "-q",
        // and quiet stays unset.
        takeOption(option.id, equals != nullptr ? equals + 1 : next, options);
        // Returns 1 even when next is null; takeOption has then set an error, so the caller's loop
        // ends anyway.
        return equals != nullptr ? 0 : 1;
    }
    fail(options, "unknown option ", argument);
    return 0;
}

// Short options, "-c", "-ci", "-n5" or "-n 5". Returns how many arguments they took beyond their
// own.
int32_t takeShortOptions(char* argument, const char* next, Options* options) {
    // Each turn takes one letter, and an error ends the bundle. The loop never looks up '\0', so
    // rows without a short name cannot match.
    for (const char* at = argument + 1; *at != '\0' && options->error == nullptr; ++at) {
        const OptionName* found =
            std::find_if(std::begin(OPTION_NAMES), std::end(OPTION_NAMES),
                         [&](const OptionName& option) { return option.short_name == *at; });
        found = found == std::end(OPTION_NAMES) ? nullptr : found;
        if (found == nullptr) {
            fail(options, "unknown option ", argument);
            return 0;
        }
        if (found->takes_value) {
            // Whatever follows a letter that takes a value is that value, so such a letter must
            // come last in a bundle: "-cn5" sets check and then count 5, while "-nc" offers "c" as
            // the number and fails.
            const bool joined = at[1] != '\0';
            takeOption(found->id, joined ? at + 1 : next, options);
            return joined ? 0 : 1;
        }
        takeOption(found->id, nullptr, options);
    }
    return 0;
}

} // namespace

// The WORDs are gathered at the front of argv's tail, in order, which parsing in one pass
// allows: each lands at or before the place it was read from. The first of -h, -V and an error
// decides; the arguments after it are not read.
Options parseOptions(int argc, char** argv) {
    Options options = {};
    // Positional, so the order must follow the fields of AnswerSettings.
    options.answer = {false, MAX_MATCHES, -1, QWERTY};
    options.words = argv + 1;
    bool options_ended = false;
    for (int32_t i = 1; i < argc && !options.help && !options.version && options.error == nullptr;
         ++i) {
        char* argument = argv[i];
        const bool is_option = !options_ended && argument[0] == '-' && argument[1] != '\0';
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!is_option) {
            if (options.file == nullptr) {
                options.file = argument;
            } else {
                // For "list -c cat -n 3 dog", cat goes to argv[1] and dog to argv[2]. The slot of
                // FILE may be overwritten, as options.file already holds its string. The caller's
                // argv is changed by this.
                options.words[options.word_count++] = argument;
            }
        } else if (std::strcmp(argument, "--") == 0) {
            // The marker itself is not kept. A second "--" is no longer an option and becomes FILE
            // or a WORD.
            options_ended = true;
        } else if (argument[1] == '-') {
            i += takeLongOption(argument, next, &options);
        } else {
            i += takeShortOptions(argument, next, &options);
        }
    }
    // What the options ask of one another, once all are read.
    if (options.help || options.version || options.error != nullptr) {
        // Help and version need no FILE, and an error already found must not be replaced by the
        // checks below.
        return options;
    }
    // Looked up only now, so when --layout is repeated just the last name has to be known. The
    // lookup fills answer.layout.
    if (options.layout != nullptr &&
        findKeyboardLayout(options.layout, &options.answer.layout) == 0) {
        fail(&options, "unknown layout ", options.layout);
    } else if (options.file == nullptr) {
        fail(&options, "no FILE given", "");
    } else if (std::strcmp(options.file, "-") == 0 && options.word_count == 0) {
        // Standard input cannot supply both the list and the queries: "- cat" is accepted, "-"
        // alone is not.
        fail(&options, "FILE - reads the list from standard input, so give the queries as WORDs",
             "");
    }
    return options;
}

// Message and argument are printed with nothing between them, so a message that names an argument
// ends in a space, as "unknown option " does. The caller has to pass the status on; nothing exits
// here.
int usageError(const char* message, const char* argument) {
    std::fprintf(stderr, "dictionary-query: %s%s\n", message, argument);
    std::fputs(USAGE, stderr);
    return 2;
}

// The help text, built from the limits it names.
void printHelp() {
    // Help that was asked for goes to standard output, whereas usageError writes the same usage to
    // standard error.
    std::fputs(USAGE, stdout);
    // The text is a format: its eight %d take the arguments at the end by position, so moving a
    // sentence that holds one means moving its argument too, and a literal percent sign must be
    // written %%.
    std::printf(
        "Loads FILE, a word list with one word per line (\"-\" reads it from standard\n"
        "input), and answers queries about it: the WORDs given, or else one query per line\n"
        "of standard input, which can be edited on a terminal. A WORD \"-\" is the query \"-\".\n"
        "\n"
        "For each query it prints whether the list holds the word, the positions of the\n"
        "sorted list between which it stands (with the words there), up to %d words\n"
        "beginning with it (ASCII letter case ignored), the %d nearest words by\n"
        "keyboard-weighted edit distance, nearest first (ties in the order of their keys),\n"
        "and the spellings most likely meant, best first: the suggestions.\n"
        "\n"
        "The nearest words and the suggestions are found by folded keys: capitals as small\n"
        "letters, the apostrophe and the hyphen left out, Latin accented letters as their\n"
        "base letters (e for e acute, ss for sharp s). Words of one key take one place\n"
        "among the nearest and are shown together. Words holding digits, spaces or letters\n"
        "of other scripts are left out of both. A list that is not UTF-8 is read as\n"
        "Latin-1.\n"
        "\n"
        "The suggestions weigh the errors people make when they type: a key beside the one\n"
        "meant, two letters swapped, a letter left out, doubled or added, one vowel for\n"
        "another, letters that sound alike, and how common each word is (--common). Of\n"
        "the spellings of one key, the one in the query's letter case comes first.\n"
        "\n"
        "Duplicate and empty lines are left out; lines longer than %d bytes too. The\n"
        "list holds at most %d distinct words. Queries longer than %d bytes are not\n"
        "answered. Notes and errors go to standard error.\n"
        "\n"
        "  -c, --check        check text: read standard input (or the WORDs) as text and\n"
        "                     print each word the list does not know as\n"
        "                     LINE:COLUMN: WORD: SUGGESTION...; a word is known as the\n"
        "                     list spells it, or Capitalised or in CAPITALS; URLs, e-mail\n"
        "                     addresses, paths and words with digits are skipped\n"
        "  -i, --ignore-case  presence under folding too, saying which spelling is held;\n"
        "                     with -c, a word is known under folding\n"
        "  -n, --count N      show N nearest words and suggestions (1 to %d; %d by\n"
        "                     default)\n"
        "  --max-distance D   show only nearest words at most D away\n"
        "  -p, --personal FILE  words accepted beside the list's, one a line (-c);\n"
        "                     created when missing\n"
        "  --common FILE      how common each word is, lines of LEVEL WORD (SCOWL size\n"
        "                     levels); by default the file installed with the tool\n"
        "  -q, --quiet        no notes\n"
        "  --json             one JSON object per query (or per unknown word), for scripts\n"
        "  --layout NAME      the keyboard whose keys weigh a typing error:\n"
        "                     qwerty (the default), qwertz, azerty, dvorak or colemak,\n"
        "                     each on a grid of three rows without stagger\n"
        "  -j, --jobs N       answer with N threads (1 to %d; by default one for each\n"
        "                     processor); the output is the same, in input order\n"
        "  -h, --help         this text\n"
        "  -V, --version      the version\n"
        "  --                 ends the options: every later argument is FILE or a WORD\n"
        "\n"
        "Long options take their value after = too (--layout=qwertz), short ones joined\n"
        "(-n5), and short options without a value may be bundled (-ci).\n"
        "\n"
        "Exit status: 0 when every query was answered (with --check: every word was\n"
        "known), 1 when a query was not answered (with --check: a word was unknown), 2\n"
        "for trouble: a usage error, a list that cannot be read, a read error on\n"
        "standard input or answers that cannot be written.\n",
        static_cast<int>(MAX_MATCHES), static_cast<int>(MAX_MATCHES),
        static_cast<int>(MAX_WORD_LENGTH), static_cast<int>(MOST_LIST_WORDS),
        static_cast<int>(MAX_QUERY_LENGTH), static_cast<int>(MAX_MATCHES),
        static_cast<int>(MAX_MATCHES), static_cast<int>(MOST_THREADS));
}

} // namespace dict
