// Uses the installed library as another program would, through the operations that answer and
// never end the process: loads a word list, sorts it and prints its table's size, then, for
// each word given, its presence and its nearest words with their distances, in table order.
//   nearest-words FILE WORD...
#include <cstdio>
#include <dictionary/dictionary.h>
#include <lookup/lookup.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: nearest-words FILE WORD...\n", stderr);
        return 2;
    }
    LeftOutLines left_out = {0, 0};
    if (readWordList(argv[1], dictionary, &left_out) != DICTIONARY_LOADED) {
        std::fprintf(stderr, "nearest-words: cannot load %s\n", argv[1]);
        return 1;
    }
    sortDictionary();
    std::printf("table of %d slots, %d words\n", static_cast<int>(MAX_WORDS),
                static_cast<int>(wordCount));
    for (int i = 2; i < argc; ++i) {
        int32_t best = -1;
        char bad_query = 0;
        char unused = 0;
        if (findClosestMatches(argv[i], LETTERS_OF_EITHER_CASE, &best, &bad_query, &unused) == 0) {
            std::printf("%s: holds '%c', not a letter\n", argv[i], bad_query);
            continue;
        }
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
