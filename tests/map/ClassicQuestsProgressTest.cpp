// What a played level brings to the classic quests: the list made once quests unlock, each
// kind's progress from the level's statistics, and what a completed quest asks of the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "map/quests/KQuests.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/Quest.h"
#include "support/AnalyticsFixture.h"

namespace {

using QuestType = KQuests::QuestType;

// The default unlock level is 71: quests open once 70 levels are scored.
constexpr int32_t kUnlockScored = 70;

// Puts a KMain on level 80 in place and clears the static state that a quest check reads or
// writes: the quest list, the map's flags and the avatar's popup flag. These outlive a test, so
// they are reset both before and after each one.
class ClassicQuestsProgressTest : public testsupport::AnalyticsTest {
protected:
    ClassicQuestsProgressTest() {
        KLocalization::SetTexts("EN", {{"quest_training1", "Beat level 71"}});
        KSceneMap::ResetStatics();
        KPlayerAvatar::skipOpenPopup = false;
        KPlayer::quests.reset();
        main = engine::GameObject::Create("Main")->AddComponent<KMain>();
        // This value is what a won level reports to a LEVELS quest, and it is also the key under
        // which a test below registers a tutorial.
        main->currentLevel.levelIndex = 80;
    }
    ~ClassicQuestsProgressTest() override {
        KPlayer::quests.reset();
        KSceneMap::ResetStatics();
        KPlayerAvatar::skipOpenPopup = false;
        // Only one test adds this entry, but erasing a missing key does nothing, so the cleanup
        // can run after each of them.
        KGameSettingsTables::tutorialLevels().erase(80);
    }

    // An active quest with no progress yet. Leaving both marble kinds at any means the quest does
    // not narrow what it counts.
    static Quest Active(QuestType type, int32_t required, KBallType primary = KBallType::any,
                        KBallType secondary = KBallType::any) {
        Quest quest("q", "", "", required, 0, 100, KQuests::RewardType::POTIONS, type, {}, true, primary, secondary,
                    KQuests::QuestCondition::NORMAL);
        return quest;
    }
    // One set of statistics with a different mix for each kind of quest. The destroyed marbles add
    // up to 8: four red, one blue, one thunder, one fire and one colour bomb. The three under
    // destroyedWith are kept apart and are not part of that 8.
    static LevelStatsForQuest Stats() {
        LevelStatsForQuest stats;
        for (int i = 0; i < 4; ++i) stats.AddDestroyedBall(KBallType::red);
        stats.AddDestroyedBall(KBallType::blue);
        stats.AddDestroyedBall(KBallType::thunder_ball);
        stats.AddDestroyedBall(KBallType::fire_ball);
        stats.AddDestroyedBall(KBallType::colorBomb_ball);
        stats.destroyedWith[KBallType::firechakra_ball] = {KBallType::red, KBallType::red, KBallType::green};
        stats.collectedFlowers = 3;
        stats.vizozudStandsDestroyed = 2;
        stats.newStarsWon = 2;
        return stats;
    }

