// The open documents: their lines, where each line begins (inside a comment or a fence or not),
// and the unknown words each line holds, kept so that an edit checks again only the lines it
// touched. Positions are in UTF-16 code units or in bytes of UTF-8, as negotiated.
#pragma once

#include "query/workers.h"
#include "speller/speller.h"
#include "speller/utf.h"
#include "text_kinds.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dict {

// An unknown word of a line. Its suggestions are worked out only when asked for (a code action,
// a hover): a line of thousands of unknown words is published at once.
struct Finding {
    size_t begin; // bytes of the line
    size_t end;
    std::string word;
};

struct Document {
    std::string uri;
    std::string language_id; // as the client names it
    Language language;
    int64_t version;
    std::vector<std::string> lines; // without their LF
    std::vector<LineStart> starts;  // [k]: where line k began when it was checked
    std::vector<LineStart> ends;    // [k]: where it left the next line to begin
    std::vector<std::vector<Finding>> findings;
    std::vector<bool> checked; // [k]: findings[k] holds line k's
    size_t clean_lines = 0;    // lines 0..clean_lines - 1 are checked, each beginning where the one
                               // before it left off
    std::set<std::string> ignored; // words the ignore action took, for as long as it is open
    int64_t touched = 0; // when the client last opened, changed or asked about it: the latest
                         // is the one in view, checked and published first
};

// What a document asks not to be reported: its ignored words (the ignore action's, and those
// its comments name: "spellchecker: ignore WORD...", "cspell:ignore WORD...", "cspell:words
// WORD..."), and the lines its comments turn checking off for ("cspell:disable" to
// "cspell:enable", "cspell:disable-next-line", "cspell:disable-line"; "spellchecker:" alike).
// The lines that hold such a comment are not reported either.
struct Suppression {
    std::set<std::string> words;
    std::vector<bool> off; // [k]: line k is not reported
};
Suppression suppressionOf(const Document& document);

inline bool isSuppressed(const Suppression& suppression, size_t line, const Finding& finding) {
    return suppression.off[line] || suppression.words.count(finding.word) != 0;
}

// Sets the whole text of a document; every line is to be checked.
void setText(Document* document, const std::string& text);

// Replaces the text between two positions; the lines it touched are to be checked again.
void replaceRange(Document* document, int64_t start_line, int64_t start_character, int64_t end_line,
                  int64_t end_character, const std::string& text, PositionEncoding encoding);

// Checks the lines that are to be checked (and the lines after one whose end changed where the
// next begins), with the workers, at most most_lines of them; returns whether every line's
// findings are now its own. A document checked in slices can answer requests between them.
bool checkDocument(Document* document, const Speller* speller, Workers* workers,
                   size_t most_lines = SIZE_MAX);

// Marks every line of a document to be checked: words have gone from the words known, or their
// rules have changed.
void forgetFindings(Document* document);

// Marks to be checked the lines that hold a word now known: words have come into the words
// known, which only takes findings away.
// Returns whether it marked any.
bool forgetKnownFindings(Document* document, const Speller* speller);

} // namespace dict
