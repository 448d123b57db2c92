// Boosters, potions, the local side of gold, level scores and the daily-prize grant.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "support/PlayerStateFixture.h"

namespace {

using CustomEventSystem::Notifier;
using engine::DateTime;
using Parts = KSaveLoad::Parts;

// Wraps one parameter as a list of parts. A save may also carry no list at all, which the tables
// below write as std::nullopt, so the two must not be confused.
Parts Only(DBSaveParameter part) {
    return std::vector<DBSaveParameter>{part};
}

class KPlayerEconomyTest : public testsupport::PlayerStateTest {};

// A negative amount is a use and puts the level in the description; a positive one is a gain and
// puts the place there. Index 2 with -1 at level 17 gives "BoosterUse2_17", and the 4 held become
// 3.
TEST_F(KPlayerEconomyTest, BoosterUseAndGainSaveTheirPartUnderTheirDescription) {
    struct Case {
        int32_t index, amount, level;
        const char* place;
        bool ad;
        int32_t countAfter;  // from 4 of each
        std::optional<std::string> description;
        Parts parts;
    };
    const Case cases[] = {
        {2, -1, 17, "", false, 3, "BoosterUse2_17", Only(DBSaveParameter::Booster2)},
        {5, 3, 40, "shop", false, 7, "BoosterAdd5_shop", Only(DBSaveParameter::Booster5)},
        {1, 2, 3, "dailyprize", false, 6, "BoosterAdd1_dailyprize", Only(DBSaveParameter::Booster1)},
        {6, -1, 9, "", false, 3, "BoosterUse6_9", Only(DBSaveParameter::Booster6)},
        {3, -1, 17, "", true, 4, std::nullopt, std::nullopt},  // an advertisement's booster
        {4, 1, 17, "ad", true, 4, std::nullopt, std::nullopt},
        {7, 1, 2, "shop", false, 0, "BoosterAdd7_shop", std::nullopt},  // no such booster
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "booster " << c.index << " amount " << c.amount);
        // Both arrays are refilled for each case, so countAfter is counted from 4 and not from the
        // previous case's result.
        KPlayer::boosters = {4, 4, 4};
        KPlayer::preLevelboosters = {4, 4, 4};
        saves.clear();
        KPlayer::UpdatePlayerBoosters(c.index, c.amount, c.level, c.place, c.ad);
        // Index 7 has no slot, so it reads as 0 here; the call still saves under its description,
        // only without a part list.
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(c.index), c.countAfter);
        for (int other = 1; other <= 6; ++other) {
            if (other == c.index) continue;
            EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(other), 4) << other;
        }
        if (!c.description) {
            EXPECT_TRUE(saves.saves().empty()) << "neither counted nor saved";
            continue;
        }
        ASSERT_EQ(saves.saves().size(), 1u);
        EXPECT_EQ(saves.last().description, *c.description);
        EXPECT_EQ(saves.last().parts, c.parts);
    }
}

TEST_F(KPlayerEconomyTest, PreLevelBoostersAreBoostersFourToSix) {
    // Booster 5 is the second pre-level one, so it lands at position 5 - 4 = 1 of
    // preLevelboosters, and the in-level array is not involved.
    KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::MineField, 2, 1, "gift");
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(saves.last().description, "BoosterAdd5_gift");
    EXPECT_EQ(KPlayer::GetPlayerBoostersString(5), "2");
}

TEST_F(KPlayerEconomyTest, AMissingBoosterArrayReadsAsThreeZeros) {
    KPlayer::boosters.clear();
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), 0);
    EXPECT_EQ(KPlayer::boosters, (std::vector<int32_t>{0, 0, 0}));
    KPlayer::preLevelboosters.clear();
    // The update has to create the three zeros itself before it adds, since no read came first;
    // booster 6 then fills the last place.
    KPlayer::UpdatePlayerBoosters(6, 1, 1, "shop");
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(KPlayerEconomyTest, OnlyTheUseOfAnInLevelBoosterIsAPlayerAction) {
    std::vector<KPlayer::PlayerAction> actions;
    const uint64_t listener = KPlayer::OnPlayerAction.AddListener([&](KPlayer::PlayerAction a) { actions.push_back(a); });
    KPlayer::boosters = {1, 1, 1};
    KPlayer::UpdatePlayerBoosters(1, -1, 5, "");
    // The advertisement flag suppresses the count and the save but not the action, so listeners
    // hear of this use as well.
    KPlayer::UpdatePlayerBoosters(3, -1, 5, "", true);  // an advertisement's use still counts here
    KPlayer::UpdatePlayerBoosters(2, 1, 5, "shop");
    KPlayer::UpdatePlayerBoosters(4, -1, 5, "");
    // Two of the four calls qualify, the uses of boosters 1 and 3. The gain of booster 2 and the
    // use of pre-level booster 4 raise nothing.
    EXPECT_EQ(actions, (std::vector<KPlayer::PlayerAction>(2, KPlayer::PlayerAction::Booster)));
    KPlayer::PerformAction(KPlayer::PlayerAction::None);
    EXPECT_EQ(actions.size(), 2u);
    EXPECT_EQ(KPlayer::IsBoosterAction(3), std::make_pair(true, KPlayer::PlayerAction::Booster));
    EXPECT_EQ(KPlayer::IsBoosterAction(4), std::make_pair(false, KPlayer::PlayerAction::None));
    // OnPlayerAction is static while the listener holds a reference to the local vector, so it has
    // to go before the vector does.
    KPlayer::OnPlayerAction.RemoveListener(listener);
}

