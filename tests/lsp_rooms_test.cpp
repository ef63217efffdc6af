// The language server's rooms as units: the framing of messages, a document's lines and edits
// and which lines an edit checks again, and what of a line of code or Markdown is text. The
// protocol itself is tested by running the server (lsp_test.cpp).
#include "lsp/documents.h"
#include "lsp/framing.h"
#include "lsp/text_kinds.h"
#include "lsp/word_files.h"
#include "test_support.h"

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The messages a reader finds in raw input: each body, "(bad)" for a header block without a
// usable length, and "(end)" where input ends.
std::vector<std::string> framed(const std::string& raw) {
    // All the input goes into the pipe before anything reads from it, so a row's raw text must fit
    // the pipe's buffer; a longer one would leave write waiting for a reader that has not started.
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    EXPECT_EQ(write(ends[1], raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
    // With the writing end closed, the reader meets the end of input after the last byte. Left
    // open, the last readMessage would wait forever.
    close(ends[1]);
    auto reader = std::make_unique<MessageReader>();
    reader->descriptor = ends[0];
    std::vector<std::string> found;
    std::string body;
    // A bad or too large message is noted and reading goes on with the same reader, which is how
    // the rows see what comes after a wrong frame. The end is noted before the loop stops, so each
    // result closes with "(end)".
    for (;;) {
        const MessageRead read = readMessage(reader.get(), &body);
        found.push_back(read == MESSAGE_READ        ? body
                        : read == MESSAGE_BAD       ? "(bad)"
                        : read == MESSAGE_TOO_LARGE ? "(too large)"
                                                    : "(end)");
        if (read == MESSAGES_ENDED) {
            break;
        }
    }
    close(ends[0]);
    return found;
}

TEST(Framing, ReadsEachMessageByItsContentLength) {
    using Found = std::vector<std::string>;
    // After a wrong length, reading picks up at the next Content-Length header. A length of 3 for
    // the seven bytes {"a":1} gives the body {"a, and the leftover ":1} is passed over before [].
    // A length of 99 gives {}, cut where the next header begins. With nothing after it, a body of
    // 2 bytes where 9 were promised is dropped, and only "(end)" is left.
    const struct {
        const char* name;
        std::string raw;
        Found found;
    } cases[] = {
        {"a space after the colon", "Content-Length: 2\r\n\r\n{}", Found{"{}", "(end)"}},
        {"no space after the colon", "Content-Length:2\r\n\r\n{}", Found{"{}", "(end)"}},
        {"the header in small letters", "content-length: 2\r\n\r\n{}", Found{"{}", "(end)"}},
        {"another header first", "Content-Type: x\r\nContent-Length: 2\r\n\r\n{}",
         Found{"{}", "(end)"}},
        {"blank lines before the headers", "\r\n\r\nContent-Length: 2\r\n\r\n{}",
         Found{"{}", "(end)"}},
        {"LF alone", "Content-Length: 2\n\n{}", Found{"{}", "(end)"}},
        {"two messages", "Content-Length: 1\r\n\r\naContent-Length: 1\r\n\r\nb",
         Found{"a", "b", "(end)"}},
        {"no length", "X-Other: 1\r\n\r\n", Found{"(bad)", "(end)"}},
        {"a negative length", "Content-Length: -1\r\n\r\n", Found{"(bad)", "(end)"}},
        {"a body cut short", "Content-Length: 9\r\n\r\n{}", Found{"(end)"}},
        // A wrong frame costs its own message, never the ones after it.
        {"no length, then a good one", "X: 1\r\n\r\n{\"a\":1}Content-Length: 2\r\n\r\n{}",
         Found{"(bad)", "{}", "(end)"}},
        {"a length that is no number", "Content-Length: x2\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
         Found{"(bad)", "[]", "(end)"}},
        {"a negative length", "Content-Length: -2\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
         Found{"(bad)", "[]", "(end)"}},
        {"a length too small", "Content-Length: 3\r\n\r\n{\"a\":1}Content-Length: 2\r\n\r\n[]",
         Found{"{\"a", "[]", "(end)"}},
        {"a length too large", "Content-Length: 99\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
         Found{"{}", "[]", "(end)"}},
        {"past the most a body may be",
         "Content-Length: 1073741824\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
         Found{"(too large)", "[]", "(end)"}},
        {"the header's words inside a string stay",
         "Content-Length: 23\r\n\r\n{\"a\":\"Content-Length:\"}",
         Found{"{\"a\":\"Content-Length:\"}", "(end)"}},
    };
    // The last row guards against cutting too eagerly: its 23 bytes are exactly the length
    // promised, so the header's words within them must stay part of the body.
    for (const auto& c : cases) {
        EXPECT_EQ(framed(c.raw), c.found) << c.name;
    }
}

TEST(Framing, MendsLoneSurrogateEscapesAndKeepsTheRest) {
    // The raw string literals keep each backslash as a byte of the JSON body, so these are escapes
    // for the JSON reader and not for C++.
    const struct {
        const char* name;
        std::string body;
        std::string mended;
    } cases[] = {
        {"a high half alone", R"({"t":"a\ud800b"})", R"({"t":"a\ufffdb"})"},
        {"a low half alone", R"({"t":"\uDC00"})", R"({"t":"\ufffd"})"},
        {"a pair stays", R"({"t":"\ud83d\ude02"})", R"({"t":"\ud83d\ude02"})"},
        {"a high half before a plain escape", R"({"t":"\ud800\u0041"})", R"({"t":"\ufffd\u0041"})"},
        {"an escaped backslash is no escape", R"({"t":"\\ud800"})", R"({"t":"\\ud800"})"},
        {"other escapes stay", R"({"t":"\"\n\u00e9"})", R"({"t":"\"\n\u00e9"})"},
    };
    for (const auto& c : cases) {
        // The mending is done in place, so it works on a copy and leaves the row as it was.
        std::string body = c.body;
        mendLoneSurrogates(&body);
        EXPECT_EQ(body, c.mended) << c.name;
    }
}

// ---- Documents -------------------------------------------------------------------------------

TEST(Documents, ReplacesARangeMeasuringEachEndOnItsOwnLine) {
    // Characters count in the units of the row's encoding. An accented letter here is one UTF-16
    // unit but two bytes, so the same end, after both of them, is 2 in one row and 4 in the next.
    // A character past the line's end is taken as the end: 9 on "ab" acts as 2, before the CR LF.
    // The literals are split ahead of "cd" because C++ would read those letters into the hex
    // escape.
    const struct {
        const char* name;
        const char* text;
        int64_t start_line, start_character, end_line, end_character;
        const char* inserted;
        PositionEncoding encoding;
        std::vector<std::string> lines;
    } cases[] = {
        {"within a line", "the cat", 0, 4, 0, 7, "dog", UTF16, {"the dog"}},
        {"across lines, the end after accents",
         "ab\n\xc3\xa9\xc3\xa9"
         "cd",
         0,
         1,
         1,
         2,
         "X",
         UTF16,
         {"aXcd"}},
        {"the same in bytes",
         "ab\n\xc3\xa9\xc3\xa9"
         "cd",
         0,
         1,
         1,
         4,
         "X",
         UTF8,
         {"aXcd"}},
        {"an astral character takes two units",
         "\xf0\x9f\x98\x82x",
         0,
         2,
         0,
         3,
         "y",
         UTF16,
         {"\xf0\x9f\x98\x82y"}},
        {"a new line inserted", "ab", 0, 1, 0, 1, "\n", UTF16, {"a", "b"}},
        {"past a line's end", "ab\ncd", 0, 9, 0, 9, "!", UTF16, {"ab!", "cd"}},
        {"past a line's end in CR LF text", "ab\r\ncd", 0, 9, 0, 9, "!", UTF16, {"ab!", "cd"}},
        {"a lone CR ends a line", "ab\rcd", 1, 0, 1, 0, "x", UTF16, {"ab", "xcd"}},
        {"CR LF inserted", "abcd", 0, 2, 0, 2, "\r\n", UTF16, {"ab", "cd"}},
    };
    // Lines are held without their ends, whichever kind the text used, so the rows for LF, CR and
    // CR LF can expect the same plain strings.
    for (const auto& c : cases) {
        Document document;
        setText(&document, c.text);
        replaceRange(&document, c.start_line, c.start_character, c.end_line, c.end_character,
                     c.inserted, c.encoding);
        EXPECT_EQ(document.lines, c.lines) << c.name;
    }
}

// A line is checked again when an edit touches it, and when the state it starts in changes
// (a fence or a block comment opened above it), though it was not touched.
TEST(Documents, ChecksALineAgainWhenTheStateItStartsInChanges) {
    Speller* speller = createSpeller();
    const std::string list = "the\ncat\n";
    ASSERT_EQ(addListBytes(speller, list.data(), list.size(), "list", nullptr), SPELLER_DONE);
    Workers workers;
    ASSERT_TRUE(startWorkers(&workers, 1, QWERTY));
    // Gathers the unknown words in line order but drops the line numbers, so where a word stands
    // must be asked of findings itself.
    const auto unknown = [&](const Document& document) {
        std::vector<std::string> words;
        for (const auto& line : document.findings) {
            for (const Finding& finding : line) {
                words.push_back(finding.word);
            }
        }
        return words;
    };
    Document markdown;
    markdown.language = MARKDOWN;
    setText(&markdown, "the cat\nwrod\n");
    checkDocument(&markdown, speller, &workers);
    EXPECT_EQ(unknown(markdown), std::vector<std::string>{"wrod"});
    // The fence is never closed, so it runs to the end of the text. The line with wrod only moves
    // down from 1 to 2 with its text unchanged; a check of edited lines alone would keep its old
    // finding.
    replaceRange(&markdown, 0, 0, 0, 0, "```\n", UTF16);
    checkDocument(&markdown, speller, &workers);
    EXPECT_EQ(unknown(markdown), std::vector<std::string>{}) << "wrod is in a fence now";
    // From 0:0 to 1:0 covers the first line together with its end, so the fence goes and no blank
    // line stays behind.
    replaceRange(&markdown, 0, 0, 1, 0, "", UTF16);
    checkDocument(&markdown, speller, &workers);
    EXPECT_EQ(unknown(markdown), std::vector<std::string>{"wrod"}) << "and out of it again";
    Document code;
    code.language = C_LIKE;
    // As code, int is a part of three letters and is left out; wrod is found because it stands in
    // a comment, which is text.
    setText(&code, "int cat;\nint the; // wrod\n");
    checkDocument(&code, speller, &workers);
    EXPECT_EQ(unknown(code), std::vector<std::string>{"wrod"});
    // With no closing mark, both lines become comment text. There int is checked like other words,
    // and the list of this test does not hold it, so it is reported once for each line.
    replaceRange(&code, 0, 0, 0, 0, "/* ", UTF16);
    checkDocument(&code, speller, &workers);
    EXPECT_EQ(unknown(code), (std::vector<std::string>{"int", "int", "wrod"}))
        << "the comment runs on: its lines are text";
    // An escape in a string of code is no part of the word beside it.
    Document strings;
    strings.language = C_LIKE;
    // The document holds a backslash and an n after teh. Were the n taken as a letter of the word,
    // the finding would be something other than teh.
    setText(&strings, "puts(\"teh\\n\");\n");
    checkDocument(&strings, speller, &workers);
    EXPECT_EQ(unknown(strings), std::vector<std::string>{"teh"});
    // A Markdown line indented after a blank line is code, and so are the indented lines after.
    Document indented;
    indented.language = MARKDOWN;
    setText(&indented, "the cat\n\n    wrod code\n    more wrod\nthe wrod\n");
    checkDocument(&indented, speller, &workers);
    EXPECT_EQ(unknown(indented), std::vector<std::string>{"wrod"});
    EXPECT_EQ(indented.findings[4].size(), 1U) << "the last line's, out of the code";
    // The workers are stopped before the speller that checkDocument used with them is freed; keep
    // this order.
    stopWorkers(&workers);
    freeSpeller(speller);
}

// A document checked a slice of lines at a time ends as one checked at once, though a slice ends
// inside a block comment; a word that comes into the words known marks only the lines holding it.
TEST(Documents, ChecksInSlicesAndAgainOnlyWhereAWordCameIn) {
    Speller* speller = createSpeller();
    const std::string list = "the\ncat\nint\n";
    ASSERT_EQ(addListBytes(speller, list.data(), list.size(), "list", nullptr), SPELLER_DONE);
    Workers workers;
    ASSERT_TRUE(startWorkers(&workers, 2, QWERTY));
    const std::string text = "int wrod;\n/* the\nkat\n*/ int dgo;\nthe cat\nint x; // kat\n";
    Document whole;
    whole.language = C_LIKE;
    setText(&whole, text);
    ASSERT_TRUE(checkDocument(&whole, speller, &workers));
    Document sliced;
    sliced.language = C_LIKE;
    setText(&sliced, text);
    // Counting starts at 1 because the call that finishes the document returns true and never
    // reaches the increment: 2 + 2 + 2 + 1 lines make four calls.
    int slices = 1;
    while (!checkDocument(&sliced, speller, &workers, 2)) {
        ++slices;
    }
    EXPECT_EQ(slices, 4) << "7 lines, 2 a slice";
    // Compared line by line, so that a finding put on the wrong line does not pass.
    for (size_t k = 0; k < whole.lines.size(); ++k) {
        std::vector<std::string> expected;
        std::vector<std::string> got;
        for (const Finding& f : whole.findings[k]) {
            expected.push_back(f.word);
        }
        for (const Finding& f : sliced.findings[k]) {
            got.push_back(f.word);
        }
        EXPECT_EQ(got, expected) << "line " << k;
    }
    ASSERT_EQ(acceptWord(speller, "kat", 3), SPELLER_DONE);
    EXPECT_TRUE(forgetKnownFindings(&sliced, speller));
    EXPECT_EQ(sliced.checked, (std::vector<bool>{true, true, false, true, true, false, true}));
    ASSERT_TRUE(checkDocument(&sliced, speller, &workers));
    EXPECT_TRUE(sliced.findings[2].empty());
    EXPECT_FALSE(forgetKnownFindings(&sliced, speller)) << "no line holds a word known now";
    // One line edited opens a comment: a slice of that line alone leaves the next to check.
    replaceRange(&sliced, 0, 0, 0, 0, "/* ", UTF16);
    EXPECT_FALSE(checkDocument(&sliced, speller, &workers, 1));
    EXPECT_TRUE(checkDocument(&sliced, speller, &workers));
    EXPECT_EQ(sliced.starts[1], IN_BLOCK_COMMENT);
    stopWorkers(&workers);
    freeSpeller(speller);
}

// ---- Text kinds ------------------------------------------------------------------------------

std::string stretchesOf(const std::string& line, Language language) {
    // The line is read from the state IN_TEXT, as if it were the first of its document, so what a
    // fence or comment opened above would do is not covered here. Stretches are joined with "|",
    // and end is one past the last byte.
    std::vector<Stretch> stretches;
    findStretches(line, language, IN_TEXT, &stretches);
    std::string shown;
    for (const Stretch& s : stretches) {
        shown += (shown.empty() ? "" : "|") + std::string(s.identifiers ? "code:" : "text:") +
                 line.substr(s.begin, s.end - s.begin);
    }
    return shown;
}

// A languageId names its kind whole: "c" is not found inside "objective-c" nor "cp" inside "cpp".
TEST(TextKinds, FindsTheKindOfEachLanguageId) {
    // Ids match whole and in the case given, so CPP is not cpp. The empty id and "c cpp" guard
    // against a plain substring search, which would find "" in every string. An id that matches
    // nothing falls back to plain text.
    const struct {
        const char* id;
        Language language;
    } cases[] = {{"plaintext", PLAIN_TEXT},
                 {"markdown", MARKDOWN},
                 {"gitcommit", GIT_COMMIT},
                 {"svg", HTML},
                 {"c", C_LIKE},
                 {"objective-c", C_LIKE},
                 {"less", C_LIKE},
                 {"r", HASH_LIKE},
                 {"dockerfile", HASH_LIKE},
                 {"lua", DASHES_LIKE},
                 {"ada", DASHES_LIKE},
                 {"cp", PLAIN_TEXT},
                 {"objective", PLAIN_TEXT},
                 {"", PLAIN_TEXT},
                 {"c cpp", PLAIN_TEXT},
                 {"CPP", PLAIN_TEXT}};
    for (const auto& c : cases) {
        EXPECT_EQ(languageOf(c.id), c.language) << c.id;
    }
}

// Marks such as the slashes, quotes and backticks belong to no stretch, while the blanks beside
// them do: "// teh" gives " teh". What is not to be checked leaves a gap, so a code span parts its
// line into two text stretches. An escaped quote must not end its string, or wrod in that row
// would be taken for code.
TEST(TextKinds, TellsTextFromCodeByTheLanguage) {
    const struct {
        const char* name;
        const char* line;
        Language language;
        const char* stretches;
    } cases[] = {
        {"a line comment", "x = 1; // teh", C_LIKE, "code:x = 1; |text: teh"},
        {"an escaped quote stays in its string", "s = \"a \\\"wrod\\\" b\";", C_LIKE,
         "code:s = |text:a \\\"wrod\\\" b|code:;"},
        {"a hash comment", "x = 1  # teh", HASH_LIKE, "code:x = 1  |text: teh"},
        {"a code span", "the `cdoe` here", MARKDOWN, "text:the |text: here"},
        {"plain text is all text", "a // b", PLAIN_TEXT, "text:a // b"},
        {"an include's header is no word", "#include <cstdio> // teh", C_LIKE, "text: teh"},
        {"a commit message's text", "Fix teh bug", GIT_COMMIT, "text:Fix teh bug"},
        {"git's notes in a commit message", "# Please enter the message", GIT_COMMIT, ""},
        {"HTML: the text between tags", "<p class=\"wrod\">teh <b>fox</b></p>", HTML,
         "text:teh |text:fox"},
        {"an HTML comment", "<!-- teh -->", HTML, "text: teh "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stretchesOf(c.line, c.language), c.stretches) << c.name;
    }
}

// A run of capitals gives up its last letter to the small letters after it, so HTTPHeader splits
// into HTTP and Header. Digits end a part: utf8Decodr gives utf, too short to keep, and Decodr.
// Http has four letters and is still left out, so length alone does not decide.
TEST(TextKinds, CutsIdentifiersIntoThePartsWorthChecking) {
    const struct {
        const char* code;
        std::vector<std::string> parts;
    } cases[] = {
        {"parseHTTPHeader", {"parse", "Header"}}, // HTTP, in capitals, is an acronym
        {"HTTPHeader", {"Header"}},               // not HTTPH and eader
        {"snake_case_word", {"snake", "case", "word"}},
        {"kebab-cased-name", {"kebab", "cased", "name"}},
        {"the_cat", {}}, // parts of fewer than four letters are left out
        {"utf8Decodr", {"Decodr"}},
        {"HttpRequst", {"Requst"}}, // Http, an acronym Capitalised
        {"JsonValue", {"Value"}},
    };
    for (const auto& c : cases) {
        std::vector<IdentifierPart> parts;
        identifierParts(c.code, &parts);
        std::vector<std::string> texts;
        texts.reserve(parts.size());
        for (const IdentifierPart& part : parts) {
            texts.push_back(part.text);
        }
        EXPECT_EQ(texts, c.parts) << c.code;
    }
}

// ---- Word files ------------------------------------------------------------------------------

// A word file is read again when it changes, by anyone: what came and what went.
TEST(WordFiles, TellsTheWordsThatCameAndWentWhenTheFileChanges) {
    ScratchDirectory scratch;
    // No words are known yet, so the first successful read reports all the file's words as added.
    WatchedWords watched;
    watched.path = (scratch.path() / "words.txt").string();
    std::vector<std::string> added;
    std::vector<std::string> removed;
    EXPECT_FALSE(refreshWords(&watched, &added, &removed)) << "not there, as before";
    // The byte order mark must not become part of zorbly, nor the CR its last letter, and the
    // blank line gives no word. The words come back sorted, not in the file's order.
    scratch.write("words.txt", "\xEF\xBB\xBFzorbly\r\nfrob\n\n");
    EXPECT_TRUE(refreshWords(&watched, &added, &removed));
    EXPECT_EQ(added, (std::vector<std::string>{"frob", "zorbly"}));
    EXPECT_FALSE(refreshWords(&watched, &added, &removed)) << "unchanged";
    // 10 bytes replace 17, so the file's size changes even if both writes carry the same time.
    scratch.write("words.txt", "frob\nquux\n");
    // Still holds the words of the first read, so it is emptied; the check below then sees only
    // what the second read puts in.
    added.clear();
    EXPECT_TRUE(refreshWords(&watched, &added, &removed));
    EXPECT_EQ(added, std::vector<std::string>{"quux"});
    EXPECT_EQ(removed, std::vector<std::string>{"zorbly"});
    // One call updates both sides: the word goes on a line of its own at the file's end and into
    // watched.words, with no refreshWords between.
    EXPECT_TRUE(appendWord(&watched, "wrod"));
    EXPECT_EQ(readFile(scratch.path() / "words.txt"), "frob\nquux\nwrod\n");
    EXPECT_EQ(watched.words.count("wrod"), 1U);
    // Percent escapes are decoded and the path keeps its leading slash. A URI of another scheme,
    // such as an unsaved document's, has no path and gives "".
    const struct {
        const char* uri;
        const char* path;
    } uris[] = {
        {"file:///home/a%20b/c", "/home/a b/c"},
        {"file:///x", "/x"},
        {"untitled:Untitled-1", ""},
    };
    for (const auto& u : uris) {
        EXPECT_EQ(pathOfUri(u.uri), u.path) << u.uri;
    }
}

} // namespace
