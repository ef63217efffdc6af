// Where the data files installed with the programs are.
#pragma once

#include <string>

namespace dict {

// A data file installed with the programs: in share/dictionary beside the directory that holds
// the running program, as the packages and the build tree both place it; "" where the program
// cannot tell where it is.
std::string installedFile(const char* name);

} // namespace dict
