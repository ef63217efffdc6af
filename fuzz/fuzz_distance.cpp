// Fuzz target: editDistance and findBadPair against the literal recursion that defines the
// distance, on short words: the same values, and the same first pair of characters outside
// a..z. Words holding such a pair are never handed to editDistance, which would end the process.
#include "lookup/lookup.h"
#include "tests/reference.h"

#include <cstdlib>
#include <cstring>
#include <string>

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

    PlainRecursion run;
    const int32_t expected = run.distance(s.c_str(), t.c_str());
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
