// The word lists the server checks against: one or more, loaded as one.
#pragma once

#include "server.h"

#include <functional>
#include <string>
#include <vector>

namespace dict {

// Loads the lists as one (a word of any of them is known) into the settings' speller, with the
// commonness installed with the programs, and starts the workers that check; false, with the
// reason in *why and the speller as it was, when a list cannot be read. loaded_one is told the
// lists read so far, after each.
bool loadLists(const std::vector<std::string>& paths, ServerSettings* settings, std::string* why,
               const std::function<void(size_t)>& loaded_one);

} // namespace dict