    KMain* main = nullptr;
};

TEST_F(ClassicQuestsProgressTest, TheListIsMadeByTheFirstCheckPastTheUnlockLevel) {
    CompleteLevels(kUnlockScored);
    // Null statistics stand for a check with no level played; making the list does not need them.
    KQuests::Instance()->CheckIfCompletedQuests(nullptr, false);
    EXPECT_FALSE(KPlayer::quests) << "the unlock level itself is still ahead";

    CompleteLevels(kUnlockScored + 1);
    KQuests::Instance()->CheckIfCompletedQuests(nullptr, false);
    ASSERT_TRUE(KPlayer::quests);
    ASSERT_EQ(KPlayer::quests->size(), 9u) << "past the unlock level no training is offered";
    EXPECT_EQ(KPlayer::quests->back().title, "quest6");
    EXPECT_EQ(KPlayer::quests->back().questType, QuestType::SENDLIVES);
    // A later check adds no second send-lives quest.
    KQuests::Instance()->CheckIfCompletedQuests(nullptr, false);
    EXPECT_EQ(KPlayer::quests->size(), 9u);
}

TEST_F(ClassicQuestsProgressTest, AListMadeAtTheUnlockLevelStartsWithTheTraining) {
    CompleteLevels(kUnlockScored);
    // Here the list is asked for directly, because at 70 scored levels CheckIfCompletedQuests
    // would not make one yet.
    const std::vector<Quest> list = KQuests::GetQuestList();
    ASSERT_EQ(list.size(), 12u) << "three training quests and nine default ones";
    EXPECT_EQ(list[0].title, "Beat level 71");
    EXPECT_EQ(list[0].questType, QuestType::LEVELS);
    // A level goal counts in absolute level numbers, so it starts at 70 of 71 and not at 0 of 1.
    EXPECT_EQ(list[0].completedCount, 70);
    EXPECT_EQ(list[0].requiredCount, 71);
    EXPECT_EQ(list[0].condition, KQuests::QuestCondition::SPECIAL);
    EXPECT_EQ(list[2].ballPrimary, KBallType::firechakra_ball);
    // The exact comparison relies on the fixture's clock standing still between making the list
    // and this line.
    EXPECT_EQ(list[0].startTime, clock().Now().AddSeconds(1));
}

TEST_F(ClassicQuestsProgressTest, EachKindCountsItsOwnPartOfTheLevel) {
    // Each required count lies above the expected progress, so the cap on a completed quest cannot
    // hide a wrong sum. The won level gives 80, the level index of KMain, although only 71 levels
    // are scored.
    CompleteLevels(kUnlockScored + 1);
    struct Case {
        const char* name;
        Quest quest;
        bool levelCompleted;
        int32_t progress;
    } cases[] = {
        {"red marbles", Active(QuestType::BALLS, 100, KBallType::red), false, 4},
        {"any marbles", Active(QuestType::BALLS, 100), false, 8},
        {"a lost level beats nothing", Active(QuestType::LEVELS, 90), false, 0},
        {"a won level counts as the highest beaten", Active(QuestType::LEVELS, 90), true, 80},
        {"the three boosters together", Active(QuestType::BOOSTERS, 10), false, 2},
        {"one booster", Active(QuestType::BOOSTERS, 10, KBallType::fire_ball), false, 1},
        {"flowers", Active(QuestType::FLOWERS, 10), false, 3},
        {"colour bombs", Active(QuestType::COMBOS, 10, KBallType::colorBomb_ball), false, 1},
        {"stands of a lost level", Active(QuestType::VIZOZUD, 10), false, 0},
        {"stands of a won level", Active(QuestType::VIZOZUD, 10), true, 2},
        {"red by the fire chakra", Active(QuestType::DESTROYEDWITH, 10, KBallType::firechakra_ball, KBallType::red),
         false, 2},
        {"any by the fire chakra", Active(QuestType::DESTROYEDWITH, 10, KBallType::firechakra_ball), false, 3},
        {"stars of a lost level", Active(QuestType::STARS, 10), false, 0},
        {"stars of a won level", Active(QuestType::STARS, 10), true, 2},
        {"garden", Active(QuestType::GARDEN, 10), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own list of one quest and its own statistics, so no progress carries
        // over from the case before.
        KPlayer::quests = std::vector<Quest>{c.quest};
        LevelStatsForQuest stats = Stats();
        KQuests::Instance()->CheckIfCompletedQuests(&stats, c.levelCompleted);
        EXPECT_EQ(KPlayer::quests->front().completedCount, c.progress);
    }
}

// Both quests would move otherwise: the statistics hold 8 marbles for the first and two boosters
// for the second, and the level is won.
TEST_F(ClassicQuestsProgressTest, InactiveQuestsAndBoostersOnATutorialLevelDoNotMove) {
    CompleteLevels(kUnlockScored + 1);
    Quest waiting = Active(QuestType::BALLS, 100);
    waiting.isActive = false;
    // The key has to equal the level index set in the fixture, as that is the level being played.
    KGameSettingsTables::tutorialLevels()[80] = {"SomeTutorial"};
    KPlayer::quests = std::vector<Quest>{waiting, Active(QuestType::BOOSTERS, 10)};
    LevelStatsForQuest stats = Stats();
    KQuests::Instance()->CheckIfCompletedQuests(&stats, true);
    EXPECT_EQ((*KPlayer::quests)[0].completedCount, 0);
    EXPECT_EQ((*KPlayer::quests)[1].completedCount, 0);
}

TEST_F(ClassicQuestsProgressTest, ACompletedQuestIsCappedReportedAndRaisesTheQuestsPopupOnEveryCheck) {
    CompleteLevels(kUnlockScored + 1);
    // The second quest gets 3 flowers of the 10 it needs. It moves but does not complete, so
    // exactly one completion may be reported.
    KPlayer::quests = std::vector<Quest>{Active(QuestType::BALLS, 3, KBallType::red), Active(QuestType::FLOWERS, 10)};
    LevelStatsForQuest stats = Stats();
    KQuests::Instance()->CheckIfCompletedQuests(&stats, false);
    EXPECT_EQ((*KPlayer::quests)[0].completedCount, 3) << "4 red marbles on a quest of 3";
    EXPECT_EQ((*KPlayer::quests)[1].completedCount, 3);
    EXPECT_TRUE(KSceneMap::openAutomaticQuestPopup);
    EXPECT_TRUE(KPlayerAvatar::skipOpenPopup);
    auto reported = CallsOf("EvQuestComplete");
    ASSERT_EQ(reported.size(), 1u);
    // Despite its name, the questnumber parameter carries the name of the quest's type.
    EXPECT_EQ(AnalyticsParameters::TextForm(*reported[0].dictionary.Find("questnumber")), "BALLS");

    // With the flag lowered by hand, a check without statistics raises it again, because the
    // completed quest is still in the list. For the same reason the completion event is sent a
    // second time.
    KSceneMap::openAutomaticQuestPopup = false;
    KQuests::Instance()->CheckIfCompletedQuests(nullptr, false);
    EXPECT_TRUE(KSceneMap::openAutomaticQuestPopup) << "until its card collects it";
    EXPECT_EQ(CallsOf("EvQuestComplete").size(), 2u);
}

}  // namespace
