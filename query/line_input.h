// Reading standard input one line at a time, for the queries and for the check mode alike. On a
// terminal the line can be edited and earlier lines recalled (arrow keys, history kept while the
// tool runs) where the tool was built with libedit, which reads the terminal's characters in the
// locale's encoding (UTF-8 where the locale says nothing); a prompt and the way to end go to
// standard error. Off a terminal, input is read plainly, as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum LineRead : int32_t {
    LINE_READ,     // a line, in the string
    LINE_TOO_LONG, // a line longer than the caller takes: the string holds its beginning
    INPUT_ENDED    // the end of input, or a read error (readFailed says which)
};

// The state of reading standard input: the program's own, one for each run of reading.
struct LineInput {
    bool interactive;   // standard input is a terminal
    bool failed;        // a read error ended input
    const char* prompt; // what a terminal shows before each line, "" for nothing
    void* editor;       // libedit's editor (EditLine), on a terminal where built with it
    void* past_lines;   // libedit's history of this run's lines (HistoryW)
};

// prompt: what a terminal shows before each line, "" for nothing.
void startLineInput(LineInput* input, const char* prompt);
// The next line, without its line end: as in word lists, a CR right before the LF belongs to the
// line end. A zero byte is kept in the line, for the caller to see. A line of more than most
// bytes is LINE_TOO_LONG, its first most bytes kept, so that no line can fill the memory.
LineRead readLine(LineInput* input, std::string* line, size_t most);
void finishLineInput(LineInput* input);
// A UTF-8 byte-order mark at the start of text, which is no part of its first line.
bool startsWithByteOrderMark(const std::string& line);

// Standard input as UTF-16 (by its byte-order mark, or by the zero bytes of ASCII in UTF-16),
// told by the first batch of lines as read, cut at its 0x0A bytes: then the batch, joined as it
// came, and the rest of input, read whole, as the lines of UTF-8 they hold; *failed when the
// rest could not be read. Returns false, reading nothing, when it is no UTF-16.
bool readUtf16Input(const std::vector<std::string>& batch, std::vector<std::string>* lines,
                    bool* failed);
