// The word lists the server checks against: one or more, loaded as one list.
#pragma once

#include "server.h"

#include <string>
#include <vector>

namespace dict {

// Loads the lists as one (a word of any of them is known), with the commonness installed with
// the programs, and starts the workers that check; false, with the reason in *why and nothing
// loaded, when a list cannot be read. Once only.
bool loadLists(const std::vector<std::string>& paths, const ServerSettings& settings,
               std::string* why);

bool listsAreLoaded();

} // namespace dict
