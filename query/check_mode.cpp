// Checking lines of text with the speller, a line to a worker at a time, and reporting what it
// does not know in input order.
#include "check_mode.h"

#include "output.h"

namespace dict {

namespace {

// A word of a line that the speller does not know, with the spellings suggested for it.
struct UnknownWord {
    int32_t column;   // in characters, from 1
    std::string word; // its bytes
    int32_t suggestion_count;
    Word suggestions[MAX_MATCHES];
};

void findUnknownWords(const Speller* speller, const std::string& line, int32_t want,
                      std::vector<UnknownWord>* missing) {
    std::vector<UnknownSpan> spans;
    checkText(speller, line.data(), line.size(), &spans);
    for (const UnknownSpan& span : spans) {
        UnknownWord entry = {span.column, line.substr(span.begin, span.end - span.begin), 0, {}};
        const int32_t found =
            suggestSpellings(speller, entry.word.c_str(), want, entry.suggestions);
        entry.suggestion_count = found < 0 ? 0 : found;
        missing->push_back(entry);
    }
}

} // namespace

int64_t checkLines(const Speller* speller, Workers* workers, const std::vector<std::string>& lines,
                   int32_t first_line, int32_t suggestions, bool json) {
    std::vector<std::vector<UnknownWord>> missing(lines.size());
    forEachItem(workers, static_cast<int32_t>(lines.size()), [&](int32_t k, Workspace* /*work*/) {
        findUnknownWords(speller, lines[k], suggestions, &missing[k]);
    });
    int64_t count = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int32_t line_number = first_line + static_cast<int32_t>(k);
        for (const UnknownWord& entry : missing[k]) {
            if (json) {
                printMissingJson(speller, line_number, entry.column, entry.word.c_str(),
                                 entry.suggestions, entry.suggestion_count);
            } else {
                printMissingText(line_number, entry.column, entry.word.c_str(), entry.suggestions,
                                 entry.suggestion_count);
            }
            ++count;
        }
    }
    checkOutput();
    return count;
}

} // namespace dict
