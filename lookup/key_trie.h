// The trie of the suggestions built over keys that lie anywhere: for the speller, whose keys are
// mostly its words themselves, so that it need not copy them into a table of their own. Within
// the library only.
#pragma once

#include "suggest.h"

namespace dict {

// As buildWordTrie, over count keys in table order, keys[q] the q-th, each read up to its
// terminator and no further than WORD_SIZE bytes. 1, or 0 for a null pointer, a negative count,
// too little room or keys out of table order.
int32_t buildKeyTrie(const char* const* keys, int32_t count, TrieNode* nodes, int32_t room,
                     WordTrie* trie);

} // namespace dict
