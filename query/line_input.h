// Reading queries one per line from standard input. On a terminal the line can be edited and
// earlier queries recalled (arrow keys, history kept while the tool runs) where the tool was
// built with libedit; a prompt and the way to end go to standard error. Off a terminal, input
// is read plainly.
#pragma once

#include <cstdint>

enum LineRead : int32_t {
    LINE_READ,     // a line, in the buffer
    LINE_TOO_LONG, // a line longer than the buffer takes, skipped
    INPUT_ENDED,
};

void startLineInput();
// The next line, without its line end: as in word lists, a CR right before the LF belongs to the
// line end, and a line ends at its first zero byte. line has room for capacity + 2 bytes.
LineRead readLine(char* line, int32_t capacity);
void finishLineInput();
// Whether startLineInput found a terminal: then each line is answered as soon as it is read.
bool lineInputIsInteractive();
