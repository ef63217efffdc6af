// The four answers to one query: presence, range and prefix about the lists as they hold the
// words, byte for byte; the nearest words by the query's key among the lists' keys; and the
// speller's suggestions.
#pragma once

#include "lookup/lookup.h"
#include "speller/speller.h"

#include <cstdint>

namespace dict {

// How the person asked: from the options.
struct AnswerSettings {
    bool ignore_case;      // -i: presence under folding too
    int32_t count;         // -n: nearest words to show, 1..MAX_MATCHES
    int32_t max_distance;  // --max-distance: show none farther; -1 for no limit
    KeyboardLayout layout; // --layout: the keys the nearest words are weighed on
};

// One of the nearest: a key of the lists, with its distance to the query's key.
struct NearestKey {
    int32_t key; // position in spellerKeys
    int32_t distance;
};

struct Answers {
    bool present;       // the lists hold the query, byte for byte
    int32_t folded_key; // with ignore_case: the key the query folds to where the lists hold it,
                        // else -1
    int32_t low_index;  // the range search's two positions
    int32_t high_index;
    int32_t prefix_count;             // words in prefix_matches
    Word prefix_matches[MAX_MATCHES]; // the words that begin with the query
    int32_t nearest_count;            // entries below, or -1 when the query has no key
    NearestKey nearest[MAX_MATCHES];  // nearest first, ties in table order
    int32_t suggestion_count;         // entries below, or -1 when the query has no key
    Word suggestions[MAX_MATCHES];    // the spellings most likely meant, best first
};

// The nearest keys to text, as the settings limit them: nearest first, ties in table order,
// measured in work (the calling thread's own). Returns how many, or -1 when text does not fold
// to letters.
int32_t findNearestKeys(const Speller* speller, const char* text, const AnswerSettings& settings,
                        Workspace* work, NearestKey nearest[MAX_MATCHES]);

// The four answers, measured in work; any number of threads may answer at once, each with its
// workspace.
void findAnswers(const Speller* speller, const char* query, const AnswerSettings& settings,
                 Workspace* work, Answers* answers);

// Why a query has no nearest words.
extern const char SKIPPED_QUERY[];

} // namespace dict
