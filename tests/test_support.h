// Helpers shared by the tests: tables set up in the test itself, captured standard output,
// scratch directories and running a built program as a child process.
#pragma once

#include "default_table/default_table.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

using namespace dict; // the tests speak the system's own names

// Puts words at positions 0.. of the table, in the order given, and sets wordCount. Slots
// beyond keep what they held.
inline void setTable(const std::vector<std::string>& words) {
    int32_t i = 0;
    for (const std::string& word : words) {
        std::memcpy(dictionary[i], word.c_str(), word.size() + 1);
        ++i;
    }
    wordCount = i;
}

// The first address in memory aligned to 16 bytes; memory has 16 bytes to spare.
inline unsigned char* aligned16(std::vector<unsigned char>& memory) {
    unsigned char* const start = memory.data();
    return start + (16 - reinterpret_cast<uintptr_t>(start) % 16) % 16;
}

// A workspace of the test's own, for tables of up to capacity words.
struct TestWorkspace {
    explicit TestWorkspace(int32_t capacity)
        : memory(workspaceSize(capacity) + 16),
          work(startWorkspace(aligned16(memory), workspaceSize(capacity), capacity)) {}
    std::vector<unsigned char> memory;
    Workspace* work;
};

inline std::vector<std::string> tableWords() {
    return {dictionary, dictionary + wordCount};
}

template <typename Action>
std::string captureStdout(Action action) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// A fresh directory under the system's temporary directory, removed at the end of the test. Its
// name holds the process, so that two runs of the suite at once never share one.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        directory_path =
            std::filesystem::temp_directory_path() /
            (std::string("dictionary-") + info->test_suite_name() + "-" + info->name() + "-" +
             std::to_string(::getpid()) + "-" + std::to_string(directoriesMade++));
        std::filesystem::remove_all(directory_path);
        std::filesystem::create_directories(directory_path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return directory_path; }

    // Writes bytes exactly as given, no line-end translation, and returns the file's path;
    // often the program under test finds the file by name alone.
    std::string write( // NOLINT(modernize-use-nodiscard)
        const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = directory_path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

  private:
    std::filesystem::path directory_path;
    static inline int directoriesMade = 0; // process-wide, named as globals are: for unique names
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramRun {
    std::string out;
    std::string err;
    int status;
};

// Runs program with arguments in directory, standard input from /dev/null or from input when
// given, and collects what it wrote and its exit status.
ProgramRun runProgram(const std::filesystem::path& directory, const std::string& program,
                      const std::vector<std::string>& arguments = {},
                      const std::string* input = nullptr);

// Sets a keyboard layout for the rest of a scope, and QWERTY, every other test's layout, again
// when the scope ends, however it ends.
class LayoutForTest {
  public:
    explicit LayoutForTest(KeyboardLayout layout) { setKeyboardLayout(layout); }
    ~LayoutForTest() { setKeyboardLayout(QWERTY); }
    LayoutForTest(const LayoutForTest&) = delete;
    LayoutForTest& operator=(const LayoutForTest&) = delete;
};

// Runs script with bash in directory, standard input from /dev/null unless the script says
// otherwise, and collects what it wrote and its exit status: for runs that need the shell's
// plumbing, such as a full disk (/dev/full) or a pipe whose reader has gone.
ProgramRun runScript(const std::filesystem::path& directory, const std::string& script);

// Runs program with arguments in directory on a terminal of its own (a pseudo-terminal, TERM
// xterm) for standard input, output and error, types each of keystrokes once the terminal has
// gone quiet, and collects all that the terminal showed, in out, and the exit status.
ProgramRun runInTerminal(const std::filesystem::path& directory, const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& keystrokes);

// One word per line, each line ended by LF.
inline std::string lines(std::initializer_list<const char*> words) {
    std::string text;
    for (const char* word : words) {
        text += word;
        text += '\n';
    }
    return text;
}
