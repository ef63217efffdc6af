// The suggestions for a word: the keys of least cost under the speller's model of a typing
// error, each written as its spellings, the one that fits the word's letter case and accents
// best first.
#include "folding.h"
#include "speller_internal.h"
#include "utf.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace dict {

namespace {

// A query of up to MAX_SHARED_QUERY_LENGTH characters, folded; a key is at most twice as long.
struct QueryKey {
    char key[2 * MAX_SHARED_QUERY_LENGTH + 1];
};

// The key of text in key, read as UTF-8 where it is valid UTF-8; 0 when it has none.
int32_t foldQuery(const char* text, QueryKey* key) {
    return foldText(text, !isUtf8(text), key->key, sizeof key->key);
}

// spelling written in letter_case: in capitals whatever its own case (a name typed in capitals
// is written so too), capitalised where it is in small letters; as it is otherwise.
void writeInCase(const char* spelling, LetterCase letter_case, bool latin1, Word out) {
    std::string written = spelling;
    if (letter_case == CAPITALS) {
        written = inCapitals(written, latin1);
    } else if (letter_case == CAPITALISED && letterCaseOf(spelling, latin1) == SMALL) {
        written = withFirstCapital(written, latin1);
    }
    // A capital takes as many bytes as its small letter in these blocks; the slot bounds it
    // all the same.
    std::strncpy(out, written.c_str(), WORD_SIZE - 1);
    out[WORD_SIZE - 1] = '\0';
}

// Whether text holds an apostrophe or a hyphen, which its key leaves out.
bool holdsJoiner(const char* text) {
    return std::strpbrk(text, "'-") != nullptr || std::strstr(text, "\xe2\x80\x99") != nullptr;
}

// Whether text holds a byte outside ASCII: an accented letter, in UTF-8 or Latin-1.
bool holdsAccent(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            return true;
        }
    }
    return false;
}

// The accented letters of text, each as the number its bytes make, sorted: its bytes from 0x80
// on, a UTF-8 sequence as one letter (or each byte, for Latin-1).
std::vector<uint32_t> accentsOf(const char* text, bool latin1) {
    std::vector<uint32_t> accents;
    for (const auto* c = reinterpret_cast<const unsigned char*>(text); *c != 0;) {
        if (*c < 0x80) {
            ++c;
            continue;
        }
        uint32_t letter = *c++;
        while (!latin1 && (*c & 0xC0) == 0x80) {
            letter = letter << 8 | *c++;
        }
        accents.push_back(letter);
    }
    std::sort(accents.begin(), accents.end());
    return accents;
}

// How many accented letters one of two sorted sets holds and the other does not.
int32_t accentsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int32_t apart = 0;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i] < b[j])) {
            ++apart;
            ++i;
        } else if (i == a.size() || b[j] < a[i]) {
            ++apart;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    return apart;
}

