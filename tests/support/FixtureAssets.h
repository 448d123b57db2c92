#pragma once

#include <string>

#include "engine/Paths.h"

namespace testsupport {

// Points the shipped assets at tests/support/fixtures (Resources/... inside) while it lives.
class FixtureAssets {
public:
    FixtureAssets() : previous_(engine::Paths::AssetsFolder()) { engine::Paths::SetAssetsFolder(MARBLE_TEST_FIXTURES); }
    ~FixtureAssets() { engine::Paths::SetAssetsFolder(previous_); }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

private:
    std::string previous_;
};

}  // namespace testsupport
