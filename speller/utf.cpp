// UTF-8, UTF-16, Latin-1 and letter case, for the whole speller.
#include "utf.h"

namespace dict {

// ---- UTF-8 ------------------------------------------------------------------------------------

int32_t readUtf8Character(const char* text, uint32_t* code_point) {
    // Plain char may be signed, which would make bytes from 0x80 on negative and break the range
    // tests below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = bytes[0];
    // The terminator passes here as well, as code point 0 of length 1, so a caller must find the
    // end of its text itself.
    if (lead < 0x80) {
        *code_point = lead;
        return 1;
    }
    int32_t length = 0;
    uint32_t value = 0;
    uint32_t lowest = 0; // the smallest code point a sequence of this length may hold
    // Leads left out of the three ranges are refused: 0x80 to 0xBF are continuation bytes, 0xC0
    // and 0xC1 could only spell ASCII in two bytes, and from 0xF5 on the value would pass
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1FU;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0FU;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07U;
        lowest = 0x10000;
    } else {
        return 0;
    }
    for (int32_t k = 1; k < length; ++k) {
        if ((bytes[k] & 0xC0U) != 0x80) {
            return 0; // also the terminator: a sequence cut short
        }
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29 is
        // 0xE9, é.
        value = (value << 6) | (bytes[k] & 0x3FU);
    }
    // Well-shaped bytes can still be wrong: E0 80 AF makes 0x2F, which belongs in one byte.
    // Surrogates are refused too, as they are halves of UTF-16 pairs, not characters. On any
    // return of 0 the caller's code_point is left untouched.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *code_point = value;
    return length;
}

// Stops at the first bad sequence. Empty text and pure ASCII count as UTF-8.
bool isUtf8(const char* text) {
    while (*text != '\0') {
        if (static_cast<unsigned char>(*text) < 0x80) {
            ++text;
            continue;
        }
        uint32_t code_point = 0;
        const int32_t length = readUtf8Character(text, &code_point);
        if (length == 0) {
            return false;
        }
        text += length;
    }
    return true;
}

bool isUtf8(const char* text, size_t length) {
    for (size_t at = 0; at < length;) {
        // Here the length ends the text, so a NUL inside it is one more ASCII byte.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        // A sequence is at most four bytes: read it from a copy that ends where the text does.
        char sequence[5] = {};
        // Bytes not copied stay 0, which is no continuation byte. A sequence cut by the end, such
        // as a last byte C3, is therefore refused without reading past length.
        for (size_t k = 0; k < 4 && at + k < length; ++k) {
            sequence[k] = text[at + k];
        }
        uint32_t code_point = 0;
        const int32_t bytes = readUtf8Character(sequence, &code_point);
        if (bytes == 0) {
            return false;
        }
        at += static_cast<size_t>(bytes);
    }
    return true;
}

// Picks the shortest form that holds the value, as readUtf8Character demands: U+2019 becomes E2 80
// 99. The value is not checked, so callers must keep surrogates and values above U+10FFFF out.
void appendUtf8(uint32_t code_point, std::string* out) {
    if (code_point < 0x80) {
        out->push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

std::string utf8OfLatin1(const char* text, size_t length) {
    std::string out;
    // Room for one byte in four to need two; a text with more of them just makes the string grow.
    out.reserve(length + length / 4);
    for (size_t at = 0; at < length; ++at) {
        // A Latin-1 byte is its own code point, so E9 comes out as C3 A9. The cast keeps it from
        // turning negative first.
        appendUtf8(static_cast<unsigned char>(text[at]), &out);
    }
    return out;
}

// ---- UTF-16 -----------------------------------------------------------------------------------

std::string utf8OfUtf16(const char* bytes, size_t length, Utf16Order order) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    // Reads two bytes from at on, so both loop and pair test below check that the second one
    // exists.
    const auto unit_at = [&](size_t at) -> uint32_t {
        return order == LITTLE_ENDIAN_UNITS ? b[at] | (uint32_t{b[at + 1]} << 8)
                                            : (uint32_t{b[at]} << 8) | b[at + 1];
    };
    std::string out;
    out.reserve(length / 2);
    // An odd last byte is dropped. A byte-order mark gets no special treatment: it comes out as
    // the character U+FEFF.
    for (size_t at = 0; at + 1 < length; at += 2) {
        const uint32_t unit = unit_at(at);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < length) {
            const uint32_t low = unit_at(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits, counted from 0x10000: D83D DE00 gives 0x10000 +
                // 0xF400 + 0x200, U+1F600.
                appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), &out);
                // Steps over the low half; the loop's own step covers the high one.
                at += 2;
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form and becomes U+FFFD, the replacement
        // character.
        appendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit, &out);
    }
    return out;
}

