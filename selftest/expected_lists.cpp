// The expected word lists, filled before the first run and only read afterwards. The prefix
// lists are in table order, as the sorted table yields them; the closest lists too, as the
// approximate lookup sorts its answer. The distance to each row's query follows each word.
#include "expected_lists.h"

namespace dict {

// ---- Prefix lookup (F4) ----------------------------------------------------------------------

const Word small_prefix_testF4_2[MAX_MATCHES] = {"cover"}; // "co"
const Word medium_prefix_testF4_1[MAX_MATCHES] = {
    "became", "because", "become", "believe", // "be"
};
const Word medium_prefix_testF4_2[MAX_MATCHES] = {
    "walk", "was", "wave", "weak", "weather", "wednesday", "week", "welcome", "whether", "whose",
}; // "w": the first ten of more
const Word large_prefix_testF4_2[MAX_MATCHES] = {
    "wyandotte", "wyatt", "wyeth", "wylie", "wyman", "wyner", "wynn", "wyoming", // "wy"
};
const Word large_prefix_testF4_3[MAX_MATCHES] = {"abdomen", "abdomens", "abdominal"}; // "abdo"

// ---- Approximate lookup (F5) -----------------------------------------------------------------

const Word small_closest_testF5_1[MAX_MATCHES] = {
    "abasement",     // 20, the farthest kept
    "bibliographic", // 15
    "cover",         // 13
    "enhance",       // 15
    "labyrinth",     // 17
    "nullify",       // 3, the nearest to "null"
    "plaintiff",     // 15
    "tangible",      // 15
    "warrior",       // 17
    "zebra",         // 15
};
const Word small_closest_testF5_2[MAX_MATCHES] = {
    "abasement",     // 10
    "bibliographic", // 18, the farthest kept
    "cover",         // 10
    "enhance",       // 12
    "labyrinth",     // 6, the nearest to "lab"
    "nullify",       // 13
    "plaintiff",     // 11
    "tangible",      // 11
    "warrior",       // 13
    "zebra",         // 9
};
const Word medium_closest_testF5_1[MAX_MATCHES] = {
    "act", "arms", "as", "ask", "car", "cry", "dark", "is", "mark", "rise",
}; // "arms": 6 0 5 6 5 7 6 7 6 7
const Word medium_closest_testF5_2[MAX_MATCHES] = {
    "back", "bank", "call", "is", "take", "taken", "talk", "took", "valley", "walk",
}; // "tall": 7 7 4 6 5 6 1 6 5 4
const Word large_closest_testF5_1[MAX_MATCHES] = {
    "age", "cage", "cheap", "cheat", "check", "cheek", "cheer", "chef", "chen", "chew",
}; // "cge": 3 3 3 3 3 3 3 2 2 2
const Word large_closest_testF5_2[MAX_MATCHES] = {
    "daylight", "delight",  "gail",      "geology", "tail",
    "tailing",  "twilight", "twilights", "twill",   "two",
}; // "twilight": 7 7 7 6 6 6 0 1 5 6

} // namespace dict
