// Fuzz target: editDistance and findBadPair against the literal recursion that defines the
// distance, on short words: the same values, and the same first pair of characters outside
// a..z. Words holding such a pair are never handed to editDistance, which would end the process.
#include "lookup/lookup.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Recursion {
    bool failed = false;
    char bad_s = 0;
    char bad_t = 0;
};

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Substitution first, then deletion, then insertion, as the distance is defined.
int32_t plainDistance(const char* s, const char* t, Recursion* run) { // NOLINT(misc-no-recursion)
    if (run->failed) {
        return 0;
    }
    if (*s == '\0') {
        return static_cast<int32_t>(std::strlen(t));
    }
    if (*t == '\0') {
        return static_cast<int32_t>(std::strlen(s));
    }
    int32_t best = plainDistance(s + 1, t + 1, run);
    if (run->failed) {
        return 0;
    }
    if (!isLetter(*s) || !isLetter(*t)) {
        *run = {true, *s, *t};
        return 0;
    }
    best += std::abs(keyRow[*s - 'a'] - keyRow[*t - 'a']) +
            std::abs(keyColumn[*s - 'a'] - keyColumn[*t - 'a']);
    const int32_t deletion = plainDistance(s + 1, t, run) + 3;
    best = deletion <= best ? deletion : best;
    const int32_t insertion = plainDistance(s, t + 1, run) + 3;
    best = insertion <= best ? insertion : best;
    return run->failed ? 0 : best;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte splits the rest into two words of at most seven bytes each.
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.empty() ? 0 : data[0] % (rest.size() + 1);
    std::string s = rest.substr(0, split).substr(0, 7);
    std::string t = rest.substr(split).substr(0, 7);
    s = s.substr(0, s.find('\0'));
    t = t.substr(0, t.find('\0'));

    Recursion run;
    const int32_t expected = plainDistance(s.c_str(), t.c_str(), &run);
    char bad_s = 0;
    char bad_t = 0;
    const int32_t found = findBadPair(s.c_str(), t.c_str(), &bad_s, &bad_t);
    if (found != (run.failed ? 1 : 0)) {
        std::abort();
    }
    if (run.failed) {
        if (bad_s != run.bad_s || bad_t != run.bad_t) {
            std::abort();
        }
        return 0;
    }
    if (editDistance(s.c_str(), t.c_str()) != expected ||
        editDistance(t.c_str(), s.c_str()) != expected) {
        std::abort();
    }
    return 0;
}
