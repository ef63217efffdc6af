// What running text holds that is no prose to check: each filter blanks, in a flag a byte, the
// stretches it knows (a URL, an e-mail address, a path, a dotted name), so that the positions of
// everything else survive and the filters chain. One file a filter; the chain is the table in
// filters.cpp, run in its order by blankFiltered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dict {

// Sets blank[k] to 1 for each byte k of text that is not to be checked; leaves the others.
using TextFilter = void (*)(const char* text, size_t length, bool latin1, uint8_t* blank);

struct NamedFilter {
    const char* name;
    TextFilter blank;
};

// The chain, in order.
extern const NamedFilter textFilters[];
extern const int32_t textFilterCount;

// Runs every filter of the chain over text: blank (length bytes) is zeroed first.
void blankFiltered(const char* text, size_t length, bool latin1, uint8_t* blank);

// White space, which cuts a text into pieces: space, tab, vertical tab, form feed and U+00A0.
bool isSpaceCharacter(uint32_t code_point);

// Calls piece(begin, end) for each run of bytes of text between white space, a Markdown link's
// text and its target apart (filter_pieces.h).
template <typename Piece>
void forEachPiece(const char* text, size_t length, bool latin1, Piece piece);

// Blanks the whole of each piece that `skips` (a predicate on its bytes) says is no prose.
template <typename Skips>
void blankPieces(const char* text, size_t length, bool latin1, uint8_t* blank, Skips skips);

// The filters.
void blankUrls(const char* text, size_t length, bool latin1, uint8_t* blank);
void blankEmailAddresses(const char* text, size_t length, bool latin1, uint8_t* blank);
void blankPaths(const char* text, size_t length, bool latin1, uint8_t* blank);
void blankDottedNames(const char* text, size_t length, bool latin1, uint8_t* blank);

} // namespace dict

#include "filter_pieces.h"
