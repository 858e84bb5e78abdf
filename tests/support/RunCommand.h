// RunCommand — runs a shell command line and collects what it prints on standard output, with
// its exit code, for tests that start the real executables.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace eq::test {

struct CommandResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace eq::test
