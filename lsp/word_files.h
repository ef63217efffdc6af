// The plain lists of words the server reads and watches: the personal list, and each workspace
// root's project words, ".dictionary-words.txt" (one word a line; a hidden file, as editors'
// own settings files are, named for the checker that reads it, plain text so that anyone can
// edit it and review it in a commit). A file is looked at again before each message, by its
// time and size: a word added by hand or by a second editor counts at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace dict {

// The name of a project's word file, in its workspace root.
extern const char PROJECT_WORDS_FILE[];

struct WatchedWords {
    std::string path;
    std::string root; // the workspace folder whose project words these are; "" for none
    std::filesystem::file_time_type changed{}; // as last read; the epoch for a file not there
    uintmax_t size = 0;                        // as last read
    bool there = false;                        // the file was there when last read
    std::set<std::string> words;               // as last read
};

// Reads the file again when its time or size changed since the last read (a file not there
// holds no words): the words that came and went into added and removed. false when nothing
// changed.
bool refreshWords(WatchedWords* watched, std::vector<std::string>* added,
                  std::vector<std::string>* removed);

// Appends a word to the file, a line of its own (the file and its folder made when missing),
// and takes it as read. false when it cannot be written.
bool appendWord(WatchedWords* watched, const std::string& word);

// The path of a file: URI ("file:///home/a%20b" as "/home/a b"); "" for another scheme.
std::string pathOfUri(const std::string& uri);

} // namespace dict
