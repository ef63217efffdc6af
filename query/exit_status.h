// The tool's exit statuses, as grep's and diff's are.
#pragma once

namespace dict {

constexpr int EXIT_ALL_WELL = 0; // every query answered; with --check, every word known
constexpr int EXIT_SOME_NOT = 1; // a query not answered; with --check, a word unknown
constexpr int EXIT_TROUBLE = 2;  // a usage error, a list that cannot be read, a read error on
                                 // standard input, answers that cannot be written

} // namespace dict
