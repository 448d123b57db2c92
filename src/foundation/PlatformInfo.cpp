#include "foundation/PlatformInfo.h"

#include <sys/utsname.h>

#include <charconv>

#include "foundation/DeviceInfo.h"

namespace {

std::optional<std::string>& OperatingSystemOverride() {
    static std::optional<std::string> text;
    return text;
}

std::string MachineOperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Unknown";
    return std::string(names.sysname) + " " + names.release;
}

}  // namespace

const std::regex& PlatformInfo::AndroidVersionRegex() {
    static const std::regex pattern(R"(Android (\d+)(?:\.\d+)?)");
    return pattern;
}

std::optional<bool>& PlatformInfo::isGPGS() {
    static std::optional<bool> value;
    return value;
}

std::optional<std::thread::id>& PlatformInfo::thread() {
    static std::optional<std::thread::id> id;
    return id;
}

const std::string& PlatformInfo::OperatingSystem() {
    static const std::string machine = MachineOperatingSystem();
    return OperatingSystemOverride() ? *OperatingSystemOverride() : machine;
}

void PlatformInfo::SetOperatingSystemForTests(std::optional<std::string> text) {
    OperatingSystemOverride() = std::move(text);
}

bool PlatformInfo::IsAndroidVersionLowerThan(int32_t version) {
    std::smatch match;
    const std::string& text = OperatingSystem();
    if (!std::regex_search(text, match, AndroidVersionRegex()) || !match[1].matched) return false;
    int32_t found = 0;
    const std::string digits = match[1].str();
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), found);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    return found < version;
}

void PlatformInfo::Init() {
    // The desktop player is not the phone build, so it has no PC-emulation feature to report.
    isGPGS() = false;
    thread() = std::this_thread::get_id();
}

bool PlatformInfo::IsOnMainThread() { return !thread() || *thread() == std::this_thread::get_id(); }

void PlatformInfo::ResetForTests() {
    isGPGS().reset();
    thread().reset();
    OperatingSystemOverride().reset();
}
