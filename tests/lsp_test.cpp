// dictionary-lsp run for real as a child process: a session of framed JSON-RPC messages in, the
// exact messages out. The server answers each request; it checks documents once no more input
// is waiting or a request comes, so a session written at once gets the diagnostics of the text
// as it stands at each request.
#include "test_support.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string LSP = LSP_PROGRAM;

std::string frame(const json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

json request(int id, const std::string& method, const json& params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}

json notification(const std::string& method, const json& params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

json opened(const std::string& uri, const std::string& language, const std::string& text) {
    return notification(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", language}, {"version", 1}, {"text", text}}}});
}

json range(int line, int start, int end) {
    return {{"start", {{"line", line}, {"character", start}}},
            {"end", {{"line", line}, {"character", end}}}};
}

struct Session {
    std::vector<json> messages; // what the server wrote, in order
    std::string err;
    int status;
};

// Runs one session: initialize (offering UTF-8 when asked), the messages, then shutdown and
// exit unless `ended` says the session ends otherwise.
Session runSession(const ScratchDirectory& scratch, const std::vector<json>& messages,
                   bool offer_utf8 = false, const std::string& raw_before = "",
                   bool ended = false) {
    json capabilities = json::object();
    if (offer_utf8) {
        capabilities["general"] = {{"positionEncodings", {"utf-8", "utf-16"}}};
    }
    std::string input = frame(request(1, "initialize", {{"capabilities", capabilities}}));
    input += frame(notification("initialized"));
    input += raw_before;
    for (const json& message : messages) {
        input += frame(message);
    }
    if (!ended) {
        input += frame(request(99, "shutdown")) + frame(notification("exit"));
    }
    const ProgramRun run =
        runProgram(scratch.path(), LSP, {"-p", "personal.txt", "words.txt"}, &input);
    Session session = {{}, run.err, run.status};
    size_t at = 0;
    while (at < run.out.size()) {
        const size_t header_end = run.out.find("\r\n\r\n", at);
        if (header_end == std::string::npos) {
            ADD_FAILURE() << "output that is no framed message: " << run.out.substr(at);
            break;
        }
        const std::string header = run.out.substr(at, header_end - at);
        const size_t length = std::stoul(header.substr(header.find(':') + 1));
        session.messages.push_back(json::parse(run.out.substr(header_end + 4, length)));
        at = header_end + 4 + length;
    }
    return session;
}

// The diagnostics last published for a document: each as "line:start-end word".
std::vector<std::string> lastDiagnostics(const Session& session, const std::string& uri) {
    std::vector<std::string> found;
    for (const json& message : session.messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics" &&
            message["params"]["uri"] == uri) {
            found.clear();
            for (const json& d : message["params"]["diagnostics"]) {
                found.push_back(std::to_string(d["range"]["start"]["line"].get<int>()) + ":" +
                                std::to_string(d["range"]["start"]["character"].get<int>()) + "-" +
                                std::to_string(d["range"]["end"]["character"].get<int>()) + " " +
                                d["data"]["word"].get<std::string>());
            }
        }
    }
    return found;
}

json responseTo(const Session& session, int id) {
    for (const json& message : session.messages) {
        if (message.contains("id") && message["id"] == id) {
            return message;
        }
    }
    return nullptr;
}

class LanguageServer : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch.write("words.txt", lines({"a", "the", "quick", "brown", "fox", "known",
                                          "well-known", "parse", "header", "value", "char",
                                          "caf\xc3\xa9", "don't", "word", "list", "code", "span"}));
    }
    ScratchDirectory scratch;
};

