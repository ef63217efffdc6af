// Reading, watching and writing the server's word files.
#include "word_files.h"

#include <fstream>
#include <iterator>

namespace dict {

// Keeps an in-memory snapshot of each word file and reports how the file on disk differs from it.
// A refresh compares time and size first, and only on a difference reads the whole file into a
// sorted set and compares it with the last one. Appending writes to disk, then refreshes the same
// snapshot so both stay in step. Turning URIs into paths stands apart and touches no file.
const char PROJECT_WORDS_FILE[] = ".dictionary-words.txt";

namespace {

std::set<std::string> wordsOf(const std::string& path) {
    std::set<std::string> words;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A UTF-8 byte order mark can only stand at the very start; left in, it would become part
        // of the first word.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3);
        }
        first = false;
        if (!line.empty()) {
            words.insert(line);
        }
    }
    return words;
}

} // namespace

bool refreshWords(WatchedWords* watched, std::vector<std::string>* added,
                  std::vector<std::string>* removed) {
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(watched->path, error);
    const bool there = !error;
    const uintmax_t size = there ? std::filesystem::file_size(watched->path, error) : 0;
    // A file missing both times counts as unchanged, its time and size not compared.
    if (there == watched->there &&
        (!there || (changed == watched->changed && size == watched->size))) {
        return false;
    }
    const std::set<std::string> words = there ? wordsOf(watched->path) : std::set<std::string>();
    // Both lists are added to, not cleared first. With a, b held and b, c read, c is added and a
    // removed.
    for (const std::string& word : words) {
        if (watched->words.count(word) == 0) {
            added->push_back(word);
        }
    }
    for (const std::string& word : watched->words) {
        if (words.count(word) == 0) {
            removed->push_back(word);
        }
    }
    *watched = {watched->path, watched->root, there ? changed : std::filesystem::file_time_type{},
                size,          there,         words};
    return true;
}

bool appendWord(WatchedWords* watched, const std::string& word) {
    std::error_code error;
    const std::filesystem::path path(watched->path);
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::ofstream out(watched->path, std::ios::binary | std::ios::app);
    out << word << '\n';
    // Closing flushes the buffer, so a failed write shows in the test below, as does a failed
    // open.
    out.close();
    if (!out) {
        return false;
    }
    std::vector<std::string> added;
    std::vector<std::string> removed;
    // The differences are dropped here, so a later refresh does not report this word as added.
    refreshWords(watched, &added, &removed);
    return true;
}

std::string pathOfUri(const std::string& uri) {
    const std::string scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) {
        return "";
    }
    std::string path;
    for (size_t at = scheme.size(); at < uri.size(); ++at) {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        // A % without two hex digits after it is kept as it stands.
        if (uri[at] == '%' && at + 2 < uri.size() && hex(uri[at + 1]) >= 0 &&
            hex(uri[at + 2]) >= 0) {
            // Each escape gives one byte: %C3 is 12 * 16 + 3 = 195, so a UTF-8 letter takes
            // several.
            path.push_back(static_cast<char>(hex(uri[at + 1]) * 16 + hex(uri[at + 2])));
            at += 2;
        } else {
            path.push_back(uri[at]);
        }
    }
    return path;
}

} // namespace dict