TextEncoding guessTextEncoding(const char* bytes, size_t length) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (length >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        return UTF16_LITTLE_ENDIAN;
    }
    if (length >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        return UTF16_BIG_ENDIAN;
    }
    // Without a mark: ASCII in UTF-16 is every other byte zero, which 8-bit text never is.
    int32_t pairs = 0;
    int32_t little = 0;
    int32_t big = 0;
    // Samples at most 64 pairs, the first 128 bytes, however long the text is.
    for (size_t at = 0; at + 1 < length && pairs < 64; at += 2, ++pairs) {
        little += b[at] != 0 && b[at] < 0x80 && b[at + 1] == 0 ? 1 : 0;
        big += b[at] == 0 && b[at + 1] != 0 && b[at + 1] < 0x80 ? 1 : 0;
    }
    // More than half the pairs must agree, not all, since é in UTF-16 (E9 00) counts for neither
    // order. "hi" as 68 00 69 00 scores 2 of 2. Empty text scores nothing and is taken as 8-bit.
    if (pairs > 0 && 2 * little > pairs) {
        return UTF16_LITTLE_ENDIAN;
    }
    if (pairs > 0 && 2 * big > pairs) {
        return UTF16_BIG_ENDIAN;
    }
    return EIGHT_BIT_TEXT;
}

// ---- Positions --------------------------------------------------------------------------------

namespace {

// The UTF-16 code units of the character at text (4 bytes of UTF-8 take two), and its bytes.
int32_t unitsOf(const char* text, int32_t* bytes) {
    uint32_t code_point = 0;
    const int32_t length = readUtf8Character(text, &code_point);
    *bytes = length == 0 ? 1 : length; // a byte that is no character counts as one
    return length == 4 ? 2 : 1;
}

} // namespace

// Any encoding but UTF8 is counted in UTF-16 units. Positions before the line give 0, those past
// it the line's size.
size_t byteOfPosition(const std::string& line, int64_t position, PositionEncoding encoding) {
    if (position <= 0) {
        return 0;
    }
    if (encoding == UTF8) {
        return static_cast<size_t>(position) < line.size() ? static_cast<size_t>(position)
                                                           : line.size();
    }
    size_t byte = 0;
    int64_t units = 0;
    // Moves by whole characters, so a position between the two units of a pair lands after the
    // character: position 1 in a line that starts with a 4-byte character gives byte 4.
    while (byte < line.size() && units < position) {
        int32_t bytes = 0;
        units += unitsOf(line.c_str() + byte, &bytes);
        byte += static_cast<size_t>(bytes);
    }
    return byte < line.size() ? byte : line.size();
}

int64_t positionOfByte(const std::string& line, size_t byte, PositionEncoding encoding) {
    if (encoding == UTF8) {
        return static_cast<int64_t>(byte < line.size() ? byte : line.size());
    }
    int64_t units = 0;
    // A byte inside a character counts that character in full: byte 1 of "é" gives position 1, the
    // same as byte 2.
    for (size_t at = 0; at < byte && at < line.size();) {
        int32_t bytes = 0;
        units += unitsOf(line.c_str() + at, &bytes);
        at += static_cast<size_t>(bytes);
    }
    return units;
}

// ---- Letter case ------------------------------------------------------------------------------

namespace {

// Latin Extended-A pairs its letters capital then small, but for three runs that start on an
// odd code point; İ and ı pair with ASCII's i and I, which is Turkish, and are left alone.
bool pairsFromEven(uint32_t code_point) {
    // In these runs the even code point is the capital: Ā is U+0100 and ā U+0101.
    return (code_point >= 0x100 && code_point <= 0x12F) ||
           (code_point >= 0x132 && code_point <= 0x137) ||
           (code_point >= 0x14A && code_point <= 0x177);
}
bool pairsFromOdd(uint32_t code_point) {
    // Here the odd one is the capital: Ĺ is U+0139 and ĺ U+013A.
    return (code_point >= 0x139 && code_point <= 0x148) ||
           (code_point >= 0x179 && code_point <= 0x17E);
}

// These have no partner in smallLetterOf or capitalOf, yet must count as letters, so that recased
// and letterCaseOf keep the right place and number of letters.
bool isCaselessLetter(uint32_t code_point) { // ß, ĸ, İ, ı, ŉ, ſ
    return code_point == 0xDF || code_point == 0x138 || code_point == 0x130 ||
           code_point == 0x131 || code_point == 0x149 || code_point == 0x17F;
}

// The character at text, in UTF-8 or as a Latin-1 byte; a byte that is no character is taken as
// it is.
int32_t characterAt(const std::string& text, size_t at, bool latin1, uint32_t* code_point) {
    *code_point = static_cast<unsigned char>(text[at]);
    if (latin1 || *code_point < 0x80) {
        return 1;
    }
    const int32_t length = readUtf8Character(text.c_str() + at, code_point);
    if (length == 0) {
        *code_point = static_cast<unsigned char>(text[at]);
        // Taking one byte keeps the callers' loops moving through text that is not valid UTF-8.
        return 1;
    }
    return length;
}

// text with the letters chosen by `change` (given the letter's place among the letters) put in
// the case `to` gives.
template <typename Choose>
std::string recased(const std::string& text, bool latin1, uint32_t (*to)(uint32_t), Choose change) {
    std::string out;
    out.reserve(text.size());
    int32_t letter = 0; // letters before this character
    for (size_t at = 0; at < text.size();) {
        uint32_t code_point = 0;
        const int32_t length = characterAt(text, at, latin1, &code_point);
        const bool is_letter = isCapitalLetter(code_point) || isSmallLetter(code_point) ||
                               isCaselessLetter(code_point);
        // The chooser is asked about letters only, and gets the byte offset and the letter's
        // number, so a rule can go by either.
        const uint32_t wanted = is_letter && change(at, letter) ? to(code_point) : code_point;
        // Latin-1 text holds no character past U+00FF: a letter whose other case lies there
        // stays as it is.
        if (wanted == code_point || (latin1 && wanted > 0xFF)) {
            // Copies the bytes as they came, so a stray byte left alone is not rewritten as two.
            // In Latin-1 this also keeps ÿ, whose capital is U+0178.
            out.append(text, at, static_cast<size_t>(length));
        } else if (latin1) {
            out.push_back(static_cast<char>(wanted));
        } else {
            appendUtf8(wanted, &out);
        }
        // Counts letters that were not changed too: in "ßa" the ß is letter 0, so withFirstCapital
        // leaves the a small.
        letter += is_letter ? 1 : 0;
        at += static_cast<size_t>(length);
    }
    return out;
}

} // namespace

