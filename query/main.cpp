// dictionary-query: the word table and its four lookups for people, over the word lists people
// have. It loads a word list as a set of words (duplicates and empty lines left out), folds each
// word to the key its nearest words are measured by, then answers each query with four labelled
// answers: presence, range positions, words by prefix and the nearest words; or, with --check,
// reports the words of a text that the list does not hold. Its table is built larger than the
// self-test's (DICTIONARY_MAX_WORDS).
//
//   dictionary-query [OPTION...] FILE            queries from standard input, one per line
//   dictionary-query [OPTION...] FILE WORD...    the given words, then exit
//   dictionary-query -c [OPTION...] FILE [WORD...]   check text, standard input or the WORDs
//
// The rooms, one idea a file:
//   options.cpp     the command line and the help
//   console.cpp     the Windows console in UTF-8
//   large_pages.cpp large pages for the tables, on Linux
//   word_list.cpp   the list as a set of words, and its keys with their spellings
//   folding.cpp     a word's key, and reading UTF-8
//   answers.cpp     the four answers to a query
//   output.cpp      the answers as text and as JSON, and checking that they were written
//   line_input.cpp  queries from standard input, edited on a terminal
//   check_mode.cpp  text checked word by word
//
// Standard output holds only answers; every note and error goes to standard error. Exit
// status: 0 after the last query (with --check: when no word was missing), 1 when a word was
// missing (--check), FILE cannot be loaded or the answers cannot be written, 2 for a usage
// error.
#include "answers.h"
#include "check_mode.h"
#include "console.h"
#include "large_pages.h"
#include "line_input.h"
#include "options.h"
#include "output.h"
#include "word_list.h"

#include <cstdio>
#include <cstring>

#ifndef DICTIONARY_VERSION
#define DICTIONARY_VERSION "unknown"
#endif

namespace {

void noteLongQuery(bool quiet) {
    if (!quiet) {
        std::fprintf(stderr, "dictionary-query: note: a query of more than %d characters skipped\n",
                     static_cast<int>(MAX_QUERY_LENGTH));
    }
}

void answer(const char* query, const Options& options) {
    if (std::strlen(query) > static_cast<size_t>(MAX_QUERY_LENGTH)) {
        noteLongQuery(options.quiet);
        return;
    }
    Answers answers = {};
    findAnswers(query, options.answer, &answers);
    if (options.json) {
        printJson(query, answers, options.answer);
    } else {
        printText(query, answers);
    }
    checkOutput();
}

void answerLines(const Options& options) {
    static char line[MAX_QUERY_LENGTH + 2]; // room for a CR after the longest query
    startLineInput();
    for (;;) {
        const LineRead read = readLine(line, MAX_QUERY_LENGTH);
        if (read == INPUT_ENDED) {
            break;
        }
        if (read == LINE_TOO_LONG) {
            noteLongQuery(options.quiet);
            continue;
        }
        answer(line, options);
    }
    finishLineInput();
}

} // namespace

int main(int argc, char** argv) {
    startConsole(&argc, &argv);
    adviseLargePages();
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
    if (options.error != nullptr) {
        return usageError(options.error, options.error_argument);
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
    setKeyboardLayout(layout);
    loadWordList(options.file, list_from_input, options.quiet);
    if (options.check) {
        const int64_t missing =
            checkText(stdin, options.words, options.word_count, options.answer, options.json);
        checkOutput();
        return missing > 0 ? 1 : 0;
    }
    for (int32_t i = 0; i < options.word_count; ++i) {
        answer(options.words[i], options);
    }
    if (options.word_count == 0) {
        answerLines(options);
    }
    checkOutput();
    return 0;
}
