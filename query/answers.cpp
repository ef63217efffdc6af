// Answering: the library's lookups over the two tables the list room keeps.
#include "answers.h"

#include "folding.h"
#include "word_list.h"

#include <cstring>

namespace dict {

const char SKIPPED_QUERY[] = "the query holds a character other than a letter";

namespace {

// A query of up to MAX_SHARED_QUERY_LENGTH characters, folded; a key is at most twice as long.
struct QueryKey {
    char key[2 * MAX_SHARED_QUERY_LENGTH + 1];
};

// The key of text in key, read as UTF-8 where it is valid UTF-8; 0 when it has none.
int32_t foldQuery(const char* text, QueryKey* key) {
    return foldText(text, !isUtf8(text), key->key, sizeof key->key);
}

// How a word's letters are cased, as far as ASCII tells.
enum LetterCase { SMALL, CAPITALISED, CAPITALS, MIXED };

LetterCase letterCaseOf(const char* text) {
    int32_t letters = 0;
    int32_t capitals = 0;
    bool first_is_capital = false;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool small = *c >= 'a' && *c <= 'z';
        const bool capital = *c >= 'A' && *c <= 'Z';
        if (capital && letters == 0) {
            first_is_capital = true;
        }
        letters += small || capital ? 1 : 0;
        capitals += capital ? 1 : 0;
    }
    if (capitals == 0) {
        return SMALL;
    }
    if (capitals == letters && letters > 1) {
        return CAPITALS;
    }
    return first_is_capital && capitals == 1 ? CAPITALISED : MIXED;
}

// Writes the letter at c as a capital where it is a small letter of ASCII or of Latin-1 (in UTF-8,
// or as a Latin-1 byte in a list that is not UTF-8); returns the bytes it takes.
int32_t capitalise(char* c) {
    const auto byte = static_cast<unsigned char>(c[0]);
    if (byte >= 'a' && byte <= 'z') {
        c[0] = static_cast<char>(byte - 'a' + 'A');
        return 1;
    }
    if (listIsLatin1()) { // à..þ, but the division sign
        c[0] = byte >= 0xE0 && byte <= 0xFE && byte != 0xF7 ? static_cast<char>(byte - 0x20) : c[0];
        return 1;
    }
    const auto second = static_cast<unsigned char>(c[1]);
    if (byte == 0xC3 && second >= 0xA0 && second <= 0xBE && second != 0xB7) { // U+00E0..U+00FE
        c[1] = static_cast<char>(second - 0x20);
        return 2;
    }
    uint32_t code_point = 0;
    const int32_t length = readUtf8Character(c, &code_point);
    return length > 0 ? length : 1;
}

// spelling written in letter_case, where it is in small letters; as it is otherwise.
void writeInCase(const char* spelling, LetterCase letter_case, Word out) {
    std::strncpy(out, spelling, WORD_SIZE - 1);
    out[WORD_SIZE - 1] = '\0';
    if (letterCaseOf(spelling) != SMALL ||
        (letter_case != CAPITALS && letter_case != CAPITALISED)) {
        return;
    }
    for (char* c = out; *c != '\0';) {
        c += capitalise(c);
        if (letter_case == CAPITALISED) {
            return; // the first letter only
        }
    }
}

// Whether text holds an apostrophe or a hyphen, which its key leaves out.
bool holdsJoiner(const char* text) {
    return std::strpbrk(text, "'-") != nullptr || std::strstr(text, "\xe2\x80\x99") != nullptr;
}

// Adds the spellings of key to suggestions, up to want in all, the one that fits the query best
// first: by letter case (a spelling in the query's case, then one in small letters written in
// it, then the others), then by an apostrophe or hyphen where the query has one and none where it
// has none ("cans" before "can's" for "cnas"); each in table order and each written once.
int32_t addSpellings(int32_t key, const char* query, Word suggestions[MAX_MATCHES], int32_t count,
                     int32_t want) {
    const LetterCase query_case = letterCaseOf(query);
    const bool query_joins = holdsJoiner(query);
    for (int32_t pass = 0; pass < 6 && count < want; ++pass) {
        for (int32_t k = 0; k < spellingCount(key) && count < want; ++k) {
            const char* spelling = listTable()->words[spellingAt(key, k)];
            const LetterCase spelling_case = letterCaseOf(spelling);
            const int32_t case_rank = spelling_case == query_case ? 0
                                      : spelling_case == SMALL    ? 1
                                                                  : 2;
            const int32_t rank = 2 * case_rank + (holdsJoiner(spelling) != query_joins ? 1 : 0);
            if (rank != pass) {
                continue;
            }
            Word written;
            writeInCase(spelling, query_case, written);
            bool seen = false;
            for (int32_t s = 0; s < count && !seen; ++s) {
                seen = std::strcmp(suggestions[s], written) == 0;
            }
            if (!seen) {
                std::memcpy(suggestions[count++], written, WORD_SIZE);
            }
        }
    }
    return count;
}

} // namespace

