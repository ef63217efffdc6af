// The server's state, one value that serve() owns, and what its two rooms share: server.cpp
// (the protocol's messages, the documents' checking and publishing) and workspace.cpp (the
// settings, the lists, the word files and the workspace's folders).
#pragma once

#include "documents.h"
#include "framing.h"
#include "server.h"
#include "word_files.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace dict {

using json = nlohmann::json;

struct Server {
    ServerSettings settings;
    PositionEncoding encoding = UTF16;
    bool initialized = false;
    bool shut_down = false;
    MessageReader* reader = nullptr;
    std::map<std::string, Document> documents;
    int64_t uses = 0;                   // the documents' clock, for Document::touched
    std::set<std::string> to_publish;   // documents whose diagnostics have changed
    WatchedWords personal;              // the personal list, as last read
    std::vector<WatchedWords> projects; // each workspace root's project words
    std::string project_words_file = PROJECT_WORDS_FILE;       // in each root, or one path for all
    std::map<std::string, std::vector<std::string>> suggested; // a word's suggestions, once asked
    std::vector<std::string> lists;                            // the word lists loaded, as named
    std::set<std::string> file_types;          // the languageIds checked; every one when empty
    int64_t max_problems = 1000;               // the diagnostics published for a document; 0: all
    bool client_takes_progress = false;        // window/workDoneProgress/create
    bool client_answers_configuration = false; // workspace/configuration
    bool client_watches_files = false;         // workspace/didChangeWatchedFiles, registered
    int64_t sent = 0;                          // the requests the server sent, for their ids
    std::string settings_request;              // the id of the last workspace/configuration
};

// ---- server.cpp -------------------------------------------------------------------------------

// Writes a message to the client; one that can no longer be answered is gone: the server ends,
// saying why.
void send(const json& message);

// A line in the log, on standard error.
void log(const std::string& text);

// What the user should see: in the editor, and in the log.
void showMessage(const std::string& text);

// ---- workspace.cpp ----------------------------------------------------------------------------

// Every open document checked again and published: words have gone from the words known, or
// their weighing has changed.
void checkEverythingAgain(Server* server);

// Words have come into the words known: only the lines that hold one are checked again, and only
// the documents that hold one published again.
void checkWhatIsNowKnown(Server* server);

// Takes in the word files that changed since they were last read.
void refreshWordFiles(Server* server);

// The workspace's roots, as the client names them: its folders, or its one root.
std::vector<std::string> rootsOf(const json& params);

// The severity the settings name (error .. hint, or 1 to 4); otherwise when they name none.
int32_t severityOf(const json& options, int32_t otherwise);

// The strings of a setting that is an array; none where it is not one.
std::vector<std::string> stringsOf(const json& settings, const char* name);

// Loads the lists as one, the client told list by list under the token (none when null); false,
// with the reason in *why and the lists as they were, when one cannot be read.
bool loadListsTelling(Server* server, const std::vector<std::string>& paths, const json& token,
                      std::string* why);

// The settings a client gives, by the same names wherever they come from.
void applySettings(Server* server, const json& settings);

// Asks a client that answers workspace/configuration for the settings.
void askForSettings(Server* server);

// Asks a client that watches files for the server to watch the word files.
void askToWatchWordFiles(Server* server);

// workspace/didChangeConfiguration.
void changeConfiguration(Server* server, const json& params);

// The project whose root holds a document; null without a root.
WatchedWords* projectOf(Server* server, const std::string& uri);

// A workspace root, and its project words.
void addRoot(Server* server, const std::string& root);

// workspace/didChangeWorkspaceFolders.
void changeFolders(Server* server, const json& params);

} // namespace dict
