// Text as the speller reads and writes it, in one room: UTF-8 read and written a character at a
// time, UTF-16 and Latin-1 turned into UTF-8, positions counted in UTF-16 units or in bytes, and
// the one classifier of letter case (ASCII, Latin-1 and Latin Extended-A), which every rule of
// case asks.
#pragma once

#include "dictionary/limits.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dict {

// Whether text is valid UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
DICTIONARY_API bool isUtf8(const char* text);
DICTIONARY_API bool isUtf8(const char* text, size_t length);

// The character at text, read as UTF-8: its code point in *code_point and its length in bytes,
// or 0 where the bytes there are no valid character (one byte is then taken as it is).
DICTIONARY_API int32_t readUtf8Character(const char* text, uint32_t* code_point);

// Appends a code point (at most U+10FFFF, no surrogate) to out as UTF-8.
DICTIONARY_API void appendUtf8(uint32_t code_point, std::string* out);

// Latin-1 bytes as UTF-8: each byte is the code point of its value.
DICTIONARY_API std::string utf8OfLatin1(const char* text, size_t length);

// The byte orders UTF-16 text may come in.
enum Utf16Order : int32_t { LITTLE_ENDIAN_UNITS, BIG_ENDIAN_UNITS };

// UTF-16 bytes as UTF-8; a unit pair that is no character (a lone surrogate) becomes U+FFFD, and
// an odd last byte is left out.
DICTIONARY_API std::string utf8OfUtf16(const char* bytes, size_t length, Utf16Order order);

// What bytes of text look like from their first bytes: UTF-16 by its byte-order mark, or by a
// zero byte beside every ASCII character of its first line; anything else is 8-bit text.
enum TextEncoding : int32_t { EIGHT_BIT_TEXT, UTF16_LITTLE_ENDIAN, UTF16_BIG_ENDIAN };
DICTIONARY_API TextEncoding guessTextEncoding(const char* bytes, size_t length);

// Positions within a line: counted in UTF-16 code units (a character past U+FFFF takes two) or
// in bytes of UTF-8. A byte that is no character counts as one unit.
enum PositionEncoding : int32_t { UTF16, UTF8 };

// The byte of line that a position's unit stands at (the line's end past it).
DICTIONARY_API size_t byteOfPosition(const std::string& line, int64_t position,
                                     PositionEncoding encoding);

// The position of a byte of line (of the line's end past it).
DICTIONARY_API int64_t positionOfByte(const std::string& line, size_t byte,
                                      PositionEncoding encoding);

// ---- Letter case ------------------------------------------------------------------------------

// The small letter of a capital of ASCII, Latin-1 or Latin Extended-A; any other code point as it
// is.
DICTIONARY_API uint32_t smallLetterOf(uint32_t code_point);

// The capital of such a small letter; any other code point as it is (ß and ÿ's capitals are
// outside these blocks or change the length, so ß stays ß).
DICTIONARY_API uint32_t capitalOf(uint32_t code_point);

inline bool isCapitalLetter(uint32_t code_point) {
    return smallLetterOf(code_point) != code_point;
}
inline bool isSmallLetter(uint32_t code_point) {
    return capitalOf(code_point) != code_point;
}

// How a word's letters are cased. One capital letter alone is CAPITALISED ("X"): CAPITALS needs
// two letters at least.
enum LetterCase : int32_t { SMALL, CAPITALISED, CAPITALS, MIXED };

// The case of text, read as UTF-8, or as Latin-1 when latin1 is set.
DICTIONARY_API LetterCase letterCaseOf(const char* text, bool latin1);

// text with every letter (from the byte `from` on) small, or with its first letter a capital
// and the rest as they are, or with every letter a capital: in text's encoding.
DICTIONARY_API std::string inSmallLetters(const std::string& text, bool latin1, size_t from = 0);
DICTIONARY_API std::string withFirstCapital(const std::string& text, bool latin1);
DICTIONARY_API std::string inCapitals(const std::string& text, bool latin1);

} // namespace dict
