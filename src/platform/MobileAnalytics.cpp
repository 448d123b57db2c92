/*
 * Turns each analytics call into one prefixed log line, with values encoded as JSON text. The
 * instance id is the one piece of lasting state: it is read from a file in the data folder, or
 * generated and written there when the file gives none. Later calls, in this run or the next, then
 * read the same id back.
 */
#include "platform/MobileAnalytics.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

void Write(const std::string& line) {
    engine::Log::Info(DesktopMobileAnalytics::kPrefix + line);
}

// JSON encoding escapes quotes and line breaks, so a value cannot split its log line or blur where
// it ends.
std::string Quoted(const std::string& text) {
    return engine::JsonRecord::Dump(engine::Json(text));
}

std::string NewInstanceId() {
    std::random_device device;
    std::mt19937_64 generator(device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Each draw gives one hex digit, 32 in all. 16 divides the generator's 64-bit range evenly, so
    // the remainder favours no digit.
    for (int i = 0; i < 32; ++i) id += kHex[generator() % 16];
    return id;
}

std::unique_ptr<IMobileAnalytics> MakeDesktop() {
    return std::make_unique<DesktopMobileAnalytics>();
}
using Slot = ServiceSlot<IMobileAnalytics, &MakeDesktop>;

}  // namespace

std::string DesktopMobileAnalytics::Describe(const MobileAnalyticsParameters& parameters) {
    std::string text = "{";
    for (const MobileAnalyticsParameter& parameter : parameters) {
        // The text holds just the opening brace before the first parameter, so a size above 1
        // means a separator is due.
        if (text.size() > 1) text += ", ";
        text += Quoted(parameter.name) + ": ";
        // get_if gives null when the variant holds the number, which makes the std::get<double> in
        // the other branch certain to match.
        if (const auto* value = std::get_if<std::string>(&parameter.value))
            text += Quoted(*value);
        else
            text += engine::JsonRecord::Dump(engine::Json(std::get<double>(parameter.value)));
    }
    return text + "}";
}

void DesktopMobileAnalytics::LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) {
    Write("event " + name + " " + Describe(parameters));
}

void DesktopMobileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Write("user property " + name + " = " + Quoted(value));
}

void DesktopMobileAnalytics::SetUserId(const std::string& userId) {
    Write("user id " + Quoted(userId));
}

void DesktopMobileAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Write(std::string("collection ") + (enabled ? "enabled" : "disabled"));
}

engine::Task<std::string> DesktopMobileAnalytics::GetAnalyticsInstanceId() {
    const std::filesystem::path path = std::filesystem::path(engine::Paths::DataFolder()) / kInstanceIdFile;
    std::string id;
    // A missing file and an empty first line both leave the id empty and lead to a new one;
    // getline drops the newline written after it.
    if (std::ifstream in(path); in) std::getline(in, id);
    if (id.empty()) {
        id = NewInstanceId();
        std::error_code ignored;
        // An error here needs no handling of its own: without the folder the file cannot open, and
        // the stream check below logs that.
        std::filesystem::create_directories(path.parent_path(), ignored);
        std::ofstream out(path, std::ios::trunc);
        out << id << '\n';
        // A failed write only warns and the caller still gets the id, but with nothing stored the
        // next call generates a different one.
        if (!out) engine::Log::Warning("The mobile analytics instance id could not be kept in " + path.string());
    }
    Write("instance id " + Quoted(id));
    return engine::Task<std::string>::FromResult(id);
}

IMobileAnalytics& MobileAnalytics() {
    return Slot::Get();
}

void InstallMobileAnalytics(std::unique_ptr<IMobileAnalytics> service) {
    Slot::Install(std::move(service));
}

}  // namespace platform
