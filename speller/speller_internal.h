// The speller's state, field by field, for the speller's own rooms (speller.cpp, the rules of
// checking, the suggestions); callers see only speller.h.
#pragma once

#include "commonness.h"
#include "speller.h"
#include "word_list.h"

#include <string>
#include <unordered_set>

namespace dict {

// The costliest typing offered as a suggestion: two plain typing errors (10 each), both with the
// first letter's charge of the model (2): 24. Chosen with bench/suggest_quality.sh: a lower
// ceiling keeps fewer intended words among the ten, a higher one costs time for almost none more.
constexpr int32_t MOST_SUGGESTION_COST = 24;

// The costliest typing offered where nothing is within MOST_SUGGESTION_COST: a second walk, for
// the words typed with three errors or more, allows a plain error in three letters (and the
// first letter's charge), up to this.
constexpr int32_t WIDEST_SUGGESTION_COST = 48;

struct Speller {
    WordList list;               // the lists known, as one set
    bool has_list = false;       // a list is loaded
    CommonnessFile commonness;   // how common each word is, kept to weigh lists added later
    bool has_commonness = false; // commonness was read
    std::unordered_set<std::string> personal; // the words of the personal list and those added
    std::string personal_path;                // where added words are appended; "" for nowhere
    KeyboardLayout layout = QWERTY;
    TypoCosts typo = {};      // the model of a typing error, on layout
    bool ignore_case = false; // the rule of letter case (setIgnoreCase)
    bool keep_keys = true;    // the lists keep their keys as a table (setKeepKeys)
    std::string message;      // why the last call failed
};

// The rules of checking (spelling_rules.cpp): whether word is known, read as Latin-1 where
// latin1 is set.
bool wordIsKnown(const Speller& speller, const std::string& spelled, bool latin1);

// The unknown words of text, in order (spelling_rules.cpp).
void findUnknownWords(const Speller& speller, const char* text, size_t length,
                      std::vector<UnknownSpan>* spans);

// The suggestions for text (spelling_suggestions.cpp); as suggestSpellings.
int32_t findSuggestions(const Speller& speller, const char* text, int32_t want,
                        Word suggestions[MAX_MATCHES]);

} // namespace dict
