// JSON-RPC messages over standard input and output, each framed by a Content-Length header, as
// the Language Server Protocol sends them.
#pragma once

#include <string>

namespace dict {

enum MessageRead {
    MESSAGE_READ,   // a body, in the string
    MESSAGE_BAD,    // a header block without a usable Content-Length: skipped
    MESSAGES_ENDED, // the end of input
};

// The next message's body.
MessageRead readMessage(std::string* body);

// Whether more input is waiting to be read now, without waiting for it: the server answers a
// burst of edits once, after the last.
bool inputIsWaiting();

// Writes one message, its header and body, and flushes it; false when standard output cannot
// take it.
bool writeMessage(const std::string& body);

} // namespace dict
