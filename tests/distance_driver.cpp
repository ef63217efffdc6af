// A small driver that lets the tests reach the distance functions' fatal paths in a child
// process:
//   distance-driver S T             prints editDistance(S, T)
//   distance-driver -m A B          prints manhattanDistance of the first bytes of A and B
//   distance-driver -l FILE QUERY   loads and sorts FILE, prints approximateLookup(QUERY)
#include "default_table/default_table.h"

#include <cstdio>
#include <cstring>

using namespace dict; // the tests speak the system's own names

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "-m") == 0) {
        std::printf("%d\n", static_cast<int>(manhattanDistance(argv[2][0], argv[3][0])));
    } else if (argc == 4 && std::strcmp(argv[1], "-l") == 0) {
        loadDictionary(argv[2], dictionary);
        sortDictionary();
        std::printf("%d\n", static_cast<int>(approximateLookup(argv[3])));
    } else if (argc == 3) {
        std::printf("%d\n", static_cast<int>(editDistance(argv[1], argv[2])));
    } else {
        return 2;
    }
    return 0;
}
