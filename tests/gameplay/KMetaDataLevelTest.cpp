/*
 * Exercises the level state held by KMetaData: the current level number kept in memory and in
 * Prefs, the level tables, and what is derived from them, such as type, background, music, ball
 * speeds and the colour run matrix. Adding a KMetaData component stands for opening the level
 * scene; it loads the current level into main, clears the end-of-level flags and sends
 * LevelStartedMessage. Much of this state is static, so tests set the current level first and use
 * ResetForTests where a value must be read afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "liveops/LiveOpsService.h"
#include "liveops/colorchase/ColorChase.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/ChapterDataFixture.h"
#include "support/LevelEndFixture.h"
#include "support/TempStore.h"

namespace {

using Row = std::array<int32_t, 2>;

class KMetaDataLevelTest : public testsupport::LevelEndTest {
protected:
    // The cache is static and outlives a test, so it is emptied on both sides: levels loaded
    // earlier do not reach this test, and its own do not reach the next.
    KMetaDataLevelTest() { KLevel::cachedLevels.clear(); }
    ~KMetaDataLevelTest() override { KLevel::cachedLevels.clear(); }
    // The fallback -99 is no level used here, so a missing key cannot be mistaken for a stored
    // value.
    static int32_t Stored() { return engine::Prefs::GetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, -99); }
};

// Reading the level is enough to write the default back to Prefs.
TEST_F(KMetaDataLevelTest, ANewPlayerWithoutAStoredLevelStartsAtLevelOne) {
    EXPECT_EQ(KMetaData::CurrentLevel(), 1);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(KMetaDataLevelTest, AnUnusableStoredLevelOfAPlayerWithScoresBecomesTheirNextLevel) {
    // With scores for levels 1 and 2, the next level is 3. Both stored values tried below lie
    // under the first level and are replaced by it.
    KPlayer::SetLevelScores({{1, {1200, 2}}, {2, {1500, 1}}});
    for (int32_t stored : {0, -4}) {
        // Drops the level held in memory. Without this the second pass would return the 3 cached
        // by the first and never look at -4.
        KMetaData::ResetForTests();
        engine::Prefs::SetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, stored);
        EXPECT_EQ(KMetaData::CurrentLevel(), 3) << stored;
        EXPECT_EQ(Stored(), 3) << stored;
    }
}

TEST_F(KMetaDataLevelTest, CurrentLevelIsReadOnceAndWrittenOnlyWhenItChanges) {
    engine::Prefs::SetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, 12);
    EXPECT_EQ(KMetaData::CurrentLevel(), 12);
    engine::Prefs::SetInt(KPlayerPrefs::META_DATA_CURRENT_LEVEL, 40);
    EXPECT_EQ(KMetaData::CurrentLevel(), 12);  // cached

    // With the key removed, a write becomes visible: setting the unchanged 12 leaves the key
    // missing, while 13 brings it back.
    engine::Prefs::DeleteKey(KPlayerPrefs::META_DATA_CURRENT_LEVEL);
    KMetaData::CurrentLevel(12);
    EXPECT_FALSE(engine::Prefs::HasKey(KPlayerPrefs::META_DATA_CURRENT_LEVEL));
    KMetaData::CurrentLevel(13);
    EXPECT_EQ(Stored(), 13);
    EXPECT_EQ(KMetaData::CurrentLevel(), 13);
}

TEST_F(KMetaDataLevelTest, LevelTypesHardnessAndStarsComeFromTheShippedTables) {
    EXPECT_EQ(KMetaData::GetLevelType(5), LevelType::DRAGONFLY);
    EXPECT_EQ(KMetaData::GetLevelType(10), LevelType::VIZOZUD);
    EXPECT_EQ(KMetaData::GetLevelType(3), LevelType::DESTROY_ALL);
    EXPECT_TRUE(KMetaData::IslevelHard(10));
    EXPECT_FALSE(KMetaData::IslevelHard(9));
    LevelData entry;
    ASSERT_TRUE(KMetaData::TryGetLevel(12, entry));  // in the second map part
    // Level 25 is in the table although no lookup here asked for it by number.
    EXPECT_EQ(KMetaData::GetAllLevelsData().count(25), 1u);
    // An unknown level is reported through the return value, so the entry must not be used without
    // checking it.
    EXPECT_FALSE(KMetaData::TryGetLevel(100000, entry));

    KMetaData::CurrentLevel(10);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::VIZOZUD);
    EXPECT_TRUE(KMetaData::IsHardLevel());
}

TEST_F(KMetaDataLevelTest, TheCurrentLevelsKeptTypeFollowsTheLevelAndEveryTableChange) {
    KMetaData::CurrentLevel(10);
    // This first read fills the kept type, so a stale value would show up in the checks that
    // follow.
    ASSERT_EQ(KMetaData::GetCurrentLevelType(), LevelType::VIZOZUD);
    KMetaData::CurrentLevel(5);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::DRAGONFLY);

    // An entry edited through the writable table, replaced, dropped, or a whole table set.
    KMetaData::GetAllLevelsData()[5].levelType = LevelType::TIMED;
    // GetAllLevelsData hands out a reference that can be written through, so an edit reaches the
    // table without any setter being called. The kept type must still notice it.
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::TIMED);
    LevelData replaced;
    replaced.levelType = LevelType::DESTROY_ALL;
    KMetaData::GetAllLevelsData()[5] = replaced;
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::DESTROY_ALL);
    std::map<int32_t, LevelData> table = {{5, LevelData{}}};
    table[5].levelType = LevelType::VIZOZUD;
    KMetaData::SetAllLevelsData(&table);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::VIZOZUD);
    // Dropped from the loaded entries: the shipped table is merged in again.
    KMetaData::GetAllLevelsData().erase(5);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::DRAGONFLY);
    KMetaData::ResetForTests();
    KMetaData::CurrentLevel(3);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::DESTROY_ALL);
    // A level found in no table has type NONE and does not inherit the type of the level before
    // it.
    KMetaData::CurrentLevel(100000);
    EXPECT_EQ(KMetaData::GetCurrentLevelType(), LevelType::NONE);
}

TEST_F(KMetaDataLevelTest, MapPartEndsAndBackgroundResources) {
    // Levels 10 and 25 close a part and 11 does not; 0 is no level of a part and must not count as
    // an end.
    EXPECT_FALSE(KMetaData::isLastLevelInMapPart(0));
    EXPECT_TRUE(KMetaData::isLastLevelInMapPart(10));
    EXPECT_TRUE(KMetaData::isLastLevelInMapPart(25));
    EXPECT_FALSE(KMetaData::isLastLevelInMapPart(11));
    KMetaData::CurrentLevel(25);
    EXPECT_TRUE(KMetaData::isLastLevelInMapPart());

    // The pairs fit (background + 1) / 2 in whole numbers: backgrounds 1 and 2 share resource 1,
    // and 5 and 6 share resource 3.
    const std::array<std::pair<int32_t, int32_t>, 6> resources = {{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {6, 3}}};
    for (auto [background, resource] : resources)
        EXPECT_EQ(KMetaData::GetBkgIndexResource(background), resource) << background;
}

TEST_F(KMetaDataLevelTest, BackgroundFollowsTheChapterModuloNine) {
    testsupport::ChapterDataFixture chapters(450);
    // Chapter 10 leaves remainder 1 and so looks like chapter 1, while chapter 9 leaves 0 and has
    // a look of its own.
    const std::pair<int32_t, const char*> cases[] = {
        {1, "lvl_background_cobblestone_yellow"},   // chapter 1
        {11, "lvl_background_dark_purple"},         // chapter 2
        {170, "lvl_background_cobblestone_yellow"}, // chapter 10
        {150, "lvl_background_cobblestone_red"},    // chapter 9
    };
    for (auto [level, name] : cases) {
        KMetaData::CurrentLevel(level);
        EXPECT_EQ(KMetaData::MapBackground(), name) << level;
    }
    KMetaData::CurrentLevel(170);
    EXPECT_EQ(KMetaData::CurrentBackgroundResource(), "Backgrounds/lvl_background_cobblestone_yellow");
    // The master flag overrides the chapter: level 170 still lies in chapter 10, but the resource
    // changes to dark purple.
    KMetaData::IsMasterLevel = true;
    EXPECT_EQ(KMetaData::CurrentBackgroundResource(), "Backgrounds/lvl_background_dark_purple");
}

TEST_F(KMetaDataLevelTest, ColourRunMatrixCountsEachLengthAndTheLongerOnes) {
    // Row i stands for length i + 1 and holds how many entries equal it and how many are longer.
    // Length 1 occurs twice with four longer entries, giving {2, 4}; length 3 occurs three times
    // with none longer, giving {3, 0}. The last entry, 3, sets the number of rows.
    main->currentLevel.randomesFactorForBallsInPath = {1, 1, 2, 3, 3, 3};
    KMetaData::SetRandomesFactorMatrix();
    EXPECT_EQ(main->matrixLength, 3);
    EXPECT_EQ(main->randMatrix, (std::vector<Row>{{2, 4}, {1, 3}, {3, 0}}));

    // A length past the last entry has no row: it is left out, not written out of bounds.
    main->currentLevel.randomesFactorForBallsInPath = {4, 1, 2};
    KMetaData::SetRandomesFactorMatrix();
    // The last entry is 2, so there are two rows. The 4 is missing from the second column as well:
    // row one counts just the 2 as longer.
    EXPECT_EQ(main->randMatrix, (std::vector<Row>{{1, 1}, {1, 0}}));

    main->currentLevel.randomesFactorForBallsInPath = {};
    KMetaData::SetRandomesFactorMatrix();
    EXPECT_EQ(main->matrixLength, 0);
    EXPECT_TRUE(main->randMatrix.empty());
}

TEST_F(KMetaDataLevelTest, SpeedTableByTheLevelsBallSpeed) {
    struct Expected {
        int32_t s, forward, backward, slow, rewind, afterInsert, afterNoCombo, start, speedUp, end, steps;
    } cases[] = {
        {40, 40, -66, 20, -160, -200, -80, 600, 880, 480, 26},
        {0, 30, -45, 15, -160, -150, -60, 500, 500, 375, 20},
        {1, 1, -1, 0, -160, -5, -2, 15, 22, 12, 0},
    };
    for (const Expected& e : cases) {
        KLevel level;
        level.speedOfBallInPath = e.s;
        // SetSpeed writes its results to static fields of KMain, so each pass overwrites the
        // values of the one before.
        KMetaData::SetSpeed(level);
        const int32_t got[] = {KMain::ForwardSpeed,     KMain::BackwardSpeed,           KMain::SlowSpeed,
                               KMain::RewindSpeed,      KMain::BackwardAfterInsertSpeed, KMain::BackwardAfterNoComboSpeed,
                               KMain::StartGameSpeed,   KMain::SpeedUpSpeed,             KMain::EndGameSpeed,
                               KMain::InsertBallIncreaseSpeed};
        const int32_t want[] = {e.forward, e.backward,     e.slow,  e.rewind,  e.afterInsert,
                                e.afterNoCombo, e.start, e.speedUp, e.end, e.steps};
        for (size_t i = 0; i < std::size(got); ++i) EXPECT_EQ(got[i], want[i]) << "speed " << e.s << " entry " << i;
        // These two follow the same step value as InsertBallIncreaseSpeed, while the two after
        // them stay fixed whatever the ball speed.
        EXPECT_EQ(KMain::NoComboIncrease, e.steps);
        EXPECT_EQ(KMain::ComboBackwardDecreaseSpeed, e.steps);
        EXPECT_EQ(KMain::MinorSlowSpeed, 17);
        EXPECT_EQ(KMain::ComboBackwardMinSpeed, -275);
    }
}

TEST_F(KMetaDataLevelTest, HardAndBossLevelsPlayHardMusic) {
    engine::Random random(7);
    KMetaData::CurrentLevel(3);
    // rfind with position 0 can match only at the beginning, so a result of 0 means the name
    // starts with this prefix.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(KMetaData::PlayMusicForGame(random).rfind("musicGameNormalLvl", 0), 0u);
    KMetaData::CurrentLevel(10);
    // Both hard tracks must turn up within 32 draws and no other may. The fixed seed keeps the
    // outcome the same from run to run.
    std::set<std::string> tracks;
    for (int i = 0; i < 32; ++i) tracks.insert(KMetaData::PlayMusicForGame(random));
    EXPECT_EQ(tracks, (std::set<std::string>{"musicGameHardLvlA", "musicGameHardLvlB"}));
}

TEST_F(KMetaDataLevelTest, OpeningTheLevelSceneLoadsTheCurrentLevelAndResetsItsEnd) {
    KMetaData::CurrentLevel(3);
    // The flags are set beforehand so that the checks below prove a reset and not just their
    // default values.
    KEndLevel::endGame = true;
    KEndLevel::BallLeftPath = true;
    KMain::PopupTimeIsUpShown = true;
    std::vector<KBallType> started;
    // The subscription has to exist before the component is added, because the level start is
    // announced during AddComponent; no frame runs before the checks.
    auto onStart = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::LevelStartedMessage>(
        [&](const CustomEventSystem::LevelStartedMessage& m) { started = m.ballTypes; });

    auto* meta = engine::GameObject::Create("KMetaData")->AddComponent<KMetaData>();

    EXPECT_TRUE(KMetaData::levelPlayedinSession);
    EXPECT_FALSE(KEndLevel::IsEndGame());
    EXPECT_FALSE(KEndLevel::AnyBallLeftPath());
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_EQ(main->currentLevel.levelIndex, 3);
    EXPECT_EQ(started, main->currentLevel.typeOfballs);
    EXPECT_FALSE(started.empty());
    // Holds because level 3 has a non-zero ball speed; a 0 would have been turned into 30 by
    // SetSpeed.
    EXPECT_EQ(KMain::ForwardSpeed, main->currentLevel.speedOfBallInPath);
    EXPECT_EQ(hud->tempTimeInLevel, main->currentLevel.timeToCompleteLevel);
    EXPECT_EQ(main->matrixLength, 3);
    ASSERT_FALSE(main->levelPaths.empty());
    EXPECT_FALSE(main->levelPaths[0]->pathCordinatesArray.empty());

    EXPECT_FALSE(KMetaData::IsLevelPassed);
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, 3, LevelType::DESTROY_ALL, false, true, false));
    EXPECT_TRUE(KMetaData::IsLevelPassed);

    // Gone with its scene: a later pass is not its business.
    engine::GameObject::Destroy(&meta->gameObject());
    // The destruction is given a frame to complete before the next message goes out.
    Frames(1);
    // The flag is static and survives the component, so it is cleared by hand to show that the
    // second message changes nothing.
    KMetaData::IsLevelPassed = false;
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, 4, LevelType::DESTROY_ALL, false, true, false));
    EXPECT_FALSE(KMetaData::IsLevelPassed);
}

}  // namespace

namespace {

// The colour race puts its colour into the level's own list when the level starts, and the
// level deals from that list.
TEST_F(KMetaDataLevelTest, TheColourRacesColourIsPutIntoTheLevelAndDealt) {
    KMetaData::CurrentLevel(3);
    auto* first = engine::GameObject::Create("KMetaData")->AddComponent<KMetaData>();
    // A copy, not a reference, because the second KMetaData loads the level again and changes this
    // list.
    const std::vector<KBallType> own = main->currentLevel.typeOfballs;
    engine::GameObject::Destroy(&first->gameObject());
    Frames(1);
    // The value any marks that no colour was found. The loop does not stop at the first hit, so
    // the last colour absent from the level is the one used.
    KBallType missing = KBallType::any;
    for (KBallType c : {KBallType::red, KBallType::blue, KBallType::green, KBallType::yellow, KBallType::purple,
                        KBallType::orange})
        if (std::find(own.begin(), own.end(), c) == own.end()) missing = c;
    ASSERT_NE(missing, KBallType::any) << "level 3 holds every colour";

    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    service->FetchedPlayerData = true;
    ColorChaseConfig config;
    // The race runs from a day before now to a day after, so it is under way when the level
    // starts.
    config.Start = TimeProvider::Current().Now().AddDays(-1);
    config.End = TimeProvider::Current().Now().AddDays(1);
    for (int i = 0; i < 5; ++i) config.BotConfigs.emplace_back();
    auto race = std::make_shared<ColorChase>();
    race->LoadNewConfig(config);
    race->PlayerData().ColorToCollect = missing;
    // The race must be in the list before the second KMetaData is added, since the colour is put
    // in while the level starts.
    service->liveOps.push_back(race);

    engine::GameObject::Create("KMetaData")->AddComponent<KMetaData>();
    const auto& dealt = main->currentLevel.typeOfballs;
    // The same size with exactly one entry of the new colour shows that it replaces an entry and
    // is not appended.
    EXPECT_EQ(dealt.size(), own.size());
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), missing), 1);
    if (KShooter* shooter = KShooter::Instance()) {
        EXPECT_NE(std::find(shooter->typeOfballsLeft.begin(), shooter->typeOfballsLeft.end(), missing),
                  shooter->typeOfballsLeft.end())
            << "the shooter deals the replaced colour";
    }
    service->liveOps.clear();
}

}  // namespace
