// The start-up's analytics reports as the game's log shows them, from the `marble` executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "MarbleExecutable.h"

namespace {

// Runs the executable through a shell, splits its output into lines and reduces them to the names
// of the reports each desktop service logged. The test launches twice on one data folder: the
// first run accepts the privacy policy, and the second shows the reports of an ordinary start. The
// order of the two launches matters, because the second relies on the consent and install state
// that the first one stored.
std::vector<std::string> MarbleLog(const std::string& arguments) {
    // Standard error is folded into standard output because popen reads only the latter, and a log
    // line may go to either.
    const std::string command = std::string(MARBLE_EXECUTABLE) + " " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        // pclose waits for the process to end, so a second launch on the same data folder never
        // overlaps the first.
        pclose(pipe);
    }
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the desktop services (the sinks and the attribution service) among `lines`, each
// cut after its event or property name.
std::vector<std::string> ServiceLines(const std::vector<std::string>& lines) {
    // Each prefix ends in a space, so the report's name starts right after it.
    static const char* const kPrefixes[] = {"Social network: app event ", "Engine analytics: custom event ",
                                            "Mobile analytics: event ", "Mobile analytics: user property ",
                                            "Attribution SendEvent "};
    std::vector<std::string> found;
    for (const std::string& line : lines)
        for (const char* prefix : kPrefixes) {
            // The prefix may stand anywhere in the line; whatever the log puts before it is
            // dropped by the cut below.
            const size_t at = line.find(prefix);
            if (at == std::string::npos) continue;
            const size_t name = at + std::string(prefix).size();
            // The search for the closing space starts at the name, since the prefix has spaces of
            // its own. For "Mobile analytics: event EvStartApp x", at is 0, name is 24 and the
            // space is at 34, so 34 characters are kept. With no space after the name, find gives
            // npos and substr stops at the line's end.
            found.push_back(line.substr(at, line.find(' ', name) - at));
        }
    return found;
}

TEST(StartReportsRoadTest, ALaunchWithConsentSendsTheStartReportsOnceEachInOrder) {
    testsupport::TempDir data;
    // The first run accepts the privacy policy: the first open went before it and is lost.
    const auto install = ServiceLines(MarbleLog("--headless --frames 600 --data " + data.str() + " --input " +
                                                testsupport::FixturePath("accept-privacy.txt")));
    EXPECT_EQ(std::count(install.begin(), install.end(), "Mobile analytics: event EvFirstOpen"), 0);
    EXPECT_EQ(std::count(install.begin(), install.end(), "Mobile analytics: event EvAppInstall"), 1);

    // No input script this time: the consent is already in the data folder.
    const auto lines = ServiceLines(MarbleLog("--headless --frames 600 --data " + data.str()));
    std::vector<std::string> start;
    bool started = false;
    for (const std::string& line : lines) {
        // Once set, the flag stays set, so everything from the first EvStartApp on is kept and
        // earlier reports are left out of the order check.
        started = started || line == "Social network: app event EvStartApp";
        if (started) start.push_back(line);
    }
    // Three reports, each passed to the social network, the engine analytics and the mobile
    // analytics in that order, make nine lines.
    const std::vector<std::string> expected = {
        "Social network: app event EvStartApp",     "Engine analytics: custom event EvStartApp",
        "Mobile analytics: event EvStartApp",       "Social network: app event AppOpen",
        "Engine analytics: custom event AppOpen",   "Mobile analytics: event AppOpen",
        "Social network: app event EvStartSession", "Engine analytics: custom event EvStartSession",
        "Mobile analytics: event EvStartSession",
    };
    // This has to stop the test on a short list, or begin() plus nine below would run past the
    // end.
    ASSERT_GE(start.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(start.begin(), start.begin() + expected.size()), expected);
    // Then the start-up user properties; one start a launch, and no second install.
    ASSERT_GT(start.size(), expected.size());
    // rfind with position 0 can match only at the start, so this is a starts-with test on the
    // tenth line.
    EXPECT_EQ(start[expected.size()].rfind("Mobile analytics: user property ", 0), 0u) << start[expected.size()];
    for (const char* once : {"Social network: app event EvStartApp", "Engine analytics: custom event AppOpen",
                             "Mobile analytics: event EvStartSession"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), once), 1) << once;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Mobile analytics: event EvAppInstall"), 0);
}

}  // namespace
