#pragma once

#include <cstdint>
#include <string>

// The application's version: major, minor, patch.
class VersionInfo {
public:
    // From "major.minor.patch" (more parts are ignored); throws std::invalid_argument when the
    // text has fewer than three numeric parts.
    explicit VersionInfo(const std::string& versionString);

    // The running application's version, read once.
    static const VersionInfo& Current();

    // Minor with three digits and patch with two: 1.5.3 is "1.005.03".
    std::string ToString() const;

    const int32_t major;
    const int32_t minor;
    const int32_t patch;
};