TEST_F(KPlayerEconomyTest, UnlimitedPreLevelBoostersRunOnFromAFutureEndOrFromNow) {
    const DateTime now = clock().Now();
    // The three ends cover a period still running, one already over and one never set.
    KPlayer::unlimitedPreLevelBoostersEndTimes = {now.AddHours(1), now.AddHours(-1), DateTime::MinValue};
    KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::ChakraCharge, 600, "event");
    KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::MineField, 600, "event");
    // A running period is extended from its own end, giving an hour plus 600 seconds; the
    // remaining hour is not lost.
    EXPECT_EQ(KPlayer::unlimitedPreLevelBoostersEndTimes[0], now.AddHours(1).AddSeconds(600));
    // An end in the past is ignored and counting starts from now. Adding to the old end would give
    // a period that is already over.
    EXPECT_EQ(KPlayer::unlimitedPreLevelBoostersEndTimes[1], now.AddSeconds(600));
    EXPECT_EQ(KPlayer::unlimitedPreLevelBoostersEndTimes[2], DateTime::MinValue);
    EXPECT_EQ(saves.last().description, "InfinitePreLevelBoosterSet");
    EXPECT_FALSE(saves.last().parts);
    KPlayer::ClearInfinitePreLevelBoosters();
    for (DateTime end : KPlayer::unlimitedPreLevelBoostersEndTimes) EXPECT_EQ(end, DateTime::MinValue);
}

TEST_F(KPlayerEconomyTest, PotionChangesSaveTheNewCountAndTellTheBus) {
    std::vector<int32_t> posted;
    // The handler collects the posted totals, not the differences, so the order and the number of
    // posts can be checked at the end.
    auto sub = Notifier::Instance().Subscribe<CustomEventSystem::PotionsUpdateMessage>(
        [&](const auto& m) { posted.push_back(m.PotionsAmount); });
    KPlayer::potions = 10;
    KPlayer::AddPlayerPotions(25, "quest");
    EXPECT_EQ(KPlayer::potions, 35);
    EXPECT_EQ(KGameSettings::addedPotions, 25);
    EXPECT_EQ(saves.last().description, "PotionUpdate35");
    EXPECT_EQ(saves.last().parts, Only(DBSaveParameter::Potion));

    // One more than the 35 held is the smallest spend that must fail; the next spend takes exactly
    // 35 and must succeed, leaving zero.
    EXPECT_FALSE(KPlayer::RemovePlayerPotions(36, "garden"));
    EXPECT_EQ(KPlayer::potions, 35);
    EXPECT_EQ(saves.saves().size(), 1u) << "a refused spend changes and saves nothing";
    EXPECT_TRUE(KPlayer::RemovePlayerPotions(35, "garden"));
    EXPECT_EQ(KPlayer::potions, 0);
    EXPECT_EQ(saves.last().description, "PotionUpdate0");

    KPlayer::SetPlayerPotions(7);
    EXPECT_EQ(saves.saves().size(), 2u) << "setting saves nothing";
    // Three posts for four calls: the refused spend is silent, while setting the count posts 7
    // although it saves nothing.
    EXPECT_EQ(posted, (std::vector<int32_t>{35, 0, 7}));
}

