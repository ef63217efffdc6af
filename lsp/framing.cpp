// Framing: standard input read through a buffer of our own, so that whether more is waiting can
// be asked of the buffer and of the descriptor together.
#include "framing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace dict {

namespace {

char buffer[1 << 16];
size_t start = 0; // the unread bytes are buffer[start..end)
size_t end = 0;
bool ended = false;

// Reads more into the buffer; false at the end of input or on a read error.
bool fill() {
    if (ended) {
        return false;
    }
    if (start == end) {
        start = end = 0;
    }
    if (end == sizeof buffer) { // compact
        std::memmove(buffer, buffer + start, end - start);
        end -= start;
        start = 0;
    }
    ssize_t got = 0;
    do {
        got = read(STDIN_FILENO, buffer + end, sizeof buffer - end);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        ended = true;
        return false;
    }
    end += static_cast<size_t>(got);
    return true;
}

// One header line, without its CR LF; false at the end of input.
bool readHeaderLine(std::string* line) {
    line->clear();
    for (;;) {
        while (start < end) {
            const char c = buffer[start++];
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
        if (!fill()) {
            return false;
        }
    }
}

} // namespace

MessageRead readMessage(std::string* body) {
    std::string line;
    long long length = -1;
    bool any = false;
    for (;;) {
        if (!readHeaderLine(&line)) {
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
        if (start == end && !fill()) {
            return MESSAGES_ENDED;
        }
        const size_t take = end - start < static_cast<size_t>(length) - body->size()
                                ? end - start
                                : static_cast<size_t>(length) - body->size();
        body->append(buffer + start, take);
        start += take;
    }
    return MESSAGE_READ;
}

bool inputIsWaiting() {
    if (start < end) {
        return true;
    }
    if (ended) {
        return false;
    }
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

bool writeMessage(const std::string& body) {
    std::printf("Content-Length: %zu\r\n\r\n", body.size());
    std::fwrite(body.data(), 1, body.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

} // namespace dict
