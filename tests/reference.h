// Reference answers for the tests and the fuzz targets, written as plainly as the rules they
// follow, so that the fast code can be checked against them:
// - the keyboard-weighted distance as its recursion defines it, recording the first pair of
//   characters outside a..z that the recursion hands to the letter distance;
// - the approximate lookup measuring every word in full and following the selection steps;
// - the keyboard layouts as the rows of their keys, and the distance and the lookup on each.
#pragma once

#include "default_table/default_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace dict; // the tests speak the system's own names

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

// The selection rule, step by step, over words offered in table position order: the first ten
// fill the slots, then only a strictly nearer word enters, in place of the greatest word (table
// order) at the worst distance. Words are held by pointer, so offering allocates nothing and
// the benchmark's baseline can use it too.
struct ReferenceSelection {
    const char* slots[MAX_MATCHES] = {};
    int32_t distances[MAX_MATCHES] = {};
    int32_t count = 0;
    int32_t worst = -1;
    int32_t worst_slot = 0;
    int32_t best = -1; // the smallest distance offered, -1 before the first

    void offer(const char* word, int32_t d) {
        best = best == -1 || d < best ? d : best;
        if (count < MAX_MATCHES) {
            slots[count] = word;
            distances[count] = d;
            if (worst == -1 || d >= worst) {
                worst = d;
                worst_slot = count;
            }
            ++count;
            return;
        }
        if (d >= worst) {
            return;
        }
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (distances[k] == worst && std::strcmp(slots[worst_slot], slots[k]) < 0) {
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

    // The ten slots sorted in table order, unfilled ones empty and first, each with its
    // distance (-1 for an unfilled slot).
    void result(std::vector<std::string>* words, std::vector<int32_t>* slot_distances) const {
        std::vector<std::pair<std::string, int32_t>> held;
        held.reserve(MAX_MATCHES);
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            held.emplace_back(k < count ? slots[k] : "", k < count ? distances[k] : -1);
        }
        std::sort(held.begin(), held.end());
        words->clear();
        slot_distances->clear();
        for (const auto& [word, d] : held) {
            words->push_back(word);
            slot_distances->push_back(d);
        }
    }
};

// The full scan of the dictionary as it stands: editDistance on every word, kept by the
// selection rule. What the approximate lookup is measured against, and checked against.
inline ReferenceSelection fullScanOfDictionary(const char* query) {
    ReferenceSelection selection;
    for (int32_t i = 0; i < wordCount; ++i) {
        selection.offer(dictionary[i], editDistance(query, dictionary[i]));
    }
    return selection;
}

// The nearest ten to query over table, in the table's order, every word measured with
// editDistance. Returns the smallest distance (-1 over an empty table) and leaves the ten
// slots, sorted, in kept, and their distances in kept_distances when given.
inline int32_t referenceNearest(const std::vector<std::string>& table, const std::string& query,
                                std::vector<std::string>* kept,
                                std::vector<int32_t>* kept_distances = nullptr) {
    ReferenceSelection selection;
    for (const std::string& word : table) {
        selection.offer(word.c_str(), editDistance(query.c_str(), word.c_str()));
    }
    std::vector<int32_t> distances;
    selection.result(kept, kept_distances != nullptr ? kept_distances : &distances);
    return selection.best;
}

// The query tool's rule: capitals measured as their small letters, in the query and in the
// table, and words holding anything but letters left out; the words kept are as the table holds
// them. The query must hold letters only.
inline int32_t referenceNearestEitherCase(const std::vector<std::string>& table,
                                          const std::string& query, std::vector<std::string>* kept,
                                          std::vector<int32_t>* kept_distances) {
    const auto lower = [](std::string word, bool* letters) {
        for (char& c : word) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            *letters = *letters && c >= 'a' && c <= 'z';
        }
        return word;
    };
    bool query_letters = true;
    const std::string small_query = lower(query, &query_letters);
    ReferenceSelection selection;
    for (const std::string& word : table) {
        bool letters = true;
        const std::string small_word = lower(word, &letters);
        if (letters) {
            selection.offer(word.c_str(), editDistance(small_query.c_str(), small_word.c_str()));
        }
    }
    selection.result(kept, kept_distances);
    return selection.best;
}

// ---- Keyboard layouts ------------------------------------------------------------------------

// A layout as the rows of its letter keys, left to right, and the column (from 0) of each row's
// first key: written here from the layouts' own key maps, apart from the library's table.
struct ReferenceLayout {
    const char* name;
    const char* rows[3];
    int32_t first_columns[3];
    KeyboardLayout layout;
};

inline const ReferenceLayout REFERENCE_LAYOUTS[] = {
    {"qwerty", {"qwertyuiop", "asdfghjkl", "zxcvbnm"}, {0, 0, 0}, QWERTY},
    {"qwertz", {"qwertzuiop", "asdfghjkl", "yxcvbnm"}, {0, 0, 0}, QWERTZ},
    {"azerty", {"azertyuiop", "qsdfghjklm", "wxcvbn"}, {0, 0, 0}, AZERTY},
    {"dvorak", {"pyfgcrl", "aoeuidhtns", "qjkxbmwvz"}, {3, 0, 1}, DVORAK},
    {"colemak", {"qwfpgjluy", "arstdhneio", "zxcvbkm"}, {0, 0, 0}, COLEMAK},
};

// Rows apart plus columns apart of the keys of a and b, both a..z.
inline int32_t referenceKeyCost(const ReferenceLayout& layout, char a, char b) {
    int32_t row[2] = {0, 0};
    int32_t column[2] = {0, 0};
    const char letters[2] = {a, b};
    for (int32_t k = 0; k < 2; ++k) {
        for (int32_t r = 0; r < 3; ++r) {
            const char* at = std::strchr(layout.rows[r], letters[k]);
            if (at != nullptr) {
                row[k] = r;
                column[k] = layout.first_columns[r] + static_cast<int32_t>(at - layout.rows[r]);
            }
        }
    }
    return std::abs(row[0] - row[1]) + std::abs(column[0] - column[1]);
}

// The distance's recurrence on the layout, bottom up over every pair of suffixes: a
// substitution costs the keys' distance, a step 3 while both words have characters, a character
// left over 1. s and t hold a..z only.
inline int32_t referenceDistanceOn(const ReferenceLayout& layout, const std::string& s,
                                   const std::string& t) {
    const size_t m = s.size();
    const size_t n = t.size();
    std::vector<std::vector<int32_t>> rest(m + 1, std::vector<int32_t>(n + 1, 0));
    for (size_t i = m + 1; i-- > 0;) {
        for (size_t j = n + 1; j-- > 0;) {
            if (i == m || j == n) {
                rest[i][j] = static_cast<int32_t>((m - i) + (n - j));
                continue;
            }
            int32_t best = rest[i + 1][j + 1] + referenceKeyCost(layout, s[i], t[j]);
            best = std::min(best, rest[i + 1][j] + 3);
            rest[i][j] = std::min(best, rest[i][j + 1] + 3);
        }
    }
    return rest[0][0];
}

// referenceNearest on the layout, for tables and queries of a..z.
inline int32_t referenceNearestOn(const ReferenceLayout& layout,
                                  const std::vector<std::string>& table, const std::string& query,
                                  std::vector<std::string>* kept,
                                  std::vector<int32_t>* kept_distances) {
    ReferenceSelection selection;
    for (const std::string& word : table) {
        selection.offer(word.c_str(), referenceDistanceOn(layout, query, word));
    }
    selection.result(kept, kept_distances);
    return selection.best;
}
