// dictionary-query: the word table and its four lookups for people, over the word lists people
// have. It loads a word list as a set of words (duplicates and empty lines left out), folds each
// word to the key its nearest words are measured by, then answers each query with four labelled
// answers: presence, range positions, words by prefix and the nearest words; or, with --check,
// reports the words of a text that the list does not hold. Its tables are sized to the list.
//
//   dictionary-query [OPTION...] FILE            queries from standard input, one per line
//   dictionary-query [OPTION...] FILE WORD...    the given words, then exit
//   dictionary-query -c [OPTION...] FILE [WORD...]   check text, standard input or the WORDs
//
// The rooms, one idea a file:
//   options.cpp     the command line and the help
//   console.cpp     the Windows console in UTF-8
//   large_pages.cpp large pages for the large tables, on Linux
//   word_list.cpp   the list as a set of words, and its keys with their spellings
//   folding.cpp     a word's key, and reading UTF-8
//   answers.cpp     the four answers to a query
//   workers.cpp     the threads that answer, a workspace each
//   output.cpp      the answers as text and as JSON, and checking that they were written
//   line_input.cpp  queries from standard input, edited on a terminal
//   check_mode.cpp  text checked word by word
//
// Standard output holds only answers; every note and error goes to standard error. Exit
// status (exit_status.h): 0 when every query was answered (with --check: every word known), 1
// when one was not (with --check: a word unknown), 2 for trouble.
#include "answers.h"
#include "check_mode.h"
#include "commonness.h"
#include "console.h"
#include "installed_files.h"
#include "line_input.h"
#include "options.h"
#include "output.h"
#include "word_list.h"
#include "workers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#ifndef DICTIONARY_VERSION
#define DICTIONARY_VERSION "unknown"
#endif

