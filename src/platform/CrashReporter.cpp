/*
 * Writes crash reports as lines in the game's log. Both report calls build their text through
 * Line, which reads the user id at that moment, so an id set later does not touch lines already
 * written.
 */
#include "platform/CrashReporter.h"

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<ICrashReporter> MakeDesktopReporter() {
    return std::make_unique<DesktopCrashReporter>();
}
using ReporterSlot = ServiceSlot<ICrashReporter, &MakeDesktopReporter>;
}  // namespace

std::string DesktopCrashReporter::Line(const std::string& text) const {
    std::string line = std::string(kPrefix) + text;
    // With the id "42", "boom" becomes "Crash report: boom (user 42)".
    if (!userId_.empty()) line += " (user " + userId_ + ")";
    return line;
}

void DesktopCrashReporter::RecordException(const std::string& description) {
    engine::Log::Error(Line(description));
}

void DesktopCrashReporter::Log(const std::string& message) {
    engine::Log::Warning(Line(message));
}

ICrashReporter& CrashReporter() { return ReporterSlot::Get(); }
void InstallCrashReporter(std::unique_ptr<ICrashReporter> reporter) { ReporterSlot::Install(std::move(reporter)); }

}  // namespace platform
