// Cutting lines of code and Markdown into what is checked as text and what as identifiers.
#include "text_kinds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSmall(char c) {
    return c >= 'a' && c <= 'z';
}

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// Near the line's end compare takes only the characters that are left, so a cut-off marker does
// not match. `at` must not pass line.size(), or compare throws.
bool startsWith(const std::string& line, size_t at, const char* text) {
    return line.compare(at, std::strlen(text), text) == 0;
}

void add(std::vector<Stretch>* stretches, size_t begin, size_t end, bool identifiers,
         bool escapes = false) {
    if (end > begin) {
        stretches->push_back({begin, end, identifiers, escapes});
    }
}

// What a kind of text is made of, as a syntax table says it: how a comment begins and ends, which
// strings it has; a row of the table of kinds below.
struct Syntax {
    const char* line_comment;  // to the line's end: "//", "#", "--"; nullptr for none
    const char* block_comment; // opens, to the next "*/": "/*"; nullptr for none
    bool long_strings;         // strings in three quotes, double or single, over lines
    bool includes;             // #include and #import lines, whose headers are no words
};

struct TextKind;

// The procedure that cuts a line of a kind into its stretches; returns where the next begins.
using LineCutter = LineStart (*)(const std::string& line, const TextKind& kind, LineStart start,
                                 std::vector<Stretch>* stretches);

struct TextKind {
    Language language;
    const char* ids; // the LSP languageIds of the kind, each followed by a space
    LineCutter cut;
    Syntax syntax; // for code
};

// Plain text: all of it.
LineStart textLine(const std::string& line, const TextKind& /*kind*/, LineStart /*start*/,
                   std::vector<Stretch>* stretches) {
    add(stretches, 0, line.size(), false);
    return IN_TEXT;
}

// A commit message: all but git's notes, the lines that begin with #.
LineStart commitLine(const std::string& line, const TextKind& /*kind*/, LineStart /*start*/,
                     std::vector<Stretch>* stretches) {
    if (line.empty() || line[0] != '#') {
        add(stretches, 0, line.size(), false);
    }
    return IN_TEXT;
}

// Markdown: a fence opens or closes where a line starts, after up to three spaces, with ``` or
// ~~~; code spans between backquotes are left out of the line's text.
LineStart markdownLine(const std::string& line, const TextKind& /*kind*/, LineStart start,
                       std::vector<Stretch>* stretches) {
    if (start != IN_FENCE) {
        if (line.find_first_not_of(" \t") == std::string::npos) {
            return AFTER_BLANK;
        }
        // An indented code block: four spaces or a tab, after a blank line or more of it.
        if ((start == AFTER_BLANK || start == IN_INDENTED_CODE) &&
            (line.compare(0, 4, "    ") == 0 || line[0] == '\t')) {
            return IN_INDENTED_CODE;
        }
    }
    size_t indent = 0;
    while (indent < line.size() && indent < 3 && line[indent] == ' ') {
        ++indent;
    }
    if (startsWith(line, indent, "```") || startsWith(line, indent, "~~~")) {
        return start == IN_FENCE ? IN_TEXT : IN_FENCE;
    }
    if (start == IN_FENCE) {
        return IN_FENCE;
    }
    size_t at = 0;
    size_t text_begin = 0;
    while (at < line.size()) {
        if (line[at] != '`') {
            ++at;
            continue;
        }
        size_t ticks = 0;
        while (at + ticks < line.size() && line[at + ticks] == '`') {
            ++ticks;
        }
        const size_t close = line.find(std::string(ticks, '`'), at + ticks);
        if (close == std::string::npos) {
            at += ticks; // an unclosed run of backquotes is text
            continue;
        }
        add(stretches, text_begin, at, false);
        at = close + ticks;
        text_begin = at;
    }
    add(stretches, text_begin, line.size(), false);
    return IN_TEXT;
}

// HTML and XML: the text between the tags, and comments; a tag, with its name and attributes,
// is no text, and may run on to the lines after.
LineStart htmlLine(const std::string& line, const TextKind& /*kind*/, LineStart start,
                   std::vector<Stretch>* stretches) {
    size_t at = 0;
    if (start == IN_TAG) {
        const size_t close = line.find('>');
        if (close == std::string::npos) {
            return IN_TAG;
        }
        at = close + 1;
    }
    size_t text_begin = at;
    while (at < line.size()) {
        if (line[at] != '<') {
            ++at;
            continue;
        }
        add(stretches, text_begin, at, false);
        if (startsWith(line, at, "<!--")) {
            const size_t close = line.find("-->", at + 4);
            add(stretches, at + 4, close == std::string::npos ? line.size() : close, false);
            at = close == std::string::npos ? line.size() : close + 3;
        } else {
            const size_t close = line.find('>', at);
            if (close == std::string::npos) {
                return IN_TAG;
            }
            at = close + 1;
        }
        text_begin = at;
    }
    add(stretches, text_begin, line.size(), false);
    return IN_TEXT;
}

