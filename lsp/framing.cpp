// Framing: the input read through the reader's buffer, a header line at a time, then the body
// of the length it gave.
#include "framing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace dict {

namespace {

// Reads more into the buffer; false at the end of input or on a read error.
bool fill(MessageReader* r) {
    if (r->ended) {
        return false;
    }
    if (r->start == r->end) {
        r->start = r->end = 0;
    }
    if (r->end == sizeof r->buffer) { // compact
        std::memmove(r->buffer, r->buffer + r->start, r->end - r->start);
        r->end -= r->start;
        r->start = 0;
    }
    ssize_t got = 0;
    do {
        got = read(r->descriptor, r->buffer + r->end, sizeof r->buffer - r->end);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        r->ended = true;
        return false;
    }
    r->end += static_cast<size_t>(got);
    return true;
}

// One header line, without its CR LF; false at the end of input.
bool readHeaderLine(MessageReader* r, std::string* line) {
    line->clear();
    for (;;) {
        while (r->start < r->end) {
            const char c = r->buffer[r->start++];
            if (c == '\n') {
                if (!line->empty() && line->back() == '\r') {
                    line->pop_back();
                }
                return true;
            }
            if (line->size() < 4096) { // no header is longer; the rest is dropped
                line->push_back(c);
            }
        }
        if (!fill(r)) {
            return false;
        }
    }
}

} // namespace

MessageRead readMessage(MessageReader* r, std::string* body) {
    std::string line;
    long long length = -1;
    bool any = false;
    for (;;) {
        if (!readHeaderLine(r, &line)) {
            return MESSAGES_ENDED;
        }
        if (line.empty()) {
            if (any) {
                break;
            }
            continue; // blank lines between messages
        }
        any = true;
        const char name[] = "content-length:";
        if (line.size() > sizeof name - 1 &&
            strncasecmp(line.c_str(), name, sizeof name - 1) == 0) {
            char* after = nullptr;
            errno = 0;
            const long long value = std::strtoll(line.c_str() + sizeof name - 1, &after, 10);
            length = errno == 0 && value >= 0 && value <= (1LL << 30) ? value : -1;
        }
    }
    if (length < 0) {
        return MESSAGE_BAD;
    }
    body->clear();
    body->reserve(static_cast<size_t>(length) < (size_t{1} << 20) ? static_cast<size_t>(length)
                                                                  : size_t{1} << 20);
    while (body->size() < static_cast<size_t>(length)) {
        if (r->start == r->end && !fill(r)) {
            return MESSAGES_ENDED;
        }
        const size_t take = r->end - r->start < static_cast<size_t>(length) - body->size()
                                ? r->end - r->start
                                : static_cast<size_t>(length) - body->size();
        body->append(r->buffer + r->start, take);
        r->start += take;
    }
    return MESSAGE_READ;
}

bool inputIsWaiting(MessageReader* r) {
    if (r->start < r->end) {
        return true;
    }
    if (r->ended) {
        return false;
    }
    pollfd input = {r->descriptor, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

bool writeMessage(const std::string& body) {
    std::printf("Content-Length: %zu\r\n\r\n", body.size());
    std::fwrite(body.data(), 1, body.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

} // namespace dict
