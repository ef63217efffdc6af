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

const char HEADER[] = "content-length:";
constexpr size_t HEADER_LENGTH = sizeof HEADER - 1;

// Reads more into the buffer, what was put back first; false at the end of input or on a read
// error.
bool fill(MessageReader* r) {
    if (r->start == r->end) {
        r->start = r->end = 0;
    }
    if (r->end == sizeof r->buffer) { // compact
        std::memmove(r->buffer, r->buffer + r->start, r->end - r->start);
        r->end -= r->start;
        r->start = 0;
    }
    if (!r->put_back.empty()) {
        const size_t room = sizeof r->buffer - r->end;
        const size_t taken = r->put_back.size() < room ? r->put_back.size() : room;
        std::memcpy(r->buffer + r->end, r->put_back.data(), taken);
        r->put_back.erase(0, taken);
        r->end += taken;
        return true;
    }
    if (r->ended) {
        return false;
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

// Where a Content-Length header starts in text, letter case aside; npos for none.
size_t headerIn(const std::string& text) {
    for (size_t at = 0; at + HEADER_LENGTH <= text.size(); ++at) {
        if (strncasecmp(text.c_str() + at, HEADER, HEADER_LENGTH) == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// The length a Content-Length header gives: a number, with spaces around it at most; -1 for
// anything else, -2 past MOST_MESSAGE_BYTES.
long long lengthIn(const std::string& header) {
    const char* text = header.c_str() + HEADER_LENGTH;
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    if (*text < '0' || *text > '9') {
        return -1;
    }
    char* after = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &after, 10);
    while (*after == ' ' || *after == '\t') {
        ++after;
    }
    if (*after != '\0') {
        return -1;
    }
    return errno == 0 && value <= MOST_MESSAGE_BYTES ? value : -2;
}

// Follows a body's bytes as JSON reads them, to find where it ends early: "Content-Length:"
// outside a string, which no JSON holds, begins the next message.
struct BodyScan {
    size_t at = 0;          // bytes of the body looked at
    bool in_string = false; // at is inside a JSON string
    bool escaped = false;   // the byte before at was a backslash in a string
};

// Where the next message begins in the body read so far; npos for nowhere yet. Looks at each
// byte once a whole header's worth follows it, or at all of them once the body is complete.
size_t nextMessageIn(const std::string& body, bool complete, BodyScan* scan) {
    const size_t end = complete                      ? body.size()
                       : body.size() > HEADER_LENGTH ? body.size() - HEADER_LENGTH
                                                     : 0;
    for (; scan->at < end; ++scan->at) {
        const char c = body[scan->at];
        if (scan->in_string) {
            scan->in_string = scan->escaped || c != '"';
            scan->escaped = !scan->escaped && c == '\\';
            continue;
        }
        if (c == '"') {
            scan->in_string = true;
        } else if ((c == 'c' || c == 'C') && scan->at + HEADER_LENGTH <= body.size() &&
                   strncasecmp(body.c_str() + scan->at, HEADER, HEADER_LENGTH) == 0) {
            return scan->at;
        }
    }
    return std::string::npos;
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
        // The bytes of a bad frame run into the next message's header: it starts there.
        const size_t header = headerIn(line);
        if (header != std::string::npos) {
            length = lengthIn(line.substr(header));
        }
        any = true;
    }
    if (length == -2) {
        return MESSAGE_TOO_LARGE;
    }
    if (length < 0) {
        return MESSAGE_BAD;
    }
    body->clear();
    body->reserve(static_cast<size_t>(length) < (size_t{1} << 20) ? static_cast<size_t>(length)
                                                                  : size_t{1} << 20);
    BodyScan scan;
    while (body->size() < static_cast<size_t>(length)) {
        if (r->start == r->end && !fill(r)) {
            return MESSAGES_ENDED;
        }
        const size_t take = r->end - r->start < static_cast<size_t>(length) - body->size()
                                ? r->end - r->start
                                : static_cast<size_t>(length) - body->size();
        body->append(r->buffer + r->start, take);
        r->start += take;
        const size_t next =
            nextMessageIn(*body, body->size() == static_cast<size_t>(length), &scan);
        if (next != std::string::npos) {
            // Its length was too large: the body ends where the next message begins.
            r->put_back.insert(0, r->buffer + r->start, r->end - r->start);
            r->put_back.insert(0, body->substr(next));
            r->start = r->end;
            body->resize(next);
            return MESSAGE_READ;
        }
    }
    return MESSAGE_READ;
}

namespace {

// The value of the escape \uXXXX at body[at] (at is the backslash); -1 where there is none.
long escapeAt(const std::string& body, size_t at) {
    if (at + 6 > body.size() || body[at] != '\\' || body[at + 1] != 'u') {
        return -1;
    }
    long value = 0;
    for (size_t k = at + 2; k < at + 6; ++k) {
        const char c = body[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

void mendLoneSurrogates(std::string* body) {
    std::string& b = *body;
    bool in_string = false;
    for (size_t at = 0; at < b.size(); ++at) {
        if (b[at] == '"') {
            in_string = !in_string;
            continue;
        }
        if (!in_string || b[at] != '\\') {
            continue;
        }
        const long value = escapeAt(b, at);
        if (value >= 0xD800 && value <= 0xDBFF) {
            const long low = escapeAt(b, at + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                at += 11; // a pair: a character past U+FFFF
                continue;
            }
        }
        if (value >= 0xD800 && value <= 0xDFFF) {
            b.replace(at + 2, 4, "fffd");
        }
        at += value >= 0 ? 5 : 1; // past the escape, or the escaped character
    }
}

bool inputIsWaiting(MessageReader* r) {
    if (r->start < r->end || !r->put_back.empty()) {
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
