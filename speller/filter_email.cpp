// E-mail addresses, and anything else with an at sign (@handles, user@host).
#include "filters.h"

#include <cstring>

namespace dict {

void blankEmailAddresses(const char* text, size_t length, bool latin1, uint8_t* blank) {
    blankPieces(text, length, latin1, blank, [](const char* piece, size_t size) {
        return std::memchr(piece, '@', size) != nullptr;
    });
}

} // namespace dict
