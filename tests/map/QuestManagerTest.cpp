// The asset-defined quests and the scavenger hunt's board: the quest record, the board drawn for
// an event, the active task's life (activation, switch, completion, level progress), storage and
// the shipped quest set.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "map/quests/BaseQuestData.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/ScavangerHunt.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

std::string Text(const AnalyticsParameters& d, const std::string& key) {
    const auto* value = d.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<none>";
}

// Only a value held as exactly int32_t is read; a missing key, a bool or a wider integer gives -1,
// so expected values have to differ from -1.
int32_t Int(const AnalyticsParameters& d, const std::string& key) {
    const auto* value = d.Find(key);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : -1;
}

// The fields a test may vary. WriteQuests turns each entry into a JSON asset and fills the
// remaining fields of the record with the same values for every quest.
struct QuestAsset {
    std::string name;
    QuestType type = QuestType::Levels;
    QuestDifficulty difficulty = QuestDifficulty::Medium;
    bool repeating = false;
    int32_t required = 3;
    KBallType ball = KBallType::any;
};

// `easy` Easy quests first (the first `repeating` of all repeating), then Medium ones up to `count`.
std::vector<QuestAsset> QuestSet(int count, int easy = 2, int repeating = 2) {
    std::vector<QuestAsset> set;
    for (int i = 0; i < count; ++i) {
        QuestAsset q;
        // Letter and digit come from the index: 0 gives TaskA0Quest, 16 gives TaskB6Quest. The
        // names stay unique and sort in index order, and tests refer to them literally.
        q.name = "Task" + std::string(1, static_cast<char>('A' + i / 10)) + std::to_string(i % 10) + "Quest";
        q.difficulty = i < easy ? QuestDifficulty::Easy : QuestDifficulty::Medium;
        // Counted separately from the Easy ones: with repeating above easy, the surplus repeating
        // quests would be Medium.
        q.repeating = i < repeating;
        set.push_back(q);
    }
    return set;
}

// Each test runs over its own temporary assets folder, with a hunt in the ranking phase installed
// as the player's event. The quests themselves are written later, by Manager or WriteQuests.
class QuestManagerTest : public testsupport::AnalyticsTest {
protected:
    QuestManagerTest() : scope(assets.str()) {
        std::filesystem::create_directories(assets.path() / "Resources" / "Game");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any game code can read it.
        std::ofstream(assets.path() / "Resources" / "Game" / "ChapterLevelData.json")
            << R"({"levelCount": 450, "chaptersRecycleMap": []})";
        hunt = std::make_shared<ScavangerHunt>();
        // The board is drawn from this number, so changing it changes which tasks the other tests
        // find at the front.
        hunt->EventID = 1207;
        hunt->State = KReCore::KReState::Rankings;
        KPlayer::RankingEvent = hunt;
    }
    ~QuestManagerTest() override {
        // The current level is static state and would otherwise carry over into the next test.
        KMetaData::_currentLevel.reset();
        if (main) engine::GameObject::Destroy(&main->gameObject());
    }

    void WriteQuests(const std::vector<QuestAsset>& set) {
        const auto folder = assets.path() / "Resources" / "Quests";
        // Files of an earlier set have to go first, or a smaller set would still be loaded
        // together with the leftovers and reach the board limit.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const QuestAsset& q : set) {
            // The record's name is left unset here; the quest is known by its file name instead,
            // which is why the asset name goes into the path below.
            BaseQuestData record;
            record.questType = q.type;
            record.difficulty = q.difficulty;
            record.isRepeating = q.repeating;
            record.requiredCount = q.required;
            record.ballType = q.ball;
            // In minutes. The completion test relies on it: 59 minutes after activation is in
            // time, 61 is late.
            record.timeForBonusReward = 60;
            record.rewards = {Reward::AsStored(RewardType::gold, 40), Reward::AsStored(RewardType::potion, 2)};
            std::ofstream(folder / (q.name + ".json")) << engine::JsonRecord::ToText(record);
        }
    }
    // A fresh manager over `set`, with nothing stored.
    QuestManager& Manager(const std::vector<QuestAsset>& set = QuestSet(17)) {
        // The files must exist before Instance, which loads quests when it first makes the
        // manager. Reload is still needed because later calls get the manager already made. Stored
        // lists are not cleared here, and Reload keeps a readable stored board, so a test that
        // wants a new draw on a second call empties SCAVANGERHUNTQUESTS beforehand.
        WriteQuests(set);
        QuestManager& manager = QuestManager::Instance();
        manager.Reload();
        return manager;
    }
    // Board order is kept, so comparing two results compares the order of the tasks as well as
    // their selection.
    static std::vector<std::string> Names(const std::vector<BaseQuestData>& quests) {
        std::vector<std::string> names;
        for (const auto& q : quests) names.push_back(q.name);
        return names;
    }
    LevelStatsForQuest& Stats() {
        // The Main object is made on first use only, so a test that doesn't call Stats runs
        // without a level, which the progress test uses for its first check.
        if (!main) main = engine::GameObject::Create("Main")->AddComponent<KMain>();
        // Every call installs an empty set of counts and lets go of the previous one, so a
        // reference from an earlier call shouldn't be used afterwards.
        main->stats = std::make_shared<LevelStatsForQuest>();
        return *main->stats;
    }

    // Declared before scope because members are built in this order: scope needs the path.
    // Destruction runs the other way, so the override ends before the folder goes.
    testsupport::TempDir assets;
    testsupport::ScopedAssetsFolder scope;
    // The same object as KPlayer::RankingEvent, so a test that changes EventID here changes the
    // event the manager draws for.
    std::shared_ptr<ScavangerHunt> hunt;
    KMain* main = nullptr;
};

}  // namespace

