// The Windows console shows the bytes the tool writes in its output code page: UTF-8 words show
// as their characters only under code page 65001. The arguments main is given are in the
// system's ANSI code page, which cannot hold every word, so they are read again as UTF-16 and
// converted.
#include "console.h"

#if defined(_WIN32)

#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>
// windows.h first: shellapi.h depends on it.
#include <shellapi.h>

namespace {

UINT saved_output_page = 0;
UINT saved_input_page = 0;

void restoreCodePages() {
    SetConsoleOutputCP(saved_output_page);
    SetConsoleCP(saved_input_page);
}

std::vector<std::string> utf8_arguments;
std::vector<char*> argument_pointers;

} // namespace

void startConsole(int* argc, char*** argv) {
    saved_output_page = GetConsoleOutputCP();
    saved_input_page = GetConsoleCP();
    if (saved_output_page != 0 && SetConsoleOutputCP(CP_UTF8) != 0) {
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
        utf8_arguments.push_back(argument);
    }
    LocalFree(wide);
    for (std::string& argument : utf8_arguments) {
        argument_pointers.push_back(&argument[0]);
    }
    argument_pointers.push_back(nullptr);
    *argc = count;
    *argv = argument_pointers.data();
}

#else

void startConsole(int* /*argc*/, char*** /*argv*/) {}

#endif
