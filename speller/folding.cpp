// Folding words to keys. The table covers the Latin letters of Latin-1 and Latin Extended-A,
// the accented letters of the word lists a Debian machine has.
#include "folding.h"

#include "utf.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

// The letters of U+00C0..U+00FF, in order; nullptr for × and ÷.
const char* const LATIN_1_LETTERS[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // À..Ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", // Ð..ß
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",  "i",  // à..ï
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", "th", "y",  // ð..ÿ
};

// U+0100..U+017F as runs of characters that fold alike.
struct LetterRun {
    uint32_t last; // the run is every character after the last run's, up to this one
    const char* letters;
};
const LetterRun EXTENDED_A_RUNS[] = {
    {0x105, "a"}, {0x10D, "c"},  {0x111, "d"}, {0x11B, "e"}, {0x123, "g"}, {0x127, "h"},
    {0x131, "i"}, {0x133, "ij"}, {0x135, "j"}, {0x138, "k"}, {0x142, "l"}, {0x14B, "n"},
    {0x151, "o"}, {0x153, "oe"}, {0x159, "r"}, {0x161, "s"}, {0x167, "t"}, {0x173, "u"},
    {0x175, "w"}, {0x178, "y"},  {0x17E, "z"}, {0x17F, "s"},
};

// One string for each of a..z, so that foldedLetters can answer a small letter for a capital.
const char SMALL_LETTERS[] =
    "a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0k\0l\0m\0n\0o\0p\0q\0r\0s\0t\0u\0v\0w\0x\0y\0z";

} // namespace

const char* foldedLetters(uint32_t code_point) {
    if (code_point >= 'a' && code_point <= 'z') {
        return SMALL_LETTERS + 2 * static_cast<size_t>(code_point - 'a');
    }
    if (code_point >= 'A' && code_point <= 'Z') {
        return SMALL_LETTERS + 2 * static_cast<size_t>(code_point - 'A');
    }
    if (joinsLetters(code_point)) {
        return "";
    }
    if (code_point >= 0xC0 && code_point <= 0xFF) {
        return LATIN_1_LETTERS[code_point - 0xC0];
    }
    if (code_point >= 0x100 && code_point <= 0x17F) {
        const LetterRun* run =
            std::find_if(std::begin(EXTENDED_A_RUNS), std::end(EXTENDED_A_RUNS),
                         [&](const LetterRun& r) { return code_point <= r.last; });
        return run->letters; // the last run ends at 0x17F
    }
    return nullptr;
}

int32_t foldText(const char* text, bool latin1, char* key, size_t capacity) {
    size_t length = 0;
    while (*text != '\0') {
        uint32_t code_point = static_cast<unsigned char>(*text);
        // ASCII, most of every list, folded here: letters, the apostrophe and the hyphen.
        if (code_point < 0x80) {
            const uint32_t small = code_point | 0x20U;
            if (small >= 'a' && small <= 'z') {
                if (length + 1 >= capacity) {
                    return 0;
                }
                key[length++] = static_cast<char>(small);
            } else if (code_point != '\'' && code_point != '-') {
                return 0;
            }
            ++text;
            continue;
        }
        int32_t bytes = 1;
        if (!latin1) {
            bytes = readUtf8Character(text, &code_point);
            if (bytes == 0) {
                return 0;
            }
        }
        text += bytes;
        const char* letters = foldedLetters(code_point);
        if (letters == nullptr) {
            return 0;
        }
        const size_t added = std::strlen(letters);
        if (length + added >= capacity) {
            return 0;
        }
        std::memcpy(key + length, letters, added);
        length += added;
    }
    key[length] = '\0';
    return 1;
}

} // namespace dict