TEST_F(KPlayerEconomyTest, HiddenGoldForFewLevelsScored) {
    struct Case {
        int32_t gold, levels, hidden, real;
    };
    // Below ten completed levels 50 gold is held back, so 120 shows as 70. The result stops at
    // zero: 30 gold with no levels shows 0, not -20. At ten levels the full amount shows.
    const Case cases[] = {
        {50, 3, 0, 50}, {50, 9, 0, 50}, {50, 10, 50, 50}, {30, 0, 0, 30}, {120, 2, 70, 120}};
    for (const Case& c : cases) {
        KPlayer::gold = c.gold;
        CompleteLevels(c.levels);
        // The argument selects the reduced amount; with false the stored gold comes back whatever
        // the level count is.
        EXPECT_EQ(KPlayer::GetPlayerGold(true), c.hidden) << c.gold << " gold, " << c.levels << " levels";
        EXPECT_EQ(KPlayer::GetPlayerGold(false), c.real);
    }
}

TEST_F(KPlayerEconomyTest, GoldSpendsAreCountedForAProductOnly) {
    std::vector<int32_t> spent;
    auto sub = Notifier::Instance().Subscribe<CustomEventSystem::GoldSpentMessage>(
        [&](const auto& m) { spent.push_back(m.Amount); });
    // An empty product leaves the total, the first-spend flag and the message bus untouched.
    KPlayer::RecordGoldSpend(30, "");
    EXPECT_EQ(KPlayer::goldSpend, 0);
    EXPECT_FALSE(KPlayer::firstGoldSpend);
    KPlayer::RecordGoldSpend(30, "rewind");
    KPlayer::RecordGoldSpend(12, "booster");
    EXPECT_TRUE(KPlayer::firstGoldSpend);
    // The total adds up over products, 30 + 12 = 42, while each message carries just its own
    // amount.
    EXPECT_EQ(KPlayer::goldSpend, 42);
    EXPECT_EQ(spent, (std::vector<int32_t>{30, 12}));

    KPlayer::RecordGoldPurchased(500, "pack1", "shop", "t-1");
    EXPECT_EQ(KPlayer::goldPurchased, 500);
    // The amount passed in only forms the description here; recording the purchase above is a
    // separate call.
    KPlayer::SaveOnDeviceAfterGoldChange(500);
    EXPECT_EQ(saves.last().description, "buygold_500");
    EXPECT_FALSE(saves.last().parts);
    KPlayer::SaveOnDeviceAfterRewind(30);
    EXPECT_EQ(saves.last().description, "Rewindbuy_30");
}

TEST_F(KPlayerEconomyTest, LevelScoreCountIsCappedAtTheNumberOfAllLevels) {
    struct Case {
        int32_t completed, count, next;
        bool master;
    };
    // There are 450 levels. With 449 done the next is 450 and not yet a master level; from 450 on,
    // the next level stays at 450 and the master flag turns true. Surplus scores, as with 500, do
    // not raise the count.
    const Case cases[] = {{0, 0, 1, false},
                          {10, 10, 11, false},
                          {449, 449, 450, false},
                          {450, 450, 450, true},
                          {500, 450, 450, true}};
    for (const Case& c : cases) {
        CompleteLevels(c.completed);
        EXPECT_EQ(KPlayer::GetLevelScoresCount(), c.count) << c.completed;
        EXPECT_EQ(KPlayer::GetNextPlayableLevelMainMap(), c.next) << c.completed;
        EXPECT_EQ(KPlayer::IsNextLevelMaster(), c.master) << c.completed;
    }
    // The map is held by pointer and may be absent, so reading the count has to create it before
    // looking inside.
    KPlayer::levelScores.reset();
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 0) << "an absent map is created empty";
    EXPECT_TRUE(KPlayer::levelScores);
}

TEST_F(KPlayerEconomyTest, WithoutTheNumberOfAllLevelsTheCountIsNotCapped) {
    // Unreadable chapter data leaves the number of all levels unknown. The cap must then be
    // dropped, since capping at zero would hide the 12 completed levels.
    chapters.SetAssetText("{ broken");
    CompleteLevels(12);
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 12);
    EXPECT_EQ(KPlayer::GetNextPlayableLevelMainMap(), 13);
    EXPECT_FALSE(KPlayer::IsNextLevelMaster());
}

