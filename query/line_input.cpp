// Line input, edited through libedit on a terminal where the tool has it
// (DICTIONARY_WITH_LIBEDIT), read plainly elsewhere.
#include "line_input.h"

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

bool interactive = false; // standard input is a terminal
bool failed = false;      // a read error ended input
const char* promptText = "";

#if defined(DICTIONARY_WITH_LIBEDIT)
EditLine* editor = nullptr;    // on a terminal only
HistoryW* pastLines = nullptr; // this run's lines, for recalling
HistEventW event;
constexpr int HISTORY_SIZE = 1000;

const char* prompt(EditLine* /*editor*/) {
    return promptText;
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

// A wide character's code point as UTF-8.
void appendUtf8(int32_t character, std::string* text) {
    const auto c = static_cast<uint32_t>(character);
    if (c < 0x80) {
        text->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text->push_back(static_cast<char>(0xC0 | (c >> 6)));
        text->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text->push_back(static_cast<char>(0xE0 | (c >> 12)));
        text->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text->push_back(static_cast<char>(0xF0 | (c >> 18)));
        text->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text->push_back(static_cast<char>(0x80 | (c & 0x3F)));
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

LineRead readPlainLine(std::string* line, size_t most) {
    if (interactive) {
        std::fputs(promptText, stderr);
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
        failed = true;
        return INPUT_ENDED;
    }
    if (c == EOF && line->empty()) {
        return INPUT_ENDED;
    }
    if (interactive && c == EOF) {
        std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
    }
    const LineRead read = takeLine(line, most);
    return too_long ? LINE_TOO_LONG : read;
}

} // namespace

bool lineInputIsInteractive() {
    return interactive;
}

bool readFailed() {
    return failed;
}

bool startsWithByteOrderMark(const std::string& line) {
    return line.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

void startLineInput(const char* prompt_text) {
    promptText = prompt_text;
    interactive = stdinIsTerminal();
    if (interactive) {
        std::fprintf(stderr, "One %s per line; %s ends.\n",
                     prompt_text[0] != '\0' ? "query" : "line of text", END_OF_INPUT);
    }
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (interactive) {
        takeTheLocaleOfTheTerminal();
        // The prompt and the line being edited go to standard error, as the notes do:
        // standard output holds only answers.
        editor = el_init("dictionary-query", stdin, stderr, stderr);
        pastLines = history_winit();
        if (editor == nullptr || pastLines == nullptr) {
            editor = nullptr;
            return;
        }
        history_w(pastLines, &event, H_SETSIZE, HISTORY_SIZE);
        el_set(editor, EL_EDITOR, "emacs");
        el_set(editor, EL_PROMPT, prompt);
        el_wset(editor, EL_HIST, history_w, pastLines);
        el_set(editor, EL_SIGNAL, 1);
    }
#endif
}

LineRead readLine(std::string* line, size_t most) {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (editor != nullptr) {
        int count = 0;
        const wchar_t* text = el_wgets(editor, &count);
        if (text == nullptr || count <= 0) {
            return INPUT_ENDED;
        }
        line->clear();
        for (int k = 0; k < count; ++k) {
            appendUtf8(static_cast<int32_t>(text[k]), line);
        }
        const bool ended = !line->empty() && line->back() == '\n';
        if (!ended) {
            std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
        } else {
            line->pop_back();
        }
        if (!line->empty()) {
            history_w(pastLines, &event, H_ENTER, text);
        }
        return takeLine(line, most);
    }
#endif
    return readPlainLine(line, most);
}

void finishLineInput() {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (editor != nullptr) {
        el_end(editor);
        history_wend(pastLines);
        editor = nullptr;
    }
#endif
    if (interactive) {
        std::fputc('\n', stderr);
    }
}