TEST(BaseQuestDataTest, KeysComeFromTheAssetName) {
    // An underscore goes before a capital only when a lowercase letter or a digit precedes it. In
    // "X2Y" the Y follows 2 and gives "x2_y", while the run of capitals in "ABCQuest" stays joined
    // as "abcquest".
    const std::pair<const char*, const char*> cases[] = {
        {"SendLivesQuest", "send_lives_quest"}, {"levelUp", "level_up"}, {"ABCQuest", "abcquest"},
        {"X2Y", "x2_y"}, {"A", "a"}, {"", ""},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(BaseQuestData::GetKeyFromName(name), key) << name;
}

TEST(BaseQuestDataTest, DescriptionsReplaceEveryNumberMark) {
    // The rows cover separated marks, adjacent marks, where 12 twice reads "1212", and a text with
    // no mark, which comes back unchanged.
    struct Case {
        const char* text;
        int32_t required;
        const char* expected;
    } cases[] = {
        {"Pass [number] levels, [number] in all", 5, "Pass 5 levels, 5 in all"},
        {"[number][number]", 12, "1212"},
        {"Burst marbles", 7, "Burst marbles"},
    };
    for (const Case& c : cases) {
        // Both texts are looked up by a prefix plus the key made from the quest's name, so these
        // keys must match "PassLevelsQuest" below.
        KLocalization::SetTexts("EN", {{"qd_pass_levels_quest", c.text}, {"tut_pass_levels_quest", "Win them"}});
        BaseQuestData quest;
        quest.name = "PassLevelsQuest";
        quest.requiredCount = c.required;
        EXPECT_EQ(quest.GetQuestDescription(), c.expected) << c.text;
        EXPECT_EQ(quest.GetTutorialDescription(), "Win them");
    }
    // The text table is shared, so it is emptied to keep these entries out of later tests.
    KLocalization::SetTexts("EN", {});
}

TEST(BaseQuestDataTest, RewardsProgressAndBonusWindow) {
    testsupport::InstalledClock installed;
    BaseQuestData quest;
    quest.requiredCount = 4;
    // With no rewards at all both getters give 0 rather than reading past the list. The first
    // entry is the base reward and the second the bonus.
    EXPECT_EQ(quest.BaseReward(), 0);
    EXPECT_EQ(quest.BonusReward(), 0);
    quest.rewards = {Reward::AsStored(RewardType::gold, 30)};
    EXPECT_EQ(quest.BaseReward(), 30);
    EXPECT_EQ(quest.BonusReward(), 0) << "one reward has no bonus";
    quest.rewards.push_back(Reward::AsStored(RewardType::potion, 3));
    EXPECT_EQ(quest.BonusReward(), 3);

    EXPECT_FLOAT_EQ(quest.GetCompletePercentage(), 0.0f);
    EXPECT_FALSE(quest.IsCompleted());
    quest.completedCount = 3;
    EXPECT_FLOAT_EQ(quest.GetCompletePercentage(), 0.75f);
    quest.completedCount = 4;
    EXPECT_TRUE(quest.IsCompleted());

    quest.timeForBonusReward = 90;
    quest.startTime = installed.clock->UtcNow().Ticks();
    EXPECT_EQ(quest.GetRemainingBonusTime(), engine::TimeSpan::FromMinutes(90));
    // The clock advances in seconds, so this is 100 minutes against a window of 90. The remaining
    // time goes to -10 and isn't held at zero, so a caller can tell how late the task is.
    installed.clock->Advance(100 * 60);
    EXPECT_EQ(quest.GetRemainingBonusTime(), engine::TimeSpan::FromMinutes(-10));
    quest.ResetProgress();
    EXPECT_EQ(quest.completedCount, 0);
    // The reset value is -1, not 0, which keeps an unstarted quest apart from one with a real tick
    // count.
    EXPECT_EQ(quest.startTime, -1);
}

TEST_F(QuestManagerTest, TheBoardDependsOnlyOnTheEventAndTheQuests) {
    QuestManager& manager = Manager();
    const auto board = Names(manager.scavangerHuntQuests);
    // Fifteen of the seventeen quests are drawn. Only two are Easy, so both have to take the first
    // two places, in either order.
    ASSERT_EQ(board.size(), 15u);
    EXPECT_EQ(manager.scavangerHuntQuests[0].difficulty, QuestDifficulty::Easy);
    EXPECT_EQ(manager.scavangerHuntQuests[1].difficulty, QuestDifficulty::Easy);
    EXPECT_EQ(std::set<std::string>(board.begin(), board.end()).size(), 15u) << "no quest twice";
    for (const char* repeating : {"TaskA0Quest", "TaskA1Quest"})
        EXPECT_NE(std::find(board.begin(), board.end(), repeating), board.end()) << repeating;

    // Another player of the same event, and the game's own generator left where it was.
    engine::Random before = engine::Random::Global();
    ASSERT_TRUE(manager.MapScavengerQuests());
    EXPECT_EQ(Names(manager.scavangerHuntQuests), board);
    EXPECT_EQ(engine::Random::Global().NextUInt64(), before.NextUInt64());
    auto stored = KPlayerPrefs::GetScavangerHuntQuests();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(Names(*stored), board);

    // Other events draw other boards.
    bool differs = false;
    for (int32_t id : {1, 2, 3, 4}) {
        hunt->EventID = id;
        ASSERT_TRUE(manager.MapScavengerQuests());
        // One differing board out of four is enough: a single event could draw the same order by
        // chance, so the check isn't made for each id.
        differs |= Names(manager.scavangerHuntQuests) != board;
    }
    EXPECT_TRUE(differs);
}

TEST_F(QuestManagerTest, QuestSetsBelowTheLimitBuildNoBoard) {
    // Each row breaks a different condition: 14 is one short of the board's 15, and 16 quests are
    // enough in number but hold a single Easy one where two are needed.
    struct Case {
        const char* what;
        std::vector<QuestAsset> set;
    } cases[] = {
        {"fourteen quests", QuestSet(14)},
        {"one Easy quest", QuestSet(16, 1, 1)},
        {"no quests", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stored board would be read back by Reload and hide the failure, so it is emptied
        // before every case.
        KPlayerPrefs::SetString(KPlayerPrefs::SCAVANGERHUNTQUESTS, "");
        // Made first, outside the capture: making it loads a board of its own.
        QuestManager::Instance();
        engine::LogCapture log;
        QuestManager& manager = Manager(c.set);
        EXPECT_TRUE(manager.scavangerHuntQuests.empty());
        EXPECT_FALSE(KPlayerPrefs::GetScavangerHuntQuests().has_value()) << "nothing stored";
        // Exactly one error shows that Reload tries the draw once and doesn't retry.
        EXPECT_EQ(log.CountContaining("board cannot be built", engine::LogLevel::Error), 1);
    }
    // With enough Easy ones the same sizes work.
    EXPECT_TRUE(Manager(QuestSet(15, 2, 0)).MapScavengerQuests());
}

TEST_F(QuestManagerTest, BothListsAreStoredAndReadBack) {
    QuestManager& manager = Manager();
    manager.ActivateSHQuest(4);
    // Taken after the activation, so the text already includes the slot given to the task.
    const auto board = KPlayerPrefs::GetString(KPlayerPrefs::SCAVANGERHUNTQUESTS);
    const auto active = KPlayerPrefs::GetString(KPlayerPrefs::ACTIVEQUESTS);
    ASSERT_TRUE(engine::JsonRecord::ParseText(active)->is_array());
    // Creation reads what is stored rather than drawing a new board.
    WriteQuests(QuestSet(20, 5, 0));
    manager.Reload();
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::SCAVANGERHUNTQUESTS), board);
    ASSERT_EQ(manager.activeQuests.size(), 1u);
    EXPECT_EQ(manager.activeQuests[0].questIndex, 4);
    EXPECT_TRUE(manager.activeQuests[0].isForScavengerHunt);

    // A damaged board is drawn again; a damaged active list reads as empty.
    engine::LogCapture quiet;
    // Cut off in the middle of a record, so the parse fails as a whole and there are no tasks to
    // salvage.
    KPlayerPrefs::SetString(KPlayerPrefs::SCAVANGERHUNTQUESTS, "[{\"questType\": \"x\"");
    KPlayerPrefs::SetString(KPlayerPrefs::ACTIVEQUESTS, "{");
    manager.Reload();
    EXPECT_EQ(manager.scavangerHuntQuests.size(), 15u);
    EXPECT_TRUE(manager.activeQuests.empty());
    // The hunt's task is looked up in the active list, so it is null once that list is empty, even
    // though a full board exists.
    EXPECT_EQ(manager.ScavengerHuntActiveQuest(), nullptr);
}

