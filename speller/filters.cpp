// The chain of filters, in the order they run.
#include "filters.h"

#include <cstring>

namespace dict {

const NamedFilter textFilters[] = {
    {"URLs", blankUrls},
    {"e-mail addresses", blankEmailAddresses},
    {"paths", blankPaths},
    {"dotted names", blankDottedNames},
};
const int32_t textFilterCount = static_cast<int32_t>(sizeof textFilters / sizeof textFilters[0]);

void blankFiltered(const char* text, size_t length, bool latin1, uint8_t* blank) {
    if (length == 0) {
        return; // blank may be null: an empty line has no bytes to flag
    }
    std::memset(blank, 0, length);
    for (const NamedFilter& filter : textFilters) {
        filter.blank(text, length, latin1, blank);
    }
}

bool isSpaceCharacter(uint32_t code_point) {
    return code_point == ' ' || code_point == '\t' || code_point == '\v' || code_point == '\f' ||
           code_point == 0xA0;
}

} // namespace dict
