/*
 * Pins the values and derived tables of KGameSettings. Map parts are computed from the level count
 * in ChapterLevelData and cached, so those tests install chapter data first and then read the
 * parts or clear the cache. The other tests compare tables, defaults and lookup functions with
 * literal expectations, and some change settings on purpose. Since the settings are static and
 * shared by the whole process, the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/ChapterLevelData.h"
#include "support/ChapterDataFixture.h"

namespace {

using Skin = KSpecialSkinEdition::SkinType;

// The reset sits in the destructor so that it also runs when an ASSERT leaves a test early. Other
// global state, such as the screen size, is not covered and has to be put back by the test that
// changes it.
class KGameSettingsTest : public ::testing::Test {
protected:
    ~KGameSettingsTest() override { KGameSettings::ResetForTests(); }
};

// Parts start at 0, 10 and 25, then come 40, 60 and so on in steps of 20 up to the level count. A
// boundary counts once that many levels exist: 59 stops at 40, and 100 includes 100. Chapters are
// the gaps between parts, so there is one fewer of them.
TEST_F(KGameSettingsTest, MapPartsFollowTheNumberOfLevels) {
    struct Case {
        int32_t levels;
        std::vector<int32_t> parts;
    };
    const Case cases[] = {
        {0, {0, 10, 25}},  // the first three whatever the count
        {39, {0, 10, 25}},
        {40, {0, 10, 25, 40}},
        {59, {0, 10, 25, 40}},
        {100, {0, 10, 25, 40, 60, 80, 100}},
        {101, {0, 10, 25, 40, 60, 80, 100}},
    };
    for (const auto& c : cases) {
        testsupport::ChapterDataFixture chapters(c.levels);
        EXPECT_EQ(KGameSettings::mapLevelParts(), c.parts) << c.levels;
        EXPECT_EQ(KGameSettings::NumberOfChapters(), static_cast<int32_t>(c.parts.size()) - 1) << c.levels;
    }
    testsupport::ChapterDataFixture thousand(1000);
    // From 40 to 1000 in steps of 20 there are 49 parts; with the first three that makes 52, hence
    // 51 chapters.
    EXPECT_EQ(KGameSettings::NumberOfChapters(), 51);
    EXPECT_EQ(KGameSettings::mapLevelParts().back(), 1000);
}

// A damaged count is refused whole: the game keeps its first map parts and says why.
TEST_F(KGameSettingsTest, ALevelCountOutsideItsRangeLeavesTheFirstMapParts) {
    // A negative count, the largest int32_t and one above the limit of 100000. Each has to be
    // rejected before parts are built from it.
    for (const char* text : {R"({"levelCount": -5})", R"({"levelCount": 2147483647})", R"({"levelCount": 100001})"}) {
        // Declared before the chapter data so that it catches what loading logs, and new for each
        // text so that the expected single error belongs to that text.
        engine::LogCapture log;
        testsupport::ChapterDataFixture chapters(text);
        EXPECT_EQ(KGameSettings::mapLevelParts(), (std::vector<int32_t>{0, 10, 25})) << text;
        EXPECT_EQ(ChapterLevelData::Instance().levelCount, 0) << text;
        EXPECT_EQ(log.CountContaining("levelCount", engine::LogLevel::Error), 1) << text;
    }
    // The limit itself is accepted, and since 100000 minus 40 divides evenly by 20, the last part
    // lands exactly on it.
    testsupport::ChapterDataFixture most(R"({"levelCount": 100000})");
    EXPECT_EQ(KGameSettings::mapLevelParts().back(), 100000);
}

// Writing levelCount directly does not touch the cached parts. The count stays at 2 chapters until
// ClearMapParts; then 100 levels give seven parts and so 6 chapters. Code that changes the level
// count must clear the parts too.
TEST_F(KGameSettingsTest, MapPartsAreCachedUntilCleared) {
    testsupport::ChapterDataFixture chapters(39);
    ASSERT_EQ(KGameSettings::NumberOfChapters(), 2);
    ChapterLevelData::Instance().levelCount = 100;  // the levels grow behind the cache's back
    EXPECT_EQ(KGameSettings::NumberOfChapters(), 2);
    KGameSettings::ClearMapParts();
    EXPECT_EQ(KGameSettings::NumberOfChapters(), 6);
}

// Editing the chapter data drops both caches.
TEST_F(KGameSettingsTest, ClearMapPartsAfterTheLevelsGrowGivesALongerList) {
    testsupport::ChapterDataFixture chapters(40);
    ASSERT_EQ(KGameSettings::mapLevelParts().size(), 4u);
    // Unlike a direct write to levelCount, this needs no separate ClearMapParts call: the next
    // read already has the fifth part, 60.
    chapters.SetLevelCount(60);
    EXPECT_EQ(KGameSettings::mapLevelParts(), (std::vector<int32_t>{0, 10, 25, 40, 60}));
}

// SetSkin accepts a skin only if it is in IncludedSkins and otherwise falls back to NORMAL, even
// for a number that is no enumerator. The list is read on each call, so adding to it takes effect
// at once.
TEST_F(KGameSettingsTest, SkinsOutsideTheEditor) {
    struct Case {
        Skin asked;
        bool useDebugSkin;
        Skin result;
    };
    const Case cases[] = {
        {Skin::THANKSGIVING, true, Skin::NORMAL},  // not included
        {Skin::HALLOWEEN, false, Skin::HALLOWEEN}, {Skin::LIORAS_BIRTHDAY, true, Skin::LIORAS_BIRTHDAY},
        {Skin::CHRISTMAS, false, Skin::NORMAL},    {static_cast<Skin>(42), false, Skin::NORMAL},
        {Skin::NORMAL, false, Skin::NORMAL},
    };
    // Differs from the results expected with useDebugSkin set, which shows that the debug skin is
    // ignored here: THANKSGIVING still ends as NORMAL, not HALLOWEEN.
    KGameSettings::debugSkin = Skin::HALLOWEEN;
    for (const auto& c : cases) {
        // Starting from a skin other than NORMAL shows that a refused request really switches to
        // NORMAL and does not just leave the current skin alone.
        KGameSettings::Skin = Skin::LIORAS_BIRTHDAY;
        KGameSettings::SetSkin(c.asked, c.useDebugSkin);
        EXPECT_EQ(KGameSettings::Skin, c.result) << static_cast<int>(c.asked);
    }
    // An edition added to the included ones can become current.
    KGameSettings::IncludedSkins().push_back(Skin::CHRISTMAS);
    KGameSettings::SetSkin(Skin::CHRISTMAS, false);
    EXPECT_EQ(KGameSettings::Skin, Skin::CHRISTMAS);
}

TEST_F(KGameSettingsTest, UpdateMinLevelsPreLevelBoostersAppendsTheMinesTutorial) {
    // Emptied first, so the three entries compared below can only come from the update.
    KGameSettings::minLevelsPreLevelBoosters().clear();
    KGameSettings::UpdateMinLevelsPreLevelBoosters();
    const std::map<PreLevelBoosterType, int32_t> expected = {{PreLevelBoosterType::ChakraCharge, 30},
                                                             {PreLevelBoosterType::MineField, 9},
                                                             {PreLevelBoosterType::RainbowRush, 15}};
    EXPECT_EQ(KGameSettings::minLevelsPreLevelBoosters(), expected);
    // The default list for level 9 already holds this tutorial and the update appends without
    // looking, so one call leaves it twice. Calling the update again on the same data is therefore
    // not harmless.
    EXPECT_EQ(KGameSettings::tutorialLevels()[9],
              (std::vector<std::string>{"tutorial_mines", "tutorial_mines"}));
    // A level without a list gets one.
    KGameSettings::tutorialLevels().erase(9);
    KGameSettings::UpdateMinLevelsPreLevelBoosters();
    EXPECT_EQ(KGameSettings::tutorialLevels()[9], (std::vector<std::string>{"tutorial_mines"}));
}

// Changes settings of different kinds: plain values, an array element, a vector, a value behind a
// setter, containers reached by reference, nested tables and the current skin. A kind that the
// reset missed would leak from one test into the next.
TEST_F(KGameSettingsTest, ResetForTestsRestoresEveryKindOfMember) {
    KGameSettings::adLifeTime = 1;
    KGameSettings::goldVaultEnabled = false;
    KGameSettings::specialArenaGateCosts[1] = 0;
    KGameSettings::positionOfDeadBalls = {0, 0, 0};
    KGameSettings::SetMinesStartSpaceMax(99);
    KGameSettings::ReLevels() = "C";
    KGameSettings::goldVaultAmountsNormal() = {1};
    KGameSettings::modifiedLevels().insert(12);
    // Clears only an inner list, so restoring it takes a rebuild of the nested contents, not just
    // of the outer table.
    KGameSettings::ReRewards()[2][3].clear();
    KGameSettings::tutorialLevels()[1].clear();
    KGameSettings::Skin = Skin::HALLOWEEN;

    KGameSettings::ResetForTests();

    EXPECT_EQ(KGameSettings::adLifeTime, 1800);
    EXPECT_TRUE(KGameSettings::goldVaultEnabled);
    EXPECT_EQ(KGameSettings::specialArenaGateCosts[1], 9);
    EXPECT_EQ(KGameSettings::positionOfDeadBalls, engine::Vector3(1000, 1000, 1000));
    EXPECT_EQ(KGameSettings::MinesStartSpaceMax(), 8);
    EXPECT_EQ(KGameSettings::ReLevels().size(), 60u);
    EXPECT_EQ(KGameSettings::goldVaultAmountsNormal(), (std::vector<int32_t>{0, 1, 3, 6}));
    EXPECT_TRUE(KGameSettings::modifiedLevels().empty());
    EXPECT_EQ(KGameSettings::ReRewards()[2][3].size(), 3u);
    EXPECT_EQ(KGameSettings::tutorialLevels()[1], (std::vector<std::string>{"tutorial_aim"}));
    EXPECT_EQ(KGameSettings::Skin, Skin::NORMAL);
}

// The defaults that later subsystems rely on, spot-checked where a slip is easy: signs of speeds,
// values that differ from their neighbours, the long numbers.
TEST_F(KGameSettingsTest, Defaults) {
    EXPECT_EQ(KGameSettings::BackwardSpeedDefault, -45);
    EXPECT_EQ(KGameSettings::ComboBackwardMinSpeedDefault, -275);
    EXPECT_EQ(KGameSettings::EndGameSpeedDefault, 375);
    EXPECT_FLOAT_EQ(KGameSettings::orthographicSize169Portrait, 6.8266664f);
    // The largest int32_t: adding anything to it overflows, so compare against it rather than
    // computing with it.
    EXPECT_EQ(KGameSettings::goldVaultAvailableTimer, 2147483647);
    // Too large for 32 bits, so the constant and whatever it is stored in need a 64-bit type.
    EXPECT_EQ(KGameSettings::ReJcDoubleBoosterDuration, 864000000000);
    EXPECT_EQ(KGameSettings::newForceUpdateVersion, 3051121);
    EXPECT_EQ(KGameSettings::currentForceUpdateVersion, 1012040);
    // Compared in full, because the reset test checks only its length of 60 and would miss a
    // swapped letter.
    EXPECT_EQ(KGameSettings::ReLevels(), "ABCABBACBCABCABBACBCBACBCABCBCBACBCABCBCABCBCACCBCABCBCACCBC");
    EXPECT_EQ(KGameSettings::specialArenaGateDurationsInMinutes, (std::array<int32_t, 3>{480, 720, 1440}));
    EXPECT_FLOAT_EQ(KGameSettings::ChakraIncreasePowerUp(), 0.1f);
    EXPECT_EQ(KGameSettings::specialPinLevels(), std::vector<int32_t>{6});
    EXPECT_EQ(KGameSettings::IncludedSkins(),
              (std::vector<Skin>{Skin::NORMAL, Skin::LIORAS_BIRTHDAY, Skin::HALLOWEEN}));
    EXPECT_TRUE(KGameSettings::dailyGifts().empty());
    EXPECT_FALSE(KGameSettings::KumbaPromoActive());
    KGameSettings::KumbaPromoRemote = true;
    EXPECT_TRUE(KGameSettings::KumbaPromoActive());  // the older edition is never installed here
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the address open.
    EXPECT_EQ(KGameSettings::KumbaStoreUrl().rfind("market://details?id=", 0), 0u);
    // Several log names share a value and several are misspelt on purpose.
    EXPECT_EQ(KGameSettings::logQuest, KGameSettings::logLivesAddQuset);
    EXPECT_EQ(KGameSettings::logBoosterPlaceDP, KGameSettings::logDailyPrize);
    EXPECT_EQ(KGameSettings::logBoosterPlaceTC, "TresureChest");
    EXPECT_EQ(KGameSettings::logBoosterPlaceLevel, "UlockedLevel");
    EXPECT_EQ(KGameSettings::logInstalDevice, "InstalDevice");
}

// The height to width ratio is cut to two decimals before it is multiplied by 3.84, so 1080 by
// 2400 gives about 8.525 and not the 8.533 of the exact ratio.
TEST_F(KGameSettingsTest, WidePortraitFollowsTheScreen) {
    engine::Screen::SetSize(1080, 2400);  // 2.2222 -> 2.22
    EXPECT_FLOAT_EQ(KGameSettings::orthographicSizeWidePortrait(), 2.22f * 3.84f);
    // The fixture resets only KGameSettings, so the screen size is put back by hand for later
    // tests.
    engine::Screen::SetSize(540, 960);
}

TEST_F(KGameSettingsTest, PredefinedMarblesPerLevel) {
    using B = KBallType;
    const auto& entering = KGameSettings::predefinedFirstEnteringBalls();
    // Pairs of level and number of marbles. Together with the size check below, finding each of
    // these levels means that the table has no others.
    const std::pair<int32_t, size_t> counts[] = {{1, 15},  {3, 4},  {5, 3},   {6, 15},  {8, 3},   {9, 8},
                                                 {10, 6},  {13, 5}, {15, 48}, {17, 9},  {22, 11}, {31, 35},
                                                 {34, 15}, {81, 9}, {110, 3}, {241, 3}, {701, 3}};
    EXPECT_EQ(entering.size(), std::size(counts));
    for (const auto& [level, count] : counts) {
        // Has to stop the test on failure, because at() throws for a missing level and [0] needs
        // at least one path.
        ASSERT_EQ(entering.count(level), 1u) << level;
        ASSERT_EQ(entering.at(level).size(), 1u) << level;  // one path each
        EXPECT_EQ(entering.at(level)[0].size(), count) << level;
    }
    EXPECT_EQ(entering.count(2), 0u);
    EXPECT_EQ(entering.count(4), 0u);
    EXPECT_EQ(entering.at(1)[0],
              (std::vector<B>{B::red, B::red, B::red, B::red, B::red, B::blue, B::blue, B::red, B::red,
                              B::red, B::blue, B::blue, B::blue, B::blue, B::red}));
    EXPECT_EQ(entering.at(6)[0][2], B::firefly_ball);
    EXPECT_EQ(entering.at(6)[0][5], B::any);
    // Positions count from zero, so this is the 44th of the level's 48 marbles; single spot checks
    // like this catch a marble dropped or added earlier in a long list.
    EXPECT_EQ(entering.at(15)[0][43], B::yellow);
    EXPECT_EQ(entering.at(31)[0].back(), B::red);
    EXPECT_EQ(entering.at(3)[0][2], B::orange_reverse);

    const auto& shooter = KGameSettings::predefinedFirstShooterBalls();
    EXPECT_EQ(shooter.size(), 14u);
    EXPECT_EQ(shooter.at(1), (std::vector<B>{B::red, B::red, B::blue}));
    EXPECT_EQ(shooter.at(2), (std::vector<B>{B::green, B::red, B::yellow}));
    EXPECT_EQ(shooter.at(241), std::vector<B>{B::red});
    // Level 9 has predefined entering marbles but no shooter ones, so the two tables do not share
    // their keys and each lookup needs its own check.
    EXPECT_EQ(shooter.count(9), 0u);
}

TEST_F(KGameSettingsTest, TutorialTables) {
    const auto& tutorials = KGameSettings::tutorials();
    EXPECT_EQ(tutorials.size(), 28u);
    std::vector<int32_t> indices;
    for (const auto& [key, index] : tutorials) indices.push_back(index);
    // The table is walked by key, not by index. After sorting, equality with 0 to 27 shows that no
    // index is missing and none is used twice.
    std::sort(indices.begin(), indices.end());
    for (int32_t i = 0; i < 28; ++i) EXPECT_EQ(indices[static_cast<size_t>(i)], i);
    EXPECT_EQ(tutorials.at("tutorial_mines"), 3);
    EXPECT_EQ(tutorials.at("tutorial_shockwave2"), 17);
    EXPECT_EQ(tutorials.at("tutorial_defrost"), 27);
    // Every tutorial of a level has an index, but the double-path one, which the table lacks.
    for (const auto& [level, keys] : KGameSettings::tutorialLevels()) {
        for (const auto& key : keys)
            EXPECT_EQ(tutorials.count(key), key == "tutorial_double_path" ? 0u : 1u) << key;
    }
    EXPECT_EQ(KGameSettings::tutorialLevels().size(), 25u);
    EXPECT_EQ(KGameSettings::tutorialLevels().at(6),
              (std::vector<std::string>{"tutorial_chakra1", "tutorial_chakra2"}));
}

// Each of these levels gives three of the kind it introduces, and TutorialLevelPerRewardType maps
// the kind back to the level. A change to one table has to be made in the other as well.
TEST_F(KGameSettingsTest, RewardsPerTutorialLevel) {
    const std::pair<int32_t, RewardType> cases[] = {
        {37, RewardType::superstorm},  {19, RewardType::thunderbolt}, {28, RewardType::shockwave},
        {15, RewardType::RainbowRush}, {9, RewardType::MineField},    {30, RewardType::ChakraCharge},
    };
    const auto& rewards = KGameSettings::RewardPerTutorialLevel();
    EXPECT_EQ(rewards.size(), std::size(cases));
    for (const auto& [level, type] : cases) {
        ASSERT_EQ(rewards.count(level), 1u) << level;
        EXPECT_EQ(rewards.at(level), Reward::AsStored(type, 3)) << level;
        // The kind is introduced by the tutorial of the same level.
        EXPECT_EQ(KGameSettings::TutorialLevelPerRewardType().at(type), level);
    }
    // The reverse table is not an exact mirror: the infinite kind shares level 30 with
    // ChakraCharge, while gold has no entry, so a caller cannot assume that each kind is found.
    EXPECT_EQ(KGameSettings::TutorialLevelPerRewardType().at(RewardType::InfiniteChakraCharge), 30);
    EXPECT_EQ(KGameSettings::TutorialLevelPerRewardType().count(RewardType::gold), 0u);
    EXPECT_EQ(KGameSettings::speciallevelrewards()[2],
              (std::vector<Reward>{Reward::AsStored(RewardType::infinity_lives, 60),
                                   Reward::AsStored(RewardType::thunderbolt, 1)}));
}

// The cases sit on the edges of the ranges: 3 and 9 share tier 3, while 10 and 49 get tier 4. A
// negative position also lands in tier 4, the same as a low rank, and not in tier 0.
TEST_F(KGameSettingsTest, LeaderboardPositionsToTiers) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1},  {2, 2},  {3, 3},
                                                 {9, 3}, {10, 4}, {49, 4}, {-1, 4}};
    for (const auto& [position, tier] : cases)
        EXPECT_EQ(KGameSettings::RankingRewardTier(position), tier) << position;
}

// ReRewards is indexed by league first and by reward list second, while UJReward and
// ReRewardsNoLeagues have no league level. Items are compared in order, so reordering a list fails
// here too.
TEST_F(KGameSettingsTest, RankingRewardTables) {
    using DP = KDailyPrizeData::DPItemType;
    using Item = KDailyPrizeData::DPRewardItem;
    const auto& re = KGameSettings::ReRewards();
    EXPECT_EQ(re[4][0], (std::vector<Item>{{DP::infinity_lives, 180, 0},
                                           {DP::superstorm, 1, 0},
                                           {DP::shockwave, 2, 0},
                                           {DP::thunderbolt, 2, 0},
                                           {DP::potion, 1000, 0}}));
    EXPECT_EQ(re[1][3], (std::vector<Item>{{DP::infinity_lives, 30, 0}, {DP::thunderbolt, 1, 0}}));
    // List 4 is the same in each league, 10 of infinity_lives; the table without leagues has 15 at
    // that index.
    for (const auto& league : re) EXPECT_EQ(league[4], (std::vector<Item>{{DP::infinity_lives, 10, 0}}));
    EXPECT_EQ(KGameSettings::UJReward().size(), 5u);
    EXPECT_EQ(KGameSettings::UJReward()[3], (std::vector<Item>{{DP::infinity_lives, 20, 0}}));
    EXPECT_EQ(
        KGameSettings::ReRewardsNoLeagues()[3],
        (std::vector<Item>{{DP::infinity_lives, 60, 0}, {DP::thunderbolt, 1, 0}, {DP::potion, 300, 0}}));
    EXPECT_EQ(KGameSettings::ReRewardsNoLeagues()[4], (std::vector<Item>{{DP::infinity_lives, 15, 0}}));
}

TEST_F(KGameSettingsTest, SmallTables) {
    EXPECT_EQ(KGameSettings::gapValuesAndSize().size(), 10u);
    EXPECT_EQ(KGameSettings::gapValuesAndSize().at(1), 10020);
    EXPECT_EQ(KGameSettings::gapValuesAndSize().at(10), 100);
    EXPECT_EQ(KGameSettings::strikeBonus()[2], (KGameSettings::StrikeBonus{15, 5000, "incredible"}));
    EXPECT_EQ(KGameSettings::notificationTitles(), std::vector<std::string>(16, "Liora's Quest"));
    EXPECT_EQ(KGameSettings::notificationDecription().size(), 16u);
    // The number in the key is one more than the index, 14 at index 13, but the last entry breaks
    // the pattern, so keys cannot be built from the index alone.
    EXPECT_EQ(KGameSettings::notificationDecription()[13], "notification_14");
    EXPECT_EQ(KGameSettings::notificationDecription()[15], "pop_winterwonderlandchest_info");
    // Has 10 entries against 16 titles and descriptions, so an index that is valid for those can
    // be past the end here.
    EXPECT_EQ(KGameSettings::notificationTimeLife(),
              (std::vector<int32_t>{0, 85800, 172800, 43200, 7200, 7200, 0, 259200, 0, 0}));
    EXPECT_EQ(KGameSettings::chapterNames().size(), 15u);
    EXPECT_EQ(KGameSettings::chapterNames()[9], "Loch Somni");
}

TEST_F(KGameSettingsTest, FakeFriendsNames) {
    const auto& names = KGameSettings::fbFakeFriendsNames();
    // Stops the test on a wrong size, since the iterator arithmetic below needs at least ten
    // names.
    ASSERT_EQ(names.size(), 86u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 10),
              (std::vector<std::string>{"Donald", "Rick", "Mona", "Jade", "Anna", "Mason", "Maria", "Peter",
                                        "Ben", "Stela"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"Polina", "Krilill", "Daria", "Dmitry"}));
    // Three names appear twice, so the 86 entries hold 83 different names, and a name cannot serve
    // as a unique key.
    for (const auto& name : names) {
        const auto count = std::count(names.begin(), names.end(), name);
        const bool twice = name == "Maria" || name == "Victoria" || name == "Lucas";
        EXPECT_EQ(count, twice ? 2 : 1) << name;
    }
}

}  // namespace