TEST_F(QuestManagerTest, ActivatingATaskGivesItTheSlotAndReportsIt) {
    QuestManager& manager = Manager();
    // The last completed level is what the task records as its start, hence the 12 expected below.
    CompleteLevels(12);
    const std::string first = manager.scavangerHuntQuests[0].name;
    manager.ActivateSHQuest(3);
    EXPECT_EQ(manager.scavangerHuntQuests[0].questIndex, 3) << "the first free task takes the slot";
    const BaseQuestData* task = manager.ScavengerHuntActiveQuest();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->name, first);
    EXPECT_EQ(task->startedOnLevel, 12);
    EXPECT_EQ(task->startTime, clock().UtcNow().Ticks());
    EXPECT_EQ(task->completedCount, 0);
    ASSERT_EQ(CallsOf("SHTaskEventStarted").size(), 1u);
    EXPECT_EQ(Text(CallsOf("SHTaskEventStarted")[0].dictionary, "task"), first);
    auto records = SentRecords("quest_interaction");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data.value("quest_name", ""), first);
    EXPECT_EQ(records[0].data.value("type", ""), "Activated");
    EXPECT_EQ(records[0].data.value("game_mode", ""), "Map");

    // Another slot: a new task replaces the active one; the same slot again finds its task.
    manager.ActivateSHQuest(6);
    const std::string second = manager.scavangerHuntQuests[1].name;
    EXPECT_EQ(manager.scavangerHuntQuests[1].questIndex, 6);
    // Slot 3 is already held by the first task, so that task is activated again instead of a third
    // one being taken from the board. The list still has one entry, since a hunt task replaces the
    // one before it.
    manager.ActivateSHQuest(3);
    ASSERT_EQ(manager.activeQuests.size(), 1u);
    EXPECT_EQ(manager.activeQuests[0].name, first);
    EXPECT_NE(first, second);
}

