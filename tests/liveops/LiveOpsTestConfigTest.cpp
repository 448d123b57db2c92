// The live ops' ready-made test configurations: what each carries, and how a test start behaves
// against stored and regular configurations.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "colorsort/event/Alchemist.h"
#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsTestFactory.h"
#include "liveops/chakrachamp/ChakraChamp.h"
#include "liveops/colorchase/ColorChase.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"

namespace {

using engine::DateTime;

// Parses a configuration and hands it out by value. A parse failure is recorded with the offending
// text, and a default C is returned, so the caller's own checks still run; the fatal ASSERT macros
// can't be used in a function that returns a value.
template <class C>
C Read(const std::string& json) {
    auto parsed = engine::JsonRecord::Parse<C>(json);
    EXPECT_TRUE(parsed.ok()) << json;
    return parsed.ok() ? std::move(parsed).value() : C{};
}

// Checks the fields that the test configurations have in common. The version is the lowest
// int32_t, so a regular version such as 4 or 9 is always higher, and the window must be exactly
// the one passed to the factory.
template <class C>
void ExpectTestBase(const C& c, int32_t minLevel, int32_t minVersion, DateTime start, DateTime end) {
    EXPECT_EQ(c.Version, INT32_MIN);
    EXPECT_TRUE(c.IsDebug);
    EXPECT_FALSE(c.HasStarted);
    EXPECT_FALSE(c.HasEnded);
    EXPECT_EQ(c.MinLevel, minLevel);
    EXPECT_EQ(c.MinVersion, minVersion);
    EXPECT_EQ(c.Start, start);
    EXPECT_EQ(c.End, end);
}

// Rising means here that the curve is higher at 0.9 than at 0.1; the shape in between is not
// examined. The curve pointer is checked before it is used, and a fatal failure leaves only this
// helper, not the calling test.
void ExpectRising(const std::vector<BotConfig>& bots, size_t count) {
    ASSERT_EQ(bots.size(), count);
    for (const BotConfig& bot : bots) {
        ASSERT_TRUE(bot.ProgressCurve);
        EXPECT_LT(bot.ProgressCurve->Evaluate(0.1f), bot.ProgressCurve->Evaluate(0.9f));
    }
}

TEST(LiveOpsTestFactory, EachLiveOpHasItsReadyMadeConfiguration) {
    const DateTime start(2026, 5, 1, 10, 0, 0), end(2026, 5, 3, 10, 0, 0);
    // The factory is keyed by the live op's type, not by its configuration's type, so each call
    // below pairs the two by hand.
    const auto get = [&](std::type_index type) { return LiveOpsTestFactory::GetTestConfig(type, start, end); };

    const auto calendar = Read<CalendarConfig>(get(typeid(::Calendar)));
    ExpectTestBase(calendar, 15, 3000000, start, end);
    EXPECT_EQ(calendar.SkinId, "christmas");
    ASSERT_EQ(calendar.RewardsData.size(), 24u);
    EXPECT_EQ(calendar.RewardsData[0].RewardItems, (std::vector<Reward>{Reward::AsStored(RewardType::infinity_lives, 30)}));
    EXPECT_EQ(calendar.RewardsData[22].RewardItems.size(), 2u);
    EXPECT_EQ(calendar.RewardsData[23].RewardItems, (std::vector<Reward>{Reward::AsStored(RewardType::SkinItem, 3)}));

    const auto chase = Read<ColorChaseConfig>(get(typeid(ColorChase)));
    ExpectTestBase(chase, 0, 3080000, start, end);
    EXPECT_EQ(chase.MaxMarbleCount, 1000);
    EXPECT_EQ(chase.MaxWinStreak, 5);
    ASSERT_TRUE(chase.BenchmarkRewards);
    ASSERT_EQ(chase.BenchmarkRewards->size(), 3u);
    // The amount grows with the position: entry 0 gives one shockwave, entry 1 two and entry 2
    // three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*chase.BenchmarkRewards)[static_cast<size_t>(i)].Rewards,
                  (std::vector<Reward>{Reward::AsStored(RewardType::shockwave, i + 1)}));
    ASSERT_EQ(chase.PlacingRewards.size(), 3u);
    EXPECT_EQ(chase.PlacingRewards[0].size(), 9u);
    ExpectRising(chase.BotConfigs, 5);
    EXPECT_FLOAT_EQ(chase.BotConfigs[3].FollowFactor, 0.5f);

    const auto chakra = Read<ChakraChampConfig>(get(typeid(ChakraChamp)));
    ExpectTestBase(chakra, 0, 3080000, start, end);
    ExpectRising(chakra.BotConfigs, 9);
    EXPECT_FLOAT_EQ(chakra.BotConfigs[1].FollowFactor, 0.81f);
    ASSERT_EQ(chakra.BenchmarkRewards.size(), 4u);
    EXPECT_EQ(chakra.BenchmarkRewards[3].RequiredScore, 60);
    ASSERT_EQ(chakra.PlacingConfigs.size(), 3u);
    EXPECT_EQ(chakra.PlacingConfigs[0].rewards.size(), 4u);

