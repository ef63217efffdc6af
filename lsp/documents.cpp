// The open documents and their checking.
#include "documents.h"

#include "query/check_mode.h"
#include "query/folding.h"
#include "query/workers.h"

namespace dict {

namespace {

// The UTF-16 code units of the character at text (4 bytes of UTF-8 take two), and its bytes.
int32_t unitsOf(const char* text, int32_t* bytes) {
    // Only the byte count matters here; the decoded code_point is dropped. Stepping one byte over
    // a byte that is no character keeps the loops below moving forward.
    uint32_t code_point = 0;
    const int32_t length = readUtf8Character(text, &code_point);
    *bytes = length == 0 ? 1 : length; // a byte that is no character counts as one
    return length == 4 ? 2 : 1;
}

// Gives one line more than the text has LFs, so never an empty vector: "" gives one empty line,
// and "a\nb\n" gives "a", "b" and "". A CR before the LF stays in its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The line's findings, from its stretches.
std::vector<Finding> checkLine(const std::string& line, const std::vector<Stretch>& stretches,
                               const AnswerSettings& settings) {
    std::vector<Finding> found;
    std::vector<UnknownWord> unknown;
    std::vector<IdentifierPart> parts;
    for (const Stretch& stretch : stretches) {
        const std::string text = line.substr(stretch.begin, stretch.end - stretch.begin);
        if (!stretch.identifiers) {
            // The vectors are reused from stretch to stretch; a word left over would be reported
            // again at this stretch's offset.
            unknown.clear();
            findUnknownWords(text, settings, &unknown);
            for (const UnknownWord& word : unknown) {
                // Offsets within the stretch become offsets within the line: a word of 3 bytes at
                // byte 4 of a stretch that begins at 10 gets 14 to 17.
                Finding finding = {stretch.begin + word.byte,
                                   stretch.begin + word.byte + word.word.size(),
                                   word.word,
                                   {}};
                for (int32_t k = 0; k < word.suggestion_count; ++k) {
                    finding.suggestions.emplace_back(word.suggestions[k]);
                }
                found.push_back(finding);
            }
            continue;
        }
        parts.clear();
        identifierParts(text, &parts);
        for (const IdentifierPart& part : parts) {
            if (wordIsKnown(part.text, settings)) {
                continue;
            }
            Finding finding = {stretch.begin + part.begin,
                               stretch.begin + part.begin + part.text.size(),
                               part.text,
                               {}};
            // Suggestions are looked up only for a part already found unknown.
            Word suggestions[MAX_MATCHES];
            const int32_t count = findSuggestions(part.text.c_str(), settings, suggestions);
            for (int32_t k = 0; k < count; ++k) {
                finding.suggestions.emplace_back(suggestions[k]);
            }
            found.push_back(finding);
        }
    }
    return found;
}

} // namespace

size_t byteOfPosition(const std::string& line, int64_t character, PositionEncoding encoding) {
    if (character <= 0) {
        return 0;
    }
    if (encoding == UTF8) {
        return static_cast<size_t>(character) < line.size() ? static_cast<size_t>(character)
                                                            : line.size();
    }
    // Whole characters are stepped over until enough units are counted: in "aéb", character 2 is
    // byte 3, since é is two bytes but one unit. A position between the two units of a 4-byte
    // character lands after it.
    size_t byte = 0;
    int64_t units = 0;
    while (byte < line.size() && units < character) {
        int32_t bytes = 0;
        units += unitsOf(line.c_str() + byte, &bytes);
        byte += static_cast<size_t>(bytes);
    }
    return byte < line.size() ? byte : line.size();
}

int64_t positionOfByte(const std::string& line, size_t byte, PositionEncoding encoding) {
    if (encoding == UTF8) {
        return static_cast<int64_t>(byte < line.size() ? byte : line.size());
    }
    // A byte inside a character counts that whole character: bytes 2 and 3 of "aéb" both give 2.
    int64_t units = 0;
    for (size_t at = 0; at < byte && at < line.size();) {
        int32_t bytes = 0;
        units += unitsOf(line.c_str() + at, &bytes);
        at += static_cast<size_t>(bytes);
    }
    return units;
}

void setText(Document* document, const std::string& text) {
    document->lines = splitLines(text);
    const size_t count = document->lines.size();
    // The columns run parallel to lines, one entry a line. These starts and ends are placeholders,
    // not read while checked is false.
    document->starts.assign(count, IN_TEXT);
    document->ends.assign(count, IN_TEXT);
    document->findings.assign(count, {});
    document->checked.assign(count, false);
}

void replaceRange(Document* document, int64_t start_line, int64_t start_character, int64_t end_line,
                  int64_t end_character, const std::string& text, PositionEncoding encoding) {
    std::vector<std::string>& lines = document->lines;
    // Needs setText to have run: it leaves at least one line, so last is at least 0.
    const auto last = static_cast<int64_t>(lines.size()) - 1;
    start_line = start_line < 0 ? 0 : start_line > last ? last : start_line;
    // Compared with the start already clamped, so at least one line is replaced: in a document of
    // five lines, 7 to 9 becomes 4 to 4.
    end_line = end_line < start_line ? start_line : end_line > last ? last : end_line;
    const auto first = static_cast<size_t>(start_line);
    const auto final = static_cast<size_t>(end_line);
    // What is kept of the first and last lines is copied before the erase and split again with the
    // new text. Replacing from (0, 1) to (1, 2) in "abc", "def" by "X\nY" keeps "a" and "f" and
    // gives "aX", "Yf".
    const std::string before =
        lines[first].substr(0, byteOfPosition(lines[first], start_character, encoding));
    const std::string after =
        lines[final].substr(byteOfPosition(lines[final], end_character, encoding));
    std::vector<std::string> inserted = splitLines(before + text + after);
    const auto erase_from = static_cast<std::ptrdiff_t>(first);
    const auto erase_to = static_cast<std::ptrdiff_t>(final + 1);
    lines.erase(lines.begin() + erase_from, lines.begin() + erase_to);
    lines.insert(lines.begin() + erase_from, inserted.begin(), inserted.end());
    const size_t added = inserted.size();
    // Each column loses and gains the same entries as lines, or its indexes would no longer match.
    auto splice = [&](auto* column, auto value) {
        column->erase(column->begin() + erase_from, column->begin() + erase_to);
        column->insert(column->begin() + erase_from, added, value);
    };
    splice(&document->starts, IN_TEXT);
    splice(&document->ends, IN_TEXT);
    splice(&document->findings, std::vector<Finding>{});
    // Lines below the edit stay checked: their findings hold bytes of the line, not line numbers,
    // so they remain right when the line moves.
    document->checked.erase(document->checked.begin() + erase_from,
                            document->checked.begin() + erase_to);
    document->checked.insert(document->checked.begin() + erase_from, added, false);
}

void checkDocument(Document* document, const AnswerSettings& settings) {
    struct Work {
        size_t line;
        std::vector<Stretch> stretches;
    };
    // Stretches are found in order first, since each line begins where the one before left off;
    // only the spelling is shared among workers.
    std::vector<Work> work;
    LineStart start = IN_TEXT;
    for (size_t k = 0; k < document->lines.size(); ++k) {
        // An unchanged line is skipped only if it still begins as it did. When an edit opens a
        // comment, the lines after it are scanned again until one begins as recorded.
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
    // Each item writes the findings of its own line alone, and no line is queued twice.
    forEachItem(static_cast<int32_t>(work.size()), [&](int32_t k, Workspace* /*work*/) {
        const Work& item = work[static_cast<size_t>(k)];
        document->findings[item.line] =
            checkLine(document->lines[item.line], item.stretches, settings);
    });
    // Marked after the workers' pass, because vector<bool> packs neighbouring lines into shared
    // words that cannot be written concurrently.
    for (const Work& item : work) {
        document->checked[item.line] = true;
    }
}

void forgetFindings(Document* document) {
    // The old findings stay in place until checkDocument replaces them.
    document->checked.assign(document->lines.size(), false);
}

} // namespace dict