TEST_F(QuestManagerTest, SwitchingDropsTheTaskAndSpendsASwitchOnlyWhenAsked) {
    for (bool spend : {true, false}) {
        SCOPED_TRACE(spend ? "spending" : "free");
        // Recorded calls pile up over the passes, and each pass expects exactly one. Sent records
        // aren't cleared, which is why only the last of them is checked.
        calls.clear();
        QuestManager& manager = Manager();
        KPlayerPrefs::SetScavangerHuntSwitchCurrency(4);
        manager.ActivateSHQuest(2);
        // Copied before the switch, because the pointer leads into the active list and its entry
        // is removed.
        const std::string name = manager.ScavengerHuntActiveQuest()->name;
        manager.SwitchScavengerHuntQuest(spend);
        EXPECT_EQ(manager.ScavengerHuntActiveQuest(), nullptr);
        EXPECT_TRUE(KPlayerPrefs::GetActiveQuests().empty());
        EXPECT_EQ(QuestManager::ShSwitchCurrency(), spend ? 3 : 4);
        ASSERT_EQ(CallsOf("SHTaskEventChanged").size(), 1u);
        EXPECT_EQ(Text(CallsOf("SHTaskEventChanged")[0].dictionary, "OldTask"), name);
        EXPECT_EQ(SentRecords("quest_interaction").back().data.value("type", ""), "Switch Quest");
    }
    // Without an active task nothing is reported or spent.
    calls.clear();
    QuestManager::Instance().SwitchScavengerHuntQuest(true);
    EXPECT_TRUE(CallsOf("SHTaskEventChanged").empty());
    // The 4 is left by the free pass, which ran last. With the passes in the other order the
    // balance here would be 3.
    EXPECT_EQ(QuestManager::ShSwitchCurrency(), 4);
}

