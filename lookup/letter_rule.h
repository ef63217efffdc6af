// What each letter rule means, in one table that every part measuring under a rule asks: the
// summary of the table's slots, the distance's check of a word and the approximate lookup's
// handling of the query. Adding a rule is one enum value in lookup.h and one row here. Internal
// to the lookup library.
#pragma once

#include "lookup.h"

#include <cstdint>

namespace dict {

// What happens to a table word holding a character the rule does not measure.
enum class WordWithOtherCharacter : int32_t {
    STOPS_THE_SEARCH, // the search ends there and names the pair, as editDistance would
    LEFT_OUT,         // the word is passed over
};

// What happens to a query holding such a character.
enum class QueryWithOtherCharacter : int32_t {
    MEASURED_IN_TURN, // every word is measured in turn until the first that meets it
    REFUSED,          // no word is measured; the search names the character
};

struct LetterRuleMeaning {
    uint8_t capital_fold; // ORed into a byte before it is taken as a letter: 0x20 makes A..Z
                          // cost what a..z cost, 0 measures a..z only
    WordWithOtherCharacter word_with_other;
    QueryWithOtherCharacter query_with_other;
};

constexpr int32_t LETTER_RULE_COUNT = 2;
static_assert(LETTERS_OF_EITHER_CASE + 1 == LETTER_RULE_COUNT,
              "a new LetterRule needs its row in letterRuleMeanings");

// Indexed by LetterRule.
inline constexpr LetterRuleMeaning letterRuleMeanings[LETTER_RULE_COUNT] = {
    {0x00, WordWithOtherCharacter::STOPS_THE_SEARCH, QueryWithOtherCharacter::MEASURED_IN_TURN},
    {0x20, WordWithOtherCharacter::LEFT_OUT, QueryWithOtherCharacter::REFUSED},
};

// Whether rule is one of LetterRule's values: a cast integer is refused before any table here
// is read with it.
inline bool ruleIsKnown(LetterRule rule) {
    return static_cast<int32_t>(rule) >= 0 && static_cast<int32_t>(rule) < LETTER_RULE_COUNT;
}

// The meaning of a known rule.
inline const LetterRuleMeaning& meaningOf(LetterRule rule) {
    return letterRuleMeanings[rule];
}

// Whether the rule measures c: one of a..z after the rule's capital fold. Setting bit 5 turns
// A..Z into a..z and no other byte into a letter.
inline bool measuredUnder(LetterRule rule, char c) {
    const unsigned folded = static_cast<unsigned char>(c) | meaningOf(rule).capital_fold;
    return folded - static_cast<unsigned>('a') < static_cast<unsigned>(LETTER_COUNT);
}

} // namespace dict
