#include "foundation/VersionInfo.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// The version of this build of the game.
constexpr const char* kApplicationVersion = "1.0.0";

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

int32_t Part(const std::vector<std::string_view>& parts, size_t index, const std::string& text) {
    int32_t value = 0;
    if (index < parts.size()) {
        std::string_view part = parts[index];
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec == std::errc() && end == part.data() + part.size() && !part.empty()) return value;
    }
    throw std::invalid_argument("not a version text: '" + text + "'");
}

}  // namespace

VersionInfo::VersionInfo(const std::string& versionString)
    : major(Part(Split(versionString), 0, versionString)),
      minor(Part(Split(versionString), 1, versionString)),
      patch(Part(Split(versionString), 2, versionString)) {}

const VersionInfo& VersionInfo::Current() {
    static const VersionInfo current(kApplicationVersion);
    return current;
}

std::string VersionInfo::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%d.%03d.%02d", major, minor, patch);
    return text;
}
