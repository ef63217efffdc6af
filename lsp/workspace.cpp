// The client's workspace as the server takes it: the settings, wherever they come from; the
// word lists, loaded with the client told how far; the personal list and each folder's project
// words, watched; and the folders that come and go.
#include "lists.h"
#include "server_state.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dict {

namespace {

// Tells the client how far a piece of work has come, under the token it gave or was given;
// nothing without one.
void progress(const json& token, const json& value) {
    if (!token.is_null()) {
        send({{"jsonrpc", "2.0"},
              {"method", "$/progress"},
              {"params", {{"token", token}, {"value", value}}}});
    }
}

// A token of the server's own for $/progress, made known to a client that takes them; null for
// one that does not.
json newProgressToken(Server* server) {
    if (!server->client_takes_progress) {
        return nullptr;
    }
    const std::string token = "dictionary-progress-" + std::to_string(++server->sent);
    send({{"jsonrpc", "2.0"},
          {"id", token},
          {"method", "window/workDoneProgress/create"},
          {"params", {{"token", token}}}});
    return token;
}

// Where a root's project words are: the settings' file in it, or their one path for every root.
std::string projectWordsPath(const Server& server, const std::string& root) {
    const std::string& file = server.project_words_file;
    return !file.empty() && file[0] == '/' ? file : root + "/" + file;
}

// The word files read again from the start into the speller: after new lists, or a project gone.
void rereadWordFiles(Server* server) {
    const auto unread = [](const std::string& path) {
        WatchedWords watched;
        watched.path = path;
        return watched;
    };
    server->personal = unread(server->settings.personal_list);
    for (WatchedWords& project : server->projects) {
        const std::string root = project.root;
        project = unread(projectWordsPath(*server, root));
        project.root = root;
    }
    refreshWordFiles(server);
}

} // namespace

// Every open document checked again and published: words have gone from the words known, or
// their weighing has changed.
void checkEverythingAgain(Server* server) {
    server->suggested.clear();
    for (auto& entry : server->documents) {
        forgetFindings(&entry.second);
        server->to_publish.insert(entry.first);
    }
}

// Words have come into the words known: only the lines that hold one are checked again, and only
// the documents that hold one published again.
void checkWhatIsNowKnown(Server* server) {
    server->suggested.clear();
    for (auto& entry : server->documents) {
        if (forgetKnownFindings(&entry.second, server->settings.speller)) {
            server->to_publish.insert(entry.first);
        }
    }
}

// Takes in the word files that changed since they were last read: a word added by hand or by a
// second editor counts at once, and one taken out no longer does.
void refreshWordFiles(Server* server) {
    Speller* speller = server->settings.speller;
    bool came = false;
    bool went = false;
    const auto refresh = [&](WatchedWords* watched) {
        std::vector<std::string> added;
        std::vector<std::string> removed;
        if (watched->path.empty() || !refreshWords(watched, &added, &removed)) {
            return;
        }
        for (const std::string& word : added) {
            acceptWord(speller, word.data(), word.size());
        }
        for (const std::string& word : removed) {
            removeWord(speller, word.data(), word.size());
        }
        came = came || !added.empty();
        went = went || !removed.empty();
    };
    refresh(&server->personal);
    for (WatchedWords& project : server->projects) {
        refresh(&project);
    }
    if (went) {
        checkEverythingAgain(server);
    } else if (came) {
        checkWhatIsNowKnown(server);
    }
}

// The workspace's roots, as the client names them: its folders, or its one root.
std::vector<std::string> rootsOf(const json& params) {
    std::vector<std::string> roots;
    const json folders = params.value("workspaceFolders", json::array());
    if (folders.is_array()) {
        for (const json& folder : folders) {
            if (folder.is_object() && folder.contains("uri") && folder["uri"].is_string()) {
                roots.push_back(pathOfUri(folder["uri"].get<std::string>()));
            }
        }
    }
    if (roots.empty() && params.contains("rootUri") && params["rootUri"].is_string()) {
        roots.push_back(pathOfUri(params["rootUri"].get<std::string>()));
    }
    if (roots.empty() && params.contains("rootPath") && params["rootPath"].is_string()) {
        roots.push_back(params["rootPath"].get<std::string>());
    }
    roots.erase(std::remove(roots.begin(), roots.end(), std::string()), roots.end());
    return roots;
}

