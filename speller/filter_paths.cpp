// Paths: a piece holding a backslash (C:\Windows) or starting "/", "~/", "./" or "../".
#include "filters.h"

#include <string>

namespace dict {

void blankPaths(const char* text, size_t length, bool latin1, uint8_t* blank) {
    blankPieces(text, length, latin1, blank, [](const char* piece, size_t size) {
        const std::string p(piece, size);
        return p.find('\\') != std::string::npos || p[0] == '/' || p.compare(0, 2, "~/") == 0 ||
               p.compare(0, 2, "./") == 0 || p.compare(0, 3, "../") == 0;
    });
}

} // namespace dict