TEST_F(KPlayerEconomyTest, DailyPrizeClaimsAreRoutedByKind) {
    using Type = KDailyPrizeData::DPItemType;
    struct Case {
        Type type;
        int32_t booster;  // index whose count rises by the amount; 0 for none
        int32_t potions;
        bool infiniteLives;
        std::optional<std::string> description;
    };
    // Every case claims an amount of 3. The six booster kinds map to indexes 1 to 6 in this order,
    // potions go to their own counter, and gold and none change nothing locally.
    const Case cases[] = {
        {Type::superstorm, 1, 0, false, "BoosterAdd1_dp"},
        {Type::thunderbolt, 2, 0, false, "BoosterAdd2_dp"},
        {Type::shockwave, 3, 0, false, "BoosterAdd3_dp"},
        {Type::ChakraCharge, 4, 0, false, "BoosterAdd4_dp"},
        {Type::MineField, 5, 0, false, "BoosterAdd5_dp"},
        {Type::rainbow_rush, 6, 0, false, "BoosterAdd6_dp"},
        {Type::potion, 0, 3, false, "PotionUpdate3"},
        {Type::infinity_lives, 0, 0, true, "InfinityLivesSet"},
        {Type::gold, 0, 0, false, std::nullopt},
        {Type::none, 0, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.type));
        // Counts and the end of infinite lives would add up from case to case without this reset,
        // and the exact comparisons below would fail.
        KPlayer::ResetForTests();
        saves.clear();
        KPlayer::ClaimDpReward({c.type, 3, 0}, "dp");
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(i), i == c.booster ? 3 : 0) << i;
        EXPECT_EQ(KPlayer::potions, c.potions);
        // Gold stays at zero even for the gold kind, which also saves nothing, so a caller cannot
        // rely on this claim to credit gold.
        EXPECT_EQ(KPlayer::gold, 0);
        EXPECT_EQ(KPlayer::InfinityLivesPlayON(), c.infiniteLives);
        if (c.infiniteLives) {
            // For infinite lives the amount is read as minutes, so 3 becomes 180 seconds.
            EXPECT_EQ(KPlayer::InfinityLivesTimeLeftSeconds(), 180) << "minutes";
        }
        if (!c.description) {
            EXPECT_TRUE(saves.saves().empty());
            continue;
        }
        // At least one save is required and the last one decides, so this check does not pin down
        // the number of saves.
        ASSERT_FALSE(saves.saves().empty());
        EXPECT_EQ(saves.last().description, *c.description);
    }
}

TEST_F(KPlayerEconomyTest, PlayLevelRewardProgress) {
    KPlayer::IncrementPlayLevelRewardsProgress();
    KPlayer::IncrementPlayLevelRewardsProgress();
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 2);
    KPlayer::ResetPlayLevelRewardsProgress();
    EXPECT_EQ(KPlayer::playLevelRewardsProgress, 0);
    // The reset saves too, making three saves in all, and it uses the same description as the
    // increments.
    ASSERT_EQ(saves.saves().size(), 3u);
    for (const auto& save : saves.saves()) {
        EXPECT_EQ(save.description, "PlayLevelRewardsProgressIncremented");
        EXPECT_FALSE(save.parts);
    }
}

TEST_F(KPlayerEconomyTest, EverySaveStampsTheSaveTimeInUtc) {
    // With the local clock three hours away from UTC, a stamp taken from local time would miss the
    // expected value by those hours.
    clock().SetLocalOffset(engine::TimeSpan::FromHours(3));
    clock().Advance(3600);
    KPlayer::SaveOnDeviceAfterGoldChange(1);
    EXPECT_EQ(*TimeConverter::TryParseDateTime(KPlayer::lastSaveTime), clock().UtcNow());
}

}  // namespace

namespace {

// On the shipped assets: the steps come from the user-journey settings.
class KPlayerHiddenGoldConfigTest : public testsupport::EngineTest {
protected:
    // The steps and the settings they come from outlive a test, so both are reset here and again
    // in the destructor; the test below changes a setting that must not reach others.
    KPlayerHiddenGoldConfigTest() {
        KPlayer::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }
    ~KPlayerHiddenGoldConfigTest() override {
        KPlayer::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }
};

TEST_F(KPlayerHiddenGoldConfigTest, StepsAreBuiltOnceFromTheUserJourneySettings) {
    using Step = KPlayer::UserHiddenGold;
    // The order is compared too: the first numbers fall from 5 to 0 while the second rise from 0
    // to 50.
    const std::vector<Step> expected = {{5, 0}, {4, 10}, {3, 15}, {1, 20}, {0, 50}};
    EXPECT_EQ(KPlayer::UserHiddenGoldConfig(), expected);
    // The setting changes after the first call, so an unchanged list shows that the second call
    // did not read the settings again.
    UserJourneyConfig::Instance()->chestsNeededToShow10LessGold = 9;
    EXPECT_EQ(KPlayer::UserHiddenGoldConfig(), expected) << "built once";
}

}  // namespace