int32_t findSuggestions(const char* text, const AnswerSettings& settings,
                        Word suggestions[MAX_MATCHES]) {
    QueryKey query_key;
    if (foldQuery(text, &query_key) == 0 || query_key.key[0] == '\0') {
        return -1;
    }
    const SuggestionKeys* keys = keysForSuggestions();
    Suggestion best[MAX_MATCHES];
    const int32_t found =
        suggestCorrections(&keys->table, &keys->index, keys->costs, query_key.key, &settings.typo,
                           MOST_SUGGESTION_COST, settings.count, best);
    // The copy is grouped by length, so its ties fall to the shorter key; among those found,
    // ties go to the earlier key in table order, as they would over the table of keys.
    for (int32_t k = 0; k < found; ++k) {
        const Suggestion next = {keys->keys[best[k].position], best[k].cost};
        int32_t at = k;
        for (; at > 0 && best[at - 1].cost == next.cost && best[at - 1].position > next.position;
             --at) {
            best[at] = best[at - 1];
        }
        best[at] = next;
    }
    int32_t count = 0;
    for (int32_t k = 0; k < found && count < settings.count; ++k) {
        count = addSpellings(best[k].position, text, suggestions, count, settings.count);
    }
    return count;
}

int32_t findNearestKeys(const char* text, const AnswerSettings& settings, Workspace* work,
                        NearestKey nearest[MAX_MATCHES]) {
    // A query of only apostrophes and hyphens has no letters to measure.
    QueryKey query_key;
    if (foldQuery(text, &query_key) == 0 || (query_key.key[0] == '\0' && text[0] != '\0')) {
        return -1;
    }
    NearestWords found;
    if (findClosestMatchesInKept(keyTable(), query_key.key, SMALL_LETTERS_ONLY, work, &found) !=
        LOOKUP_DONE) {
        return -1;
    }
    // The lookup leaves its slots in table order, so an insertion by distance that never passes
    // an equal one keeps table order among ties.
    int32_t count = 0;
    for (int32_t slot = 0; slot < MAX_MATCHES; ++slot) {
        const int32_t d = found.distances[slot];
        if (d < 0) {
            continue; // a slot this lookup did not fill
        }
        int32_t i = count;
        for (; i > 0 && nearest[i - 1].distance > d; --i) {
            nearest[i] = nearest[i - 1];
        }
        nearest[i] = {findKey(found.words[slot]), d};
        ++count;
    }
    // Nearest first, so the limits keep a front part.
    int32_t shown = count < settings.count ? count : settings.count;
    while (shown > 0 && settings.max_distance >= 0 &&
           nearest[shown - 1].distance > settings.max_distance) {
        --shown;
    }
    return shown;
}

void findAnswers(const char* query, const AnswerSettings& settings, Workspace* work,
                 Answers* answers) {
    const Table* list = listTable();
    answers->present = plainLookup(list, query) != 0;
    answers->folded_key = -1;
    if (settings.ignore_case) {
        QueryKey query_key;
        if (foldQuery(query, &query_key) != 0) {
            answers->folded_key = findKey(query_key.key);
        }
    }
    // The list is in table order, so the lookups made for a table in order answer as the scans
    // would.
    rangeSearchInOrder(list, query, &answers->low_index, &answers->high_index);
    answers->prefix_count = prefixLookupInOrder(list, query, answers->prefix_matches);
    answers->nearest_count = findNearestKeys(query, settings, work, answers->nearest);
    answers->suggestion_count = findSuggestions(query, settings, answers->suggestions);
}

} // namespace dict