namespace dict {

namespace {

// Queries answered together, then printed in order: enough to keep every thread busy between
// two prints, few enough that the first answers come soon.
constexpr int32_t QUERY_BATCH = 4096;

// Whether a query went unanswered, which the exit status says.
bool someQueryUnanswered = false;

// A query too long to answer gets a line of its own in the answers, so that a program reading
// them stays in step with its queries, and a message that -q does not hide.
void answerLongQuery(const Options& options) {
    someQueryUnanswered = true;
    std::fprintf(stderr, "dictionary-query: a query longer than %d bytes was not answered\n",
                 static_cast<int>(MAX_QUERY_LENGTH));
    if (options.json) {
        std::printf("{\"query\":null,\"error\":\"the query is longer than %d bytes\"}\n",
                    static_cast<int>(MAX_QUERY_LENGTH));
    } else {
        std::printf("query: not answered: longer than %d bytes\n",
                    static_cast<int>(MAX_QUERY_LENGTH));
    }
}

// The queries of one batch; a query too long to answer is kept as a note in its place.
struct Query {
    std::string text;
    bool too_long;
};

// Answers the batch with the workers, then prints each answer (or note) in input order.
void answerBatch(const std::vector<Query>& batch, const Options& options) {
    std::unique_ptr<Answers[]> answers(new Answers[batch.size()]);
    forEachItem(static_cast<int32_t>(batch.size()), [&](int32_t k, Workspace* work) {
        if (!batch[k].too_long) {
            findAnswers(batch[k].text.c_str(), options.answer, work, &answers[k]);
        }
    });
    for (size_t k = 0; k < batch.size(); ++k) {
        if (batch[k].too_long) {
            answerLongQuery(options);
        } else if (options.json) {
            printJson(batch[k].text.c_str(), answers[k], options.answer);
        } else {
            printText(batch[k].text.c_str(), answers[k]);
        }
    }
    checkOutput();
}

Query queryOf(const char* text) {
    return {text, std::strlen(text) > static_cast<size_t>(MAX_QUERY_LENGTH)};
}

void answerWords(const Options& options) {
    std::vector<Query> batch;
    for (int32_t i = 0; i < options.word_count; ++i) {
        batch.push_back(queryOf(options.words[i]));
        if (static_cast<int32_t>(batch.size()) == QUERY_BATCH) {
            answerBatch(batch, options);
            batch.clear();
        }
    }
    answerBatch(batch, options);
}

// The longest line of text the check mode takes whole; a longer one is checked up to there.
constexpr size_t MOST_TEXT_LINE = size_t{1} << 24;

// Reads standard input a line at a time and hands the lines on in batches, in order. On a
// terminal, or with one thread, each line is handed on as soon as it is read, so that a program
// that waits for each answer before it writes the next line is served. A byte-order mark at the
// start of input is no part of the first line. Returns false when standard input could not be
// read to its end.
bool readBatches(
    const char* prompt, size_t most,
    const std::function<void(std::vector<std::string>*, std::vector<LineRead>*)>& answer) {
    startLineInput(prompt);
    const size_t batch_size =
        lineInputIsInteractive() || workerCount() == 1 ? 1 : static_cast<size_t>(QUERY_BATCH);
    std::vector<std::string> lines;
    std::vector<LineRead> reads;
    std::string line;
    bool first = true;
    for (;;) {
        const LineRead read = readLine(&line, most);
        if (read == INPUT_ENDED) {
            break;
        }
        if (first && startsWithByteOrderMark(line)) {
            line.erase(0, 3);
        }
        first = false;
        lines.push_back(line);
        reads.push_back(read);
        if (lines.size() == batch_size) {
            answer(&lines, &reads);
            lines.clear();
            reads.clear();
        }
    }
    answer(&lines, &reads);
    finishLineInput();
    return !readFailed();
}

// A query holding a zero byte is answered up to it, and says so.
std::string queryUpToZeroByte(const std::string& line, bool quiet) {
    const size_t zero = line.find('\0');
    if (zero == std::string::npos) {
        return line;
    }
    if (!quiet) {
        std::fputs("dictionary-query: note: a query holds a zero byte; it is answered up to it\n",
                   stderr);
    }
    return line.substr(0, zero);
}

bool answerLines(const Options& options) {
    return readBatches(
        "> ", MAX_QUERY_LENGTH, [&](std::vector<std::string>* lines, std::vector<LineRead>* reads) {
            std::vector<Query> batch;
            for (size_t k = 0; k < lines->size(); ++k) {
                batch.push_back((*reads)[k] == LINE_TOO_LONG
                                    ? Query{"", true}
                                    : Query{queryUpToZeroByte((*lines)[k], options.quiet), false});
            }
            answerBatch(batch, options);
        });
}

// Checks the lines of standard input, or the WORDs, each a line; returns how many words were
// unknown, or -1 when standard input could not be read to its end.
int64_t checkInput(const Options& options) {
    int64_t unknown = 0;
    int32_t first_line = 1;
    const auto check = [&](std::vector<std::string>* lines, std::vector<LineRead>* /*reads*/) {
        for (std::string& line : *lines) {
            const size_t zero = line.find('\0'); // a line of text ends at its first zero byte
            if (zero != std::string::npos) {
                line.resize(zero);
            }
        }
        unknown += checkLines(*lines, first_line, options.answer, options.json);
        first_line += static_cast<int32_t>(lines->size());
    };
    if (options.word_count > 0) {
        std::vector<std::string> lines;
        std::vector<LineRead> reads;
        for (int32_t i = 0; i < options.word_count; ++i) {
            lines.emplace_back(options.words[i]);
            if (lines.size() == static_cast<size_t>(QUERY_BATCH)) {
                check(&lines, &reads);
                lines.clear();
            }
        }
        check(&lines, &reads);
        return unknown;
    }
    return readBatches("", MOST_TEXT_LINE, check) ? unknown : -1;
}

int run(int argc, char** argv) {
    startConsole(&argc, &argv);
    Options options = parseOptions(argc, argv);
    if (options.help) {
        printHelp();
        checkOutput();
        return EXIT_ALL_WELL;
    }
    if (options.version) {
        std::puts("dictionary-query " DICTIONARY_VERSION);
        checkOutput();
        return EXIT_ALL_WELL;
    }
    if (options.error != nullptr) {
        return usageError(options.error, options.error_argument);
    }
    const bool list_from_input = std::strcmp(options.file, "-") == 0;
    if (options.check && options.answer.ignore_case && !options.quiet) {
        std::fputs("dictionary-query: note: with -i, a word is known when a word of the list "
                   "folds to its key\n",
                   stderr);
    }
    // The commonness file is read beside the list, on a thread of its own: each takes a good
    // part of a short check's time.
    const std::string common_path =
        options.common != nullptr ? options.common : installedFile("english-commonness.txt");
    std::future<CommonnessFile> common =
        std::async(std::launch::async, readCommonness, common_path.c_str());
    loadWordList(options.file, list_from_input, options.quiet);
    if (options.personal != nullptr && !loadPersonalWords(options.personal)) {
        std::fprintf(stderr, "dictionary-query: cannot read personal list %s: %s\n",
                     options.personal, std::strerror(errno));
        return EXIT_TROUBLE;
    }
    startTypoCosts(options.answer.layout, &options.answer.typo);
    const CommonnessFile commonness = common.get();
    if (commonness.read) {
        weighByCommonness(commonness);
    } else if (options.common != nullptr) {
        std::fprintf(stderr, "dictionary-query: cannot read %s: %s\n", options.common,
                     std::strerror(commonness.error));
        return EXIT_TROUBLE;
    } // else the suggestions rank by closeness alone
    startWorkers(options.threads, options.answer.layout);
    if (options.check) {
        const int64_t missing = checkInput(options);
        checkOutput();
        if (missing < 0) {
            std::fprintf(stderr, "dictionary-query: cannot read standard input: %s\n",
                         std::strerror(errno));
            return EXIT_TROUBLE;
        }
        return missing > 0 ? EXIT_SOME_NOT : EXIT_ALL_WELL;
    }
    if (options.word_count > 0) {
        answerWords(options);
    } else {
        if (!answerLines(options)) {
            std::fprintf(stderr, "dictionary-query: cannot read standard input: %s\n",
                         std::strerror(errno));
            checkOutput();
            return EXIT_TROUBLE;
        }
    }
    checkOutput();
    return someQueryUnanswered ? EXIT_SOME_NOT : EXIT_ALL_WELL;
}

} // namespace

} // namespace dict

int main(int argc, char** argv) {
    return dict::run(argc, argv);
}
