// The Windows console shows the bytes the tool writes in its output code page: UTF-8 words show
// as their characters only under code page 65001. The arguments main is given are in the
// system's ANSI code page, which cannot hold every word, so they are read again as UTF-16 and
// converted.
#include "console.h"

#if defined(_WIN32)

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>
// windows.h first: shellapi.h depends on it.
#include <shellapi.h>

namespace {

UINT savedOutputPage = 0;
UINT savedInputPage = 0;

void restoreCodePages() {
    SetConsoleOutputCP(savedOutputPage);
    SetConsoleCP(savedInputPage);
}

std::vector<std::string> utf8Arguments;
std::vector<char*> argumentPointers;

} // namespace

void startConsole(int* argc, char*** argv) {
    savedOutputPage = GetConsoleOutputCP();
    savedInputPage = GetConsoleCP();
    if (savedOutputPage != 0 && SetConsoleOutputCP(CP_UTF8) != 0) {
        SetConsoleCP(CP_UTF8);
        std::atexit(restoreCodePages);
    }
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(bytes > 0 ? static_cast<size_t>(bytes) : 1, '\0');
        if (bytes > 0) {
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &argument[0], bytes, nullptr, nullptr);
        }
        argument.resize(std::char_traits<char>::length(argument.c_str()));
        utf8Arguments.push_back(argument);
    }
    LocalFree(wide);
    std::transform(utf8Arguments.begin(), utf8Arguments.end(), std::back_inserter(argumentPointers),
                   [](std::string& argument) { return &argument[0]; });
    argumentPointers.push_back(nullptr);
    *argc = count;
    *argv = argumentPointers.data();
}

#else

void startConsole(int* /*argc*/, char*** /*argv*/) {}

#endif
