// The running program's own folder, asked of the system.
#include "installed_files.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dict {

std::string installedFile(const char* name) {
    std::string program;
#if defined(_WIN32)
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    char utf8[4 * MAX_PATH];
    // A length of MAX_PATH means the path was cut short, so it counts as a failure, as 0 does.
    const int written = length > 0 && length < MAX_PATH
                            ? WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), utf8,
                                                  sizeof utf8, nullptr, nullptr)
                            : 0;
    program.assign(utf8, written > 0 ? static_cast<size_t>(written) : 0);
    std::replace(program.begin(), program.end(), '\\', '/');
#else
    char path[4096];
    // readlink writes no terminator, so the copy goes by the length returned; on failure that is
    // -1 and program stays empty.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        program.assign(path, static_cast<size_t>(length));
    }
#endif
    const size_t slash = program.rfind('/');
    // An empty program, left by a failure above, ends here too.
    if (slash == std::string::npos) {
        return "";
    }
    // /usr/bin/tool gives /usr/bin/../share/dictionary/NAME; whether that file exists is left to
    // the caller.
    return program.substr(0, slash) + "/../share/dictionary/" + name;
}

} // namespace dict
