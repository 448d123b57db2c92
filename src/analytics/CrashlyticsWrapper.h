#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/CrashReporter.h"

// The one door to the crash reporter (platform::CrashReporter). While the debug switch is on,
// reports go to the engine's console log instead. The desktop reporter is the game's log file, so
// every failure the game reports shows up in <data>/logs/marble.log without the debug switch.
// Never throws.
class CrashlyticsWrapper {
public:
    // Names the player in every later report: the unique user id, else the device's id, and the
    // backend's id once it answers.
    static void Initialize();

    // A non-fatal exception.
    static void LogException(const std::exception& exception);
    // The same for a caught exception of any type (an empty pointer is ignored).
    static void LogException(std::exception_ptr exception);
    // A breadcrumb message.
    static void Log(std::string_view message);

    // Prefixes of the two destinations, so a log reader (or a test) can tell them apart.
    static constexpr std::string_view kReporterPrefix = platform::DesktopCrashReporter::kPrefix;
    static constexpr std::string_view kConsolePrefix = "Debug crash log: ";
};