uint32_t smallLetterOf(uint32_t code_point) {
    // Capitals lie 0x20 below their small letters in ASCII and Latin-1. U+00D7 in the middle of
    // the range is the multiplication sign, not a letter.
    if ((code_point >= 'A' && code_point <= 'Z') ||
        (code_point >= 0xC0 && code_point <= 0xDE && code_point != 0xD7)) {
        return code_point + 0x20;
    }
    if ((pairsFromEven(code_point) && code_point % 2 == 0) ||
        (pairsFromOdd(code_point) && code_point % 2 == 1)) {
        return code_point + 1;
    }
    // Ÿ is the odd one out: its small letter ÿ lies back in Latin-1, outside the paired runs.
    return code_point == 0x178 ? 0xFF : code_point;
}

uint32_t capitalOf(uint32_t code_point) {
    // The mirror of smallLetterOf, so the ranges of the two must change together. U+00F7 is the
    // division sign.
    if ((code_point >= 'a' && code_point <= 'z') ||
        (code_point >= 0xE0 && code_point <= 0xFE && code_point != 0xF7)) {
        return code_point - 0x20;
    }
    if ((pairsFromEven(code_point) && code_point % 2 == 1) ||
        (pairsFromOdd(code_point) && code_point % 2 == 0)) {
        return code_point - 1;
    }
    return code_point == 0xFF ? 0x178 : code_point;
}

LetterCase letterCaseOf(const char* text, bool latin1) {
    const std::string word(text);
    int32_t letters = 0;
    int32_t capitals = 0;
    bool first_is_capital = false;
    for (size_t at = 0; at < word.size();) {
        uint32_t code_point = 0;
        at += static_cast<size_t>(characterAt(word, at, latin1, &code_point));
        const bool capital = isCapitalLetter(code_point);
        // Apostrophes, hyphens and digits have no say in the case: "DON'T" is still CAPITALS.
        if (!capital && !isSmallLetter(code_point) && !isCaselessLetter(code_point)) {
            continue;
        }
        first_is_capital = letters == 0 ? capital : first_is_capital;
        ++letters;
        capitals += capital ? 1 : 0;
    }
    // Also the answer for text without a single letter, the empty string included.
    if (capitals == 0) {
        return SMALL;
    }
    // A lone capital such as "A" is not CAPITALS but falls through to CAPITALISED.
    if (capitals == letters && letters > 1) {
        return CAPITALS;
    }
    // "Paris" is CAPITALISED; "McDonald" has two capitals and "iPhone" does not start with its
    // one, so both are MIXED.
    return first_is_capital && capitals == 1 ? CAPITALISED : MIXED;
}

// from is a byte offset, not a letter count. Letters before it keep their case: "PARIS" from 1
// gives "Paris".
std::string inSmallLetters(const std::string& text, bool latin1, size_t from) {
    return recased(text, latin1, smallLetterOf,
                   [from](size_t at, int32_t /*letter*/) { return at >= from; });
}

// Goes by the first letter, not the first character, so "'tis" becomes "'Tis". Later letters keep
// their case.
std::string withFirstCapital(const std::string& text, bool latin1) {
    return recased(text, latin1, capitalOf,
                   [](size_t /*at*/, int32_t letter) { return letter == 0; });
}

// Letters without a capital here stay as they are: "straße" becomes "STRAßE".
std::string inCapitals(const std::string& text, bool latin1) {
    return recased(text, latin1, capitalOf, [](size_t /*at*/, int32_t /*letter*/) { return true; });
}

} // namespace dict
