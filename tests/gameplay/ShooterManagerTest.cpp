#include <gtest/gtest.h>

#include "engine/Log.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "support/ScopedAssetsFolder.h"

namespace {

std::vector<std::pair<std::string, int32_t>> Roster() {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& [name, data] : ShooterManager::Instance().shooters) {
        EXPECT_EQ(data.name, name);
        out.emplace_back(name, data.price);
    }
    return out;
}

TEST(ShooterManager, RosterComesFromTheShooterAssets) {
    testsupport::ScopedAssetsFolder assets(testsupport::FixturePath("shooters"));
    auto& manager = ShooterManager::Instance();
    engine::LogCapture log;
    manager.LoadRoster();
    // In name order; the hidden "Laser" is left out, and so is the broken asset, with a log line.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Default", 0}, {"Defrost", 500}, {"Degummy", 500}, {"Gun", 300}, {"Ricochet", 400}};
    EXPECT_EQ(Roster(), expected);
    EXPECT_EQ(log.CountContaining("Shooters/Broken", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Laser"), 0);
}

TEST(ShooterManager, NoRosterFolderGivesAnEmptyRosterAndALogLine) {
    testsupport::ScopedAssetsFolder assets(testsupport::FixturePath("skins"));
    auto& manager = ShooterManager::Instance();
    engine::LogCapture log;
    manager.LoadRoster();
    EXPECT_TRUE(manager.shooters.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