TEST_F(LanguageServer, SaysWhatItOffersAndNegotiatesThePositionEncoding) {
    const Session session = runSession(scratch, {});
    EXPECT_EQ(responseTo(session, 1)["result"]["capabilities"],
              json::parse(R"({"codeActionProvider":{"codeActionKinds":["quickfix"]},
                 "executeCommandProvider":{"commands":["dictionary.addWord",
                                                       "dictionary.ignoreWord",
                                                       "dictionary.addProjectWord"]},
                 "hoverProvider":true,
                 "positionEncoding":"utf-16",
                 "textDocumentSync":{"change":2,"openClose":true},
                 "workspace":{"workspaceFolders":{"changeNotifications":true,
                                                  "supported":true}}})"));
    EXPECT_EQ(responseTo(session, 99)["result"], nullptr);
    EXPECT_EQ(session.status, 0);
    const Session utf8 = runSession(scratch, {}, true);
    EXPECT_EQ(responseTo(utf8, 1)["result"]["capabilities"]["positionEncoding"], "utf-8");
}

// Ranges count UTF-16 code units by default (an emoji takes two, \xc3\xa9 and a CJK character one
// each) and bytes in UTF-8.
TEST_F(LanguageServer, PublishesARangeForEveryUnknownWordInEitherEncoding) {
    const std::string text = "Teh quick \xf0\x9f\x98\x80 brwn fox\ncaf\xc3\xa9 dont knwon\n"
                             "\xe6\x97\xa5\xe6\x9c\xac wrod\n";
    const std::vector<std::string> expected16 = {"0:0-3 Teh", "0:13-17 brwn", "1:5-9 dont",
                                                 "1:10-15 knwon", "2:3-7 wrod"};
    const std::vector<std::string> expected8 = {"0:0-3 Teh", "0:15-19 brwn", "1:6-10 dont",
                                                "1:11-16 knwon", "2:7-11 wrod"};
    EXPECT_EQ(lastDiagnostics(runSession(scratch, {opened("file:///a.txt", "plaintext", text)}),
                              "file:///a.txt"),
              expected16);
    EXPECT_EQ(
        lastDiagnostics(runSession(scratch, {opened("file:///a.txt", "plaintext", text)}, true),
                        "file:///a.txt"),
        expected8);
    const Session session = runSession(scratch, {opened("file:///a.txt", "plaintext", text)});
    for (const json& message : session.messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics") {
            const json& first = message["params"]["diagnostics"][0];
            EXPECT_EQ(first["message"], "Unknown word \"Teh\"");
            EXPECT_EQ(first["severity"], 3);
            EXPECT_EQ(first["source"], "dictionary");
        }
    }
}

// An edit changes the text it covers, in the encoding's units, and the diagnostics follow.
TEST_F(LanguageServer, AppliesIncrementalEditsAndChecksTheNewText) {
    const json change = notification("textDocument/didChange",
                                     {{"textDocument", {{"uri", "file:///a.txt"}, {"version", 2}}},
                                      {"contentChanges",
                                       {{{"range", range(0, 13, 17)}, {"text", "brown"}},
                                        {{"range",
                                          {{"start", {{"line", 1}, {"character", 0}}},
                                           {"end", {{"line", 1}, {"character", 0}}}}},
                                         {"text", "new lnie\n"}}}}});
    const Session session = runSession(
        scratch,
        {opened("file:///a.txt", "plaintext", "Teh quick \xf0\x9f\x98\x80 brwn fox\nknwon\n"),
         change});
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"),
              (std::vector<std::string>{"0:0-3 Teh", "1:0-3 new", "1:4-8 lnie", "2:0-5 knwon"}));
}

