# Cross-compiles for 64-bit Windows with MinGW-w64 (Debian package g++-mingw-w64-x86-64), with
# its POSIX threads, which std::thread needs. The program is linked statically, so that it runs
# on a bare Windows or under Wine. Like a plain MinGW-w64 toolchain file, it names the system and
# the compiler only: the build asks the compiler what it targets.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
