// The nearest ten: which words a lookup keeps, by the selection rule of measuring every word in
// table position order, and the record of the smallest distances a walk has met.
#include "approximate_internal.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dict {

namespace {

bool sortsAfter(const char* a, int32_t a_distance, const char* b, int32_t b_distance) {
    const int32_t order = compareWords(a, b);
    return order > 0 || (order == 0 && a_distance > b_distance);
}

// The slot of the greatest word (table order) among those held at the worst distance: the one a
// word that enters a full selection takes.
int32_t greatestAtWorst(const Selection& s) {
    int32_t greatest = s.worstSlot;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] == s.worstDistance &&
            compareWords(s.out->words[greatest], s.out->words[k]) < 0) {
            greatest = k;
        }
    }
    return greatest;
}

} // namespace

void startSelection(Selection* selection, NearestWords* out) {
    std::memset(out, 0, sizeof *out);
    std::fill(std::begin(out->distances), std::end(out->distances), -1);
    out->best_distance = -1;
    selection->out = out;
    selection->matchCount = 0;
    selection->worstDistance = -1;
    selection->worstSlot = 0;
    selection->bestDistance = -1;
}

bool selectionFull(const Selection& selection) {
    return selection.matchCount == MAX_MATCHES;
}

int32_t worstDistanceHeld(const Selection& selection) {
    return selection.worstDistance;
}

// Of words at an equal distance the earlier ones stay: a word enters a full selection only when
// strictly nearer than the worst held.
void offerMatch(Selection* selection, const char* word, int32_t d) {
    Selection& s = *selection;
    Word* const words = s.out->words;
    if (s.bestDistance == -1 || d < s.bestDistance) {
        s.bestDistance = d;
    }
    if (!selectionFull(s)) {
        std::strcpy(words[s.matchCount], word);
        s.matchDistances[s.matchCount] = d;
        if (s.worstDistance == -1 || d >= s.worstDistance) {
            s.worstDistance = d;
            s.worstSlot = s.matchCount;
        }
        ++s.matchCount;
        return;
    }
    if (d >= s.worstDistance) {
        return;
    }
    s.worstSlot = greatestAtWorst(s);
    s.matchDistances[s.worstSlot] = d;
    std::strcpy(words[s.worstSlot], word);
    s.worstDistance = d;
    for (int32_t k = 0; k < MAX_MATCHES; ++k) {
        if (s.matchDistances[k] > s.worstDistance) {
            s.worstDistance = s.matchDistances[k];
            s.worstSlot = k;
        }
    }
}

void offerEarlierMatch(Selection* selection, const char* word, int32_t d) {
    const Selection& s = *selection;
    if (!selectionFull(s) || d != s.worstDistance) {
        offerMatch(selection, word, d); // fills a slot, enters when nearer, or stays out
        return;
    }
    Word* const words = s.out->words;
    const int32_t greatest = greatestAtWorst(s);
    if (compareWords(word, words[greatest]) < 0) {
        std::strcpy(words[greatest], word); // at the same distance: the worst stays as it is
    }
}

bool holdsLaterAt(const Selection& selection, int32_t d, const char* word) {
    for (int32_t k = 0; k < selection.matchCount; ++k) {
        if (selection.matchDistances[k] == d && compareWords(selection.out->words[k], word) > 0) {
            return true;
        }
    }
    return false;
}

// Ten slots, so a plain insertion sort; slots move whole, each with its distance. Of equal
// words the unfilled slot (distance -1) comes first, so that empty slots always lead.
void finishSelection(Selection* selection) {
    Word* const words = selection->out->words;
    int32_t* const distances = selection->out->distances;
    for (int32_t k = 0; k < selection->matchCount; ++k) {
        distances[k] = selection->matchDistances[k];
    }
    selection->out->best_distance = selection->bestDistance;
    for (int32_t i = 1; i < MAX_MATCHES; ++i) {
        Word held;
        std::memcpy(held, words[i], WORD_SIZE);
        const int32_t held_distance = distances[i];
        int32_t k = i;
        while (k > 0 && sortsAfter(words[k - 1], distances[k - 1], held, held_distance)) {
            std::memcpy(words[k], words[k - 1], WORD_SIZE);
            distances[k] = distances[k - 1];
            --k;
        }
        std::memcpy(words[k], held, WORD_SIZE);
        distances[k] = held_distance;
    }
}

void noteDistance(NearestDistances* nearest, int32_t d) {
    int32_t slot = nearest->count < MAX_MATCHES ? nearest->count++ : MAX_MATCHES;
    for (; slot > 0 && nearest->distances[slot - 1] > d; --slot) {
        if (slot < MAX_MATCHES) {
            nearest->distances[slot] = nearest->distances[slot - 1];
        }
    }
    if (slot < MAX_MATCHES) {
        nearest->distances[slot] = d;
    }
}

int32_t tenthDistance(const NearestDistances& nearest) {
    return nearest.count == MAX_MATCHES ? nearest.distances[MAX_MATCHES - 1] : NO_BOUND;
}

} // namespace dict