// A code action carries its edit; "add to the word list" writes the personal list and the word's
// diagnostics go at once, in every open document.
TEST_F(LanguageServer, OffersTheEditsAndAddsAWordToThePersonalList) {
    const Session session = runSession(
        scratch, {opened("file:///a.txt", "plaintext", "Teh brwn fox\n"),
                  opened("file:///b.md", "markdown", "a brwn list\n"),
                  request(2, "textDocument/codeAction",
                          {{"textDocument", {{"uri", "file:///a.txt"}}},
                           {"range", range(0, 1, 1)},
                           {"context", {{"diagnostics", json::array()}}}}),
                  request(3, "workspace/executeCommand",
                          {{"command", "dictionary.addWord"}, {"arguments", {"brwn"}}})});
    const json actions = responseTo(session, 2)["result"];
    ASSERT_GE(actions.size(), 2U);
    EXPECT_EQ(actions[0]["title"], "Replace with \"The\"");
    EXPECT_EQ(actions[0]["kind"], "quickfix");
    EXPECT_EQ(actions[0]["edit"], json::parse(R"({"changes":{"file:///a.txt":[
        {"newText":"The","range":{"start":{"line":0,"character":0},
                                  "end":{"line":0,"character":3}}}]}})"));
    const json& add = actions[actions.size() - 2];
    EXPECT_EQ(add["title"], "Add \"Teh\" to the word list");
    EXPECT_EQ(actions.back()["title"], "Ignore \"Teh\" in this document");
    EXPECT_EQ(add["command"]["command"], "dictionary.addWord");
    EXPECT_EQ(add["command"]["arguments"], json::parse(R"(["Teh"])"));
    EXPECT_EQ(responseTo(session, 3)["result"], nullptr);
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"), std::vector<std::string>{"0:0-3 Teh"});
    EXPECT_EQ(lastDiagnostics(session, "file:///b.md"), std::vector<std::string>{});
    std::ifstream personal(scratch.path() / "personal.txt");
    std::string word;
    personal >> word;
    EXPECT_EQ(word, "brwn");
}

// In code, identifiers are checked part by part and comments and strings as text; in Markdown,
// code spans and fenced blocks are skipped.
TEST_F(LanguageServer, ChecksCodeByItsPartsAndSkipsMarkdownCode) {
    const std::string code = "int parseHedaer(int valeu); // the wrod\n"
                             "/* a lnog\n   comment */ char* s = \"quick brwon\";\n";
    const std::string markdown = "The `cdoe spann` here\n```\nnot chekced\n```\nthe wrod\n";
    const Session session = runSession(scratch, {opened("file:///a.cpp", "cpp", code),
                                                 opened("file:///a.md", "markdown", markdown)});
    EXPECT_EQ(lastDiagnostics(session, "file:///a.cpp"),
              (std::vector<std::string>{"0:9-15 Hedaer", "0:20-25 valeu", "0:35-39 wrod",
                                        "1:5-9 lnog", "2:3-10 comment", "2:31-36 brwon"}));
    EXPECT_EQ(lastDiagnostics(session, "file:///a.md"),
              (std::vector<std::string>{"0:17-21 here", "4:4-8 wrod"}));
}

// Nothing it receives ends it but exit or the end of input: a malformed message, an unknown
// method and a document never opened each get an error, and the session goes on.
TEST_F(LanguageServer, AnswersWhatItCannotServeWithAnErrorAndGoesOn) {
    const std::string raw = "Content-Length: 5\r\n\r\n{bad}" + std::string("X-Other: 1\r\n\r\n");
    const Session session = runSession(
        scratch,
        {request(2, "no/such/method"),
         request(3, "textDocument/codeAction",
                 {{"textDocument", {{"uri", "file:///never.txt"}}}, {"range", range(0, 0, 1)}})},
        false, raw);
    ASSERT_GE(session.messages.size(), 5U);
    EXPECT_EQ(session.messages[1]["error"]["code"], -32700); // the malformed body
    EXPECT_EQ(session.messages[2]["error"]["code"], -32700); // no Content-Length
    EXPECT_EQ(responseTo(session, 2)["error"]["code"], -32601);
    EXPECT_EQ(responseTo(session, 3)["error"]["code"], -32602);
    EXPECT_EQ(responseTo(session, 99)["result"], nullptr);
    EXPECT_EQ(session.status, 0);
    const Session ended = runSession(scratch, {}, false, "", true);
    EXPECT_EQ(ended.status, 1) << "input ended without exit";
}