// Code: comments and strings are text, the rest identifiers.
LineStart codeLine(const std::string& line, const TextKind& kind, LineStart start,
                   std::vector<Stretch>* stretches) {
    const Syntax& syntax = kind.syntax;
    size_t at = 0;
    size_t code_begin = 0;
    if (start == IN_BLOCK_COMMENT || start == IN_LONG_STRING) {
        const char* close = start == IN_BLOCK_COMMENT ? "*/" : nullptr;
        const size_t triple_double = line.find("\"\"\"");
        const size_t triple_single = line.find("'''");
        const size_t found = close != nullptr                ? line.find(close)
                             : triple_double < triple_single ? triple_double
                                                             : triple_single;
        if (found == std::string::npos) {
            add(stretches, 0, line.size(), false);
            return start;
        }
        add(stretches, 0, found, false);
        at = found + (close != nullptr ? 2 : 3);
        code_begin = at;
    }
    const char* line_comment = syntax.line_comment;
    // #include <cstdio>, #import "Foo.h": a header's name is no word.
    const size_t first = line.find_first_not_of(" \t");
    if (syntax.includes && first != std::string::npos && start == IN_TEXT &&
        (startsWith(line, first, "#include") || startsWith(line, first, "#import"))) {
        const size_t comment = line.find(line_comment, first);
        if (comment != std::string::npos) {
            add(stretches, comment + std::strlen(line_comment), line.size(), false);
        }
        return IN_TEXT;
    }
    while (at < line.size()) {
        if (line_comment != nullptr && startsWith(line, at, line_comment)) {
            add(stretches, code_begin, at, true);
            add(stretches, at + std::strlen(line_comment), line.size(), false);
            return IN_TEXT;
        }
        if (syntax.block_comment != nullptr && startsWith(line, at, syntax.block_comment)) {
            add(stretches, code_begin, at, true);
            const size_t close = line.find("*/", at + 2);
            if (close == std::string::npos) {
                add(stretches, at + 2, line.size(), false);
                return IN_BLOCK_COMMENT;
            }
            add(stretches, at + 2, close, false);
            at = close + 2;
            code_begin = at;
            continue;
        }
        if (syntax.long_strings &&
            (startsWith(line, at, "\"\"\"") || startsWith(line, at, "'''"))) {
            add(stretches, code_begin, at, true);
            const size_t close = line.find(line.substr(at, 3), at + 3);
            if (close == std::string::npos) {
                add(stretches, at + 3, line.size(), false);
                return IN_LONG_STRING;
            }
            add(stretches, at + 3, close, false);
            at = close + 3;
            code_begin = at;
            continue;
        }
        if (line[at] == '"' || line[at] == '\'' || line[at] == '`') {
            const char quote = line[at];
            size_t close = at + 1;
            while (close < line.size() && line[close] != quote) {
                close += line[close] == '\\' ? 2 : 1;
            }
            add(stretches, code_begin, at, true);
            add(stretches, at + 1, close < line.size() ? close : line.size(), false, true);
            at = close < line.size() ? close + 1 : line.size();
            code_begin = at;
            continue;
        }
        ++at;
    }
    add(stretches, code_begin, line.size(), true);
    return IN_TEXT;
}

// The words of code that are no English words: keywords and the names every program uses. A
// part equal to one, in small letters, is not checked.
bool isWordOfCode(const std::string& part) {
    static const char* const words[] = {
        "argc", "argv", "async", "await", "bool", "calloc", "char", "const", "constexpr", "cstdint",
        "cstring", "decltype", "default", "define", "defined", "elif", "else", "endif", "enum",
        "errno", "extern", "fclose", "fopen", "fprintf", "fputs", "func", "goto", "ifdef", "ifndef",
        "impl", "init", "inline", "int", "isize", "lambda", "len", "malloc", "memcmp", "memcpy",
        "memmove", "memset", "mutable", "namespace", "noexcept", "nodiscard", "nullptr", "printf",
        "println", "pragma", "ptr", "puts", "realloc", "repr", "sizeof", "snprintf", "sprintf",
        "stderr", "stdin", "stdio", "stdlib", "stdout", "strcmp", "strlen", "strncmp", "struct",
        "typedef", "typeid", "typename", "uint", "undef", "unsigned", "usize", "vararg", "void",
        "volatile", "wchar", "xor", "elseif", "endfor", "endwhile", "fn", "mut", "pub", "args",
        "kwargs", "self", "str", "dict", "tuple", "nil", "println",
        // Acronyms written Capitalised inside names (HttpRequest, JsonValue): no words.
        "http", "https", "json", "html", "xhtml", "uuid", "ascii", "yaml", "toml", "ipv4", "ipv6",
        "oauth", "jwt", "grpc"};
    std::string small(part);
    std::transform(small.begin(), small.end(), small.begin(),
                   [](char c) { return isCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; });
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* word) { return small == word; });
}

