#pragma once

#include "foundation/PlatformInfo.h"

namespace testsupport {

// Answers as `platform` for the life of the object, then as before.
class ScopedPlatform {
public:
    explicit ScopedPlatform(PlatformInfo::Platform platform) : saved_(PlatformInfo::GetPlatform()) {
        PlatformInfo::SetPlatform(platform);
    }
    ~ScopedPlatform() { PlatformInfo::SetPlatform(saved_); }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    PlatformInfo::Platform saved_;
};

}  // namespace testsupport
