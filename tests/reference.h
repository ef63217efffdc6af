// Reference answers for the tests and the fuzz targets, written as plainly as the rules they
// follow, so that the fast code can be checked against them:
// - the keyboard-weighted distance as its recursion defines it, recording the first pair of
//   characters outside a..z that the recursion hands to the letter distance;
// - the approximate lookup measuring every word in full and following the selection steps.
#pragma once

#include "lookup/lookup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct PlainRecursion {
    bool failed = false; // a pair outside a..z was met; the recursion then stops
    char bad_s = 0;
    char bad_t = 0;

    // Substitution first, then deletion, then insertion, each pair of suffixes afresh.
    // NOLINTNEXTLINE(misc-no-recursion): the recursion is the definition checked against.
    int32_t distance(const char* s, const char* t) {
        if (failed) {
            return 0;
        }
        if (*s == '\0') {
            return static_cast<int32_t>(std::strlen(t));
        }
        if (*t == '\0') {
            return static_cast<int32_t>(std::strlen(s));
        }
        int32_t best = distance(s + 1, t + 1);
        if (failed) {
            return 0;
        }
        if (!letter(*s) || !letter(*t)) {
            failed = true;
            bad_s = *s;
            bad_t = *t;
            return 0;
        }
        best += std::abs(keyRow[*s - 'a'] - keyRow[*t - 'a']) +
                std::abs(keyColumn[*s - 'a'] - keyColumn[*t - 'a']);
        const int32_t deletion = distance(s + 1, t) + 3;
        best = deletion <= best ? deletion : best;
        const int32_t insertion = distance(s, t + 1) + 3;
        best = insertion <= best ? insertion : best;
        return failed ? 0 : best;
    }

    static bool letter(char c) { return c >= 'a' && c <= 'z'; }
};

// The nearest ten to query over table, in the table's order: every word measured with
// editDistance, the first ten filling the slots, then only a strictly nearer word entering in
// place of the greatest word at the worst distance. Returns the smallest distance (-1 over an
// empty table) and leaves the ten slots, sorted, in kept.
inline int32_t referenceNearest(const std::vector<std::string>& table, const std::string& query,
                                std::vector<std::string>* kept) {
    std::vector<std::string> slots(MAX_MATCHES);
    std::vector<int32_t> distances(MAX_MATCHES, 0);
    int32_t count = 0;
    int32_t worst = -1;
    int32_t worst_slot = 0;
    int32_t best = -1;
    for (const std::string& word : table) {
        const int32_t d = editDistance(query.c_str(), word.c_str());
        best = best == -1 || d < best ? d : best;
        if (count < MAX_MATCHES) {
            slots[count] = word;
            distances[count] = d;
            if (worst == -1 || d >= worst) {
                worst = d;
                worst_slot = count;
            }
            ++count;
            continue;
        }
        if (d >= worst) {
            continue;
        }
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (distances[k] == worst && slots[worst_slot] < slots[k]) {
                worst_slot = k;
            }
        }
        distances[worst_slot] = d;
        slots[worst_slot] = word;
        worst = d;
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (distances[k] > worst) {
                worst = distances[k];
                worst_slot = k;
            }
        }
    }
    std::sort(slots.begin(), slots.end());
    *kept = slots;
    return best;
}
