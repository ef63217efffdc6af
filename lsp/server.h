// The language server: it answers the messages of one client until `exit` or the end of input.
#pragma once

#include "query/workers.h"
#include "speller/speller.h"

#include <string>
#include <vector>

namespace dict {

struct ServerSettings {
    Speller* speller = nullptr; // the lists, the rules and the suggestions: the program's
    Workers* workers = nullptr; // the threads that check: the program's, started with the lists
    int32_t suggestions = 5;    // how many to offer for a word
    KeyboardLayout layout = QWERTY;
    std::string personal_list;      // where "add to the word list" writes
    int32_t severity = 3;           // of the diagnostics: 1 error .. 4 hint
    std::vector<std::string> lists; // the word lists of the command line, loaded at initialize
};

// Serves messages on standard input and output; returns the exit status: 0 after `shutdown`
// and `exit`, 1 when input ended or `exit` came without `shutdown`, 2 when the answers cannot
// be written.
int serve(ServerSettings settings);

} // namespace dict
