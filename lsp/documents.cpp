// The open documents and their checking.
#include "documents.h"

#include <cstring>

namespace dict {

namespace {

// The lines of text without their ends: LF, CR LF or a lone CR, as the protocol counts lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            // What follows the last line end is pushed even when it is empty, so "" gives one line
            // and "a\n" gives two, "a" and "". The result is never empty, which replaceRange needs
            // to have a last line to clamp to.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps over CR LF as one end, or it would count as two lines: in "a\r\nb" the end is
        // found at 1 and the next line starts at 3. A CR that is the last byte compares unequal
        // and is stepped over alone.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The line's findings, from its stretches.
std::vector<Finding> checkLine(const std::string& line, const std::vector<Stretch>& stretches,
                               const Speller* speller) {
    std::vector<Finding> found;
    std::vector<UnknownSpan> unknown;
    std::vector<IdentifierPart> parts;
    for (const Stretch& stretch : stretches) {
        // A copy, so that escapes can be blanked without touching the document's line. Positions
        // found in it count from the stretch, hence stretch.begin is added to each finding below.
        std::string text = line.substr(stretch.begin, stretch.end - stretch.begin);
        if (stretch.escapes) {
            // "teh\n": an escape is no part of the words beside it; blanked, positions kept.
            for (size_t k = 0; k + 1 < text.size(); ++k) {
                // Both bytes become spaces and the second is skipped, so an escaped backslash does
                // not start another escape: of two backslashes and "nb", "nb" is left as a word. A
                // lone backslash at the end of the stretch stays.
                if (text[k] == '\\') {
                    text[k] = text[k + 1] = ' ';
                    ++k;
                }
            }
        }
        if (!stretch.identifiers) {
            checkText(speller, text.data(), text.size(), &unknown);
            for (const UnknownSpan& span : unknown) {
                const std::string word = text.substr(span.begin, span.end - span.begin);
                found.push_back({stretch.begin + span.begin, stretch.begin + span.end, word});
            }
            continue;
        }
        parts.clear();
        identifierParts(text, &parts);
        // Each part is looked up by itself, so one unknown part of an identifier is reported with
        // its own range, not the whole identifier's.
        for (const IdentifierPart& part : parts) {
            if (checkWord(speller, part.text.data(), part.text.size()) != 0) {
                continue;
            }
            found.push_back({stretch.begin + part.begin,
                             stretch.begin + part.begin + part.text.size(), part.text});
        }
    }
    return found;
}

} // namespace

// The columns kept beside lines must have its length, as the other functions index them all by
// line number. The starts and ends set here are placeholders: checked being false keeps
// checkDocument from relying on them.
void setText(Document* document, const std::string& text) {
    document->lines = splitLines(text);
    const size_t count = document->lines.size();
    document->starts.assign(count, IN_TEXT);
    document->ends.assign(count, IN_TEXT);
    document->findings.assign(count, {});
    document->checked.assign(count, false);
    document->clean_lines = 0;
}

void replaceRange(Document* document, int64_t start_line, int64_t start_character, int64_t end_line,
                  int64_t end_character, const std::string& text, PositionEncoding encoding) {
    std::vector<std::string>& lines = document->lines;
    const auto last = static_cast<int64_t>(lines.size()) - 1;
    // Lines outside the document are brought to its first or last, and an end before the start to
    // the start, so the indexes and the erased range below are valid.
    start_line = start_line < 0 ? 0 : start_line > last ? last : start_line;
    end_line = end_line < start_line ? start_line : end_line > last ? last : end_line;
    const auto first = static_cast<size_t>(start_line);
    const auto final = static_cast<size_t>(end_line);
    const std::string before =
        lines[first].substr(0, byteOfPosition(lines[first], start_character, encoding));
    const std::string after =
        lines[final].substr(byteOfPosition(lines[final], end_character, encoding));
    // The kept head of the first line and tail of the last are split together with the new text,
    // so lines join or part as needed. With lines "ab", "cd", replacing from (0, 1) to (1, 1) by
    // "x\ny" gives "ax" and "yd"; deleting the same range gives the single line "ad".
    std::vector<std::string> inserted = splitLines(before + text + after);
    const auto erase_from = static_cast<std::ptrdiff_t>(first);
    const auto erase_to = static_cast<std::ptrdiff_t>(final + 1);
    lines.erase(lines.begin() + erase_from, lines.begin() + erase_to);
    lines.insert(lines.begin() + erase_from, inserted.begin(), inserted.end());
    const size_t added = inserted.size();
    // Each column loses and gains the same rows as lines did, so the entries of the lines after
    // the edit move with them and their findings can be kept.
    auto splice = [&](auto* column, auto value) {
        column->erase(column->begin() + erase_from, column->begin() + erase_to);
        column->insert(column->begin() + erase_from, added, value);
    };
    splice(&document->starts, IN_TEXT);
    splice(&document->ends, IN_TEXT);
    splice(&document->findings, std::vector<Finding>{});
    document->checked.erase(document->checked.begin() + erase_from,
                            document->checked.begin() + erase_to);
    document->checked.insert(document->checked.begin() + erase_from, added, false);
    // Lines before the edit keep their state; the count may only go down here, as lines from first
    // on are new or may begin differently.
    document->clean_lines = document->clean_lines < first ? document->clean_lines : first;
}

// Works in two passes. The first goes down the lines in order, because where a line begins depends
// on how the one before it ended, and gathers those to be read; the second looks up their words
// with the workers, which needs no order.
bool checkDocument(Document* document, const Speller* speller, Workers* workers,
                   size_t most_lines) {
    struct Work {
        size_t line;
        std::vector<Stretch> stretches;
    };
    std::vector<Work> work;
    // The lines before clean_lines need no look: a check in slices goes on where the last
    // stopped, and a long document is read once, not once a slice.
    size_t k = document->clean_lines;
    LineStart start = k > 0 ? document->ends[k - 1] : IN_TEXT;
    for (; k < document->lines.size() && work.size() < most_lines; ++k) {
        // A checked line is kept only if it still begins as it did. After an edit that opens a
        // comment, the lines below are read again until one begins as recorded. Lines passed over
        // here do not count towards most_lines.
        if (document->checked[k] && document->starts[k] == start) {
            start = document->ends[k];
            continue;
        }
        Work item = {k, {}};
        document->starts[k] = start;
        start = findStretches(document->lines[k], document->language, start, &item.stretches);
        document->ends[k] = start;
        work.push_back(std::move(item));
    }
    // Each item writes only the findings of its own line, and no two items share a line, so the
    // workers need no lock between them.
    forEachItem(workers, static_cast<int32_t>(work.size()), [&](int32_t k, Workspace* /*work*/) {
        const Work& item = work[static_cast<size_t>(k)];
        document->findings[item.line] =
            checkLine(document->lines[item.line], item.stretches, speller);
    });
    // Set after the workers are done and not by them: std::vector<bool> packs its flags into
    // shared words, so setting neighbouring ones from several threads would be a data race.
    for (const Work& item : work) {
        document->checked[item.line] = true;
    }
    document->clean_lines = k;
    return k == document->lines.size(); // else the next call looks at the rest
}

namespace {

// The instruction a line's comment gives after "cspell:" or "spellchecker:", and its words;
// "" when it gives none.
std::string instructionIn(const std::string& line, std::vector<std::string>* words) {
    size_t at = std::string::npos;
    // The markers are tried in this order, so "cspell:" is taken first even where "spellchecker:"
    // stands earlier in the line.
    for (const char* marker : {"cspell:", "spellchecker:"}) {
        const size_t found = line.find(marker);
        if (found != std::string::npos) {
            at = found + std::strlen(marker);
            break;
        }
    }
    if (at == std::string::npos) {
        return "";
    }
    std::vector<std::string> parts;
    std::string part;
    for (size_t k = at; k <= line.size(); ++k) {
        const char c = k < line.size() ? line[k] : ' ';
        if (c == ' ' || c == '\t' || c == ',') {
            if (!part.empty() && part != "*/" && part != "-->" && part != "#}") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (parts.empty()) {
        return "";
    }
    words->assign(parts.begin() + 1, parts.end());
    return parts[0];
}

} // namespace

Suppression suppressionOf(const Document& document) {
    // Starts from a copy of the ignored words, so those the comments name last only as long as
    // this result and go when the comment does.
    Suppression suppression = {document.ignored, std::vector<bool>(document.lines.size(), false)};
    bool disabled = false;
    std::vector<std::string> words;
    for (size_t k = 0; k < document.lines.size(); ++k) {
        words.clear();
        const std::string instruction = instructionIn(document.lines[k], &words);
        // Any instruction turns its own line off, even one not handled below; this is all
        // "disable-line" needs, and it covers the line of "enable" too.
        suppression.off[k] = disabled || !instruction.empty();
        if (instruction == "ignore" || instruction == "words") {
            // The words count for the whole document, lines above the comment included, and are
            // taken even where checking is disabled.
            suppression.words.insert(words.begin(), words.end());
        } else if (instruction == "disable") {
            disabled = true;
        } else if (instruction == "enable") {
            disabled = false;
        } else if (instruction == "disable-next-line" && k + 1 < document.lines.size()) {
            // Holds only because the loop then skips that line: visiting it would assign its flag
            // anew.
            suppression.off[k + 1] = true;
            ++k; // the next line is off whatever it says
        }
    }
    return suppression;
}

void forgetFindings(Document* document) {
    document->checked.assign(document->lines.size(), false);
    // Needed along with the flags, since checkDocument starts at clean_lines and would not look at
    // the lines before it.
    document->clean_lines = 0;
}

bool forgetKnownFindings(Document* document, const Speller* speller) {
    bool marked = false;
    for (size_t k = 0; k < document->lines.size(); ++k) {
        for (const Finding& finding : document->findings[k]) {
            // One word now known is enough to have the line read again, so its other findings are
            // not tried. The findings themselves stay as they are until checkDocument replaces
            // them.
            if (checkWord(speller, finding.word.data(), finding.word.size()) != 0) {
                document->checked[k] = false;
                document->clean_lines = marked ? document->clean_lines : k;
                marked = true;
                break;
            }
        }
    }
    return marked;
}

} // namespace dict