// A part of an identifier, kept where it is worth checking.
void keepPart(const std::string& code, size_t begin, size_t end,
              std::vector<IdentifierPart>* parts) {
    // Parts under four characters are dropped: "idx" is never kept, "indx" is.
    if (end - begin < 4 || isWordOfCode(code.substr(begin, end - begin))) {
        return;
    }
    bool all_capitals = true;
    for (size_t k = begin; k < end; ++k) {
        if (!isAsciiLetter(code[k])) {
            return; // digits, or a letter beyond ASCII: left to the text's rules
        }
        all_capitals = all_capitals && isCapital(code[k]);
    }
    // A part in capitals throughout is left out: "HTTP" is dropped, "Header" kept. The position
    // stored counts from the start of `code`, not of the line it may have been cut from.
    if (!all_capitals) {
        parts->push_back({begin, code.substr(begin, end - begin)});
    }
}

// The kinds of text, one row each, in the order of Language: the languageIds that name a kind,
// the procedure that cuts its lines, and for code its syntax. A language is one more id in a
// row, or one more row.
constexpr TextKind TEXT_KINDS[] = {
    {PLAIN_TEXT, "plaintext text ", textLine, {}},
    {MARKDOWN, "markdown ", markdownLine, {}},
    {GIT_COMMIT, "gitcommit git-commit ", commitLine, {}},
    {HTML, "html xml svg ", htmlLine, {}},
    {C_LIKE,
     "c cpp cuda objective-c objective-cpp java javascript javascriptreact typescript "
     "typescriptreact rust go swift kotlin csharp scala dart php groovy zig css scss less ",
     codeLine,
     {"//", "/*", false, true}},
    {HASH_LIKE,
     "python shellscript sh bash zsh ruby perl yaml toml cmake makefile r elixir nim dockerfile ",
     codeLine,
     {"#", nullptr, true, false}},
    {DASHES_LIKE, "lua sql haskell elm ada ", codeLine, {"--", nullptr, false, false}},
};

constexpr bool rowsInOrder() {
    for (size_t k = 0; k < std::size(TEXT_KINDS); ++k) {
        if (TEXT_KINDS[k].language != static_cast<Language>(k)) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(TEXT_KINDS) == DASHES_LIKE + 1 && rowsInOrder(),
              "TEXT_KINDS holds one row a Language, in its order");

} // namespace

Language languageOf(const std::string& id) {
    if (id.empty() || id.find(' ') != std::string::npos) {
        return PLAIN_TEXT;
    }
    const std::string word = id + " ";
    for (const TextKind& kind : TEXT_KINDS) {
        for (const char* at = std::strstr(kind.ids, word.c_str()); at != nullptr;
             at = std::strstr(at + 1, word.c_str())) {
            if (at == kind.ids || at[-1] == ' ') {
                return kind.language;
            }
        }
    }
    return PLAIN_TEXT;
}

LineStart findStretches(const std::string& line, Language language, LineStart start,
                        std::vector<Stretch>* stretches) {
    const TextKind& kind = TEXT_KINDS[language];
    return kind.cut(line, kind, start, stretches);
}

void identifierParts(const std::string& code, std::vector<IdentifierPart>* parts) {
    size_t at = 0;
    while (at < code.size()) {
        if (!isAsciiLetter(code[at]) && code[at] != '_') {
            ++at;
            continue;
        }
        // One identifier: letters, digits, underscores, and hyphens between letters.
        size_t end = at;
        while (end < code.size() &&
               (isAsciiLetter(code[end]) || code[end] == '_' ||
                (code[end] >= '0' && code[end] <= '9') ||
                (code[end] == '-' && end + 1 < code.size() && isAsciiLetter(code[end + 1]) &&
                 end > at && isAsciiLetter(code[end - 1])))) {
            ++end;
        }
        size_t part = at;
        for (size_t k = at; k <= end; ++k) {
            const auto is_digit = [](char d) { return d >= '0' && d <= '9'; };
            // A digit begins or ends a part: utf8Decoder is utf, 8 and Decoder.
            const bool cut_here = k == end || code[k] == '_' || code[k] == '-' ||
                                  (k > part && is_digit(code[k - 1]) != is_digit(code[k])) ||
                                  (k > part && isSmall(code[k - 1]) && isCapital(code[k])) ||
                                  (k > part + 1 && isCapital(code[k - 1]) &&
                                   isCapital(code[k - 2]) && isSmall(code[k]));
            if (!cut_here) {
                continue;
            }
            // In "HTTPHeader" the part "Header" starts at the capital before the small letter.
            const size_t part_end =
                k < end && isSmall(code[k]) && k > part + 1 && isCapital(code[k - 1]) ? k - 1 : k;
            keepPart(code, part, part_end, parts);
            part = k < end && (code[k] == '_' || code[k] == '-') ? k + 1 : part_end;
        }
        at = end;
    }
}

} // namespace dict
