#include "foundation/VersionInfo.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Above the older update prompt's built-in minimum (3051121), which stands until remote settings
// arrive: a lower version would lock every offline start behind a prompt that cannot close.
constexpr std::string_view kApplicationVersion = "3.60.0";

int32_t ParsePart(std::string_view part, std::string_view whole) {
    // Allows a sign and surrounding blanks, as the integer parse of the original platform does.
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
        throw std::invalid_argument("not a version number: \"" + std::string(whole) + "\"");
    return value;
}

}  // namespace

VersionInfo::VersionInfo(std::string_view versionString) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = versionString.find('.', start);
        parts.push_back(versionString.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3)
        throw std::invalid_argument("a version needs three parts: \"" + std::string(versionString) + "\"");
    major_ = ParsePart(parts[0], versionString);
    minor_ = ParsePart(parts[1], versionString);
    patch_ = ParsePart(parts[2], versionString);
}

namespace {
std::optional<VersionInfo>& CurrentOverride() {
    static std::optional<VersionInfo> version;
    return version;
}
}  // namespace

const VersionInfo& VersionInfo::Current() {
    static const VersionInfo current(kApplicationVersion);
    if (const auto& overridden = CurrentOverride()) return *overridden;
    return current;
}

void VersionInfo::OverrideCurrentForTests(std::optional<VersionInfo> version) {
    CurrentOverride() = std::move(version);
}

std::string_view VersionInfo::ApplicationVersion() {
    return kApplicationVersion;
}

std::string VersionInfo::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%d.%03d.%02d", major_, minor_, patch_);
    return text;
}

std::string VersionInfo::ToStringStripped() const {
    char text[48];
    std::snprintf(text, sizeof text, "%d%03d%02d", major_, minor_, patch_);
    return text;
}

int32_t VersionInfo::ToInt() const {
    // Wraps like the 32-bit arithmetic it stands for instead of overflowing into undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(major_) * 1000000u +
                                static_cast<uint32_t>(minor_) * 1000u + static_cast<uint32_t>(patch_) * 10u);
}

int32_t VersionInfo::ToIntOld() const {
    return static_cast<int32_t>(static_cast<uint32_t>(major_) * 100000u +
                                static_cast<uint32_t>(minor_) * 100u + static_cast<uint32_t>(patch_));
}
