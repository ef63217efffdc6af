// Dotted names: a piece with a dot that has a letter or a digit of ASCII on each side, as a
// host (gnu.org), a file's name (README.md) or an abbreviation (e.g) has.
#include "filters.h"

namespace dict {

namespace {

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

void blankDottedNames(const char* text, size_t length, bool latin1, uint8_t* blank) {
    blankPieces(text, length, latin1, blank, [](const char* piece, size_t size) {
        for (size_t k = 1; k + 1 < size; ++k) {
            if (piece[k] == '.' && isAlphanumeric(piece[k - 1]) && isAlphanumeric(piece[k + 1])) {
                return true;
            }
        }
        return false;
    });
}

} // namespace dict