// What it cannot read or write is said, in the protocol where a client waits for an answer: a
// list that is no text, or a folder, answers initialize with an error; a personal list that is
// a folder is logged and the server checks all the same; an output that cannot be written ends
// it with status 2 and a message.
TEST_F(LanguageServer, SaysWhatItCannotReadAndEndsWhenItCannotAnswer) {
    scratch.write("zero.txt", std::string("cat\n\0dog\n", 9));
    const std::string initialize =
        frame(request(1, "initialize", {{"capabilities", json::object()}}));
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* error; // in the answer to initialize; "" for none
    } cases[] = {
        {"a list that is no text",
         {"zero.txt"},
         "word list zero.txt is not text: line 2 holds a zero byte"},
        {"a folder as a list", {"."}, "cannot open word list .: Is a directory"},
        {"a list that never ends", {"/dev/zero"}, "word list /dev/zero is not text"},
        {"a folder as the personal list", {"-p", ".", "words.txt"}, ""},
    };
    for (const auto& c : cases) {
        const std::string input =
            initialize + frame(request(99, "shutdown")) + frame(notification("exit"));
        const ProgramRun run = runProgram(scratch.path(), LSP, c.arguments, &input);
        const size_t body = run.out.find("\r\n\r\n");
        ASSERT_NE(body, std::string::npos) << c.name << ": no answer to initialize";
        const size_t length = std::stoul(run.out.substr(run.out.find(':') + 1));
        const json answer = json::parse(run.out.substr(body + 4, length));
        if (c.error[0] != '\0') {
            EXPECT_EQ(answer["error"]["message"].get<std::string>().rfind(c.error, 0), 0U)
                << c.name << ": " << answer.dump();
        } else {
            EXPECT_TRUE(answer.contains("result")) << c.name << ": " << answer.dump();
            EXPECT_NE(run.err.find("personal list ."), std::string::npos) << run.err;
        }
        EXPECT_EQ(run.err.find("dictionary-query"), std::string::npos) << c.name << ": " << run.err;
    }
    const ProgramRun full = runScript(
        scratch.path(),
        "printf 'Content-Length: "
        "58\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{}}' | '" +
            LSP + "' words.txt > /dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err,
              "dictionary-lsp: cannot write to standard output: No space left on device\n");
}

// The protocol's smaller rules: a closed document's diagnostics emptied; a code action for a
// range that touches a word's edge, or spans lines from a start past the word's column on a
// later line; a word holding a line end refused; a request without a method an invalid
// request; exit without shutdown status 1.
TEST_F(LanguageServer, KeepsTheProtocolsSmallerRules) {
    const auto action_titles = [](const json& actions) {
        std::vector<std::string> titles;
        for (const json& action : actions) {
            titles.push_back(action["title"].get<std::string>());
        }
        return titles;
    };
    const json two_lines = {{"start", {{"line", 0}, {"character", 5}}},
                            {"end", {{"line", 1}, {"character", 3}}}};
    const Session session = runSession(
        scratch,
        {opened("file:///a.txt", "plaintext", "the wrod\nteh fox\n"),
         request(2, "textDocument/codeAction",
                 {{"textDocument", {{"uri", "file:///a.txt"}}},
                  {"range", range(0, 8, 8)}, // the end of "wrod"
                  {"context", {{"diagnostics", json::array()}}}}),
         request(3, "textDocument/codeAction",
                 {{"textDocument", {{"uri", "file:///a.txt"}}},
                  {"range", two_lines},
                  {"context", {{"diagnostics", json::array()}}}}),
         request(4, "workspace/executeCommand",
                 {{"command", "dictionary.addWord"}, {"arguments", {"fo\nx"}}}),
         {{"jsonrpc", "2.0"}, {"id", 5}},
         notification("textDocument/didClose", {{"textDocument", {{"uri", "file:///a.txt"}}}})});
    const std::vector<std::string> edge = action_titles(responseTo(session, 2)["result"]);
    ASSERT_FALSE(edge.empty()) << "a range touching a word's edge is on the word";
    EXPECT_EQ(edge.back(), "Ignore \"wrod\" in this document");
    const std::vector<std::string> spanning = action_titles(responseTo(session, 3)["result"]);
    EXPECT_EQ(spanning.back(), "Ignore \"teh\" in this document")
        << "line 1 from its start: the start's character is line 0's";
    EXPECT_EQ(responseTo(session, 4)["error"]["code"], -32602);
    EXPECT_EQ(responseTo(session, 5)["error"]["code"], -32600);
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"), std::vector<std::string>{});
    EXPECT_EQ(session.status, 0);
    const Session no_shutdown = runSession(scratch, {notification("exit")}, false, "", true);
    EXPECT_EQ(no_shutdown.status, 1);
}

