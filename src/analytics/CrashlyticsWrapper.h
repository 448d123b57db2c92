#pragma once

#include <exception>
#include <string>
#include <string_view>

// The one door to the crash reporter. While the debug switch is on, reports go to the engine's
// console log instead. The desktop crash reporter is the game's log file: every report is written
// through the engine log (exceptions at error level, messages at warning level), so every failure
// the game reports shows up in <data>/logs/marble.log without the debug switch. Never throws.
class CrashlyticsWrapper {
public:
    // Names the player in every later report (the unique user id, else the device's id).
    static void Initialize();
    // Empty until Initialize.
    static const std::string& UserId();

    // A non-fatal exception.
    static void LogException(const std::exception& exception);
    // The same for a caught exception of any type (an empty pointer is ignored).
    static void LogException(std::exception_ptr exception);
    // A breadcrumb message.
    static void Log(std::string_view message);

    // Prefixes of the two destinations, so a log reader (or a test) can tell them apart.
    static constexpr std::string_view kReporterPrefix = "Crash report: ";
    static constexpr std::string_view kConsolePrefix = "Debug crash log: ";
};
