// Line input, edited through libedit on a terminal where the tool has it
// (DICTIONARY_WITH_LIBEDIT), read plainly elsewhere.
#include "line_input.h"

#include "speller/utf.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(DICTIONARY_WITH_LIBEDIT)
#include <histedit.h>
#include <langinfo.h>
#endif

namespace {

#if defined(_WIN32)
const char END_OF_INPUT[] = "Ctrl-Z then Enter";
#else
const char END_OF_INPUT[] = "Ctrl-D";
#endif

#if defined(DICTIONARY_WITH_LIBEDIT)
constexpr int HISTORY_SIZE = 1000;

// The prompt of the input the editor was made for: its client data.
const char* prompt(EditLine* editor) {
    void* data = nullptr;
    el_get(editor, EL_CLIENTDATA, &data);
    return static_cast<const LineInput*>(data)->prompt;
}

// The terminal's characters are read as the locale says; a locale that says nothing of them
// ("C", as a shell with no LANG set gives) would lose every letter beyond ASCII, so UTF-8 is
// taken then, as terminals send today.
void takeTheLocaleOfTheTerminal() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

#endif

bool stdinIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

// Takes a line read whole: its CR cut, and its length against most.
LineRead takeLine(std::string* line, size_t most) {
    if (!line->empty() && line->back() == '\r') {
        line->pop_back();
    }
    if (line->size() > most) {
        line->resize(most);
        return LINE_TOO_LONG;
    }
    return LINE_READ;
}

LineRead readPlainLine(LineInput* input, std::string* line, size_t most) {
    if (input->interactive) {
        std::fputs(input->prompt, stderr);
        std::fflush(stderr);
    }
    line->clear();
    int c = 0;
    bool too_long = false;
    while ((c = std::getchar()) != EOF && c != '\n') {
        if (line->size() <= most) { // one more, for a CR that may belong to the line end
            line->push_back(static_cast<char>(c));
        } else {
            too_long = true;
        }
    }
    if (c == EOF && std::ferror(stdin) != 0) {
        input->failed = true;
        return INPUT_ENDED;
    }
    if (c == EOF && line->empty()) {
        return INPUT_ENDED;
    }
    if (input->interactive && c == EOF) {
        std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
    }
    const LineRead read = takeLine(line, most);
    return too_long ? LINE_TOO_LONG : read;
}

} // namespace

bool startsWithByteOrderMark(const std::string& line) {
    return line.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

void startLineInput(LineInput* input, const char* prompt_text) {
    *input = {stdinIsTerminal(), false, prompt_text, nullptr, nullptr};
    if (!input->interactive) {
        return;
    }
    std::fprintf(stderr, "One %s per line; %s ends.\n",
                 prompt_text[0] != '\0' ? "query" : "line of text", END_OF_INPUT);
#if defined(DICTIONARY_WITH_LIBEDIT)
    {
        takeTheLocaleOfTheTerminal();
        // The prompt and the line being edited go to standard error, as the notes do:
        // standard output holds only answers.
        EditLine* editor = el_init("dictionary-query", stdin, stderr, stderr);
        HistoryW* past_lines = history_winit();
        if (editor == nullptr || past_lines == nullptr) {
            return;
        }
        HistEventW event;
        history_w(past_lines, &event, H_SETSIZE, HISTORY_SIZE);
        el_set(editor, EL_CLIENTDATA, input);
        el_set(editor, EL_EDITOR, "emacs");
        el_set(editor, EL_PROMPT, prompt);
        el_wset(editor, EL_HIST, history_w, past_lines);
        el_set(editor, EL_SIGNAL, 1);
        input->editor = editor;
        input->past_lines = past_lines;
    }
#endif
}

LineRead readLine(LineInput* input, std::string* line, size_t most) {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (input->editor != nullptr) {
        int count = 0;
        const wchar_t* text = el_wgets(static_cast<EditLine*>(input->editor), &count);
        if (text == nullptr || count <= 0) {
            return INPUT_ENDED;
        }
        line->clear();
        for (int k = 0; k < count; ++k) {
            dict::appendUtf8(static_cast<uint32_t>(text[k]), line);
        }
        const bool ended = !line->empty() && line->back() == '\n';
        if (!ended) {
            std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
        } else {
            line->pop_back();
        }
        if (!line->empty()) {
            HistEventW event;
            history_w(static_cast<HistoryW*>(input->past_lines), &event, H_ENTER, text);
        }
        return takeLine(line, most);
    }
#endif
    return readPlainLine(input, line, most);
}

void finishLineInput(LineInput* input) {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (input->editor != nullptr) {
        el_end(static_cast<EditLine*>(input->editor));
        history_wend(static_cast<HistoryW*>(input->past_lines));
        input->editor = nullptr;
    }
#endif
    if (input->interactive) {
        std::fputc('\n', stderr);
    }
}

bool readUtf16Input(const std::vector<std::string>& batch, std::vector<std::string>* lines,
                    bool* failed) {
    const dict::TextEncoding encoding = dict::guessTextEncoding(batch[0].data(), batch[0].size());
    if (encoding == dict::EIGHT_BIT_TEXT) {
        return false;
    }
    std::string bytes;
    for (const std::string& line : batch) {
        bytes += line;
        bytes += '\n';
    }
    char block[1 << 16];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) {
        bytes.append(block, got);
    }
    *failed = std::ferror(stdin) != 0;
    const dict::Utf16Order order =
        encoding == dict::UTF16_LITTLE_ENDIAN ? dict::LITTLE_ENDIAN_UNITS : dict::BIG_ENDIAN_UNITS;
    size_t start = 0;
    const std::string text = dict::utf8OfUtf16(bytes.data(), bytes.size(), order);
    // Past the byte-order mark, U+FEFF, which is no part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start = 3;
    }
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const size_t line_end = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines->push_back(text.substr(start, line_end - start));
        start = end + 1;
    }
    return true;
}
