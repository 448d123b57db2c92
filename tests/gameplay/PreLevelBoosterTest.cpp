/*
 * Runs KLevel::AddPreLevelBoosters against booster records held in KPlayerPrefs. The fixture
 * builds a KMain, a KHUD and a level numbered 12, and counts the activation messages sent through
 * the Notifier. Each test fills the store, makes the one call, then compares the level's fields,
 * the controller's flags, the owned counts and the records left behind. The owned counts, arena
 * state and unlimited periods are static, so they must be set before the call.
 */
#include <gtest/gtest.h>

#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraChargeActivatedMessage.h"
#include "foundation/messages/MineFieldActivatedMessage.h"
#include "foundation/messages/RainbowRushActivatedMessage.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMain.h"
#include "map/chapters/ChapterLevelData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Type = PreLevelBoosterType;

// CanDeactivate is set to true so that the first test can see whether a record that stays keeps
// this member when the store is written back.
PreLevelBoosterActiveData Entry(int32_t level, Type type, bool arena = false, bool fromAd = false) {
    PreLevelBoosterActiveData e;
    e.Level = level;
    e.Type = type;
    e.Arena = arena;
    e.IsBoosterFromAd = fromAd;
    e.CanDeactivate = true;
    return e;
}

class PreLevelBoosterTest : public testsupport::PlayerPrefsTest {
protected:
    PreLevelBoosterTest() {
        controller = engine::GameObject::Create("Main")->AddComponent<KMain>();
        hud = engine::GameObject::Create("HUD")->AddComponent<KHUD>();
        indicator = engine::GameObject::Create("PreLevelBooster", &hud->gameObject());
        hud->PreLevelBooster = indicator->handle();
        // The counts are indexed by type: chakra charge is 0, mine field 1 and rainbow rush 2.
        // Starting all at 5 makes a single payment show as 4.
        KPlayer::preLevelboosters = {5, 5, 5};
        level.levelIndex = 12;
        level.chakraSpeedIncrease = 0.5f;
        level.mineAverageShow = 1.f;
        chakra = CustomEventSystem::Notifier::Instance()
                     .Subscribe<CustomEventSystem::ChakraChargeActivatedMessage>(
                         [this](const auto&) { ++posted[Type::ChakraCharge]; });
        mines = CustomEventSystem::Notifier::Instance().Subscribe<MineFieldActivatedMessage>(
            [this](const auto&) { ++posted[Type::MineField]; });
        rainbow = CustomEventSystem::Notifier::Instance().Subscribe<RainbowRushActivatedMessage>(
            [this](const auto&) { ++posted[Type::RainbowRush]; });
    }
    // arenaPlaying is static and outlives the fixture, so it is put back here for the tests that
    // follow.
    ~PreLevelBoosterTest() override { KArenaData::arenaPlaying = false; }

    // Reduces the remaining records to level and type in stored order, so a comparison also fails
    // if the survivors are reordered.
    static std::vector<std::pair<int32_t, Type>> Left() {
        std::vector<std::pair<int32_t, Type>> out;
        for (auto& e : KPlayerPrefs::GetPreLevelBoostersActivated()) out.push_back({e.Level, e.Type});
        return out;
    }

    testsupport::InstalledClock clock;
    KMain* controller = nullptr;
    KHUD* hud = nullptr;
    engine::GameObject* indicator = nullptr;
    KLevel level;
    // A type gets a key only when its message arrives. Comparing the whole map therefore also
    // catches a message sent twice or one that was not expected.
    std::map<Type, int> posted;
    // Declared after posted, so the subscriptions are destroyed before the map that their handlers
    // write to.
    CustomEventSystem::Subscription chakra, mines, rainbow;
};