int32_t severityOf(const json& options, int32_t otherwise) {
    if (!options.is_object() || !options.contains("severity")) {
        return otherwise;
    }
    const json& value = options["severity"];
    if (value.is_number_integer() && value.get<int>() >= 1 && value.get<int>() <= 4) {
        return value.get<int32_t>();
    }
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    return name == "error"         ? 1
           : name == "warning"     ? 2
           : name == "information" ? 3
           : name == "hint"        ? 4
                                   : otherwise;
}

std::vector<std::string> stringsOf(const json& settings, const char* name) {
    std::vector<std::string> strings;
    if (settings.contains(name) && settings[name].is_array()) {
        for (const json& value : settings[name]) {
            if (value.is_string()) {
                strings.push_back(value.get<std::string>());
            }
        }
    }
    return strings;
}

// Loads the lists as one, the client told list by list under the token; false, with the reason
// in *why and the lists as they were, when one cannot be read.
bool loadListsTelling(Server* server, const std::vector<std::string>& paths, const json& token,
                      std::string* why) {
    progress(token, {{"kind", "begin"},
                     {"title", "Loading the word lists"},
                     {"percentage", 0},
                     {"cancellable", false}});
    const bool loaded = loadLists(paths, &server->settings, why, [&](size_t done) {
        progress(token, {{"kind", "report"},
                         {"message", std::to_string(done) + " of " + std::to_string(paths.size())},
                         {"percentage", 100 * done / paths.size()}});
    });
    progress(token, {{"kind", "end"}, {"message", loaded ? "loaded" : *why}});
    if (loaded) {
        server->lists = paths;
    }
    return loaded;
}

// The settings a client gives, by the same names wherever they come from (initializationOptions,
// workspace/didChangeConfiguration, the answer to workspace/configuration): severity, layout,
// personalList, projectWordsFile, wordLists, fileTypes and maxProblems. What they change is
// published again, and checked again where the words known changed.
void applySettings(Server* server, const json& settings) {
    if (!settings.is_object()) {
        return;
    }
    ServerSettings& current = server->settings;
    const int32_t severity = severityOf(settings, current.severity);
    if (severity != current.severity) {
        current.severity = severity;
        for (const auto& entry : server->documents) {
            server->to_publish.insert(entry.first);
        }
    }
    if (settings.contains("layout") && settings["layout"].is_string()) {
        KeyboardLayout layout = QWERTY;
        if (findKeyboardLayout(settings["layout"].get<std::string>().c_str(), &layout) == 0) {
            log("an unknown layout: " + settings["layout"].dump());
        } else if (layout != current.layout) {
            current.layout = layout;
            setSpellerLayout(current.speller, layout);
            server->suggested.clear();
        }
    }
    if (settings.contains("maxProblems") && settings["maxProblems"].is_number_unsigned() &&
        settings["maxProblems"].get<int64_t>() != server->max_problems) {
        server->max_problems = settings["maxProblems"].get<int64_t>();
        for (const auto& entry : server->documents) {
            server->to_publish.insert(entry.first);
        }
    }
    if (settings.contains("fileTypes") && settings["fileTypes"].is_array()) {
        const std::vector<std::string> types = stringsOf(settings, "fileTypes");
        server->file_types = {types.begin(), types.end()};
        for (const auto& entry : server->documents) {
            server->to_publish.insert(entry.first);
        }
    }
    const std::vector<std::string> lists = stringsOf(settings, "wordLists");
    if (!lists.empty() && lists != server->lists) {
        std::string why;
        if (loadListsTelling(server, lists, newProgressToken(server), &why)) {
            rereadWordFiles(server);
            checkEverythingAgain(server);
        } else {
            showMessage(why + "; the word lists are as they were");
        }
    }
    if (settings.contains("projectWordsFile") && settings["projectWordsFile"].is_string() &&
        !settings["projectWordsFile"].get<std::string>().empty() &&
        settings["projectWordsFile"].get<std::string>() != server->project_words_file) {
        for (const WatchedWords& project : server->projects) { // the old files' no longer
            for (const std::string& word : project.words) {
                removeWord(current.speller, word.data(), word.size());
            }
        }
        server->project_words_file = settings["projectWordsFile"].get<std::string>();
        rereadWordFiles(server);
        checkEverythingAgain(server);
    }
    if (settings.contains("personalList") && settings["personalList"].is_string() &&
        settings["personalList"].get<std::string>() != current.personal_list) {
        const std::string path = settings["personalList"].get<std::string>();
        for (const std::string& word : server->personal.words) { // the old list's no longer
            removeWord(current.speller, word.data(), word.size());
        }
        if (setPersonalList(current.speller, path.c_str()) == SPELLER_DONE) {
            current.personal_list = path;
        } else {
            showMessage(std::string(spellerMessage(current.speller)) +
                        "; words added are kept only while it runs");
            current.personal_list.clear();
        }
        rereadWordFiles(server);
        checkEverythingAgain(server);
    }
}

