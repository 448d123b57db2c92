/*
 * Provides a tracker that writes its calls to the game's log, a tracker that records them for
 * inspection, and the slot that holds the one in use. Both trackers ignore user ids, events and
 * currency changes until Init has run, but the recording one still notes the name of each such
 * call. The logging tracker sends its text through Line, which adds the prefix and obeys the
 * logging switch. Its installation id needs no Init and is read from or saved to the data folder
 * on first request.
 */
#include "platform/SecondTracker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

// Builds a random id in the UUID version 4 layout: the third group starts with a fixed 4, and the
// masks give the fourth group its variant bits. For example, 0x8000 | 0x1234 is 0x9234, so that
// group starts with 8, 9, a or b.
std::string NewInstallationId() {
    std::random_device seed;
    char text[64];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%04x%08x", seed(), seed() & 0xFFFF, seed() & 0x0FFF,
                  0x8000 | (seed() & 0x3FFF), seed() & 0xFFFF, seed());
    return text;
}

// Checks length and alphabet only. Upper-case hex is refused, since NewInstallationId writes lower
// case.
bool IsInstallationId(const std::string& text) {
    return text.size() == 36 && text.find_first_not_of("0123456789abcdef-") == std::string::npos;
}

std::unique_ptr<ISecondTracker> MakeDesktop() { return std::make_unique<DesktopSecondTracker>(); }
using Slot = ServiceSlot<ISecondTracker, &MakeDesktop>;

}  // namespace

// ---- Desktop ----

void DesktopSecondTracker::Line(const std::string& text) const {
    if (logging_) engine::Log::Info(std::string(kPrefix) + text);
}

void DesktopSecondTracker::Init(const std::string& appId, const std::string&, bool sandbox,
                                const std::optional<std::string>& userId, const std::string& store) {
    initialized_ = true;
    Line("init " + appId + " store " + store + (sandbox ? " sandbox" : "") +
         (userId ? " user " + *userId : std::string()));
}

// A user set before Init is dropped, not kept for later; Init takes its own user id.
void DesktopSecondTracker::SetUserId(const std::string& userId) {
    if (!initialized_) return;
    Line("user " + userId);
}

// The first call settles the id for the life of this object; later calls return the cached text
// without touching the file.
std::string DesktopSecondTracker::InstallationId() {
    if (!installationId_.empty()) return installationId_;
    const std::filesystem::path path = std::filesystem::path(engine::Paths::DataFolder()) / kInstallationFile;
    {
        // The inner block closes the reader before the same path is opened for truncation below.
        std::ifstream in(path);
        std::string stored;
        if (in && std::getline(in, stored) && IsInstallationId(stored)) return installationId_ = stored;
    }
    installationId_ = NewInstallationId();
    std::ofstream out(path, std::ios::trunc);
    // A failed write only warns: the new id still serves this object, but a later run finds no
    // usable file and makes another.
    if (!(out << installationId_ << '\n'))
        engine::Log::Warning(std::string(kPrefix) + "could not keep the installation id in " + path.string());
    return installationId_;
}

void DesktopSecondTracker::LogEvent(const std::string& eventName, const std::string& schemaVersion,
                                    const engine::Json& parameters, int32_t priority) {
    if (!initialized_) return;
    engine::Json data = engine::Json::object();
    // Parameters that are not an object are logged as {}. With
    // {"level":3,"source":null,"email":"x"} the line keeps level, drops source and shows email as
    // (withheld).
    if (parameters.is_object())
        for (const auto& [key, value] : parameters.items())
            // Personal members go to the vendor but never into the log.
            if (!value.is_null()) data[key] = key == "email" ? engine::Json("(withheld)") : value;
    Line("event " + eventName + " " + schemaVersion + " priority " + std::to_string(priority) + " " + data.dump());
}

void DesktopSecondTracker::LogCurrencyChange(const std::string& currency, int64_t amountChange,
                                             const std::string& groupId, int64_t stashAfter, int64_t currencyLimit,
                                             int64_t amountWasted, const std::optional<std::string>& reason,
                                             const std::string& gameMode, const std::string& screen) {
    if (!initialized_) return;
    std::ostringstream text;
    text << "currency " << currency << " " << amountChange << " group " << groupId << " stash " << stashAfter
         << " limit " << currencyLimit << " wasted " << amountWasted;
    // Without a reason the word "reason" is left out too, while the numbers are printed as given,
    // kNotGiven included.
    if (reason) text << " reason " << *reason;
    text << " mode " << gameMode << " screen " << screen;
    Line(text.str());
}

// ---- Recording ----

void RecordingSecondTracker::Init(const std::string& appId, const std::string& apiKey, bool sandbox,
                                  const std::optional<std::string>& userId, const std::string& store) {
    // A second Init replaces the stored arguments but keeps the events recorded so far.
    calls.push_back("Init");
    init = InitCall{appId, apiKey, sandbox, userId, store};
}

void RecordingSecondTracker::SetUserId(const std::string& userId) {
    calls.push_back("SetUserId");
    if (IsInitialized()) userIds.push_back(userId);
}

void RecordingSecondTracker::LogEvent(const std::string& eventName, const std::string& schemaVersion,
                                      const engine::Json& parameters, int32_t priority) {
    calls.push_back("LogEvent");
    if (IsInitialized()) events.push_back({eventName, schemaVersion, parameters, priority});
}

void RecordingSecondTracker::LogCurrencyChange(const std::string& currency, int64_t amountChange,
                                               const std::string& groupId, int64_t stashAfter,
                                               int64_t currencyLimit, int64_t amountWasted,
                                               const std::optional<std::string>& reason,
                                               const std::string& gameMode, const std::string& screen) {
    // Noted before the check, so a test can tell a dropped change (in calls only) from an accepted
    // one (in both lists).
    calls.push_back("LogCurrencyChange");
    if (IsInitialized())
        currencyChanges.push_back(
            {currency, amountChange, groupId, stashAfter, currencyLimit, amountWasted, reason, gameMode, screen});
}

// Takes effect before Init as well; loggingOn stays unset until logging is first switched on or
// off.
void RecordingSecondTracker::EnableLogging() {
    calls.push_back("EnableLogging");
    loggingOn = true;
}

void RecordingSecondTracker::DisableLogging() {
    calls.push_back("DisableLogging");
    loggingOn = false;
}

void RecordingSecondTracker::SetLogLevel(int32_t level) {
    calls.push_back("SetLogLevel");
    logLevel = level;
}

// Lists accepted events only, in the order they were logged, repeats included.
std::vector<std::string> RecordingSecondTracker::EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
}

ISecondTracker& SecondTracker() { return Slot::Get(); }
// Destroys the tracker in use, so a reference taken earlier from SecondTracker() must not be used
// afterwards.
void InstallSecondTracker(std::unique_ptr<ISecondTracker> tracker) { Slot::Install(std::move(tracker)); }

}  // namespace platform