// JSON-RPC's and the protocol's rules: a notification sent with an id is answered, a request
// after shutdown is refused, and a lone surrogate escape in a document costs that character
// only.
TEST_F(LanguageServer, AnswersByJsonRpcsRules) {
    json open_as_request = opened("file:///a.txt", "plaintext", "teh fox\n");
    open_as_request["id"] = 2;
    // Written by hand: a JSON library would not write the lone half.
    const std::string lone_body =
        R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{)"
        R"("uri":"file:///b.txt","languageId":"plaintext","version":1,"text":"\ud800 wrod"}}})";
    const std::string lone =
        "Content-Length: " + std::to_string(lone_body.size()) + "\r\n\r\n" + lone_body;
    const Session session = runSession(scratch, {open_as_request}, false, lone);
    EXPECT_EQ(responseTo(session, 2)["result"], nullptr) << "answered, not left waiting";
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"), std::vector<std::string>{"0:0-3 teh"});
    EXPECT_EQ(lastDiagnostics(session, "file:///b.txt"), std::vector<std::string>{"0:2-6 wrod"});
    const std::string after_shutdown =
        frame(request(1, "initialize", {{"capabilities", json::object()}})) +
        frame(request(2, "shutdown")) +
        frame(request(3, "textDocument/codeAction", json::object())) + frame(notification("exit"));
    const ProgramRun run = runProgram(scratch.path(), LSP, {"words.txt"}, &after_shutdown);
    EXPECT_NE(run.out.find(R"("id":3,"jsonrpc":"2.0")"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-32600"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 0);
}

// What a document asks not to be reported, by its comments or by the ignore action, and hover
// on an unknown word.
TEST_F(LanguageServer, IgnoresWhatTheDocumentSaysAndHoversWithSuggestions) {
    const std::string text = "teh fox\n"
                             "// cspell:ignore wrod\n"
                             "a wrod\n"
                             "<!-- cspell:disable -->\n"
                             "brwn qiuck\n"
                             "<!-- cspell:enable -->\n"
                             "spellchecker: disable-next-line\n"
                             "lsit\n"
                             "the lsit\n";
    const Session session = runSession(
        scratch,
        {opened("file:///a.md", "markdown", text),
         request(2, "textDocument/hover",
                 {{"textDocument", {{"uri", "file:///a.md"}}},
                  {"position", {{"line", 0}, {"character", 1}}}}),
         request(3, "textDocument/hover",
                 {{"textDocument", {{"uri", "file:///a.md"}}},
                  {"position", {{"line", 0}, {"character", 5}}}}),
         request(4, "workspace/executeCommand",
                 {{"command", "dictionary.ignoreWord"}, {"arguments", {"file:///a.md", "teh"}}}),
         request(5, "workspace/executeCommand",
                 {{"command", "dictionary.ignoreWord"}, {"arguments", {"file:///none", "x"}}})});
    const json hovered = responseTo(session, 2)["result"];
    EXPECT_EQ(hovered["contents"]["value"].get<std::string>().rfind(
                  "**teh** is not in the word list. Perhaps: the", 0),
              0U)
        << hovered.dump();
    EXPECT_EQ(hovered["range"], range(0, 0, 3));
    EXPECT_EQ(responseTo(session, 3)["result"], nullptr) << "no unknown word there";
    EXPECT_EQ(responseTo(session, 5)["error"]["code"], -32602);
    EXPECT_EQ(lastDiagnostics(session, "file:///a.md"), std::vector<std::string>{"8:4-8 lsit"})
        << "teh ignored by the action, wrod by a comment, the rest by the disabled lines";
}

// A request is answered before documents opened earlier are checked, and the document used last
// is published first; a word added publishes again only the documents that held it.
TEST_F(LanguageServer, AnswersFirstAndPublishesAgainOnlyWhatAWordChanged) {
    std::string big;
    for (int k = 0; k < 3000; ++k) {
        big += "the brwn fox and a wrod\n";
    }
    const Session session = runSession(
        scratch, {opened("file:///a.txt", "plaintext", "Teh brwn\n"),
                  opened("file:///c.txt", "plaintext", "the wrod\n"),
                  opened("file:///big.txt", "plaintext", big),
                  request(2, "textDocument/hover",
                          {{"textDocument", {{"uri", "file:///c.txt"}}},
                           {"position", {{"line", 0}, {"character", 5}}}}),
                  request(3, "textDocument/codeAction",
                          {{"textDocument", {{"uri", "file:///a.txt"}}},
                           {"range", range(0, 5, 5)},
                           {"context", {{"diagnostics", json::array()}}}}),
                  request(4, "workspace/executeCommand",
                          {{"command", "dictionary.addWord"}, {"arguments", {"brwn"}}})});
    std::vector<std::string> events; // the publications' documents and the responses, in order
    for (const json& message : session.messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics") {
            events.push_back(message["params"]["uri"].get<std::string>().substr(8));
        } else if (message.contains("id") && message["id"] != 1) {
            events.push_back("answer " + message["id"].dump());
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"c.txt", "answer 2", "a.txt", "answer 3",
                                                "answer 4", "a.txt", "big.txt", "answer 99"}));
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"), std::vector<std::string>{"0:0-3 Teh"});
    EXPECT_EQ(lastDiagnostics(session, "file:///big.txt").size(), 1000U)
        << "of 6,000 (and, wrod), the first thousand";
}

