// URLs: a piece holding "://" (https://gnu.org, file:///etc) or starting "www.".
#include "filters.h"

#include <string>

namespace dict {

void blankUrls(const char* text, size_t length, bool latin1, uint8_t* blank) {
    blankPieces(text, length, latin1, blank, [](const char* piece, size_t size) {
        const std::string p(piece, size);
        return p.find("://") != std::string::npos || p.compare(0, 4, "www.") == 0;
    });
}

} // namespace dict
