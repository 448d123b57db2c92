#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The application's version as three numbers, with the text and integer forms the game stores
// and compares.
class VersionInfo {
public:
    // "major.minor.patch"; anything after a third "." is ignored. Fewer than three parts or a part
    // that is not a whole number throws std::invalid_argument.
    explicit VersionInfo(std::string_view versionString);

    // The running application's version, parsed once.
    static const VersionInfo& Current();
    // The version text this build ships with.
    static std::string_view ApplicationVersion();
    // Tests run as another version; none puts the build's own back.
    static void OverrideCurrentForTests(std::optional<VersionInfo> version);

    int32_t major() const { return major_; }
    int32_t minor() const { return minor_; }
    int32_t patch() const { return patch_; }

    // 1.5.3 -> "1.005.03"
    std::string ToString() const;
    // 1.5.3 -> "100503"
    std::string ToStringStripped() const;
    // major * 1,000,000 + minor * 1,000 + patch * 10
    int32_t ToInt() const;
    // major * 100,000 + minor * 100 + patch: the form the player state keeps the install version in.
    int32_t ToIntOld() const;

private:
    int32_t major_ = 0;
    int32_t minor_ = 0;
    int32_t patch_ = 0;
};
