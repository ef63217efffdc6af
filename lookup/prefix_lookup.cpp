// Prefix lookup: the first ten words that begin with a prefix, ASCII letter case ignored.
#include "lookup.h"

#include <cstring>

Word prefixMatches[MAX_MATCHES];

namespace {

// Folds A..Z only: other bytes, those of 0x80 and above included, must match exactly.
unsigned char foldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// A word shorter than the prefix never matches: its terminator meets a prefix character.
bool beginsWith(const char* word, const char* prefix) {
    for (int32_t i = 0; prefix[i] != '\0'; ++i) {
        if (foldCase(word[i]) != foldCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

int32_t prefixLookup(const char* prefix) {
    for (Word& slot : prefixMatches) {
        slot[0] = '\0';
    }
    // Most words fail on their first byte, so that byte is tried against the two it may be
    // before the whole prefix is compared.
    const unsigned char first = foldCase(prefix[0]);
    const unsigned char first_capital =
        first >= 'a' && first <= 'z' ? static_cast<unsigned char>(first - 'a' + 'A') : first;
    int32_t count = 0;
    for (int32_t i = 0; i < wordCount && count < MAX_MATCHES; ++i) {
        const auto lead = static_cast<unsigned char>(dictionary[i][0]);
        if (first != '\0' && lead != first && lead != first_capital) {
            continue;
        }
        if (beginsWith(dictionary[i], prefix)) {
            std::strcpy(prefixMatches[count], dictionary[i]);
            ++count;
        }
    }
    return count;
}
