// The language server: it answers the messages of one client until `exit` or the end of input.
#pragma once

#include "query/answers.h"

#include <string>

namespace dict {

struct ServerSettings {
    AnswerSettings answer;     // the suggestions' model and how many to offer
    std::string personal_list; // where "add to the word list" writes
    int32_t severity;          // of the diagnostics: 1 error .. 4 hint
};

// Serves messages on standard input and output; returns the exit status: 0 after `shutdown`
// and `exit`, 1 when input ended or `exit` came without `shutdown`.
int serve(ServerSettings settings);

} // namespace dict
