#pragma once

#include <string>

#include "engine/Paths.h"
#include "SourceDirs.h"

namespace testsupport {

// Points the shipped assets at another folder (one holding a Resources/ tree) while alive.
class ScopedAssetsFolder {
public:
    explicit ScopedAssetsFolder(const std::string& folder) : previous_(engine::Paths::AssetsFolder()) {
        engine::Paths::SetAssetsFolder(folder);
    }
    ~ScopedAssetsFolder() { engine::Paths::SetAssetsFolder(previous_); }
    ScopedAssetsFolder(const ScopedAssetsFolder&) = delete;
    ScopedAssetsFolder& operator=(const ScopedAssetsFolder&) = delete;

private:
    std::string previous_;
};

// A fixture tree under tests/support/fixtures.
inline std::string FixturePath(const std::string& relative) {
    return std::string(MARBLE_TEST_FIXTURES) + "/" + relative;
}

}  // namespace testsupport
