// Several lists are read as one: written one after another to a file of their own, which the
// list room loads as it loads any list, then removed.
#include "lists.h"

#include "query/commonness.h"
#include "query/installed_files.h"
#include "query/word_list.h"
#include "query/workers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace dict {

namespace {

bool loaded = false;

// Appends the file at path to out; false when it cannot be read.
bool copyInto(const std::string& path, std::FILE* out) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    char block[1 << 16];
    size_t got = 0;
    bool last_ends_line = true;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        std::fwrite(block, 1, got, out);
        last_ends_line = block[got - 1] == '\n';
    }
    const bool read = std::ferror(in) == 0;
    std::fclose(in);
    if (!last_ends_line) {
        std::fputc('\n', out); // the next list starts on a line of its own
    }
    return read;
}

} // namespace

bool loadLists(const std::vector<std::string>& paths, const ServerSettings& settings,
               std::string* why) {
    if (paths.empty()) {
        *why = "no word list given";
        return false;
    }
    for (const std::string& path : paths) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            *why = "cannot open word list " + path + ": " + std::strerror(errno);
            return false;
        }
        std::fclose(file);
    }
    if (paths.size() == 1) {
        loadWordList(paths[0].c_str(), false, false);
    } else {
        const char* directory = std::getenv("TMPDIR");
        std::string name =
            std::string(directory != nullptr ? directory : "/tmp") + "/dictionary-lsp-lists-XXXXXX";
        const int descriptor = mkstemp(name.data());
        std::FILE* out = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
        if (out == nullptr) {
            *why = std::string("cannot join the lists: ") + std::strerror(errno);
            return false;
        }
        bool copied = true;
        for (const std::string& path : paths) {
            copied = copied && copyInto(path, out);
        }
        if (std::fclose(out) != 0 || !copied) {
            std::remove(name.c_str());
            *why = "cannot read the word lists";
            return false;
        }
        loadWordList(name.c_str(), false, false);
        std::remove(name.c_str());
    }
    loadCommonness(installedFile("english-commonness.txt").c_str());
    startWorkers(0, settings.answer.layout);
    loaded = true;
    return true;
}

bool listsAreLoaded() {
    return loaded;
}

} // namespace dict