TEST_F(PreLevelBoosterTest, FirstEntryOfEachTypeIsAppliedPaidAndRemoved) {
    // Level 12 has two mine fields, one chakra charge and one rainbow rush; the chakra charge for
    // level 13 must be passed over. The mixed order shows that the match goes by level and type,
    // not by position.
    KPlayerPrefs::SetPreLevelBoostersActivated({Entry(12, Type::MineField), Entry(13, Type::ChakraCharge),
                                                Entry(12, Type::ChakraCharge), Entry(12, Type::MineField),
                                                Entry(12, Type::RainbowRush, false, true)});
    KLevel::AddPreLevelBoosters(level);

    // The bonus is added before the halving: 0.5 + 0.1 = 0.6, and half of that is 0.3. Halving
    // first would give 0.35.
    EXPECT_FLOAT_EQ(level.chakraSpeedIncrease, (0.5f + 0.1f) * 0.5f);
    EXPECT_FLOAT_EQ(level.mineAverageShow, 5.f);
    EXPECT_TRUE(controller->hasChakraChargePowerUp);
    EXPECT_TRUE(controller->hasMinesFieldPowerUp);
    EXPECT_TRUE(controller->hasRainbowRushPowerUpPowerUp);
    EXPECT_GE(controller->preDefinedMinesBall.size(), 3u);
    EXPECT_EQ(posted,
              (std::map<Type, int>{{Type::ChakraCharge, 1}, {Type::MineField, 1}, {Type::RainbowRush, 1}}));
    // The rainbow rush came from an advertisement: not paid.
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{4, 4, 5}));
    // The second mine field and the other level's entry stay.
    EXPECT_EQ(Left(),
              (std::vector<std::pair<int32_t, Type>>{{13, Type::ChakraCharge}, {12, Type::MineField}}));
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_FLOAT_EQ(indicator->transform().localScale().x, 1.8f);
    // Every stored member survives the rewrite.
    EXPECT_TRUE(KPlayerPrefs::GetPreLevelBoostersActivated()[1].CanDeactivate);
}

// Index 0 has an hour left, so the chakra charge is free and its count stays 5. Index 1 ended an
// hour ago, so the mine field is paid for and drops from 5 to 4.
TEST_F(PreLevelBoosterTest, UnlimitedPeriodSpendsNothing) {
    KPlayer::unlimitedPreLevelBoostersEndTimes[0] = clock.clock->Now().AddHours(1);
    KPlayer::unlimitedPreLevelBoostersEndTimes[1] = clock.clock->Now().AddHours(-1);
    KPlayerPrefs::SetPreLevelBoostersActivated({Entry(12, Type::ChakraCharge), Entry(12, Type::MineField)});
    KLevel::AddPreLevelBoosters(level);
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{5, 4, 5}));
    EXPECT_TRUE(controller->hasChakraChargePowerUp);
}

TEST_F(PreLevelBoosterTest, ArenaEntriesMatchTheArenaLevel) {
    KArenaData::arenaPlaying = true;
    KArenaData::arenaLevelIndex = 11;  // compares as 12
    // Both entries name level 12 and differ in the arena flag. In the arena only the flagged one
    // is used; the other stays stored for the ordinary level 12.
    KPlayerPrefs::SetPreLevelBoostersActivated(
        {Entry(12, Type::ChakraCharge), Entry(12, Type::MineField, true)});
    KLevel::AddPreLevelBoosters(level);
    EXPECT_FALSE(controller->hasChakraChargePowerUp);
    EXPECT_TRUE(controller->hasMinesFieldPowerUp);
    EXPECT_EQ(Left(), (std::vector<std::pair<int32_t, Type>>{{12, Type::ChakraCharge}}));
}

TEST_F(PreLevelBoosterTest, NothingForTheLevelHidesTheButtonAndLeavesTheStore) {
    // Level 3 does not match level 12. The additional member and the spacing would hardly survive
    // parsing and writing back, so an identical string shows that the store was not rewritten.
    const std::string text = R"([ {"Level": 3, "Type": 2, "Arena": false, "Extra": 1} ])";
    KPlayerPrefs::SetString(KPlayerPrefs::PRE_LEVEL_BOOSTERS_PER_LEVEL, text, true);
    KLevel::AddPreLevelBoosters(level);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::PRE_LEVEL_BOOSTERS_PER_LEVEL, "", true), text);
    EXPECT_FLOAT_EQ(level.chakraSpeedIncrease, 0.5f);
    EXPECT_TRUE(posted.empty());
}

TEST_F(PreLevelBoosterTest, WithoutAControllerOrHudTheRecordIsStillAdjusted) {
    // controller and hud are raw pointers and must not be used after this. What remains to check
    // is the level's own value and the store, which change without either component.
    engine::GameObject::Destroy(&controller->gameObject());
    engine::GameObject::Destroy(&hud->gameObject());
    Frames(1);
    KPlayerPrefs::SetPreLevelBoostersActivated({Entry(12, Type::MineField)});
    KLevel::AddPreLevelBoosters(level);
    EXPECT_FLOAT_EQ(level.mineAverageShow, 5.f);
    EXPECT_TRUE(Left().empty());
}

}  // namespace
