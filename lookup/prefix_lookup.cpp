// Prefix lookup: the first ten words that begin with a prefix, ASCII letter case ignored.
#include "in_order.h"
#include "lookup.h"

#include <cstring>

inline namespace DICTIONARY_TABLE_NAMESPACE { // see dictionary/limits.h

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

namespace {

// The first position whose first byte is at least c (unsigned), in a table in order: the first
// word that does not sort before the one-byte word c (the empty word for c = 0).
int32_t firstWithLeadAtLeast(unsigned char c) {
    const char lead[2] = {static_cast<char>(c), '\0'};
    return firstNotBefore(lead, 0, wordCount);
}

// Appends to prefixMatches, from count on, the words that begin with prefix among the words whose
// first byte is lead; returns the new count.
int32_t matchStretch(const char* prefix, unsigned char lead, int32_t count) {
    const int32_t end =
        lead == 0xFF ? wordCount : firstWithLeadAtLeast(static_cast<unsigned char>(lead + 1));
    for (int32_t i = firstWithLeadAtLeast(lead); i < end && count < MAX_MATCHES; ++i) {
        if (beginsWith(dictionary[i], prefix)) {
            std::strcpy(prefixMatches[count], dictionary[i]);
            ++count;
        }
    }
    return count;
}

} // namespace

int32_t prefixLookupInOrder(const char* prefix) {
    if (prefix[0] == '\0') {
        return prefixLookup(prefix); // every word begins with it: the first ten
    }
    for (Word& slot : prefixMatches) {
        slot[0] = '\0';
    }
    // In table order the words beginning with a capital come before those beginning with its
    // small letter, so the two stretches give the words in table order.
    const unsigned char first = foldCase(prefix[0]);
    int32_t count = 0;
    if (first >= 'a' && first <= 'z') {
        count = matchStretch(prefix, static_cast<unsigned char>(first - 'a' + 'A'), count);
    }
    return matchStretch(prefix, first, count);
}

} // namespace DICTIONARY_TABLE_NAMESPACE
