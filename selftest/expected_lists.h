// The expected word lists of the prefix (F4) and approximate (F5) lookup tests, one per row
// that compares words. Each list fills its slots from slot 0; the rest are empty.
#pragma once

#include "default_table/default_table.h"

namespace dict {

extern const Word small_prefix_testF4_2[MAX_MATCHES];
extern const Word medium_prefix_testF4_1[MAX_MATCHES];
extern const Word medium_prefix_testF4_2[MAX_MATCHES];
extern const Word large_prefix_testF4_2[MAX_MATCHES];
extern const Word large_prefix_testF4_3[MAX_MATCHES];

extern const Word small_closest_testF5_1[MAX_MATCHES];
extern const Word small_closest_testF5_2[MAX_MATCHES];
extern const Word medium_closest_testF5_1[MAX_MATCHES];
extern const Word medium_closest_testF5_2[MAX_MATCHES];
extern const Word large_closest_testF5_1[MAX_MATCHES];
extern const Word large_closest_testF5_2[MAX_MATCHES];

} // namespace dict