TEST_F(QuestManagerTest, CompletingReportsTheTaskAndClearingDrawsANewBoard) {
    for (bool inTime : {true, false}) {
        SCOPED_TRACE(inTime ? "in time" : "late");
        calls.clear();
        QuestManager& manager = Manager();
        hunt->LastPlayerPosition = 7;
        CompleteLevels(20);
        // Level 21 is being played while 20 are completed, so the report's end level is 21 but its
        // start and total are both 20.
        KMetaData::CurrentLevel(21);
        manager.ActivateSHQuest(1);
        BaseQuestData* task = manager.ScavengerHuntActiveQuest();
        // The report counts the entries of this list, so three levels give LevelsPassed 3. The
        // old-level count is kept separately and isn't derived from it.
        task->levelsPlayedForActiveQuest = {19, 20, 21};
        task->oldLevelsPassed = 2;
        // Activation stamped the start time from this clock, so the advance has to come after it
        // and before the completion.
        clock().Advance(inTime ? 59 * 60 : 61 * 60);
        const std::string name = task->name;
        manager.CompleteScavengerHuntQuest();
        EXPECT_EQ(manager.ScavengerHuntActiveQuest(), nullptr);
        ASSERT_EQ(CallsOf("SHTaskEventCompleted").size(), 1u);
        const AnalyticsParameters d = CallsOf("SHTaskEventCompleted")[0].dictionary;
        EXPECT_EQ(Text(d, "task"), name);
        EXPECT_EQ(std::get<bool>(*d.Find("CompletedInTimeframe")), inTime);
        EXPECT_EQ(Int(d, "LeaderBoardPlace"), 7);
        EXPECT_EQ(Int(d, "LevelsPassed"), 3);
        EXPECT_EQ(Int(d, "OldScrollLevelsPassed"), 2);
        auto done = SentRecords("quest_completed");
        ASSERT_FALSE(done.empty());
        EXPECT_EQ(done.back().data.value("game_mode", ""), "SpooktacularHunt");
        EXPECT_EQ(done.back().data.value("start_level", 0), 20);
        EXPECT_EQ(done.back().data.value("end_level", 0), 21);
        EXPECT_EQ(done.back().data.value("total_level", 0), 20);
    }

    // A new hunt: the active task is reported, and a board for the new event replaces the old one.
    calls.clear();
    QuestManager& manager = QuestManager::Instance();
    manager.ActivateSHQuest(5);
    // Puts two tasks in the completed state with slots 1 and 2, so the checks for -1 and 0 after
    // the clearing have something to prove.
    manager.SyncCompleteQuests("11");
    // The new id must be set before ClearSH, which draws the next board for whichever event is
    // installed at that moment.
    hunt->EventID = 3;
    manager.ClearSH();
    // The task in slot 5 was still unfinished, yet clearing reports it through the same event as a
    // completed one.
    EXPECT_EQ(CallsOf("SHTaskEventCompleted").size(), 1u);
    EXPECT_EQ(manager.ScavengerHuntActiveQuest(), nullptr);
    ASSERT_EQ(manager.scavangerHuntQuests.size(), 15u);
    for (const BaseQuestData& task : manager.scavangerHuntQuests) {
        EXPECT_EQ(task.questIndex, -1) << task.name;
        EXPECT_EQ(task.completedCount, 0) << task.name;
    }
    EXPECT_EQ(Names(*KPlayerPrefs::GetScavangerHuntQuests()), Names(manager.scavangerHuntQuests));
}

