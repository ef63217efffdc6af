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
    // Most words fail on their first byte, so the scan looks only at first bytes until one that
    // may begin the prefix comes. Setting bit 5 turns A..Z into a..z and keeps a..z, so for a
    // letter one comparison takes both cases; any other byte must match as it is.
    const unsigned char first = foldCase(prefix[0]);
    const unsigned char fold = first >= 'a' && first <= 'z' ? 0x20 : 0;
    int32_t count = 0;
    const char* slot = dictionary[0];
    const char* const past_last = dictionary[wordCount];
    for (; slot != past_last && count < MAX_MATCHES; slot += WORD_SIZE) {
        if (first != '\0') {
            while (slot != past_last && (static_cast<unsigned char>(*slot) | fold) != first) {
                slot += WORD_SIZE;
            }
            if (slot == past_last) {
                break;
            }
        }
        if (beginsWith(slot, prefix)) {
            std::strcpy(prefixMatches[count], slot);
            ++count;
        }
    }
    return count;
}