// A workspace root's project words: read at initialize, known in every document, and written by
// their own action.
TEST_F(LanguageServer, KnowsAndWritesTheProjectsWords) {
    std::filesystem::create_directories(scratch.path() / "project");
    scratch.write("project/.dictionary-words.txt", "wrod\r\n");
    const std::string root = "file://" + (scratch.path() / "project").string();
    const std::string input =
        frame(request(1, "initialize",
                      {{"capabilities", json::object()},
                       {"workspaceFolders", {{{"uri", root}, {"name", "project"}}}}})) +
        frame(opened("file:///a.txt", "plaintext", "a wrod and brwn\n")) +
        frame(request(2, "textDocument/codeAction",
                      {{"textDocument", {{"uri", "file:///a.txt"}}},
                       {"range", range(0, 11, 15)},
                       {"context", {{"diagnostics", json::array()}}}})) +
        frame(request(3, "workspace/executeCommand",
                      {{"command", "dictionary.addProjectWord"}, {"arguments", {"brwn"}}})) +
        frame(request(99, "shutdown")) + frame(notification("exit"));
    const ProgramRun run =
        runProgram(scratch.path(), LSP, {"-p", "personal.txt", "words.txt"}, &input);
    EXPECT_NE(run.out.find(R"("title":"Add \"brwn\" to the project's words")"), std::string::npos)
        << run.out;
    EXPECT_EQ(readFile(scratch.path() / "project" / ".dictionary-words.txt"), "wrod\r\nbrwn\n");
    EXPECT_EQ(run.out.find(R"("word":"wrod")"), std::string::npos) << "a project word";
    EXPECT_EQ(run.status, 0);
}

// Reads a whole session's output as its messages.
std::vector<json> messagesOf(const std::string& out) {
    std::vector<json> messages;
    size_t at = 0;
    while (at < out.size()) {
        const size_t header_end = out.find("\r\n\r\n", at);
        const size_t length = std::stoul(out.substr(at + 15, header_end - at - 15));
        messages.push_back(json::parse(out.substr(header_end + 4, length)));
        at = header_end + 4 + length;
    }
    return messages;
}

// The settings wherever the client gives them: the options of initialize, and the answer to the
// server's workspace/configuration; the word files' watch asked of a client that watches; the lists
// loaded with progress under the client's token, and under the server's own when they change;
// documents of a type not checked get no diagnostics, and a document no more than maxProblems.
TEST_F(LanguageServer, TakesItsSettingsAndToldHowTheListsLoad) {
    scratch.write("other.txt", lines({"teh", "wrod"}));
    const std::string input =
        frame(request(
            1, "initialize",
            {{"capabilities",
              {{"workspace",
                {{"configuration", true},
                 {"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}},
               {"window", {{"workDoneProgress", true}}}}},
             {"workDoneToken", "t1"},
             {"initializationOptions", {{"fileTypes", {"plaintext"}}, {"maxProblems", 1}}}})) +
        frame(notification("initialized")) +
        frame({{"jsonrpc", "2.0"},
               {"id", "dictionary-configuration-2"},
               {"result",
                {{{"wordLists", {(scratch.path() / "other.txt").string()}},
                  {"severity", "hint"}}}}}) +
        frame(opened("file:///a.txt", "plaintext", "teh wrod the tha\n")) +
        frame(opened("file:///b.md", "markdown", "teh wrod the\n")) +
        frame(request(99, "shutdown")) + frame(notification("exit"));
    const ProgramRun run =
        runProgram(scratch.path(), LSP, {"-p", "personal.txt", "words.txt"}, &input);
    std::vector<std::string> seen; // the server's messages, in short
    for (const json& m : messagesOf(run.out)) {
        const std::string method = m.value("method", "");
        if (method == "$/progress") {
            seen.push_back(m["params"]["token"].get<std::string>() + " " +
                           m["params"]["value"]["kind"].get<std::string>() + " " +
                           m["params"]["value"].value("message", ""));
        } else if (method == "textDocument/publishDiagnostics") {
            std::string shown = m["params"]["uri"].get<std::string>().substr(8) + ":";
            for (const json& d : m["params"]["diagnostics"]) {
                shown += " " + d["data"]["word"].get<std::string>() + "/" +
                         std::to_string(d["severity"].get<int>());
            }
            seen.push_back(shown);
        } else if (!method.empty()) {
            seen.push_back(method + " " + m["id"].get<std::string>());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "t1 begin ", "t1 report 1 of 1", "t1 end loaded",
                        "client/registerCapability dictionary-watch-1",
                        "workspace/configuration dictionary-configuration-2",
                        "window/workDoneProgress/create dictionary-progress-3",
                        "dictionary-progress-3 begin ", "dictionary-progress-3 report 1 of 1",
                        "dictionary-progress-3 end loaded", "b.md:", "a.txt: the/4"}))
        << run.err;
    EXPECT_EQ(run.status, 0);
}

// Workspace folders that come and go bring and take their project words; a word is added to the
// project of the document it is in; the project words' file is a setting.
TEST_F(LanguageServer, FollowsTheWorkspaceFolders) {
    std::filesystem::create_directories(scratch.path() / "one");
    std::filesystem::create_directories(scratch.path() / "two");
    scratch.write("one/.dictionary-words.txt", "wrod\n");
    std::filesystem::create_directories(scratch.path() / "two" / "docs");
    scratch.write("two/docs/words.txt", "wrod\n");
    const std::string one = "file://" + (scratch.path() / "one").string();
    const std::string two = "file://" + (scratch.path() / "two").string();
    const auto folders = [](const json& added, const json& removed) {
        return notification("workspace/didChangeWorkspaceFolders",
                            {{"event", {{"added", added}, {"removed", removed}}}});
    };
    const std::string input =
        frame(request(1, "initialize",
                      {{"capabilities", json::object()},
                       {"workspaceFolders", {{{"uri", two}, {"name", "two"}}}}})) +
        frame(opened(two + "/a.txt", "plaintext", "a wrod and brwn\n")) +
        frame(request(2, "textDocument/hover",
                      {{"textDocument", {{"uri", two + "/a.txt"}}},
                       {"position", {{"line", 0}, {"character", 3}}}})) +
        frame(folders({{{"uri", one}, {"name", "one"}}}, json::array())) +
        frame(request(3, "textDocument/hover",
                      {{"textDocument", {{"uri", two + "/a.txt"}}},
                       {"position", {{"line", 0}, {"character", 3}}}})) +
        frame(request(
            4, "workspace/executeCommand",
            {{"command", "dictionary.addProjectWord"}, {"arguments", {"brwn", two + "/a.txt"}}})) +
        frame(folders(json::array(), {{{"uri", one}, {"name", "one"}}})) +
        frame(request(5, "textDocument/hover",
                      {{"textDocument", {{"uri", two + "/a.txt"}}},
                       {"position", {{"line", 0}, {"character", 3}}}})) +
        frame(notification("workspace/didChangeConfiguration",
                           {{"settings", {{"projectWordsFile", "docs/words.txt"}}}})) +
        frame(request(6, "textDocument/hover",
                      {{"textDocument", {{"uri", two + "/a.txt"}}},
                       {"position", {{"line", 0}, {"character", 3}}}})) +
        frame(request(7, "textDocument/hover",
                      {{"textDocument", {{"uri", two + "/a.txt"}}},
                       {"position", {{"line", 0}, {"character", 12}}}})) +
        frame(request(99, "shutdown")) + frame(notification("exit"));
    const ProgramRun run =
        runProgram(scratch.path(), LSP, {"-p", "personal.txt", "words.txt"}, &input);
    std::map<int, bool> hovered; // whether wrod was unknown, at each hover
    for (const json& m : messagesOf(run.out)) {
        if (m.contains("id") && m["id"].is_number() && m["id"] != 1 && m["id"] != 4 &&
            m["id"] != 99) {
            hovered[m["id"].get<int>()] = !m["result"].is_null();
        }
    }
    EXPECT_EQ(hovered,
              (std::map<int, bool>{{2, true}, {3, false}, {5, true}, {6, false}, {7, true}}))
        << "wrod from two/docs/words.txt; brwn no longer, from two/.dictionary-words.txt\n"
        << run.out;
    EXPECT_EQ(readFile(scratch.path() / "two" / ".dictionary-words.txt"), "brwn\n");
    EXPECT_EQ(readFile(scratch.path() / "one" / ".dictionary-words.txt"), "wrod\n");
    EXPECT_EQ(run.status, 0);
}

// Settings changed while the server runs, as a client sends them: the severity, the layout and
// the personal list, every document published again.
TEST_F(LanguageServer, TakesSettingsChangedWhileItRuns) {
    scratch.write("personal.txt", "qiuck\n");
    scratch.write("other.txt", "brwn\n");
    const Session session = runSession(
        scratch, {opened("file:///a.txt", "plaintext", "teh brwn qiuck\n"),
                  notification("workspace/didChangeConfiguration",
                               {{"settings",
                                 {{"dictionary",
                                   {{"severity", "error"},
                                    {"layout", "qwertz"},
                                    {"personalList", (scratch.path() / "other.txt").string()}}}}}}),
                  request(2, "textDocument/hover",
                          {{"textDocument", {{"uri", "file:///a.txt"}}},
                           {"position", {{"line", 0}, {"character", 1}}}})});
    EXPECT_EQ(lastDiagnostics(session, "file:///a.txt"),
              (std::vector<std::string>{"0:0-3 teh", "0:9-14 qiuck"}))
        << "brwn known from the new list, qiuck no longer from the old";
    int32_t severity = 0;
    for (const json& message : session.messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics" &&
            !message["params"]["diagnostics"].empty()) {
            severity = message["params"]["diagnostics"][0]["severity"].get<int32_t>();
        }
    }
    EXPECT_EQ(severity, 1);
}

} // namespace
