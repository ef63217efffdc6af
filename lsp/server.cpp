// The messages a client sends and what the server does with each. Documents are checked when no
// more input is waiting: a burst of edits is applied message by message, and its diagnostics are
// worked out and published once, for the last text. The checking gives way to a message that
// comes meanwhile, between slices of lines, and goes on after it: a code action on one document is
// answered while another is checked. The document the client used last is checked first.
#include "server.h"

#include "server_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

namespace dict {

// A client that can no longer be answered is gone: the server ends, saying why.
void send(const json& message) {
    if (!writeMessage(message.dump(-1, ' ', false, json::error_handler_t::replace))) {
        const int error = errno;
        std::fprintf(stderr, "dictionary-lsp: cannot write to standard output: %s\n",
                     std::strerror(error));
        std::exit(2);
    }
}

// Standard output carries the protocol's messages, so notes for people must go to standard error.
void log(const std::string& text) {
    std::fprintf(stderr, "dictionary-lsp: %s\n", text.c_str());
}

void showMessage(const std::string& text) {
    log(text);
    send({{"jsonrpc", "2.0"},
          {"method", "window/showMessage"},
          {"params", {{"type", 2}, {"message", "dictionary-lsp: " + text}}}});
}

namespace {

// JSON-RPC's errors.
constexpr int PARSE_ERROR = -32700;
constexpr int INVALID_REQUEST = -32600;
constexpr int METHOD_NOT_FOUND = -32601;
constexpr int INVALID_PARAMS = -32602;
constexpr int INTERNAL_ERROR = -32603;
// This code is the language server protocol's own addition to JSON-RPC's set: it answers a request
// that comes before `initialize` has succeeded.
constexpr int SERVER_NOT_INITIALIZED = -32002;

const char ADD_WORD_COMMAND[] = "dictionary.addWord";
// The commands of the code actions: add a word to the personal list, to the project words of the
// folder of the document it is in (the word, then the document's uri), or ignore it in a
// document (its uri, then the word).
const char IGNORE_WORD_COMMAND[] = "dictionary.ignoreWord";
const char ADD_PROJECT_WORD_COMMAND[] = "dictionary.addProjectWord";

// The lines checked between two looks at the input: a few milliseconds' work.
constexpr size_t LINES_A_SLICE = 256;

// The words whose suggestions are kept: those of the words a client asked about lately.
constexpr size_t MOST_WORDS_SUGGESTED = 4096;

void touch(Server* server, Document* document) {
    document->touched = ++server->uses;
}

// The suggestions for an unknown word, worked out when first asked for.
const std::vector<std::string>& suggestionsOf(Server* server, const std::string& word) {
    const auto found = server->suggested.find(word);
    if (found != server->suggested.end()) {
        return found->second;
    }
    if (server->suggested.size() >= MOST_WORDS_SUGGESTED) {
        server->suggested.clear();
    }
    Word suggestions[MAX_MATCHES];
    const int32_t count = suggestSpellings(server->settings.speller, word.c_str(),
                                           server->settings.suggestions, suggestions);
    return server->suggested[word] = {suggestions, suggestions + (count > 0 ? count : 0)};
}

void respond(const json& id, const json& result) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void fail(const json& id, int code, const std::string& message) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// Whether a document's language is one the settings check.
bool isChecked(const Server& server, const Document& document) {
    return server.file_types.empty() || server.file_types.count(document.language_id) != 0;
}

// Positions along one line, counted on from the last one asked: the findings of a line come in
// order, so a line of many of them is walked once, not once for each.
struct LineCursor {
    const std::string& line;
    PositionEncoding encoding;
    size_t byte = 0;      // the last byte asked
    int64_t position = 0; // its position
};

int64_t positionAt(LineCursor* cursor, size_t byte) {
    if (cursor->encoding == UTF8 || byte < cursor->byte) {
        return positionOfByte(cursor->line, byte, cursor->encoding); // from the line's start
    }
    const std::string between = cursor->line.substr(cursor->byte, byte - cursor->byte);
    cursor->position += positionOfByte(between, between.size(), cursor->encoding);
    cursor->byte = byte;
    return cursor->position;
}

json rangeOf(LineCursor* cursor, size_t line, const Finding& finding) {
    const int64_t begin = positionAt(cursor, finding.begin);
    const int64_t end = positionAt(cursor, finding.end);
    return {{"start", {{"line", line}, {"character", begin}}},
            {"end", {{"line", line}, {"character", end}}}};
}

std::string messageOf(const Finding& finding) {
    return "Unknown word \"" + finding.word + "\"";
}

json diagnosticOf(const Server& server, LineCursor* cursor, size_t line, const Finding& finding) {
    return {{"range", rangeOf(cursor, line, finding)},
            {"severity", server.settings.severity},
            {"source", "dictionary"},
            {"message", messageOf(finding)},
            {"data", {{"word", finding.word}}}};
}

// A document's diagnostics, the first max_problems of them (all for 0): a text in a language the
// lists do not know would otherwise flood the client with a diagnostic for nearly every word.
json diagnosticsOf(const Server& server, const Document& document) {
    json diagnostics = json::array();
    const Suppression suppression = suppressionOf(document);
    const auto most = static_cast<size_t>(server.max_problems);
    for (size_t line = 0; line < document.findings.size(); ++line) {
        LineCursor cursor = {document.lines[line], server.encoding};
        for (const Finding& finding : document.findings[line]) {
            if (most != 0 && diagnostics.size() == most) {
                return diagnostics;
            }
            if (!isSuppressed(suppression, line, finding)) {
                diagnostics.push_back(diagnosticOf(server, &cursor, line, finding));
            }
        }
    }
    return diagnostics;
}

// Checks what is to be checked of a document waiting and publishes its diagnostics; false, the
// document still waiting, when it gave way to a message come meanwhile (as it may when asked).
bool publishOne(Server* server, const std::string& uri, bool give_way) {
    const auto found = server->documents.find(uri);
    if (found == server->documents.end()) {
        send({{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
        server->to_publish.erase(uri);
        return true;
    }
    Document& document = found->second;
    while (isChecked(*server, document) &&
           !checkDocument(&document, server->settings.speller, server->settings.workers,
                          give_way ? LINES_A_SLICE : SIZE_MAX)) {
        if (inputIsWaiting(server->reader)) {
            return false;
        }
    }
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params",
           {{"uri", uri},
            {"version", document.version},
            {"diagnostics",
             isChecked(*server, document) ? diagnosticsOf(*server, document) : json::array()}}}});
    server->to_publish.erase(uri);
    return true;
}

// Publishes the documents waiting, the closed ones first, then the one the client used last, and
// so on back; gives way to a message come meanwhile, when asked, leaving the rest waiting.
void publish(Server* server, bool give_way) {
    std::vector<std::pair<int64_t, std::string>> order;
    for (const std::string& uri : server->to_publish) {
        const auto found = server->documents.find(uri);
        order.emplace_back(found == server->documents.end() ? INT64_MAX : found->second.touched,
                           uri);
    }
    std::sort(order.rbegin(), order.rend());
    size_t next = 0;
    while (next < order.size() && publishOne(server, order[next].second, give_way) &&
           !(give_way && inputIsWaiting(server->reader))) {
        ++next;
    }
}

json initialize(Server* server, const json& params) {
    // UTF-8 where the client offers it, else UTF-16, which every client takes.
    server->encoding = UTF16;
    const json encodings =
        params.value("/capabilities/general/positionEncodings"_json_pointer, json::array());
    for (const json& name : encodings) {
        if (name == "utf-8") {
            server->encoding = UTF8;
        }
    }
    const auto offers = [&](const json::json_pointer& where) {
        const json value = params.value(where, json());
        return value.is_boolean() && value.get<bool>();
    };
    server->client_takes_progress = offers("/capabilities/window/workDoneProgress"_json_pointer);
    server->client_answers_configuration =
        offers("/capabilities/workspace/configuration"_json_pointer);
    server->client_watches_files =
        offers("/capabilities/workspace/didChangeWatchedFiles/dynamicRegistration"_json_pointer);
    const json given = params.value("initializationOptions", json::object());
    const json options = given.is_object() ? given : json::object();
    server->settings.severity = severityOf(options, server->settings.severity);
    if (options.contains("personalList") && options["personalList"].is_string()) {
        server->settings.personal_list = options["personalList"].get<std::string>();
    }
    // The lists named on the command line, else those of the options.
    std::vector<std::string> lists = server->settings.lists;
    if (lists.empty()) {
        lists = stringsOf(options, "wordLists");
    }
    if (lists.empty()) {
        throw std::runtime_error(
            "no word list: give one on the command line or in initializationOptions.wordLists");
    }
    std::string why;
    if (!loadListsTelling(server, lists, params.value("workDoneToken", json()), &why)) {
        throw std::runtime_error(why);
    }
    json rest = options; // the layout and the file types
    rest.erase("wordLists");
    rest.erase("personalList");
    applySettings(server, rest);
    server->personal.path = server->settings.personal_list;
    for (const std::string& root : rootsOf(params)) {
        addRoot(server, root);
    }
    refreshWordFiles(server);
    server->initialized = true;
    return {{"capabilities",
             {{"positionEncoding", server->encoding == UTF8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
              {"hoverProvider", true},
              {"executeCommandProvider",
               {{"commands", {ADD_WORD_COMMAND, IGNORE_WORD_COMMAND, ADD_PROJECT_WORD_COMMAND}}}},
              {"workspace",
               {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}}}},
            {"serverInfo", {{"name", "dictionary-lsp"}, {"version", DICTIONARY_VERSION}}}};
}

// Throws when the URI is missing or no string, and gives nullptr when the document is not open.
// The pointer leads into the map, so it holds until that document is erased.
Document* documentOf(Server* server, const json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    const auto found = server->documents.find(uri);
    return found == server->documents.end() ? nullptr : &found->second;
}

void didOpen(Server* server, const json& params) {
    const json& item = params.at("textDocument");
    Document document;
    document.uri = item.at("uri").get<std::string>();
    document.language_id = item.value("languageId", "");
    document.language = languageOf(document.language_id);
    document.version = item.value("version", 0);
    setText(&document, item.at("text").get<std::string>());
    touch(server, &document);
    server->to_publish.insert(document.uri);
    server->documents[document.uri] = std::move(document);
}

void didChange(Server* server, const json& params) {
    Document* document = documentOf(server, params);
    if (document == nullptr) {
        log("a change to a document never opened: " + params.dump());
        return;
    }
    document->version = params.at("textDocument").value("version", document->version);
    touch(server, document);
    for (const json& change : params.at("contentChanges")) {
        const std::string text = change.at("text").get<std::string>();
        if (!change.contains("range")) {
            setText(document, text);
            continue;
        }
        const json& range = change["range"];
        replaceRange(document, range.at("start").at("line").get<int64_t>(),
                     range.at("start").at("character").get<int64_t>(),
                     range.at("end").at("line").get<int64_t>(),
                     range.at("end").at("character").get<int64_t>(), text, server->encoding);
    }
    server->to_publish.insert(document->uri);
}

void didClose(Server* server, const json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    server->documents.erase(uri);
    server->to_publish.insert(uri); // its diagnostics emptied
}

bool overlaps(LineCursor* cursor, size_t line, const Finding& finding, const json& range) {
    const int64_t start_line = range.at("start").at("line").get<int64_t>();
    const int64_t end_line = range.at("end").at("line").get<int64_t>();
    const auto at = static_cast<int64_t>(line);
    if (at < start_line || at > end_line) {
        return false;
    }
    const int64_t begin = positionAt(cursor, finding.begin);
    const int64_t end = positionAt(cursor, finding.end);
    const int64_t from = at == start_line ? range.at("start").at("character").get<int64_t>() : 0;
    const int64_t to = at == end_line ? range.at("end").at("character").get<int64_t>() : end;
    return begin <= to && from <= end;
}

// A quick fix that runs one of the server's commands on a diagnostic's word.
json commandAction(const std::string& title, const json& diagnostic, const char* command,
                   const json& arguments) {
    return {{"title", title},
            {"kind", "quickfix"},
            {"diagnostics", {diagnostic}},
            {"command", {{"title", title}, {"command", command}, {"arguments", arguments}}}};
}

json codeActions(Server* server, const json& id, const json& params) {
    Document* document = documentOf(server, params);
    if (document == nullptr) {
        fail(id, INVALID_PARAMS, "no document open at " + params.dump());
        return nullptr;
    }
    touch(server, document);
    if (server->to_publish.count(document->uri) != 0) {
        publishOne(server, document->uri, false); // the actions of the diagnostics it shows
    }
    const json& range = params.at("range");
    json actions = json::array();
    if (!isChecked(*server, *document)) {
        return actions;
    }
    const Suppression suppression = suppressionOf(*document);
    for (size_t line = 0; line < document->findings.size(); ++line) {
        LineCursor cursor = {document->lines[line], server->encoding};
        for (const Finding& finding : document->findings[line]) {
            if (isSuppressed(suppression, line, finding) ||
                !overlaps(&cursor, line, finding, range)) {
                continue;
            }
            const json where = rangeOf(&cursor, line, finding);
            const json diagnostic = {{"range", where},
                                     {"severity", server->settings.severity},
                                     {"source", "dictionary"},
                                     {"message", messageOf(finding)}};
            const std::vector<std::string>& suggestions = suggestionsOf(server, finding.word);
            for (size_t k = 0; k < suggestions.size(); ++k) {
                json edit = {
                    {"changes",
                     {{document->uri, {{{"range", where}, {"newText", suggestions[k]}}}}}}};
                actions.push_back({{"title", "Replace with \"" + suggestions[k] + "\""},
                                   {"kind", "quickfix"},
                                   {"diagnostics", {diagnostic}},
                                   {"isPreferred", k == 0},
                                   {"edit", edit}});
            }
            const std::string quoted = "\"" + finding.word + "\"";
            actions.push_back(commandAction("Add " + quoted + " to the word list", diagnostic,
                                            ADD_WORD_COMMAND, {finding.word}));
            if (!server->projects.empty()) {
                actions.push_back(commandAction("Add " + quoted + " to the project's words",
                                                diagnostic, ADD_PROJECT_WORD_COMMAND,
                                                {finding.word, document->uri}));
            }
            actions.push_back(commandAction("Ignore " + quoted + " in this document", diagnostic,
                                            IGNORE_WORD_COMMAND, {document->uri, finding.word}));
        }
    }
    return actions;
}

// The suggestions for the unknown word at a position of an open document, for the client to
// show; null where none is.
json hover(Server* server, const json& params) {
    Document* document = documentOf(server, params);
    touch(server, document);
    if (server->to_publish.count(document->uri) != 0) {
        publishOne(server, document->uri, false);
    }
    const int64_t line = params.at("position").at("line").get<int64_t>();
    const int64_t character = params.at("position").at("character").get<int64_t>();
    if (!isChecked(*server, *document) || line < 0 ||
        line >= static_cast<int64_t>(document->lines.size())) {
        return nullptr;
    }
    const auto at = static_cast<size_t>(line);
    const Suppression suppression = suppressionOf(*document);
    LineCursor cursor = {document->lines[at], server->encoding};
    for (const Finding& finding : document->findings[at]) {
        if (isSuppressed(suppression, at, finding) ||
            positionAt(&cursor, finding.begin) > character ||
            positionAt(&cursor, finding.end) < character) {
            continue;
        }
        std::string text = "**" + finding.word + "** is not in the word list.";
        const std::vector<std::string>& suggestions = suggestionsOf(server, finding.word);
        for (size_t k = 0; k < suggestions.size(); ++k) {
            text += (k == 0 ? " Perhaps: " : ", ") + suggestions[k];
        }
        return {{"contents", {{"kind", "markdown"}, {"value", text}}},
                {"range", rangeOf(&cursor, at, finding)}};
    }
    return nullptr;
}

// Adds the word to the personal list; false, having said why, when it cannot.
// Ignores a word in one document, for as long as it is open; false, having said why, when the
// arguments name no open document and a word.
bool ignoreWord(Server* server, const json& id, const json& params) {
    const json arguments = params.value("arguments", json::array());
    const auto found = arguments.is_array() && arguments.size() == 2 && arguments[0].is_string() &&
                               arguments[1].is_string()
                           ? server->documents.find(arguments[0].get<std::string>())
                           : server->documents.end();
    if (found == server->documents.end()) {
        fail(id, INVALID_PARAMS, "no open document and word: " + params.dump());
        return false;
    }
    found->second.ignored.insert(arguments[1].get<std::string>());
    server->to_publish.insert(found->first);
    return true;
}

bool executeCommand(Server* server, const json& id, const json& params) {
    const std::string command = params.value("command", "");
    if (command == IGNORE_WORD_COMMAND) {
        return ignoreWord(server, id, params);
    }
    if ((command != ADD_WORD_COMMAND && command != ADD_PROJECT_WORD_COMMAND) ||
        !params.contains("arguments") || !params["arguments"].is_array() ||
        params["arguments"].empty() || !params["arguments"][0].is_string()) {
        fail(id, INVALID_PARAMS, "unknown command, or no word: " + params.dump());
        return false;
    }
    const std::string word = params["arguments"][0].get<std::string>();
    if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos) {
        fail(id, INVALID_PARAMS, "not one word: \"" + word + "\"");
        return false;
    }
    if (command == ADD_PROJECT_WORD_COMMAND) {
        // The project of the document the word is in, when the arguments name it.
        const json& arguments = params["arguments"];
        WatchedWords* project = projectOf(server, arguments.size() > 1 && arguments[1].is_string()
                                                      ? arguments[1].get<std::string>()
                                                      : std::string());
        if (project == nullptr || !appendWord(project, word) ||
            acceptWord(server->settings.speller, word.data(), word.size()) != SPELLER_DONE) {
            fail(id, INTERNAL_ERROR, "cannot add \"" + word + "\" to the project's words");
            return false;
        }
        log("added \"" + word + "\" to " + project->path);
        checkWhatIsNowKnown(server);
        return true;
    }
    if (addWord(server->settings.speller, word.data(), word.size()) != SPELLER_DONE) {
        fail(id, INTERNAL_ERROR, spellerMessage(server->settings.speller));
        return false;
    }
    std::vector<std::string> came; // the word just written: nothing to take in again
    std::vector<std::string> went;
    refreshWords(&server->personal, &came, &went);
    log("added \"" + word + "\" to " +
        (server->settings.personal_list.empty() ? std::string("the words of this session")
                                                : server->settings.personal_list));
    checkWhatIsNowKnown(server);
    return true;
}

// Handles one message; false once `exit` came.
bool handle(Server* server, const json& message, int* status) {
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        if (message.is_object() && message.contains("id") && !message.contains("result") &&
            !message.contains("error")) {
            fail(message["id"], INVALID_REQUEST, "a request without a method");
        } else if (!message.is_object()) {
            fail(nullptr, INVALID_REQUEST, "a message that is no JSON object");
        } else if (message.contains("id") && message["id"] == server->settings_request &&
                   message.contains("result") && message["result"].is_array() &&
                   !message["result"].empty()) {
            applySettings(server, message["result"][0]); // the answer to workspace/configuration
        }
        return true; // a response from the client, which asks nothing more of us
    }
    const std::string method = message["method"].get<std::string>();
    const bool is_request = message.contains("id");
    const json id = is_request ? message["id"] : json(nullptr);
    const json params = message.value("params", json::object());
    if (method == "exit") {
        *status = server->shut_down ? 0 : 1;
        return false;
    }
    if (server->initialized) {
        refreshWordFiles(server);
    }
    if (is_request && server->shut_down) {
        fail(id, INVALID_REQUEST, "the server is shut down: only exit is taken");
        return true;
    }
    if (method == "shutdown" && server->initialized) {
        publish(server, false); // the answers to what came before, before the last
    }
    // A notification sent with an id is a request all the same: the client waits for an answer.
    const bool notification =
        method == "initialized" || method == "$/cancelRequest" ||
        method == "workspace/didChangeConfiguration" || method == "textDocument/didSave" ||
        method == "textDocument/didOpen" || method == "textDocument/didChange" ||
        method == "textDocument/didClose" || method == "workspace/didChangeWorkspaceFolders" ||
        method == "workspace/didChangeWatchedFiles";
    try {
        if (method == "initialize") {
            respond(id, initialize(server, params));
        } else if (!server->initialized) {
            if (is_request) {
                fail(id, SERVER_NOT_INITIALIZED, "initialize first");
            }
        } else if (method == "workspace/didChangeConfiguration") {
            changeConfiguration(server, params);
        } else if (method == "workspace/didChangeWorkspaceFolders") {
            changeFolders(server, params);
        } else if (method == "initialized") {
            askToWatchWordFiles(server);
            askForSettings(server);
        } else if (method == "$/cancelRequest" || method == "textDocument/didSave" ||
                   method == "workspace/didChangeWatchedFiles") { // the files were read above
            // nothing to do
        } else if (method == "shutdown") {
            server->shut_down = true;
            respond(id, nullptr);
        } else if (method == "textDocument/didOpen") {
            didOpen(server, params);
        } else if (method == "textDocument/didChange") {
            didChange(server, params);
        } else if (method == "textDocument/didClose") {
            didClose(server, params);
        } else if (method == "textDocument/codeAction") {
            const json actions = codeActions(server, id, params);
            if (!actions.is_null()) {
                respond(id, actions);
            }
        } else if (method == "textDocument/hover") {
            if (documentOf(server, params) == nullptr) {
                fail(id, INVALID_PARAMS, "no document open at " + params.dump());
            } else {
                respond(id, hover(server, params));
            }
        } else if (method == "workspace/executeCommand") {
            if (executeCommand(server, id, params)) {
                respond(id, nullptr);
            }
        } else if (is_request) {
            fail(id, METHOD_NOT_FOUND, "no such method: " + method);
        }
        if (notification && is_request && server->initialized) {
            respond(id, nullptr);
        }
    } catch (const std::exception& error) {
        log(method + ": " + error.what());
        if (is_request) {
            fail(id, INVALID_PARAMS, error.what());
        }
    }
    return true;
}

} // namespace

