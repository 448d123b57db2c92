/*
 * Loads the shooter roster and compares it with what the assets should give, twice from fixture
 * folders and once from the shipped assets. The tests share the one ShooterManager, so each calls
 * LoadRoster before looking, and that call must replace the old roster, not add to it. A log
 * capture opened before loading shows which assets were reported.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/media/VideoClip.h"
#include "engine/render/Sprite.h"
#include "foundation/KLocalization.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "support/ScopedAssetsFolder.h"

namespace {

// Flattens the roster into name and price pairs in the container's own order, so one comparison
// covers order, names and prices. It also checks that each key matches the name inside its data; a
// mismatch fails the calling test without stopping it.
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
    // A hidden shooter is left out silently, unlike the broken one, which costs exactly one error
    // line.
    EXPECT_EQ(log.CountContaining("Laser"), 0);
}

TEST(ShooterManager, NoRosterFolderGivesAnEmptyRosterAndALogLine) {
    testsupport::ScopedAssetsFolder assets(testsupport::FixturePath("skins"));
    auto& manager = ShooterManager::Instance();
    engine::LogCapture log;
    manager.LoadRoster();
    // Also shows that shooters loaded by an earlier test do not survive a load that finds nothing.
    EXPECT_TRUE(manager.shooters.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Everything a shipped shooter needs: its data, model, tutorial clip, pictures and texts.
TEST(ShooterManager, TheShippedRosterHasEverythingEachShooterShows) {
    auto& manager = ShooterManager::Instance();
    manager.LoadRoster();
    // Needed before the loop, which looks up each shooter's model among the registered templates.
    InnerShooter::RegisterModels();
    // The game's English texts, whatever an earlier test left in force.
    KLocalization::LoadLanguage("EN");
    struct Want {
        const char* id;
        int32_t price;
        int32_t tries;
        ShooterData::ShooterTier tier;
    };
    using Tier = ShooterData::ShooterTier;
    const std::vector<Want> wants = {
        {"Default", 0, 0, Tier::Bronze}, {"Defrost", 150, 3, Tier::Bronze}, {"Degummy", 150, 3, Tier::Bronze},
        {"Gun", 250, 3, Tier::Silver},   {"Ricochet", 400, 2, Tier::Gold},
    };
    // Together with finding every wanted id below, the equal size rules out an extra shooter in
    // the shipped roster.
    ASSERT_EQ(manager.shooters.size(), wants.size());
    for (const Want& want : wants) {
        SCOPED_TRACE(want.id);
        const ShooterData* shooter = manager.FindShooter(want.id);
        ASSERT_NE(shooter, nullptr);
        EXPECT_EQ(shooter->price, want.price);
        EXPECT_EQ(shooter->tryoutAttempts, want.tries);
        EXPECT_EQ(shooter->tier, want.tier);
        // Only a free shooter is there from the start: Default at price 0 is, Gun at 250 is not.
        EXPECT_EQ(shooter->availableAtStartup, want.price == 0);
        EXPECT_TRUE(engine::Templates::Has(shooter->ShooterPath()));
        auto clip = engine::VideoClip::Load(shooter->TutorialPath());
        // Stops the test here on a failed load, since the next line dereferences the clip.
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_GE((*clip)->length(), 2.0);
        for (const std::string& sprite : {shooter->shooterUIIcon, shooter->shooterSelectionUIIcon,
                                          shooter->shooterSelectionUIIconG, shooter->shooterShopCardVisual})
            EXPECT_NE(engine::Sprite::Load(sprite), nullptr) << sprite;
        // A text missing from the table shows as its key.
        const std::string name = shooter->ShooterNameLocalized();
        const std::string description = shooter->ShooterDescriptionLocalized();
        EXPECT_EQ(name.find("_shooter_name"), std::string::npos) << name;
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(description.find("_shooter_description"), std::string::npos) << description;
    }
}

}  // namespace
