/*
 * Drives the tutorial manager with small recording tutorials and checks which run starts for a
 * given level, stored record and player progress. The fixture registers a factory per class name
 * before a test creates the manager, which builds its objects from those factories. Starts are
 * triggered by messages, either the balls entering a level or a booster's information closing, and
 * each start adds a name to a shared list that the tests compare. A run then waits for a read
 * message, so tests can also count the runs still alive. Scores, arena flag and current level are
 * static, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialStep.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelStats.h"
#include "ranking/KArenaData.h"
#include "support/PlayerPrefsFixture.h"

namespace {

// The level of every tutorial class, as the game ships them.
const std::vector<std::pair<std::string, int32_t>> kShipped = {
    {"TutorialAim", 1},          {"TutorialPowerUp", 3},          {"TutorialDragonfly", 5},
    {"TutorialChakra", 6},       {"TutorialFirefly", 8},          {"TutorialMine", 9},
    {"TutorialGap", 10},         {"TutorialTimed", 11},           {"TutorialFrozen", 13},
    {"TutorialRainbow", 15},     {"TutorialSkull", 17},           {"TutorialThunderbolt", 19},
    {"TutorialPearlBall", 22},   {"TutorialShockwave", 28},       {"TutorialChakraPLB", 30},
    {"TutorialColorBomb", 31},   {"TutorialFireball", 34},        {"TutorialSuperstorm", 37},
    {"TutorialSnowball", 61},    {"TutorialDoublePath", 64},      {"TutorialGummyBall", 81},
    {"TutorialShooterReplaceArea", 92}, {"TutorialGummyHead", 101}, {"TutorialColorChange", 110},
    {"TutorialGemBall", 241},    {"TutorialDefrost", 701},
};
// Registered like the others but tied to no level, so the level map is expected to hold
// kShipped.size() entries without them.
const std::vector<std::string> kIntroductions = {"TutorialRainbowRushIntroduced", "TutorialMinesIntroduced",
                                                 "TutorialChakraChargeIntroduced"};

// A tutorial that notes each start and waits for one read message, as a real step does.
class FixtureTutorial : public ITutorial, public IShooterVariantTutorial {
public:
    FixtureTutorial(std::string name, std::vector<std::string>* started) : name_(std::move(name)), started_(started) {}

    // Notes the shooter form and drops it again before the run begins, so a forced run's form does
    // not carry over to the next ordinary one on the same object.
    engine::Routine StartTutorial() override {
        started_->push_back(shooterForm_ ? name_ + " (shooter)" : name_);
        shooterForm_ = false;
        return Run(this);
    }
    void SetLocalizationForShooterTutorial() override { shooterForm_ = true; }

    // Kept on the object, not in the coroutine, so it outlives a stopped run and tests can ask
    // whether it is still subscribed.
    TutorialWait<ReadMessageTutorialSignal> read;
    int finished = 0;

private:
    // Subscribes one frame after the start, so a message sent before that frame is missed; tests
    // step two frames first. Clear leaves the wait ready for another run, and finished counts only
    // runs that got their message. The routine uses self throughout, so the object must outlive
    // it.
    static engine::Routine Run(FixtureTutorial* self) {
        co_await engine::NextFrame();
        self->read.Subscribe();
        co_await self->read.Until();
        self->read.Clear();
        ++self->finished;
    }

    std::string name_;
    bool shooterForm_ = false;
    std::vector<std::string>* started_;
};

class TutorialManagerTest : public testsupport::PlayerPrefsTest {
protected:
    TutorialManagerTest() {
        for (const auto& [name, level] : kShipped) Register(name);
        for (const std::string& name : kIntroductions) Register(name);
        KArenaData::arenaPlaying = false;
        KPlayer::SetLevelScores({});
    }
    ~TutorialManagerTest() override {
        for (const auto& [name, level] : kShipped) TutorialManager::UnregisterTutorial(name);
        for (const std::string& name : kIntroductions) TutorialManager::UnregisterTutorial(name);
        KArenaData::arenaPlaying = false;
        KPlayer::SetLevelScores({});
        KMetaData::CurrentLevel(1);
    }

    void Register(const std::string& name) {
        // The name is captured by value because the factory is kept after Register returns. The
        // manager gets ownership of what the factory returns; made keeps plain pointers, which the
        // tests use only for counting.
        TutorialManager::RegisterTutorial(name, [this, name] {
            auto tutorial = std::make_unique<FixtureTutorial>(name, &started);
            made.push_back(tutorial.get());
            return tutorial;
        });
    }
    // Levels 1 to count get default stats: 16 stores sixteen entries, 0 an empty map.
    static void Completed(int32_t count) {
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats{};
        KPlayer::SetLevelScores(std::move(scores));
    }
    // Checks for the key first, so a level never recorded (nullopt) is not confused with a stored
    // 0.
    static std::optional<int32_t> Shown(const std::string& name) {
        if (!engine::Prefs::HasKey(name)) return std::nullopt;
        return KPlayerPrefs::GetInt(name, 0, true);
    }
    // The current level is set before the message, because the manager picks the tutorial by it
    // when the message arrives.
    static void LevelStarts(int32_t level) {
        KMetaData::CurrentLevel(level);
        CustomEventSystem::Notifier::Instance().Notify(BallsEnterTutorialMessage{});
    }

    std::vector<std::string> started;
    std::vector<FixtureTutorial*> made;
};

TEST_F(TutorialManagerTest, TheGamesStartMakesTheOnlyManagerAndItsMapFollowsTheAsset) {
    EXPECT_EQ(TutorialManager::Instance(), nullptr) << "never made on first use";
    TutorialLevels::ResetForTests();
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(TutorialManager::Create(), manager) << "a second start keeps the first manager";
    Frames(1);
    ASSERT_EQ(manager->tutorials().size(), kShipped.size());
    for (const auto& [name, level] : kShipped) {
        SCOPED_TRACE(name);
        auto it = manager->tutorials().find(level);
        ASSERT_NE(it, manager->tutorials().end());
        EXPECT_EQ(it->second.className, name);
        EXPECT_NE(it->second.tutorial, nullptr);
    }
    EXPECT_EQ(made.size(), kShipped.size()) << "one object per entry, made once";
}

TEST_F(TutorialManagerTest, AnAssetThatRepeatsALevelIsRefusedNamingBothFields) {
    TutorialLevels levels;
    levels.gapTutorial = 9;  // the mine field's level
    TutorialManager* manager = TutorialManager::Create(&levels);
    ASSERT_NE(manager, nullptr);
    // The clash is logged once as an error, and the map still holds all its entries: level 9 keeps
    // the mine tutorial and the gap tutorial sits on 10, not on the 9 it was given.
    EXPECT_EQ(log.CountContaining("'mineTutorial' and 'gapTutorial' both name level 9", engine::LogLevel::Error), 1);
    ASSERT_EQ(manager->tutorials().size(), kShipped.size());
    EXPECT_EQ(manager->tutorials().at(9).className, "TutorialMine");
    EXPECT_EQ(manager->tutorials().at(10).className, "TutorialGap");
}

// One row: what is stored and set before a level start, and what the start does.
struct StartCase {
    const char* name;
    int32_t level;
    std::vector<std::pair<std::string, int32_t>> stored;
    int32_t completed = 0;
    bool arena = false;
    bool forceChakra = false;
    std::optional<int32_t> aimLevel;  // the asset moved
    std::vector<std::string> started;
    // An empty optional means that no record may exist after the start.
    std::vector<std::pair<std::string, std::optional<int32_t>>> shownAfter;
    bool forceChakraAfter = false;
};

TEST_F(TutorialManagerTest, TheStartRuleAndTheForcedChakraRun) {
    using S = std::vector<std::string>;
    // The count of completed levels sets a limit for a tutorial without a record: on level 15 it
    // starts with 15 completed and not with 16. With a record, level 9 stays silent with 8
    // completed while level 17 starts again with 40. The chakra request waits on a level that has
    // a tutorial, even one that does not start, and is spent in the arena or on a level without
    // one, leaving no record.
    const StartCase cases[] = {
        {"first play of level 1", 1, {}, 0, false, false, {}, S{"TutorialAim"}, {{"TutorialAim", 1}}},
        {"replay of level 1", 1, {{"TutorialAim", 1}}, 1, false, false, {}, S{"TutorialAim"}, {{"TutorialAim", 1}}},
        {"shown on 1, asset moved to 2", 2, {{"TutorialAim", 1}}, 1, false, false, 2, S{}, {{"TutorialAim", 1}}},
        {"asset moved to 2, never shown", 2, {}, 1, false, false, 2, S{"TutorialAim"}, {{"TutorialAim", 2}}},
        {"level 9 shown before", 9, {{"TutorialMine", 9}}, 8, false, false, {}, S{}, {{"TutorialMine", 9}}},
        {"level 9 first time", 9, {}, 8, false, false, {}, S{"TutorialMine"}, {{"TutorialMine", 9}}},
        {"level 15 with 16 completed", 15, {}, 16, false, false, {}, S{}, {{"TutorialRainbow", std::nullopt}}},
        {"level 15 with 15 completed", 15, {}, 15, false, false, {}, S{"TutorialRainbow"}, {{"TutorialRainbow", 15}}},
        {"level 17 replayed by a player far ahead", 17, {{"TutorialSkull", 17}}, 40, false, false, {},
         S{"TutorialSkull"}, {{"TutorialSkull", 17}}},
        {"arena level 1", 1, {}, 0, true, false, {}, S{}, {{"TutorialAim", std::nullopt}}},
        {"arena level with the chakra asked for", 1, {}, 0, true, true, {}, S{"TutorialChakra (shooter)"},
         {{"TutorialAim", std::nullopt}, {"TutorialChakra", std::nullopt}}, false},
        {"chakra asked for on a level whose tutorial runs", 1, {}, 0, false, true, {}, S{"TutorialAim"},
         {{"TutorialAim", 1}}, true},
        {"chakra asked for on a level whose tutorial does not run", 9, {{"TutorialMine", 9}}, 8, false, true, {},
         S{}, {{"TutorialMine", 9}}, true},
        {"chakra asked for on a level without a tutorial", 2, {}, 1, false, true, {}, S{"TutorialChakra (shooter)"},
         {{"TutorialChakra", std::nullopt}}, false},
        {"a level without a tutorial", 7, {}, 6, false, false, {}, S{}, {{"TutorialChakra", std::nullopt}}},
    };
    TutorialLevels shipped;
    TutorialManager* manager = TutorialManager::Create(&shipped);
    ASSERT_NE(manager, nullptr);
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        for (const auto& [key, level] : c.stored) KPlayerPrefs::SetInt(key, level, true);
        Completed(c.completed);
        KArenaData::arenaPlaying = c.arena;
        TutorialLevels levels;
        if (c.aimLevel) levels.aimTutorial = *c.aimLevel;
        // The map is built from the levels object, so it is rebuilt after the pointer changes.
        // That object lives for one pass of the loop, hence the pointer goes back to shipped after
        // the last row.
        manager->tutorialLevels = &levels;
        manager->InitializeTutorials();
        manager->forceChakra = c.forceChakra;
        started.clear();

        LevelStarts(c.level);
        EXPECT_EQ(started, c.started);
        for (const auto& [key, level] : c.shownAfter) EXPECT_EQ(Shown(key), level) << key;
        EXPECT_EQ(manager->forceChakra, c.forceChakraAfter);
        EXPECT_FALSE(engine::Prefs::HasKey(KPlayerPrefs::UserSpecKey("TutorialAim"))) << "no user prefix";
    }
    manager->tutorialLevels = &shipped;
}

TEST_F(TutorialManagerTest, AForcedChakraRunLeavesTheOrdinaryOneForLevelSix) {
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    Completed(2);
    manager->forceChakra = true;
    LevelStarts(3);  // its own tutorial runs, the request waits
    LevelStarts(4);
    LevelStarts(6);
    // Level 3 keeps the request waiting, level 4 has no tutorial and takes it in shooter form, and
    // level 6 then runs the ordinary form and stores 6.
    EXPECT_EQ(started, (std::vector<std::string>{"TutorialPowerUp", "TutorialChakra (shooter)", "TutorialChakra"}));
    EXPECT_EQ(Shown("TutorialChakra"), 6);
    EXPECT_FALSE(manager->forceChakra);
}

TEST_F(TutorialManagerTest, TheBoosterInformationStartsItsIntroductionAndOtherNamesNothing) {
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    // The level objects already exist, so the introductions are counted from here.
    const size_t levelObjects = made.size();
    // Three of the seven names match; the match is exact, so an empty name and a capital B start
    // nothing. The second booster6 after the loop starts its introduction again, which makes four.
    for (const char* name : {"booster6", "booster5", "booster4", "booster1", "booster7", "", "Booster6"})
        CustomEventSystem::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage(name));
    CustomEventSystem::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage("booster6"));
    EXPECT_EQ(started, (std::vector<std::string>{"TutorialRainbowRushIntroduced", "TutorialMinesIntroduced",
                                                 "TutorialChakraChargeIntroduced", "TutorialRainbowRushIntroduced"}));
    EXPECT_EQ(made.size(), levelObjects + 4) << "a new object per message";
    EXPECT_FALSE(engine::Prefs::HasKey("TutorialRainbowRushIntroduced"));
    // They wait for the player, then end and go.
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 4u);
    CustomEventSystem::Notifier::Instance().Notify(ReadMessageTutorialSignal{});
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 0u);
}

TEST_F(TutorialManagerTest, ARunStillWaitingWhenItsLevelEndsStopsAndTheReplayRunsAlone) {
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    auto* level = engine::GameObject::Create("Level")->AddComponent<KMain>();
    ASSERT_EQ(KMain::Instance(), level);
    LevelStarts(1);
    Frames(2);
    ASSERT_EQ(manager->RunningTutorials(), 1u);
    // The cast holds because the fixture's factories make nothing else. The object stays in the
    // map, so the same pointer serves the replay.
    auto* aim = static_cast<FixtureTutorial*>(manager->tutorials().at(1).tutorial.get());
    EXPECT_TRUE(aim->read.Subscribed());

    engine::GameObject::Destroy(&level->gameObject());
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 0u) << "it ends with its level";

    // The replay's run is the only one on the object, and one message ends it once.
    engine::GameObject::Create("Level")->AddComponent<KMain>();
    LevelStarts(1);
    Frames(2);
    EXPECT_EQ(manager->RunningTutorials(), 1u);
    CustomEventSystem::Notifier::Instance().Notify(ReadMessageTutorialSignal{});
    Frames(2);
    // The first run was stopped at its wait and never reached the count; had it survived, the one
    // message would have raised finished to 2.
    EXPECT_EQ(aim->finished, 1);
    EXPECT_EQ(manager->RunningTutorials(), 0u);
    EXPECT_FALSE(aim->read.Subscribed()) << "the object is clean for its next run";
}

}  // namespace
