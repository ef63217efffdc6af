// Prefix lookup: the first ten words that begin with a prefix, ASCII letter case ignored.
#include "lookup.h"

#include <cstring>

namespace dict {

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

// Empties the ten slots; false for a call that is not sound.
bool startMatches(const Table* table, const char* prefix, Word matches[MAX_MATCHES]) {
    if (matches == nullptr) {
        return false;
    }
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        matches[k][0] = '\0';
    }
    return tableIsUsable(table) != 0 && prefix != nullptr;
}

} // namespace

int32_t prefixLookup(const Table* table, const char* prefix, Word matches[MAX_MATCHES]) {
    if (!startMatches(table, prefix, matches)) {
        return 0;
    }
    // Most words fail on their first byte, so the scan looks only at first bytes until one that
    // may begin the prefix comes. Setting bit 5 turns A..Z into a..z and keeps a..z, so for a
    // letter one comparison takes both cases; any other byte must match as it is.
    const unsigned char first = foldCase(prefix[0]);
    const unsigned char fold = first >= 'a' && first <= 'z' ? 0x20 : 0;
    int32_t count = 0;
    const Word* slot = table->words;
    const Word* const past_last = table->words + table->count;
    for (; slot != past_last && count < MAX_MATCHES; ++slot) {
        if (first != '\0') {
            while (slot != past_last && (static_cast<unsigned char>((*slot)[0]) | fold) != first) {
                ++slot;
            }
            if (slot == past_last) {
                break;
            }
        }
        if (beginsWith(*slot, prefix)) {
            std::strcpy(matches[count], *slot);
            ++count;
        }
    }
    return count;
}

namespace {

// The first position from low (up to high) whose byte k is at least b (unsigned), where the
// words from low to high share their first k bytes and are in order, so that byte k only grows.
int32_t firstWithByteAtLeast(const Word* words, int32_t low, int32_t high, int32_t k,
                             unsigned char b) {
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (static_cast<unsigned char>(words[middle][k]) < b) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Appends to matches, from count on, the words of positions low..high - 1 that begin with
// prefix, in table order, and returns the new count. Those words share their first k bytes,
// which match prefix's first k characters. In a table in order the words whose byte k is one
// value form one stretch, found by binary search, and for a letter the capital's stretch comes
// before the small letter's; so each character costs two searches a stretch, not a scan.
// Recursive no deeper than MAX_WORD_LENGTH: no word is longer.
int32_t matchStretches( // NOLINT(misc-no-recursion): as deep as a word is long, at most
    const Word* words, const char* prefix, int32_t k, int32_t low, int32_t high,
    Word matches[MAX_MATCHES], int32_t count) {
    if (low >= high || count == MAX_MATCHES) {
        return count;
    }
    if (prefix[k] == '\0') {
        for (int32_t i = low; i < high && count < MAX_MATCHES; ++i) {
            std::strcpy(matches[count++], words[i]);
        }
        return count;
    }
    if (k == MAX_WORD_LENGTH) {
        return count; // the prefix is longer than any word
    }
    const unsigned char small = foldCase(prefix[k]);
    const bool letter = small >= 'a' && small <= 'z';
    const unsigned char bytes[2] = {letter ? static_cast<unsigned char>(small - 'a' + 'A') : small,
                                    small};
    for (int32_t variant = letter ? 0 : 1; variant < 2; ++variant) {
        const unsigned char b = bytes[variant];
        const int32_t first = firstWithByteAtLeast(words, low, high, k, b);
        const int32_t past = b == 0xFF ? high : firstWithByteAtLeast(words, first, high, k, b + 1);
        count = matchStretches(words, prefix, k + 1, first, past, matches, count);
    }
    return count;
}

} // namespace

int32_t prefixLookupInOrder(const Table* table, const char* prefix, Word matches[MAX_MATCHES]) {
    if (!startMatches(table, prefix, matches)) {
        return 0;
    }
    if (prefix[0] == '\0') {
        return prefixLookup(table, prefix, matches); // every word begins with it: the first ten
    }
    return matchStretches(table->words, prefix, 0, 0, table->count, matches, 0);
}

} // namespace dict
