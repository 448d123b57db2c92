#pragma once

#include <string>

namespace testsupport {

struct MarbleOutcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the `marble` executable with `arguments` and waits for it; `environment`: "NAME=value "
// assignments put before the command.
MarbleOutcome Marble(const std::string& arguments, const std::string& environment = "");

}  // namespace testsupport