TEST_F(QuestManagerTest, ALevelCountsOnceForTheActiveTask) {
    auto set = QuestSet(17);
    // Both are changed because either may be drawn first, and the test needs the first task to
    // count balls.
    set[0].type = QuestType::Balls;  // the first board task of event 1207 is one of the two Easy ones
    set[1].type = QuestType::Balls;
    QuestManager& manager = Manager(set);
    BaseQuestData levels;
    levels.name = "PassLevelsQuest";
    levels.questType = QuestType::Levels;
    levels.requiredCount = 10;
    // Added before the hunt's task, so it stays at index 0 and the hunt's task lands at index 1,
    // in memory and in storage.
    manager.activeQuests.push_back(levels);
    manager.ActivateSHQuest(1);
    // Levels up to 6 count as beaten before the task began: 7 is therefore new and 4 is old.
    CompleteLevels(6);
    LevelStatsForQuest& stats = Stats();
    // The counts aren't reset between updates, so every counted win adds the same nine balls.
    for (int i = 0; i < 9; ++i) stats.AddDestroyedBall(KBallType::red);

    // Both lambdas look the quest up anew and return a copy, so no check depends on a pointer or
    // reference from before an update.
    auto hunted = [&] { return *manager.ScavengerHuntActiveQuest(); };
    auto other = [&] { return manager.activeQuests[0]; };

    KMetaData::CurrentLevel(7);  // a new level
    manager.LevelQuestUpdate(false);
    EXPECT_EQ(hunted().completedCount, 0) << "a lost level counts nothing";
    manager.LevelQuestUpdate(true);
    // The task requires 3, but progress isn't capped there: it goes to 9 and later to 18.
    EXPECT_EQ(hunted().completedCount, 9);
    EXPECT_EQ(hunted().levelsPlayedForActiveQuest, std::vector<int32_t>{7});
    EXPECT_EQ(hunted().oldLevelsPassed, 0);
    EXPECT_EQ(other().completedCount, 1);

    manager.LevelQuestUpdate(true);  // the same level again
    // Level 7 is already in the task's played list, so the nine balls aren't added again.
    EXPECT_EQ(hunted().completedCount, 9);
    EXPECT_EQ(hunted().levelsPlayedForActiveQuest, std::vector<int32_t>{7});
    EXPECT_EQ(other().completedCount, 2) << "quests outside the hunt count every win";

    KMetaData::CurrentLevel(4);  // beaten before the task
    {
        engine::LogCapture quiet;
        manager.LevelQuestUpdate(true);
    }
    // Replaying an old level still counts: 9 + 9 = 18. Only the separate old-level count marks the
    // difference.
    EXPECT_EQ(hunted().completedCount, 18);
    EXPECT_EQ(hunted().oldLevelsPassed, 1);
    EXPECT_EQ(hunted().levelsPlayedForActiveQuest, (std::vector<int32_t>{7, 4}));
    manager.LevelQuestUpdate(true);  // and once counted, it is not old again
    EXPECT_EQ(hunted().oldLevelsPassed, 1);

    // Every change is stored at once.
    const auto stored = KPlayerPrefs::GetActiveQuests();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].completedCount, 18);
    EXPECT_EQ(stored[1].levelsPlayedForActiveQuest, (std::vector<int32_t>{7, 4}));
}

TEST_F(QuestManagerTest, EachKindCountsItsOwnPartOfTheLevel) {
    KMetaData::CurrentLevel(3);
    BaseQuestData quest;
    quest.questType = QuestType::Levels;
    EXPECT_EQ(QuestManager::CalculateQuestProgress(quest), 0) << "no level, nothing counted";

    LevelStatsForQuest& stats = Stats();
    // Six balls in all. Variants count toward their colour, so red is two plain ones and red_slow,
    // making 3. The two variants, red_slow and blue_stop, also make up the powerup count of 2.
    for (KBallType ball : {KBallType::red, KBallType::red, KBallType::blue, KBallType::skull_ball,
                           KBallType::red_slow, KBallType::blue_stop})
        stats.AddDestroyedBall(ball);
    // The five counters all differ, so a kind that read a neighbouring counter would give a wrong
    // number.
    stats.collectedFlowers = 4;
    stats.doubleCombosCount = 5;
    stats.tripleCombosCount = 2;
    stats.vizozudStandsDestroyed = 3;
    stats.gapsMade = 6;
    struct Case {
        QuestType type;
        KBallType ball;
        int32_t expected;
    } cases[] = {
        {QuestType::Balls, KBallType::any, 6},         {QuestType::Balls, KBallType::red, 3},
        {QuestType::Balls, KBallType::skull_ball, 1},  {QuestType::Levels, KBallType::any, 1},
        {QuestType::Stars, KBallType::any, 0},         {QuestType::Flowers, KBallType::any, 4},
        {QuestType::DoubleCombos, KBallType::any, 5},  {QuestType::TripleCombos, KBallType::any, 2},
        {QuestType::Vizozud, KBallType::any, 3},       {QuestType::MakeGaps, KBallType::any, 6},
        {QuestType::Powerups, KBallType::any, 2},      {QuestType::SendLives, KBallType::any, 0},
        {QuestType::Garden, KBallType::any, 0},
    };
    // Stars, SendLives and Garden give 0 here although the level has counts, so winning with these
    // stats doesn't move such quests.
    for (const Case& c : cases) {
        quest.questType = c.type;
        quest.ballType = c.ball;
        EXPECT_EQ(QuestManager::CalculateQuestProgress(quest), c.expected)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.ball);
    }
}

