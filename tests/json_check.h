// A strict JSON parser for the tool's output: exactly one value (RFC 8259), strings of valid
// UTF-8 holding no raw control character and only the escapes JSON defines, numbers in JSON's
// own form, nothing after the value. It keeps every string it reads, decoded to UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Parses text by recursive descent with one byte of lookahead: value() looks at the next byte,
// picks the reader for that kind of value, and calls itself for what arrays and objects hold. The
// readers share one position, which moves forward through the input, and one problem string. A
// failure throws nothing: it is recorded, and the loops over members and characters stop once a
// problem stands. A checker can be reused, since check() resets this state first, but that also
// discards the strings of the previous text.
class JsonChecker {
  public:
    // "" when text is one JSON value; otherwise what is wrong and where.
    std::string check(const std::string& text) {
        input = text;
        at = 0;
        strings.clear();
        problem.clear();
        space();
        value(0);
        space();
        // Without this, "1 2" would pass, as value() stops after the 1. An earlier problem is the
        // better report, so the position is tested only when there is none.
        if (problem.empty() && at != input.size()) {
            fail("text after the value");
        }
        return problem;
    }
    std::vector<std::string> strings; // every string read, keys too, in order

  private:
    std::string input;
    size_t at = 0;
    std::string problem;

    // The first failure wins. Readers may therefore carry on and fail again while they unwind
    // without hiding the original cause or its position.
    void fail(const std::string& what) {
        if (problem.empty()) {
            problem = what + " at byte " + std::to_string(at);
        }
    }
    // The cast keeps bytes from 0x80 up positive, so that 0xFF is not mistaken for the -1 that
    // marks the end. A position already past the end gives -1 too, which lets hex4() and string()
    // advance without a bounds check.
    [[nodiscard]] int peek() const {
        return at < input.size() ? static_cast<unsigned char>(input[at]) : -1;
    }
    void space() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') {
            ++at;
        }
    }
    bool take(char c) {
        if (peek() == static_cast<unsigned char>(c)) {
            ++at;
            return true;
        }
        return false;
    }
    void literal(const char* word) {
        for (const char* c = word; *c != '\0'; ++c) {
            if (!take(*c)) {
                fail(std::string("not ") + word);
                return;
            }
        }
    }
    void value(int depth) { // NOLINT(misc-no-recursion): nesting is bounded
        // The outermost value has depth 0, so 65 nested arrays pass and a value inside the 65th is
        // refused. This bounds the stack used.
        if (depth > 64) {
            fail("nested too deep");
            return;
        }
        const int c = peek();
        if (c == '{') {
            ++at;
            space();
            if (take('}')) {
                return;
            }
            // The empty object has returned already, so a member must follow here and after each
            // comma: {"a":1,} fails with "no string" at the brace.
            do {
                space();
                string();
                space();
                if (!take(':')) {
                    fail("no colon");
                }
                space();
                value(depth + 1);
                space();
            } while (problem.empty() && take(','));
            if (!take('}')) {
                fail("object not closed");
            }
        } else if (c == '[') {
            ++at;
            space();
            if (take(']')) {
                return;
            }
            // As with objects, a comma demands another value, so [1,] fails with "no value" at the
            // bracket.
            do {
                space();
                value(depth + 1);
                space();
            } while (problem.empty() && take(','));
            if (!take(']')) {
                fail("array not closed");
            }
        } else if (c == '"') {
            string();
        } else if (c == 't') {
            literal("true");
        } else if (c == 'f') {
            literal("false");
        } else if (c == 'n') {
            literal("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            number();
        } else {
            fail("no value");
        }
    }
    void digits() {
        if (!(peek() >= '0' && peek() <= '9')) {
            fail("no digit");
        }
        while (peek() >= '0' && peek() <= '9') {
            ++at;
        }
    }
    void number() {
        take('-');
        // A zero must be the whole integer part: 0, -0 and 0.5 pass, 01 does not.
        if (take('0')) {
            if (peek() >= '0' && peek() <= '9') {
                fail("a leading zero");
            }
        } else {
            digits();
        }
        if (take('.')) {
            digits();
        }
        if (take('e') || take('E')) {
            // Takes at most one sign: 1e+5 and 1e-5 pass, while 1e+-5 fails in digits().
            if (!take('+')) {
                take('-');
            }
            digits();
        }
    }
    // Encodes one code point in the shortest UTF-8 form: 0xE9 becomes C3 A9, and 0x20AC becomes E2
    // 82 AC.
    static void append(std::string* out, uint32_t code_point) {
        if (code_point < 0x80) {
            *out += static_cast<char>(code_point);
        } else if (code_point < 0x800) {
            *out += static_cast<char>(0xC0 | (code_point >> 6));
            *out += static_cast<char>(0x80 | (code_point & 0x3F));
        } else if (code_point < 0x10000) {
            *out += static_cast<char>(0xE0 | (code_point >> 12));
            *out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (code_point & 0x3F));
        } else {
            *out += static_cast<char>(0xF0 | (code_point >> 18));
            *out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
            *out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (code_point & 0x3F));
        }
    }
    uint32_t hex4() {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = peek();
            ++at;
            if (c >= '0' && c <= '9') {
                v = v * 16 + static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v = v * 16 + static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v = v * 16 + static_cast<uint32_t>(c - 'A' + 10);
            } else {
                fail("a bad \\u escape");
            }
        }
        return v;
    }
    // One UTF-8 character of the raw text, checked: shortest form, no surrogate.
    uint32_t utf8() {
        const int lead = peek();
        // C0 and C1 could only start overlong forms, and F5 and above would exceed 0x10FFFF, so
        // neither counts as a lead byte; nor does a stray continuation byte.
        int length = lead < 0x80                    ? 1
                     : lead >= 0xC2 && lead <= 0xDF ? 2
                     : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                    : 0;
        if (length == 0) {
            fail("not UTF-8");
            return 0;
        }
        // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        uint32_t v = length == 1 ? static_cast<uint32_t>(lead)
                                 : static_cast<uint32_t>(lead) & (0x7FU >> length);
        ++at;
        for (int k = 1; k < length; ++k) {
            const int c = peek();
            if (c < 0 || (c & 0xC0) != 0x80) {
                fail("not UTF-8");
                return 0;
            }
            v = (v << 6) | (static_cast<uint32_t>(c) & 0x3F);
            ++at;
        }
        // Indexed by length, the smallest code point that needs that many bytes. E0 80 80 has a
        // good lead byte but decodes to 0, below 0x800, and is refused here; ED A0 80 decodes to
        // the surrogate 0xD800.
        const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < lowest[length] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
            fail("not UTF-8");
        }
        return v;
    }
    void string() {
        if (!take('"')) {
            fail("no string");
            return;
        }
        std::string out;
        // A failure inside utf8() or hex4() ends this loop, so a string is kept only once its
        // closing quote has been reached.
        while (problem.empty()) {
            const int c = peek();
            if (c < 0) {
                fail("string not closed");
                return;
            }
            if (c == '"') {
                ++at;
                strings.push_back(out);
                return;
            }
            if (c < 0x20) {
                fail("a raw control character");
                return;
            }
            if (c != '\\') {
                append(&out, utf8());
                continue;
            }
            ++at;
            const int kind = peek();
            ++at;
            switch (kind) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t v = hex4();
                if (v >= 0xD800 && v <= 0xDBFF) {
                    if (!take('\\') || !take('u')) {
                        fail("a lone surrogate");
                        return;
                    }
                    const uint32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) {
                        fail("a lone surrogate");
                        return;
                    }
                    v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                } else if (v >= 0xDC00 && v <= 0xDFFF) {
                    fail("a lone surrogate");
                    return;
                }
                append(&out, v);
                break;
            }
            default:
                fail("an unknown escape");
                return;
            }
        }
    }
};
