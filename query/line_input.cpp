// Line input, edited through libedit on a terminal where the tool has it
// (DICTIONARY_WITH_LIBEDIT), read plainly elsewhere.
#include "line_input.h"

#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(DICTIONARY_WITH_LIBEDIT)
#include <histedit.h>
#endif

namespace {

#if defined(_WIN32)
const char END_OF_INPUT[] = "Ctrl-Z then Enter";
#else
const char END_OF_INPUT[] = "Ctrl-D";
#endif

bool interactive = false; // standard input is a terminal

#if defined(DICTIONARY_WITH_LIBEDIT)
EditLine* editor = nullptr;     // on a terminal only
History* pastQueries = nullptr; // this run's queries, for recalling
HistEvent event;
constexpr int HISTORY_SIZE = 1000;

const char* prompt(EditLine* /*editor*/) {
    return "> ";
}
#endif

bool stdinIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

// Takes text of length bytes (its line end cut off) into line, as readLine gives it.
LineRead takeLine(const char* text, size_t length, char* line, int32_t capacity) {
    if (length > 0 && text[length - 1] == '\r') {
        --length;
    }
    if (length > static_cast<size_t>(capacity)) {
        return LINE_TOO_LONG;
    }
    std::memmove(line, text, length);
    line[length] = '\0';
    return LINE_READ;
}

LineRead readPlainLine(char* line, int32_t capacity) {
    if (interactive) {
        std::fputs("> ", stderr);
        std::fflush(stderr);
    }
    int32_t length = 0;
    bool too_long = false;
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
        if (length <= capacity) { // one more, for a CR that may belong to the line end
            line[length++] = static_cast<char>(c);
        } else {
            too_long = true;
        }
    }
    if (c == EOF && length == 0 && !too_long) {
        return INPUT_ENDED;
    }
    if (interactive && c == EOF) {
        std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
    }
    if (too_long) {
        return LINE_TOO_LONG;
    }
    line[length] = '\0';
    return takeLine(line, static_cast<size_t>(length), line, capacity);
}

} // namespace

bool lineInputIsInteractive() {
    return interactive;
}

void startLineInput() {
    interactive = stdinIsTerminal();
    if (interactive) {
        std::fprintf(stderr, "One query per line; %s ends.\n", END_OF_INPUT);
    }
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (interactive) {
        // The prompt and the line being edited go to standard error, as the notes do:
        // standard output holds only answers.
        editor = el_init("dictionary-query", stdin, stderr, stderr);
        pastQueries = history_init();
        if (editor == nullptr || pastQueries == nullptr) {
            editor = nullptr;
            return;
        }
        history(pastQueries, &event, H_SETSIZE, HISTORY_SIZE);
        el_set(editor, EL_EDITOR, "emacs");
        el_set(editor, EL_PROMPT, prompt);
        el_set(editor, EL_HIST, history, pastQueries);
        el_set(editor, EL_SIGNAL, 1);
    }
#endif
}

LineRead readLine(char* line, int32_t capacity) {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (editor != nullptr) {
        int count = 0;
        const char* text = el_gets(editor, &count);
        if (text == nullptr || count <= 0) {
            return INPUT_ENDED;
        }
        size_t length = std::strlen(text); // a line ends at its first zero byte
        const bool ended = length > 0 && text[length - 1] == '\n';
        if (!ended) {
            std::fputc('\n', stderr); // the line was ended by end of input, not by Enter
        }
        length -= ended ? 1 : 0;
        if (length > 0) {
            history(pastQueries, &event, H_ENTER, text);
        }
        return takeLine(text, length, line, capacity);
    }
#endif
    return readPlainLine(line, capacity);
}

void finishLineInput() {
#if defined(DICTIONARY_WITH_LIBEDIT)
    if (editor != nullptr) {
        el_end(editor);
        history_end(pastQueries);
        editor = nullptr;
    }
#endif
    if (interactive) {
        std::fputc('\n', stderr);
    }
}
