// Fuzz target: the sort and the four lookups over small random tables, against simple reference
// answers written here. The first byte chooses how the rest is read: bit 0 maps every byte to a
// letter (so that the approximate lookup can run), bit 1 leaves the table unsorted, bit 2 makes
// those letters of either case. The first line is the query, the other lines the table's words.
// The approximate lookup runs under both letter rules: the self-test's where every word is of
// small letters, the query tool's wherever the query is of letters.
#include "lookup/lookup.h"
#include "tests/reference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A mismatch ends the process here, which is how the fuzzer learns that an input failed; every
// comparison below goes through this.
void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// The cast to unsigned char keeps bytes from 0x80 up out of the negative range; only A..Z change,
// so 'Q' (81) becomes 'q' (113).
unsigned char fold(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
}

// Both sides are folded, so "aB" begins "Abc". An empty prefix begins every word, the empty one
// included.
bool beginsWith(const std::string& word, const std::string& prefix) {
    if (word.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (fold(word[i]) != fold(prefix[i])) {
            return false;
        }
    }
    return true;
}

// An empty word passes, since all_of holds over an empty range.
bool allLetters(const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool lettersOfEitherCase(const std::string& word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // A first byte of 5, for example, gives letters of either case in a sorted table. Bit 2 has no
    // effect unless bit 0 is set.
    const bool letters = (data[0] & 1) != 0;
    const bool sorted = (data[0] & 2) == 0;
    const bool either_case = (data[0] & 4) != 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (letters) {
        const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const size_t count = either_case ? 52 : 26;
        for (char& c : text) {
            // Line feeds stay, so the split into lines survives the mapping. Byte 200 becomes 's'
            // (200 % 26 = 18) or, with both cases, 'S' (200 % 52 = 44). No zero byte is left.
            c = c == '\n' ? c : alphabet[static_cast<unsigned char>(c) % count];
        }
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= makes even an empty text give one empty line, which lines.front() below relies on;
    // "a\n" gives "a" and an empty word.
    while (start <= text.size() && lines.size() < 300) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // Cutting at the first zero byte and at MAX_WORD_LENGTH keeps each string equal to what
        // strcpy puts in its slot.
        lines.push_back(line.substr(0, std::min(line.find('\0'), size_t{MAX_WORD_LENGTH})));
        start = end + 1;
    }
    const std::string query = lines.front();
    std::vector<std::string> table(lines.begin() + 1, lines.end());

    for (size_t i = 0; i < table.size(); ++i) {
        std::strcpy(dictionary[i], table[i].c_str());
    }
    // Slots past the count still hold words of earlier inputs; the count alone ends the table.
    wordCount = static_cast<int32_t>(table.size());
    if (sorted) {
        sortDictionary();
        // std::string compares its characters as unsigned bytes, so the order expected here puts
        // 0x80 and above after the letters.
        std::sort(table.begin(), table.end());
        for (size_t i = 0; i < table.size(); ++i) {
            check(table[i] == dictionary[i]);
        }
        check(checkDictionaryIsSorted(dictionary) == 1);

        const bool present = std::find(table.begin(), table.end(), query) != table.end();
        check(plainLookup(query.c_str()) == (present ? 1 : 0));

        const auto first_not_before = std::lower_bound(table.begin(), table.end(), query);
        const auto first_after = std::upper_bound(table.begin(), table.end(), query);
        const auto low = static_cast<int32_t>(first_not_before - table.begin()) - 1;
        // For a word present, high is the place after its first copy, not after its last: in a, c,
        // c, e the query c gives 0 and 2. For d, absent, it gives 2 and 3.
        const int32_t high = present ? low + 2 : static_cast<int32_t>(first_after - table.begin());
        int32_t low_index = 0;
        int32_t high_index = 0;
        rangeSearch(query.c_str(), low_index, high_index);
        check(low_index == low && high_index == high);
        rangeSearchInOrder(query.c_str(), &low_index, &high_index);
        check(low_index == low && high_index == high);
    }

    // Matches are taken in table order up to MAX_MATCHES, so an unsorted table has an exact
    // expected answer too.
    std::vector<std::string> matches;
    for (const std::string& word : table) {
        if (matches.size() < static_cast<size_t>(MAX_MATCHES) && beginsWith(word, query)) {
            matches.push_back(word);
        }
    }
    const int32_t count = prefixLookup(query.c_str());
    check(count == static_cast<int32_t>(matches.size()));
    for (int32_t i = 0; i < MAX_MATCHES; ++i) {
        // Slots past the count must be empty strings, so nothing of an earlier lookup may remain.
        check(i < count ? matches[i] == prefixMatches[i] : prefixMatches[i][0] == '\0');
    }
    if (sorted) {
        check(prefixLookupInOrder(query.c_str()) == count);
        for (int32_t i = 0; i < MAX_MATCHES; ++i) {
            check(i < count ? matches[i] == prefixMatches[i] : prefixMatches[i][0] == '\0');
        }
    }

    // An empty query qualifies over any table; otherwise one character outside a..z, in the query
    // or any word, rules this lookup out.
    const bool measurable =
        query.empty() || (std::all_of(table.begin(), table.end(), allLetters) && allLetters(query));
    if (measurable) {
        std::vector<std::string> kept;
        const int32_t expected = referenceNearest(table, query, &kept);
        check(approximateLookup(query.c_str()) == expected);
        for (int32_t i = 0; i < MAX_MATCHES; ++i) {
            // Every slot is compared, so referenceNearest has to fill kept to MAX_MATCHES entries.
            check(kept[i] == closestMatches[i]);
        }
    }
    // Only the query is tested, so the table may hold words with other characters here. A query of
    // small letters can pass through both blocks, and the first compares closestMatches before
    // this call refills it.
    if (lettersOfEitherCase(query)) {
        std::vector<std::string> kept;
        std::vector<int32_t> kept_distances;
        const int32_t expected = referenceNearestEitherCase(table, query, &kept, &kept_distances);
        int32_t best = 0;
        char bad_s = 0;
        char bad_t = 0;
        check(findClosestMatches(query.c_str(), LETTERS_OF_EITHER_CASE, &best, &bad_s, &bad_t) ==
              1);
        check(best == expected);
        for (int32_t i = 0; i < MAX_MATCHES; ++i) {
            check(kept[i] == closestMatches[i] && kept_distances[i] == closestDistances[i]);
        }
    }
    return 0;
}
