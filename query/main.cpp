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
// The lists, their keys, the rules of checking and the suggestions are the library's speller
// (speller/speller.h); the tool is a program over it. The rooms, one idea a file:
//   options.cpp     the command line and the help
//   console.cpp     the Windows console in UTF-8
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
#include "console.h"
#include "exit_status.h"
#include "installed_files.h"
#include "line_input.h"
#include "options.h"
#include "output.h"
#include "speller/utf.h"
#include "workers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#ifndef DICTIONARY_VERSION
#define DICTIONARY_VERSION "unknown"
#endif

namespace dict {

namespace {

const char* plural(int64_t count) {
    return count == 1 ? "" : "s";
}

// Standard input, read as the bytes it holds: the speller handles line ends itself.
std::FILE* stdinAsBytes() {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}

// Queries answered together, then printed in order: enough to keep every thread busy between
// two prints, few enough that the first answers come soon.
constexpr int32_t QUERY_BATCH = 4096;

// What one run of the tool works with: its options, the speller, the threads, and whether a
// query went unanswered, which the exit status says.
struct Tool {
    Options options;
    Speller* speller;
    Workers workers;
    bool some_query_unanswered;
};

// A query too long to answer gets a line of its own in the answers, so that a program reading
// them stays in step with its queries, and a message that -q does not hide.
void answerLongQuery(Tool* tool) {
    const Options& options = tool->options;
    tool->some_query_unanswered = true;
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
void answerBatch(const std::vector<Query>& batch, Tool* tool) {
    const Options& options = tool->options;
    std::unique_ptr<Answers[]> answers(new Answers[batch.size()]);
    forEachItem(&tool->workers, static_cast<int32_t>(batch.size()),
                [&](int32_t k, Workspace* work) {
                    if (!batch[k].too_long) {
                        findAnswers(tool->speller, batch[k].text.c_str(), options.answer, work,
                                    &answers[k]);
                    }
                });
    for (size_t k = 0; k < batch.size(); ++k) {
        if (batch[k].too_long) {
            answerLongQuery(tool);
        } else if (options.json) {
            printJson(tool->speller, batch[k].text.c_str(), answers[k], options.answer);
        } else {
            printText(tool->speller, batch[k].text.c_str(), answers[k]);
        }
    }
    checkOutput();
}

Query queryOf(const char* text) {
    return {text, std::strlen(text) > static_cast<size_t>(MAX_QUERY_LENGTH)};
}

void answerWords(Tool* tool) {
    const Options& options = tool->options;
    std::vector<Query> batch;
    for (int32_t i = 0; i < options.word_count; ++i) {
        batch.push_back(queryOf(options.words[i]));
        if (static_cast<int32_t>(batch.size()) == QUERY_BATCH) {
            answerBatch(batch, tool);
            batch.clear();
        }
    }
    answerBatch(batch, tool);
}

// The longest line of text the check mode takes whole; a longer one is checked up to there.
constexpr size_t MOST_TEXT_LINE = size_t{1} << 24;

// Reads standard input a line at a time and hands the lines on in batches, in order. On a
// terminal, or with one thread, each line is handed on as soon as it is read, so that a program
// that waits for each answer before it writes the next line is served. A byte-order mark at the
// start of input is no part of the first line. Returns false when standard input could not be
// read to its end.
bool readBatches(
    const char* prompt, size_t most, int32_t threads,
    const std::function<void(std::vector<std::string>*, std::vector<LineRead>*)>& answer) {
    LineInput input = {};
    startLineInput(&input, prompt);
    const size_t batch_size =
        input.interactive || threads == 1 ? 1 : static_cast<size_t>(QUERY_BATCH);
    std::vector<std::string> lines;
    std::vector<LineRead> reads;
    std::string line;
    bool first = true;
    for (;;) {
        const LineRead read = readLine(&input, &line, most);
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
    finishLineInput(&input);
    return !input.failed;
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

bool answerLines(Tool* tool) {
    const Options& options = tool->options;
    return readBatches(
        "> ", MAX_QUERY_LENGTH, workerCount(tool->workers),
        [&](std::vector<std::string>* lines, std::vector<LineRead>* reads) {
            std::vector<Query> batch;
            for (size_t k = 0; k < lines->size(); ++k) {
                batch.push_back((*reads)[k] == LINE_TOO_LONG
                                    ? Query{"", true}
                                    : Query{queryUpToZeroByte((*lines)[k], options.quiet), false});
            }
            answerBatch(batch, tool);
        });
}

// Checks the lines of standard input, or the WORDs, each a line; returns how many words were
// unknown, or -1 when standard input could not be read to its end.
int64_t checkInput(Tool* tool) {
    const Options& options = tool->options;
    int64_t unknown = 0;
    int32_t first_line = 1;
    bool first = true;
    bool utf16 = false;
    bool utf16_failed = false;
    const auto check_lines = [&](const std::vector<std::string>& lines) {
        unknown += checkLines(tool->speller, &tool->workers, lines, first_line,
                              options.answer.count, options.json);
        first_line += static_cast<int32_t>(lines.size());
    };
    const auto check = [&](std::vector<std::string>* lines, std::vector<LineRead>* /*reads*/) {
        if (first && !lines->empty() && options.word_count == 0) {
            first = false;
            std::vector<std::string> all;
            if (readUtf16Input(*lines, &all, &utf16_failed)) {
                utf16 = true;
                for (size_t k = 0; k < all.size(); k += QUERY_BATCH) {
                    const size_t end = std::min(all.size(), k + static_cast<size_t>(QUERY_BATCH));
                    check_lines(
                        std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(k),
                                                 all.begin() + static_cast<std::ptrdiff_t>(end)));
                }
                lines->clear();
                return;
            }
        }
        if (!utf16) {
            check_lines(*lines);
        }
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
    const bool read = readBatches("", MOST_TEXT_LINE, workerCount(tool->workers), check);
    return read && !utf16_failed ? unknown : -1;
}

// The notes on what the list left out, on standard error.
void printListNotes(const SpellerListReport& report) {
    if (report.long_lines > 0) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %lld line%s longer than %d bytes, "
                     "the first on line %lld\n",
                     static_cast<long long>(report.long_lines), plural(report.long_lines),
                     static_cast<int>(MAX_WORD_LENGTH),
                     static_cast<long long>(report.first_long_line));
    }
    if (report.duplicates > 0 || report.empty_lines > 0) {
        std::fprintf(stderr,
                     "dictionary-query: note: left out %lld duplicate line%s and %lld empty "
                     "line%s\n",
                     static_cast<long long>(report.duplicates), plural(report.duplicates),
                     static_cast<long long>(report.empty_lines), plural(report.empty_lines));
    }
    if (report.unfolded > 0) {
        std::fprintf(stderr,
                     "dictionary-query: note: %d word%s holding characters other than letters "
                     "(digits, spaces, other scripts) left out of the nearest words\n",
                     static_cast<int>(report.unfolded), plural(report.unfolded));
    }
    if (report.latin1 != 0) {
        std::fputs("dictionary-query: note: the list is not UTF-8, so it is read as Latin-1\n",
                   stderr);
    }
}

// Reads the commonness file on a thread of its own, or, where no thread can be had, here.
std::future<CommonnessFile*> readCommonnessBeside(const std::string& path) {
    try {
        return std::async(std::launch::async, readCommonnessFile, path.c_str());
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, readCommonnessFile, path.c_str());
    }
}

// A failure of the speller, said under the tool's name: status 2.
int spellerFailed(const Speller* speller) {
    std::fprintf(stderr, "dictionary-query: %s\n", spellerMessage(speller));
    return EXIT_TROUBLE;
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
    std::unique_ptr<Speller, void (*)(Speller*)> speller(createSpeller(), freeSpeller);
    if (speller == nullptr) {
        std::fputs("dictionary-query: out of memory\n", stderr);
        return EXIT_TROUBLE;
    }
    Tool tool = {options, speller.get(), {}, false};
    // Checking asks for no nearest words: its keys need no table beside their trie.
    setKeepKeys(tool.speller, options.check ? 0 : 1);
    // The commonness file is read beside the list, on a thread of its own: each takes a good
    // part of a short check's time.
    const std::string common_path =
        options.common != nullptr ? options.common : installedFile("english-commonness.txt");
    std::future<CommonnessFile*> common = readCommonnessBeside(common_path);
    SpellerListReport report = {};
    const int32_t loaded =
        list_from_input ? addListStream(tool.speller, stdinAsBytes(), "(standard input)", &report)
                        : addListFile(tool.speller, options.file, &report);
    if (loaded != SPELLER_DONE) {
        const int status = spellerFailed(tool.speller);
        freeCommonnessFile(common.get());
        return status;
    }
    if (!options.quiet) {
        printListNotes(report);
    }
    if (options.personal != nullptr && setPersonalList(tool.speller, options.personal) != 0) {
        freeCommonnessFile(common.get());
        return spellerFailed(tool.speller);
    }
    setSpellerLayout(tool.speller, options.answer.layout);
    setIgnoreCase(tool.speller, options.check && options.answer.ignore_case ? 1 : 0);
    if (useCommonnessFile(tool.speller, common_path.c_str(), common.get()) != SPELLER_DONE) {
        if (options.common != nullptr) {
            return spellerFailed(tool.speller);
        }
        // Without the installed file the suggestions rank by closeness alone: said where the
        // file is there but cannot be read, which a user would want to know.
        std::error_code error;
        if (!options.quiet && std::filesystem::exists(common_path, error)) {
            std::fprintf(stderr,
                         "dictionary-query: note: %s; the suggestions rank by closeness alone\n",
                         spellerMessage(tool.speller));
        }
    }
    if (!startWorkers(&tool.workers, options.threads, options.answer.layout)) {
        std::fputs("dictionary-query: out of memory\n", stderr);
        return EXIT_TROUBLE;
    }
    int status = EXIT_ALL_WELL;
    if (options.check) {
        const int64_t missing = checkInput(&tool);
        checkOutput();
        if (missing < 0) {
            std::fprintf(stderr, "dictionary-query: cannot read standard input: %s\n",
                         std::strerror(errno));
            status = EXIT_TROUBLE;
        } else {
            status = missing > 0 ? EXIT_SOME_NOT : EXIT_ALL_WELL;
        }
    } else if (options.word_count > 0) {
        answerWords(&tool);
        checkOutput();
        status = tool.some_query_unanswered ? EXIT_SOME_NOT : EXIT_ALL_WELL;
    } else if (!answerLines(&tool)) {
        std::fprintf(stderr, "dictionary-query: cannot read standard input: %s\n",
                     std::strerror(errno));
        checkOutput();
        status = EXIT_TROUBLE;
    } else {
        checkOutput();
        status = tool.some_query_unanswered ? EXIT_SOME_NOT : EXIT_ALL_WELL;
    }
    stopWorkers(&tool.workers);
    return status;
}

} // namespace

} // namespace dict

int main(int argc, char** argv) {
    // Memory that cannot be had is a clear error, never an exception that ends the process
    // without a word.
    try {
        return dict::run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dictionary-query: out of memory\n", stderr);
        return dict::EXIT_TROUBLE;
    }
}
