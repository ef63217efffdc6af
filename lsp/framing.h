// JSON-RPC messages over standard input and output, each framed by a Content-Length header, as
// the Language Server Protocol sends them.
#pragma once

#include <cstddef>
#include <string>

namespace dict {

enum MessageRead {
    MESSAGE_READ,      // a body, in the string
    MESSAGE_BAD,       // a header block without a usable Content-Length: skipped
    MESSAGE_TOO_LARGE, // a Content-Length past MOST_MESSAGE_BYTES: its header skipped
    MESSAGES_ENDED,    // the end of input
};

// The longest body the server takes: a document of 64 MiB, far past any an editor sends.
constexpr long long MOST_MESSAGE_BYTES = 64LL << 20;

// Input read through a buffer of the reader's own, so that whether more is waiting can be asked
// of the buffer and of the descriptor together.
struct MessageReader {
    int descriptor;       // standard input, or a pipe of a test's
    char buffer[1 << 16]; // the bytes read and not yet taken are buffer[start..end)
    size_t start = 0;
    size_t end = 0;
    bool ended = false;   // the end of input, or a read error, came
    std::string put_back; // bytes read as a body that begin the next message: read first
};

// The next message's body, read from the reader's descriptor. A frame that is wrong costs that
// message only: a header block that a bad frame's bytes run into is found where its
// Content-Length begins, and a body that runs into the next message's header (its length too
// large) ends there, since no JSON holds "Content-Length:" outside a string.
MessageRead readMessage(MessageReader* reader, std::string* body);

// Whether more input is waiting to be read now, without waiting for it: the server answers a
// burst of edits once, after the last.
bool inputIsWaiting(MessageReader* reader);

// Mends a body's lone UTF-16 surrogate escapes ("\ud800" with no low half after it, or a low
// half alone), which a JSON parser refuses, to U+FFFD, so that one bad character in a document
// costs that character, not the whole message.
void mendLoneSurrogates(std::string* body);

// Writes one message, its header and body, and flushes it; false when standard output cannot
// take it.
bool writeMessage(const std::string& body);

} // namespace dict
