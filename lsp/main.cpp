// dictionary-lsp: spelling in the editor. A language server over the library's speller (its
// lists, rules and suggestions, as dictionary-query -c uses them): it reads the Language Server
// Protocol's messages on standard input and writes its answers on standard output; its logs go to
// standard error.
//
//   dictionary-lsp [-p FILE] [--layout NAME] [--severity LEVEL] [LIST...]
//
// The rooms:
//   framing.cpp     messages framed by Content-Length, and whether more input is waiting
//   lists.cpp       the word lists, loaded as one
//   text_kinds.cpp  what of a line is text and what identifiers, by the document's language
//   documents.cpp   the open documents, their lines and each line's unknown words
//   word_files.cpp  the plain word files it reads and watches
//   workspace.cpp   the settings, the lists loaded with progress, the word files and the folders
//   server.cpp      the protocol's methods, and the checking and publishing of the documents
#include "server.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#ifndef DICTIONARY_VERSION
#define DICTIONARY_VERSION "unknown"
#endif

namespace dict {

namespace {

const char USAGE[] =
    "usage: dictionary-lsp [-h] [-V] [-p FILE] [--layout NAME] [--severity LEVEL] [LIST...]\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "dictionary-lsp: %s\n%s", message.c_str(), USAGE);
    return 2;
}

void printHelp() {
    std::fputs(USAGE, stdout);
    std::puts("A language server for spelling: speaks the Language Server Protocol on standard\n"
              "input and output, and checks each open document against the word LISTs (one\n"
              "or more, read as one; or initializationOptions.wordLists), by the rules of\n"
              "dictionary-query -c. Unknown words are published as diagnostics; hover shows\n"
              "their suggestions, and code actions replace a word by one, add it to the\n"
              "personal list or the project's words, or ignore it.\n"
              "\n"
              "  -p, --personal FILE  the personal word list, one word a line, created when\n"
              "                       missing; by default $XDG_DATA_HOME/dictionary/words.txt\n"
              "  --layout NAME        the keyboard that weighs typing errors: qwerty (the\n"
              "                       default), qwertz, azerty, dvorak or colemak\n"
              "  --severity LEVEL     of the diagnostics: error, warning, information (the\n"
              "                       default) or hint\n"
              "  -h, --help           this text\n"
              "  -V, --version        the version");
}

// The personal list's place by the XDG rules; the speller makes its folder where missing.
std::string defaultPersonalList() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = data != nullptr && data[0] == '/'
                                   ? std::string(data)
                                   : std::string(home != nullptr ? home : ".") + "/.local/share";
    return folder + "/dictionary/words.txt";
}

int run(int argc, char** argv) {
    ServerSettings settings;
    Workers workers;
    settings.workers = &workers;
    std::vector<std::string> lists;
    const char* layout = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        const auto value = [&](const char* name) -> const char* {
            const std::string prefix = std::string(name) + "=";
            if (argument.compare(0, prefix.size(), prefix) == 0) {
                return argv[i] + prefix.size();
            }
            ++i;
            return next;
        };
        if (argument == "-h" || argument == "--help") {
            printHelp();
            return 0;
        }
        if (argument == "-V" || argument == "--version") {
            std::puts("dictionary-lsp " DICTIONARY_VERSION);
            return 0;
        }
        if (argument == "-p" || argument.rfind("--personal", 0) == 0) {
            const char* path = value("--personal");
            if (path == nullptr) {
                return usageError("-p needs a FILE");
            }
            settings.personal_list = path;
        } else if (argument.rfind("--layout", 0) == 0) {
            layout = value("--layout");
            if (layout == nullptr || findKeyboardLayout(layout, &settings.layout) == 0) {
                return usageError(std::string("unknown layout ") + (layout ? layout : ""));
            }
        } else if (argument.rfind("--severity", 0) == 0) {
            const char* level = value("--severity");
            const std::string name = level != nullptr ? level : "";
            settings.severity = name == "error"         ? 1
                                : name == "warning"     ? 2
                                : name == "information" ? 3
                                : name == "hint"        ? 4
                                                        : 0;
            if (settings.severity == 0) {
                return usageError("--severity needs error, warning, information or hint");
            }
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option " + argument);
        } else {
            lists.push_back(argument);
        }
    }
    if (settings.personal_list.empty()) {
        settings.personal_list = defaultPersonalList();
    }
    // The lists are loaded at initialize, the client told how far it came; a list that cannot
    // be read is told in the answer: the editor shows it, where a server that ended would only
    // be gone.
    settings.lists = lists;
    const int status = serve(settings);
    stopWorkers(&workers);
    return status;
}

} // namespace

} // namespace dict

int main(int argc, char** argv) {
    try {
        return dict::run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dictionary-lsp: out of memory\n", stderr);
        return 2;
    }
}