TEST_F(QuestManagerTest, SyncMarksTheFirstTasksCompletedInTheSlotsAfterTheirMarks) {
    QuestManager& manager = Manager();
    ASSERT_EQ(manager.scavangerHuntQuests.size(), 15u);
    // Marks are read by position and the slot is one past it: the ones at positions 1 and 3 give
    // slots 2 and 4. Tasks are taken from the front of the board, whatever the positions, so the
    // first two are completed.
    manager.SyncCompleteQuests("0101");
    const auto& board = manager.scavangerHuntQuests;
    EXPECT_TRUE(board[0].IsCompleted());
    EXPECT_EQ(board[0].questIndex, 2);
    EXPECT_TRUE(board[1].IsCompleted());
    EXPECT_EQ(board[1].questIndex, 4);
    for (size_t i = 2; i < board.size(); ++i) {
        EXPECT_FALSE(board[i].IsCompleted()) << i;
        EXPECT_EQ(board[i].questIndex, -1) << i;
    }
    EXPECT_EQ((*KPlayerPrefs::GetScavangerHuntQuests())[1].questIndex, 4);

    // The last position has no slot after it, and a text longer than the board stops there.
    KPlayerPrefs::SetString(KPlayerPrefs::SCAVANGERHUNTQUESTS, "");
    manager.Reload();
    // Fourteen zeros put the first mark at position 14, the last of the fifteen. The four marks
    // after it lie beyond the board, so nothing is completed.
    manager.SyncCompleteQuests(std::string(14, '0') + "1" + "1111");
    EXPECT_FALSE(manager.scavangerHuntQuests[0].IsCompleted());
}

TEST_F(QuestManagerTest, JoiningATribeCompletesTheTribeQuest) {
    QuestManager& manager = Manager();
    BaseQuestData tribe;
    tribe.name = "JoinTribeQuest";
    tribe.questType = QuestType::JoinTribe;
    tribe.requiredCount = 1;
    // No hunt task is activated in this test, so the tribe quest is the sole active one and stays
    // at index 0.
    manager.activeQuests.push_back(tribe);
    manager.TribesJoinedUpdate();
    EXPECT_TRUE(manager.activeQuests[0].IsCompleted());
    // Joining is also remembered in a flag of its own, apart from the quest's progress.
    EXPECT_TRUE(KPlayerPrefs::GetQuestJoinTribesPassed());
    EXPECT_TRUE(KPlayerPrefs::GetActiveQuests()[0].IsCompleted());
}

TEST_F(QuestManagerTest, TheHuntCountsALevelOnceItsTaskHasCountedIt) {
    QuestManager& manager = Manager();
    EXPECT_FALSE(hunt->IsLevelCompleted(5)) << "no task";
    manager.ActivateSHQuest(1);
    // Written through the pointer into the manager's live task. The hunt keeps no level list of
    // its own for this answer; it asks the active task.
    manager.ScavengerHuntActiveQuest()->levelsPlayedForActiveQuest = {5};
    EXPECT_TRUE(hunt->IsLevelCompleted(5));
    EXPECT_FALSE(hunt->IsLevelCompleted(6));
    // The other kinds count by their progress slots.
    DummyRankingEvent dummy;
    EXPECT_FALSE(dummy.IsLevelCompleted(5));
    dummy.CurrentProgress = {1};
    EXPECT_TRUE(dummy.IsLevelCompleted(5));
}