// Adds the spellings of key to suggestions, up to want in all, the one that fits the query best
// first: by letter case (a spelling in the query's case, then one in small letters written in
// it, then the others; for a query in capitals every spelling, written in capitals), then by
// accents where the query has one and none where it has none
// ("zählt" before "zahlt" for "zähltt"), then by an apostrophe or hyphen likewise ("cans" before
// "can's" for "cnas"), then by the accented letters it shares with the query ("aperçût" before
// "aperçut" for "aaperçût"); each in table order and each written once.
int32_t addSpellings(const Speller& speller, int32_t key, const char* query,
                     Word suggestions[MAX_MATCHES], int32_t count, int32_t want) {
    const WordList& list = speller.list;
    const bool query_latin1 = !isUtf8(query);
    const LetterCase query_case = letterCaseOf(query, query_latin1);
    const bool query_joins = holdsJoiner(query);
    const bool query_accents = holdsAccent(query);
    // The accented letters are compared only where the query and the list are read alike.
    const bool alike = query_latin1 == list.latin1;
    const std::vector<uint32_t> typed_accents =
        alike && query_accents ? accentsOf(query, query_latin1) : std::vector<uint32_t>();
    struct Fit {
        int32_t rank;  // case, accents held or not, joiners held or not
        int32_t apart; // accented letters one holds and the other not
        int32_t place; // among the key's spellings, in table order
    };
    std::vector<Fit> fits;
    for (int32_t k = 0; k < spellingCount(list, key); ++k) {
        const char* spelling = list.words.words[spellingAt(list, key, k)];
        const LetterCase spelling_case = letterCaseOf(spelling, list.latin1);
        // Every spelling is written in capitals for a query in capitals: all fit it alike.
        const int32_t case_rank = spelling_case == query_case || query_case == CAPITALS ? 0
                                  : spelling_case == SMALL                              ? 1
                                                                                        : 2;
        const int32_t rank = 4 * case_rank + 2 * (holdsAccent(spelling) != query_accents ? 1 : 0) +
                             (holdsJoiner(spelling) != query_joins ? 1 : 0);
        const int32_t apart = alike && query_accents
                                  ? accentsApart(accentsOf(spelling, list.latin1), typed_accents)
                                  : 0;
        fits.push_back({rank, apart, k});
    }
    std::stable_sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.apart < b.apart;
    });
    for (const Fit& fit : fits) {
        if (count == want) {
            break;
        }
        Word written;
        writeInCase(list.words.words[spellingAt(list, key, fit.place)], query_case, list.latin1,
                    written);
        bool seen = false;
        for (int32_t s = 0; s < count && !seen; ++s) {
            seen = std::strcmp(suggestions[s], written) == 0;
        }
        if (!seen) {
            std::memcpy(suggestions[count++], written, WORD_SIZE);
        }
    }
    return count;
}

} // namespace

int32_t findSuggestions(const Speller& speller, const char* text, int32_t want,
                        Word suggestions[MAX_MATCHES]) {
    QueryKey query_key;
    if (foldQuery(text, &query_key) == 0 || query_key.key[0] == '\0') {
        return -1;
    }
    const SuggestionKeys& keys = speller.list.suggestion_keys;
    const WordList& list = speller.list;
    // Of several lists, the suggestions keep to the language the word most likely belongs to:
    // that of the nearest key to type that one list alone holds (a key the lists share tells
    // nothing), found by closeness alone. They are ranked as that language's own list would rank
    // them, weighed by commonness where the file is of its language and by closeness alone where
    // not, and those of the language come first. All ten are asked for, to rank them.
    const bool several = list.list_count > 1;
    Suggestion best[MAX_MATCHES];
    const int32_t asked = several ? MAX_MATCHES : want;
    const auto find = [&](const TrieCosts* costs, int32_t most_cost) {
        return suggestCorrections(&keys.trie, costs, query_key.key, &speller.typo, most_cost, asked,
                                  best);
    };
    uint8_t language = 0;
    const TrieCosts* weights = nullptr;
    int32_t found = 0;
    if (several) {
        found = find(nullptr, MOST_SUGGESTION_COST);
        for (int32_t k = 0; k < found && language == 0; ++k) { // nearest first
            const uint8_t lists = list.key_lists[static_cast<size_t>(best[k].position)];
            language = (lists & (lists - 1)) == 0 ? lists : 0; // one list's alone
        }
    }
    if (!several || (keys.weighed && (language == 0 || (language & list.weighed) != 0))) {
        weights = keyWeights(keys);
        found = find(weights, MOST_SUGGESTION_COST);
    }
    // Nothing so near: three errors or more. The best further away are still worth offering,
    // as a person would guess, where the word is long enough to hold that many: a second walk,
    // wider, for such words only, up to a plain error in three letters.
    const auto length = static_cast<int32_t>(std::strlen(query_key.key));
    const int32_t wider = std::min(WIDEST_SUGGESTION_COST, PLAIN_TYPO_COST * length / 3 + 2);
    if (found == 0 && wider > MOST_SUGGESTION_COST) {
        found = find(weights, wider);
    }
    if (language != 0) {
        std::stable_partition(best, best + found, [&](const Suggestion& s) {
            return (list.key_lists[static_cast<size_t>(s.position)] & language) != 0;
        });
    }
    int32_t count = 0;
    for (int32_t k = 0; k < found && count < want; ++k) {
        count = addSpellings(speller, best[k].position, text, suggestions, count, want);
    }
    return count;
}

} // namespace dict
