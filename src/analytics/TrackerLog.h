#pragma once

#include <string_view>

namespace FHAnalytics {

// The main tracker's log: on or off, and a level (1 errors, 2 also debug lines, 3 also a line
// for every tracked event). Safe from any thread.
class TrackerLog {
public:
    enum Level { Error = 1, Debug = 2, Verbose = 3 };

    static void SetLevel(int level);
    static int level();
    static void SetEnabled(bool enabled);
    static bool enabled();

    static void LogError(std::string_view message);
    static void LogDebug(std::string_view message);
    static void LogVerbose(std::string_view message);
};

}  // namespace FHAnalytics
