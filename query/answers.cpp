// Answering: the library's lookups over the two tables the list room keeps.
#include "answers.h"

#include "folding.h"
#include "word_list.h"

const char SKIPPED_QUERY[] = "the query holds a character other than a letter";

namespace {

// A query of up to MAX_SHARED_QUERY_LENGTH characters, folded; a key is at most twice as long.
char queryKey[2 * MAX_SHARED_QUERY_LENGTH + 1];

// The key of text in queryKey, read as UTF-8 where it is valid UTF-8; 0 when it has none.
int32_t foldQuery(const char* text) {
    return foldText(text, !isUtf8(text), queryKey, sizeof queryKey);
}

} // namespace

int32_t findNearestKeys(const char* text, const AnswerSettings& settings,
                        NearestKey nearest[MAX_MATCHES]) {
    // A query of only apostrophes and hyphens has no letters to measure.
    if (foldQuery(text) == 0 || (queryKey[0] == '\0' && text[0] != '\0')) {
        return -1;
    }
    int32_t best = 0;
    char bad_query = 0;
    char unused = 0;
    if (findClosestMatchesInKept(queryKey, SMALL_LETTERS_ONLY, &best, &bad_query, &unused) == 0) {
        return -1;
    }
    // The lookup leaves its slots in table order, so an insertion by distance that never passes
    // an equal one keeps table order among ties.
    int32_t count = 0;
    for (int32_t slot = 0; slot < MAX_MATCHES; ++slot) {
        const int32_t d = closestDistances[slot];
        if (d < 0) {
            continue; // a slot this lookup did not fill
        }
        int32_t i = count;
        for (; i > 0 && nearest[i - 1].distance > d; --i) {
            nearest[i] = nearest[i - 1];
        }
        nearest[i] = {findKey(closestMatches[slot]), d};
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

void findAnswers(const char* query, const AnswerSettings& settings, Answers* answers) {
    answers->present = plainLookup(query) != 0;
    answers->folded_key = -1;
    if (settings.ignore_case) {
        if (foldQuery(query) != 0) {
            answers->folded_key = findKey(queryKey);
        }
    }
    // The list is in table order, so the lookups made for a table in order answer as the scans
    // would.
    rangeSearchInOrder(query, &answers->low_index, &answers->high_index);
    answers->prefix_count = prefixLookupInOrder(query);
    answers->nearest_count = findNearestKeys(query, settings, answers->nearest);
}
