// What of a document's line is checked, by the document's language: in plain text, all of it; in
// Markdown, all but code spans and fenced blocks; in code, comments and strings as text, and the
// identifiers outside them part by part (camelCase, PascalCase, snake_case, kebab-case).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dict {

enum Language : int32_t {
    PLAIN_TEXT,
    MARKDOWN,
    GIT_COMMIT, // a commit message: its # lines are git's notes, not checked
    HTML,       // text between the tags; the tags and their attributes not checked
    C_LIKE,     // // and /* */ comments: C, C++, Java, JavaScript, Rust, Go, ...
    HASH_LIKE,  // # comments: Python, shell, Ruby, Perl, YAML, TOML, CMake, Makefile
    DASHES_LIKE // -- comments: Lua, SQL, Haskell
};

// The language of an LSP languageId; PLAIN_TEXT for one not known.
Language languageOf(const std::string& language_id);

// Where a line begins: what the lines before it left open.
enum LineStart : int32_t {
    IN_TEXT,
    IN_BLOCK_COMMENT, // C_LIKE: /* ... not yet closed
    IN_FENCE,         // MARKDOWN: ``` or ~~~ not yet closed
    IN_LONG_STRING,   // HASH_LIKE: """ or ''' not yet closed
    AFTER_BLANK,      // MARKDOWN: the line before was blank: an indented line is code
    IN_INDENTED_CODE, // MARKDOWN: the line before was an indented code block's
    IN_TAG,           // HTML: < ... not yet closed
};

// A stretch of a line to check: text, or code whose identifiers are checked part by part.
struct Stretch {
    size_t begin; // bytes
    size_t end;
    bool identifiers;
    bool escapes; // a string of code: its backslash escapes ("\n") are no text
};

// The stretches of line to check, given where it begins; returns where the next line begins.
LineStart findStretches(const std::string& line, Language language, LineStart start,
                        std::vector<Stretch>* stretches);

// A part of an identifier: where it starts in the stretch's text and its bytes.
struct IdentifierPart {
    size_t begin;
    std::string text;
};

// The parts of the identifiers of code worth checking: each identifier cut at underscores,
// hyphens between letters (for kebab-case), digits (utf8Decoder: utf, 8, Decoder) and changes of
// case (parseHTTPHeader: parse, HTTP, Header), leaving out parts of digits, parts of fewer than
// four letters, parts in capitals and acronyms written Capitalised (Http, Json), which no word
// list holds.
void identifierParts(const std::string& code, std::vector<IdentifierPart>* parts);

} // namespace dict
