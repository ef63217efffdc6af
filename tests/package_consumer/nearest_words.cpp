// Uses the installed library: loads a word list, sorts it and prints, for each word given, its
// presence and its nearest words with their distances, in table order.
//   nearest-words FILE WORD...
#include <cstdio>
#include <dictionary/dictionary.h>
#include <lookup/lookup.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: nearest-words FILE WORD...\n", stderr);
        return 2;
    }
    loadDictionary(argv[1], dictionary);
    sortDictionary();
    for (int i = 2; i < argc; ++i) {
        const int32_t best = approximateLookup(argv[i]);
        std::printf("%s: present %d, nearest %d:", argv[i], static_cast<int>(plainLookup(argv[i])),
                    static_cast<int>(best));
        for (int32_t k = 0; k < MAX_MATCHES; ++k) {
            if (closestDistances[k] >= 0) {
                std::printf(" %s %d", closestMatches[k], static_cast<int>(closestDistances[k]));
            }
        }
        std::putchar('\n');
    }
    return 0;
}
