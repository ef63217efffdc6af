// The open documents: their lines, where each line begins (inside a comment or a fence or not),
// and the unknown words each line holds, kept so that an edit checks again only the lines it
// touched. Positions are in UTF-16 code units or in bytes of UTF-8, as negotiated.
#pragma once

#include "query/workers.h"
#include "speller/speller.h"
#include "speller/utf.h"
#include "text_kinds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dict {

// An unknown word of a line, with its suggestions.
struct Finding {
    size_t begin; // bytes of the line
    size_t end;
    std::string word;
    std::vector<std::string> suggestions;
};

struct Document {
    std::string uri;
    Language language;
    int64_t version;
    std::vector<std::string> lines; // without their LF
    std::vector<LineStart> starts;  // [k]: where line k began when it was checked
    std::vector<LineStart> ends;    // [k]: where it left the next line to begin
    std::vector<std::vector<Finding>> findings;
    std::vector<bool> checked; // [k]: findings[k] holds line k's
};

// Sets the whole text of a document; every line is to be checked.
void setText(Document* document, const std::string& text);

// Replaces the text between two positions; the lines it touched are to be checked again.
void replaceRange(Document* document, int64_t start_line, int64_t start_character, int64_t end_line,
                  int64_t end_character, const std::string& text, PositionEncoding encoding);

// Checks every line that is to be checked (and the lines after one whose end changed where the
// next begins), with the workers; afterwards every line's findings are its own.
void checkDocument(Document* document, const Speller* speller, Workers* workers,
                   int32_t suggestions);

// Marks every line of a document to be checked: the words known have changed.
void forgetFindings(Document* document);

} // namespace dict
