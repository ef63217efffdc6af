// Running a built program as a child process, through the shell, for the end-to-end tests.
#include "test_support.h"

#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Single quotes keep every byte but the quote itself literal in the shell.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        // A quote cannot be escaped inside single quotes, so it closes the string, adds an escaped
        // quote and opens a new one: it's becomes 'it'\''s'.
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace

// Input and output pass through files in a directory named after the process id, so test programs
// running side by side stay apart. Calls within one process share that name and must not overlap.
ProgramRun runProgram(const std::filesystem::path& directory, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string* input) {
    const std::filesystem::path capture =
        std::filesystem::temp_directory_path() / ("dictionary-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(capture);
    const std::filesystem::path out = capture / "out";
    const std::filesystem::path err = capture / "err";
    const std::filesystem::path in = capture / "in";
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the shell opens it. Without input the file is empty, and the program reads end of file at
    // once.
    std::ofstream(in, std::ios::binary) << (input != nullptr ? *input : std::string());

    std::string command = "cd " + quoted(directory.string()) + " && " + quoted(program);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command +=
        " <" + quoted(in.string()) + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int raw = std::system(command.c_str());
    // The files have to be read before the directory is removed. The raw value is a wait status,
    // from which the exit code must be extracted.
    ProgramRun run{readFile(out), readFile(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    std::filesystem::remove_all(capture);
    return run;
}

// The quoted script reaches bash as one argument, so the outer shell expands nothing in it. The
// redirections apply to bash and so to all the commands it runs.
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

namespace {

// Reads what the terminal shows until it has been quiet for quiet_ms, or has ended.
void readTerminal(int terminal, std::string* shown, int quiet_ms) {
    char buffer[4096];
    for (;;) {
        pollfd ready = {terminal, POLLIN, 0};
        // The wait starts afresh after each chunk, so a program that keeps printing is followed
        // for as long as it does.
        if (poll(&ready, 1, quiet_ms) <= 0) {
            return;
        }
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0) {
            return; // the program has ended and closed the terminal
        }
        shown->append(buffer, static_cast<size_t>(got));
    }
}

} // namespace

// The terminal carries both standard output and standard error, so everything shown lands in out
// and err stays empty.
ProgramRun runInTerminal(const std::filesystem::path& directory, const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& keystrokes) {
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // The directory changes first, so a relative program path is resolved from there.
        if (chdir(directory.c_str()) == 0) {
            setenv("TERM", "xterm", 1);
            execv(program.c_str(), argv.data());
        }
        // Reached only if chdir or execv failed. _exit skips the exit handlers and buffered output
        // copied from the test process.
        _exit(127);
    }
    ProgramRun run{"", "", -1};
    if (child < 0) {
        return run;
    }
    // Lets the program draw its first screen before any key is sent.
    readTerminal(terminal, &run.out, 500);
    for (const std::string& keys : keystrokes) {
        if (write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            break;
        }
        readTerminal(terminal, &run.out, 300);
    }
    readTerminal(terminal, &run.out, 2000);
    int raw = 0;
    // Blocks until the program ends, so the keystrokes have to make it quit. The terminal is
    // closed afterwards, since closing it earlier would hang up on a running program.
    waitpid(child, &raw, 0);
    close(terminal);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
