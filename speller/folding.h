// Folding a word to the key its nearest words and suggestions are measured by: read as UTF-8
// where the text is valid UTF-8, as Latin-1 where it is not.
#pragma once

#include "dictionary/dictionary.h"

#include <cstddef>
#include <cstdint>

namespace dict {

// The letters a character folds to: itself for a..z, the small letter for A..Z, the base
// letters for a Latin accented letter (é as e, ß as ss, æ as ae, ø as o, þ as th), "" for a
// character a key leaves out (the apostrophes ' and U+2019, the hyphen), and nullptr for any
// other character (digits, spaces, punctuation, other scripts).
const char* foldedLetters(uint32_t code_point);

// Whether a character belongs inside a word of running text between letters: an apostrophe or
// a hyphen.
inline bool joinsLetters(uint32_t code_point) {
    return code_point == '\'' || code_point == '-' || code_point == 0x2019;
}

// The key of text: its characters folded one by one, read as UTF-8, or as Latin-1 (one byte a
// character) when latin1 is set. 1 when the key is letters a..z only and, with its terminator,
// fits in capacity bytes (a word's fits in a slot when capacity is WORD_SIZE - 1: 29 letters);
// 0 otherwise, key then holding no meaning. A key is at most twice as long as its text.
DICTIONARY_API int32_t foldText(const char* text, bool latin1, char* key, size_t capacity);

// The key of a word of the list, which fits in a slot as the words do.
inline int32_t foldWord(const char* word, bool latin1, char key[WORD_SIZE]) {
    return foldText(word, latin1, key, WORD_SIZE - 1);
}

} // namespace dict