int serve(ServerSettings settings) {
    Server server;
    server.settings = std::move(settings);
    std::string body;
    int status = 1; // the end of input without exit
    auto reader = std::make_unique<MessageReader>();
    reader->descriptor = STDIN_FILENO;
    server.reader = reader.get();
    for (;;) {
        const MessageRead read = readMessage(reader.get(), &body);
        if (read == MESSAGES_ENDED) {
            break;
        }
        if (read == MESSAGE_BAD) {
            fail(nullptr, PARSE_ERROR, "a message without a Content-Length");
            continue;
        }
        if (read == MESSAGE_TOO_LARGE) {
            fail(nullptr, PARSE_ERROR,
                 "a Content-Length over " + std::to_string(MOST_MESSAGE_BYTES) +
                     " bytes, the most the server takes");
            continue;
        }
        mendLoneSurrogates(&body);
        const json message = json::parse(body, nullptr, false);
        if (message.is_discarded()) {
            fail(nullptr, PARSE_ERROR, "a message that is no JSON");
            continue;
        }
        if (!handle(&server, message, &status)) {
            break;
        }
        if (!server.to_publish.empty() && !inputIsWaiting(reader.get())) {
            publish(&server, true);
        }
    }
    freeSpeller(server.settings.speller);
    return status;
}

} // namespace dict
