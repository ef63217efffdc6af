// The command line: what it asks for, read once, and the texts that say how to ask.
#pragma once

#include "answers.h"
#include "exit_status.h"

#include <cstdint>

namespace dict {

// A longer query is skipped: beyond it the nearest words would be measured word by word.
constexpr int32_t MAX_QUERY_LENGTH = MAX_SHARED_QUERY_LENGTH;

constexpr int32_t MOST_THREADS = 256; // -j takes 1..MOST_THREADS

struct Options {
    bool json;                  // --json: one JSON object per query, or per missing word
    bool quiet;                 // -q: no notes
    bool check;                 // -c: report the words of text the list does not hold
    AnswerSettings answer;      // -i, -n, --max-distance
    bool help;                  // -h or --help came before any error
    bool version;               // -V or --version came before any error
    const char* error;          // a usage error, the first met; nullptr when none
    const char* error_argument; // the argument it names, "" when none
    const char* layout;         // --layout NAME as given; nullptr for the default, QWERTY
    const char* common;         // --common FILE: how common each word is; nullptr for the
                                // file installed with the tool, where it is
    const char* personal;       // -p FILE: the personal list; nullptr for none
    int32_t threads;            // -j N: 1..MOST_THREADS; 0 for one a processor
    const char* file;           // FILE, "-" for standard input; nullptr when none was given
    char** words;               // the WORDs, in order (within argv)
    int32_t word_count;         // how many
};

// Reads the command line, and checks what its options ask of one another: a known layout, a
// FILE, WORDs where the list comes from standard input. The first error found is kept.
Options parseOptions(int argc, char** argv);

void printHelp();

// Prints a usage error and the usage line on standard error; returns the exit status, 2.
int usageError(const char* message, const char* argument);

} // namespace dict
