// Answering: the library's lookups over the two tables the speller keeps.
#include "answers.h"

#include "speller/folding.h"
#include "speller/utf.h"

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

} // namespace

int32_t findNearestKeys(const Speller* speller, const char* text, const AnswerSettings& settings,
                        Workspace* work, NearestKey nearest[MAX_MATCHES]) {
    // A query of only apostrophes and hyphens has no letters to measure.
    QueryKey query_key;
    if (foldQuery(text, &query_key) == 0 || (query_key.key[0] == '\0' && text[0] != '\0')) {
        return -1;
    }
    NearestWords found;
    if (findClosestMatchesInKept(spellerKeys(speller), query_key.key, SMALL_LETTERS_ONLY, work,
                                 &found) != LOOKUP_DONE) {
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
        nearest[i] = {findSpellerKey(speller, found.words[slot]), d};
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

void findAnswers(const Speller* speller, const char* query, const AnswerSettings& settings,
                 Workspace* work, Answers* answers) {
    const Table* list = spellerWords(speller);
    answers->present = plainLookup(list, query) != 0;
    answers->folded_key = -1;
    if (settings.ignore_case) {
        QueryKey query_key;
        if (foldQuery(query, &query_key) != 0) {
            answers->folded_key = findSpellerKey(speller, query_key.key);
        }
    }
    // The list is in table order, so the lookups made for a table in order answer as the scans
    // would.
    rangeSearchInOrder(list, query, &answers->low_index, &answers->high_index);
    answers->prefix_count = prefixLookupInOrder(list, query, answers->prefix_matches);
    answers->nearest_count = findNearestKeys(speller, query, settings, work, answers->nearest);
    answers->suggestion_count =
        suggestSpellings(speller, query, settings.count, answers->suggestions);
}

} // namespace dict
