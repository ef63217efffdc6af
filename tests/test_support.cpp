// Running a built program as a child process, through the shell, for the end-to-end tests.
#include "test_support.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Single quotes keep every byte but the quote itself literal in the shell.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace

ProgramRun runProgram(const std::filesystem::path& directory, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string* input) {
    const std::filesystem::path capture =
        std::filesystem::temp_directory_path() / ("dictionary-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(capture);
    const std::filesystem::path out = capture / "out";
    const std::filesystem::path err = capture / "err";
    const std::filesystem::path in = capture / "in";
    std::ofstream(in, std::ios::binary) << (input != nullptr ? *input : std::string());

    std::string command = "cd " + quoted(directory.string()) + " && " + quoted(program);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command +=
        " <" + quoted(in.string()) + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    ProgramRun run{readFile(out), readFile(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    std::filesystem::remove_all(capture);
    return run;
}

ProgramRun runScript(const std::filesystem::path& directory, const std::string& script) {
    const std::filesystem::path capture = std::filesystem::temp_directory_path() /
                                          ("dictionary-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(capture);
    const std::filesystem::path out = capture / "out";
    const std::filesystem::path err = capture / "err";
    const std::string command = "cd " + quoted(directory.string()) + " && bash -c " +
                                quoted(script) + " </dev/null >" + quoted(out.string()) + " 2>" +
                                quoted(err.string());
    const int raw = std::system(command.c_str());
    ProgramRun run{readFile(out), readFile(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    std::filesystem::remove_all(capture);
    return run;
}
