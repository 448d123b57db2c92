/*
 * Runs a command line through the shell, gathers its merged output until the pipe closes, and only
 * then collects the exit status.
 */
#include "MarbleCommand.h"
#include "MarbleExecutable.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

MarbleOutcome Marble(const std::string& arguments, const std::string& environment) {
    MarbleOutcome run;
    const std::string command = environment + MARBLE_EXECUTABLE + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // Without a normal exit there is no code to read, so -1 stands in.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testsupport
