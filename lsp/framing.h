// JSON-RPC messages over standard input and output, each framed by a Content-Length header, as
// the Language Server Protocol sends them.
#pragma once

#include <cstddef>
#include <string>

namespace dict {

enum MessageRead {
    MESSAGE_READ,   // a body, in the string
    MESSAGE_BAD,    // a header block without a usable Content-Length: skipped
    MESSAGES_ENDED, // the end of input
};

// Input read through a buffer of the reader's own, so that whether more is waiting can be asked
// of the buffer and of the descriptor together.
struct MessageReader {
    int descriptor;       // standard input, or a pipe of a test's
    char buffer[1 << 16]; // the bytes read and not yet taken are buffer[start..end)
    size_t start = 0;
    size_t end = 0;
    bool ended = false; // the end of input, or a read error, came
};

// The next message's body, read from the reader's descriptor.
MessageRead readMessage(MessageReader* reader, std::string* body);

// Whether more input is waiting to be read now, without waiting for it: the server answers a
// burst of edits once, after the last.
bool inputIsWaiting(MessageReader* reader);

// Writes one message, its header and body, and flushes it; false when standard output cannot
// take it.
bool writeMessage(const std::string& body);

} // namespace dict