// Asks a client that answers workspace/configuration for the "dictionary" section; its answer
// is taken as settings.
void askForSettings(Server* server) {
    if (server->client_answers_configuration) {
        server->settings_request = "dictionary-configuration-" + std::to_string(++server->sent);
        send({{"jsonrpc", "2.0"},
              {"id", server->settings_request},
              {"method", "workspace/configuration"},
              {"params", {{"items", {{{"section", "dictionary"}}}}}}});
    }
}

// Asks a client that watches files for the server to tell it when the word files change: then a
// word added by hand counts at once, though the editor sends nothing else. (The files are looked
// at before each message all the same.)
void askToWatchWordFiles(Server* server) {
    if (!server->client_watches_files) {
        return;
    }
    const std::string& file = server->project_words_file;
    json watchers = {{{"globPattern", file[0] == '/' ? file : "**/" + file}}};
    if (!server->settings.personal_list.empty()) {
        watchers.push_back({{"globPattern", server->settings.personal_list}});
    }
    send({{"jsonrpc", "2.0"},
          {"id", "dictionary-watch-" + std::to_string(++server->sent)},
          {"method", "client/registerCapability"},
          {"params",
           {{"registrations",
             {{{"id", "dictionary-word-files"},
               {"method", "workspace/didChangeWatchedFiles"},
               {"registerOptions", {{"watchers", watchers}}}}}}}}});
}

// workspace/didChangeConfiguration: the settings under "dictionary" or at the top; a client
// that sends none (it is to be asked, as the protocol now has it) is asked.
void changeConfiguration(Server* server, const json& params) {
    const json all = params.value("settings", json());
    const json settings = all.is_object() && all.contains("dictionary") ? all["dictionary"] : all;
    if (settings.is_object() && !settings.empty()) {
        applySettings(server, settings);
    } else {
        askForSettings(server);
    }
}

// The project whose root holds a document: the deepest; the first root for a document outside
// them all; null without a root.
WatchedWords* projectOf(Server* server, const std::string& uri) {
    const std::string path = pathOfUri(uri);
    WatchedWords* best = server->projects.empty() ? nullptr : &server->projects.front();
    size_t deepest = 0;
    for (WatchedWords& project : server->projects) {
        const std::string root = project.root + "/";
        if (path.compare(0, root.size(), root) == 0 && root.size() > deepest) {
            best = &project;
            deepest = root.size();
        }
    }
    return best;
}

void addRoot(Server* server, const std::string& root) {
    if (!root.empty()) {
        WatchedWords project;
        project.path = projectWordsPath(*server, root);
        project.root = root;
        server->projects.push_back(project);
    }
}

// workspace/didChangeWorkspaceFolders: a root added brings its project words, one removed takes
// them away.
void changeFolders(Server* server, const json& params) {
    const json event = params.value("event", json::object());
    bool removed = false;
    for (const json& folder : event.value("removed", json::array())) {
        const std::string root = pathOfUri(folder.value("uri", ""));
        for (size_t k = 0; k < server->projects.size(); ++k) {
            if (server->projects[k].root == root) {
                for (const std::string& word : server->projects[k].words) {
                    removeWord(server->settings.speller, word.data(), word.size());
                }
                server->projects.erase(server->projects.begin() + static_cast<std::ptrdiff_t>(k));
                removed = true;
                break;
            }
        }
    }
    for (const json& folder : event.value("added", json::array())) {
        addRoot(server, pathOfUri(folder.value("uri", "")));
    }
    if (removed) { // a word also in another file comes back from it
        rereadWordFiles(server);
        checkEverythingAgain(server);
    } else {
        refreshWordFiles(server);
    }
}

} // namespace dict
