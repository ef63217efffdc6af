// The pieces of a text between white space, which the filters of whole pieces share.
#pragma once

#include "filters.h"
#include "utf.h"

#include <cstring>

namespace dict {

namespace pieces {

// The length of the character at `at` and its code point: UTF-8, or one Latin-1 byte; a byte
// that is no character is one.
inline size_t characterAt(const char* text, size_t length, size_t at, bool latin1,
                          uint32_t* code_point) {
    *code_point = static_cast<unsigned char>(text[at]);
    if (latin1 || *code_point < 0x80) {
        return 1;
    }
    char sequence[5] = {};
    for (size_t k = 0; k < 4 && at + k < length; ++k) {
        sequence[k] = text[at + k];
    }
    const int32_t bytes = readUtf8Character(sequence, code_point);
    if (bytes == 0) {
        *code_point = static_cast<unsigned char>(text[at]);
        return 1;
    }
    return static_cast<size_t>(bytes);
}

} // namespace pieces

// Calls piece(begin, end) for each run of bytes of text between white space, a Markdown link's
// text and its target apart.
template <typename Piece>
void forEachPiece(const char* text, size_t length, bool latin1, Piece piece) {
    size_t at = 0;
    while (at < length) {
        uint32_t code_point = 0;
        size_t bytes = pieces::characterAt(text, length, at, latin1, &code_point);
        if (isSpaceCharacter(code_point)) {
            at += bytes;
            continue;
        }
        const size_t begin = at;
        while (at < length && !isSpaceCharacter(code_point)) {
            at += bytes;
            // A Markdown link's text ends where its target begins: "[the wrod](https://x.org)"
            // is the piece "wrod]" and the piece "(https://x.org)".
            if (at + 1 < length && text[at - 1] == ']' && text[at] == '(') {
                break;
            }
            if (at < length) {
                bytes = pieces::characterAt(text, length, at, latin1, &code_point);
            }
        }
        piece(begin, at);
    }
}

template <typename Skips>
void blankPieces(const char* text, size_t length, bool latin1, uint8_t* blank, Skips skips) {
    forEachPiece(text, length, latin1, [&](size_t begin, size_t end) {
        if (skips(text + begin, end - begin)) {
            std::memset(blank + begin, 1, end - begin);
        }
    });
}

} // namespace dict