// Uses no fixture, so the quests and texts come from the game's own assets instead of a temporary
// folder.
TEST(ShippedQuestsTest, TheShippedSetFillsABoardWithTextsAndTutorialsForEveryQuest) {
    KLocalization::LoadLanguage("EN");
    const auto quests = BaseQuestData::LoadAll();
    ASSERT_GE(quests.size(), static_cast<size_t>(QuestManager::SHTaskCount));
    int repeatingEasy = 0;
    std::set<QuestType> kinds;
    for (const BaseQuestData& quest : quests) {
        SCOPED_TRACE(quest.name);
        // The condition adds 1 or 0, which counts the quests that are both repeating and Easy.
        repeatingEasy += quest.isRepeating && quest.difficulty == QuestDifficulty::Easy;
        kinds.insert(quest.questType);
        EXPECT_GT(quest.requiredCount, 0);
        EXPECT_EQ(quest.rewards.size(), 2u);
        const std::string key = quest.GetKeyFromName();
        // A missing text comes back as its own key, so a result equal to the key means the text
        // isn't there.
        EXPECT_NE(KLocalization::Get("qd_" + key), "qd_" + key);
        EXPECT_NE(KLocalization::Get("tut_" + key), "tut_" + key);
        EXPECT_EQ(quest.GetQuestDescription().find("[number]"), std::string::npos);
        EXPECT_TRUE(quest.GetTutorialTemplate().ok());
        EXPECT_TRUE(quest.GetAdditionalTutorialTemplate().ok());
    }
    EXPECT_GE(repeatingEasy, 2) << "every board must start with two Easy tasks";
    // Kinds outside this list, such as SendLives or Garden, aren't required of the shipped set.
    for (QuestType kind : {QuestType::Balls, QuestType::Levels, QuestType::Stars, QuestType::Flowers,
                           QuestType::DoubleCombos, QuestType::TripleCombos, QuestType::Vizozud,
                           QuestType::MakeGaps, QuestType::Powerups})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
    for (int32_t id : {0, 1, 99, 123456}) {
        // The board is built from the given quests and id alone, without a manager. Several ids
        // are tried, zero included, because success must not depend on a lucky draw.
        auto board = QuestManager::BuildScavengerBoard(quests, id);
        ASSERT_TRUE(board.ok()) << board.error();
        EXPECT_EQ(board->size(), static_cast<size_t>(QuestManager::SHTaskCount));
    }
}

TEST_F(QuestManagerTest, TheStoredRankingEventIsReadAsTheKindItNames) {
    hunt->EventID = 31;
    hunt->LastPlayerPosition = 4;
    hunt->CurrentProgress = {1, 0, 1};
    hunt->Save();
    // Emptied so that whatever is found after Load was put there by Load and isn't the hunt from
    // the constructor.
    KPlayer::RankingEvent = nullptr;
    KReCore::Load();
    // The loaders make no hunt: a stored one comes back as the empty event.
    EXPECT_EQ(dynamic_cast<ScavangerHunt*>(KPlayer::RankingEvent.get()), nullptr);
    EXPECT_FALSE(KPlayer::RankingEvent->IsActive());

    // A known number picks its kind. A missing Type and a Type given as text both fall back to
    // JewelCarnival, but only the text is worth a warning.
    struct Case {
        const char* record;
        KReType type;
    } cases[] = {
        {R"({"Type": 1, "State": 2, "EventID": 8})", KReType::MedalRace},
        {R"({"State": 1})", KReType::JewelCarnival},
        {R"({"Type": "hunt", "EventID": "8", "State": 2})", KReType::JewelCarnival},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, c.record);
        KReCore::Load();
        ASSERT_NE(KPlayer::RankingEvent, nullptr) << c.record;
        EXPECT_EQ(dynamic_cast<ScavangerHunt*>(KPlayer::RankingEvent.get()), nullptr) << c.record;
        EXPECT_EQ(KPlayer::RankingEvent->Type, c.type) << c.record;
        // None of the records carries a position, so each event has to come up with the default of
        // 49, not the 4 saved earlier.
        EXPECT_EQ(KPlayer::RankingEvent->LastPlayerPosition, 49) << c.record;
    }
    // The capture spans all three loads, so a count of 1 also shows that the missing Type was
    // accepted silently.
    EXPECT_EQ(quiet.CountContaining("kind does not read", engine::LogLevel::Warning), 1);
}