    const auto mines = Read<MinesLuckyStreakConfig>(get(typeid(MinesLuckyStreak)));
    ExpectTestBase(mines, 35, 3080000, start, end);
    EXPECT_EQ(mines.MaxMineStreak, 8);
    // Nine prices go with a longest streak of 8, each twice its index: index 0 costs nothing and
    // index 8 costs 16.
    EXPECT_EQ(mines.BuyPrices, (std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16}));

    const auto flowers = Read<FlowerDashConfig>(get(typeid(FlowerDash)));
    ExpectTestBase(flowers, 0, 3080000, start, end);
    EXPECT_EQ(flowers.MaxScore, 15);
    ExpectRising(flowers.BotConfigs, 6);
    ASSERT_TRUE(flowers.PlacingConfigs);
    ASSERT_EQ(flowers.PlacingConfigs->size(), 7u);
    EXPECT_EQ(flowers.PlacingConfigs->back().placing, 7);

    // A type without a test configuration throws instead of returning an empty text.
    EXPECT_THROW(get(typeid(ColorSort::Alchemist)), std::out_of_range) << "the colour-sort host event has none";
}

class TestStartTest : public testsupport::AnalyticsTest {
protected:
    // The version override, the popup placeholder, the fetched flag and the clock are all in place
    // before CreateLiveOps, so the live ops find them from their first moment. The mines
    // configuration asks for MinVersion 3080000, so the version must be one at which the tests can
    // expect it to be active. The frames then run before a test body starts.
    TestStartTest() {
        VersionInfo::OverrideCurrentForTests(VersionInfo("3.80.0"));
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        clock().SetUtcNow(DateTime(2026, 3, 10, 12, 0, 0));
        service->CreateLiveOps();
        Frames(70);
    }
    // The version override, the placeholder and the level scores are static state that would carry
    // over into the next test. The live ops are cleared first, while all of it is still in place.
    ~TestStartTest() override {
        service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        VersionInfo::OverrideCurrentForTests(std::nullopt);
        KPlayer::GetLevelScores().clear();
    }
    // Replaces the scores instead of adding to them, so the player has finished exactly levels 1
    // to count whatever an earlier call left.
    static void CompleteLevels(int32_t count) {
        KPlayer::GetLevelScores().clear();
        for (int32_t level = 1; level <= count; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
    }
    // The window reaches from an hour ago to a day ahead, so it is already open and only the level
    // can keep the live op inactive.
    void TestStart() {
        const DateTime now = TimeProvider::Current().Now();
        service->StartTestLiveOps(typeid(MinesLuckyStreak), now.AddHours(-1), now.AddDays(1));
    }
    // Looked up anew on each call; it relies on the constructor having created the live ops.
    MinesLuckyStreak& Mines() const { return *service->GetLiveOps<MinesLuckyStreak>(); }
    // Builds a configuration as a regular delivery would carry it. Its longest streak of 3 tells
    // it apart from the test configuration's 8, and with the default minimum level of 0 the
    // player's progress does not hold it back.
    static std::string Regular(int32_t version, int32_t minLevel = 0) {
        MinesLuckyStreakConfig c;
        c.Start = TimeProvider::Current().Now().AddDays(-1);
        c.End = TimeProvider::Current().Now().AddDays(3);
        c.Version = version;
        c.MinLevel = minLevel;
        c.MaxMineStreak = 3;
        return engine::JsonRecord::Dump(c.ToJson());
    }

    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(TestStartTest, BelowItsLevelATestStartIsTakenWithoutAStoredConfigurationButWaitsForTheLevel) {
    CompleteLevels(10);
    TestStart();
    ASSERT_TRUE(Mines().Config());
    EXPECT_EQ(Mines().Config()->MaxMineStreak, 8);
    EXPECT_FALSE(Mines().IsActive()) << "until level 35";
    // No second start follows: with 40 levels done the minimum of 35 is met, and the configuration
    // taken earlier becomes active by itself.
    CompleteLevels(40);
    EXPECT_TRUE(Mines().IsActive());
}

// With 10 levels done, below the 35 needed, the test start gives way to what is already loaded:
// both the streak of 3 and version 4 must survive it.
TEST_F(TestStartTest, BelowItsLevelATestStartLeavesAStoredConfiguration) {
    CompleteLevels(10);
    ASSERT_TRUE(Mines().TryLoadConfig(Regular(4)));
    TestStart();
    EXPECT_EQ(Mines().Config()->MaxMineStreak, 3);
    EXPECT_EQ(Mines().Config()->Version, 4);
}

TEST_F(TestStartTest, ASecondStartReplacesTheFirstAndARegularDeliveryWaitsForTheTestsEnd) {
    CompleteLevels(40);
    ASSERT_TRUE(Mines().TryLoadConfig(Regular(4)));
    // A value other than 0, so that the check after the start can show that the player data were
    // reset.
    Mines().PlayerData().WinStreak = 2;
    TestStart();
    EXPECT_EQ(Mines().Config()->MaxMineStreak, 8) << "a running regular configuration replaced";
    EXPECT_EQ(Mines().GetCurrentStreak(), 0);
    // Both starts bring the same configuration, so only a changed streak can reveal that the
    // second one took effect.
    Mines().PlayerData().WinStreak = 5;
    TestStart();
    EXPECT_EQ(Mines().GetCurrentStreak(), 0) << "the second start resets the player data";
    EXPECT_EQ(Mines().Config()->Version, INT32_MIN);

    // Version 9 is higher than the test's INT32_MIN, yet a higher version alone must not replace a
    // running test.
    Mines().TryLoadConfig(Regular(9));
    EXPECT_TRUE(Mines().Config()->IsDebug) << "the test runs on";
    Mines().End();
    // The same delivery is made again after End, and this time it is taken.
    Mines().TryLoadConfig(Regular(9));
    EXPECT_EQ(Mines().Config()->Version, 9) << "once the test has ended";
}

}  // namespace
