// The scavenger hunt: its overrides by skin, the fail counter and its offer, the "nothing left"
// rule, the leaderboard while the active task is completed, the level walk and its rewards.
// Nothing in the game creates a hunt, so the tests make one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/quests/QuestManager.h"
#include "ranking/ScavangerHunt.h"
#include "RankingFixture.h"

namespace {

using rankingtest::PopupType;
using rankingtest::State;
using Skin = KSpecialSkinEdition::SkinType;

class ScavangerHuntTest : public rankingtest::RankingTest {
protected:
    // QuestManager is a singleton that outlives each test, so the task list is emptied on both
    // sides. A task left behind would change what the next test sees queued and where its level
    // walk stops.
    ScavangerHuntTest() { QuestManager::Instance().activeQuests.clear(); }
    ~ScavangerHuntTest() override { QuestManager::Instance().activeQuests.clear(); }

    // Most tests need a hunt that is already ranking. The start test passes Unavailable instead,
    // so that StartEvent has a change of state to make.
    std::shared_ptr<ScavangerHunt> Hunt(State state = State::Rankings) { return Configured<ScavangerHunt>(state); }

    // The active task: `levels` played for it, completed or not.
    void ActiveTask(std::vector<int32_t> levels, bool completed) {
        BaseQuestData quest;
        quest.isForScavengerHunt = true;
        quest.requiredCount = 3;
        // Completion follows from the counts: 3 of 3 is completed and 1 of 3 is not. The levels
        // played have no part in it.
        quest.completedCount = completed ? 3 : 1;
        quest.levelsPlayedForActiveQuest = std::move(levels);
        // The whole list is replaced, so a second call within a test swaps the task and never
        // leaves two active.
        QuestManager::Instance().activeQuests = {quest};
    }
};

TEST_F(ScavangerHuntTest, ItsPopupsAndCurrencyFollowTheSkin) {
    // The popups and the currency do not follow the skin in the same way. NORMAL shares its popups
    // with MARDIGRAS and SPRING but its currency with HALLOWEEN, so neither can be derived from
    // the other.
    const struct {
        Skin skin;
        PopupType info, board, main, offer;
        const char* currency;
    } cases[] = {
        {Skin::HALLOWEEN, PopupType::PopupSHStart, PopupType::PopupSHLeaderboard, PopupType::PopupSHMainScreen,
         PopupType::PopupSHOffer, "Pumpkin"},
        {Skin::MARDIGRAS, PopupType::PopupMGStart, PopupType::PopupMGLeaderboard, PopupType::PopupMGMainScreen,
         PopupType::PopupMGOffer, "Mask"},
        {Skin::SPRING, PopupType::PopupMGStart, PopupType::PopupMGLeaderboard, PopupType::PopupMGMainScreen,
         PopupType::PopupMGOffer, "Mask"},
        {Skin::NORMAL, PopupType::PopupMGStart, PopupType::PopupMGLeaderboard, PopupType::PopupMGMainScreen,
         PopupType::PopupMGOffer, "Pumpkin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        // The skin is a global setting and is set before the hunt is made. MainScreenPopup is
        // static, so it has no hunt to ask and depends on this value too.
        KGameSettings::Skin = c.skin;
        auto hunt = Hunt();
        EXPECT_EQ(hunt->InfoPopup(), c.info);
        EXPECT_EQ(hunt->LeaderBoardPopup(), c.board);
        EXPECT_EQ(ScavangerHunt::MainScreenPopup(), c.main);
        EXPECT_EQ(hunt->GetRankingEventCurrencyName(), c.currency);
        EXPECT_FALSE(hunt->HasLeagues());
        EXPECT_FALSE(hunt->IsConsolationPriceOn());
        EXPECT_EQ(hunt->GetMinLevel(), 15);
        // Two is the count at which an offer is due. Setting it directly tests the choice of popup
        // without going through RecordFail.
        hunt->LevelsFailedInARow = 2;
        PopupType offer = PopupType::None;
        EXPECT_TRUE(hunt->ShouldShowOffer(offer));
        EXPECT_EQ(offer, c.offer);
    }
}

TEST_F(ScavangerHuntTest, TwoFailsInARowOfferOnceAndAFinishedLevelResetsTheCount) {
    auto hunt = Hunt();
    PopupType offer = PopupType::None;
    EXPECT_FALSE(hunt->RecordFail(90));
    EXPECT_FALSE(hunt->ShouldShowOffer(offer));
    EXPECT_EQ(offer, PopupType::None);
    hunt->RecordFail(90);
    // The search runs over the raw saved text, so it depends on the exact key and on there being
    // no space after the colon.
    EXPECT_NE(KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT).find("\"LevelsFailedInARow\":2"), std::string::npos)
        << "each fail is saved";
    // Asking is not a plain read: a true answer also sets the count from 2 back to 0. A caller has
    // to keep the answer, because asking again gives false.
    EXPECT_TRUE(hunt->ShouldShowOffer(offer));
    EXPECT_EQ(hunt->LevelsFailedInARow, 0);
    EXPECT_FALSE(hunt->ShouldShowOffer(offer)) << "offered once";

    hunt->RecordFail(90);
    // The count goes 1, then 0 on the finished level, then 1 on the next fail. Without the reset
    // it would reach 2 and an offer would come.
    EXPECT_TRUE(hunt->RecordProgress(90, 3));
    hunt->RecordFail(91);
    EXPECT_FALSE(hunt->ShouldShowOffer(offer)) << "the finished level started the count again";

    // The count is put back at the threshold so that the state alone can explain the refusal.
    hunt->LevelsFailedInARow = 2;
    hunt->State = State::RewardReady;
    EXPECT_FALSE(hunt->ShouldShowOffer(offer)) << "only while ranking";
}

TEST_F(ScavangerHuntTest, NothingIsLeftOnlyWhenFifteenTasksAreAllDone) {
    // The length must be exactly fifteen, so 14 and 16 finished tasks both fail, as does an empty
    // list. One zero in the middle is enough to leave something to do.
    const struct {
        std::vector<int32_t> progress;
        bool done;
    } cases[] = {{std::vector<int32_t>(15, 1), true},
                 {std::vector<int32_t>(14, 1), false},
                 {{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}, false},
                 {std::vector<int32_t>(16, 1), false},
                 {{}, false}};
    auto hunt = Hunt();
    for (const auto& c : cases) {
        hunt->CurrentProgress = c.progress;
        EXPECT_EQ(hunt->CantProgressAnyMore(), c.done) << c.progress.size();
    }
}

TEST_F(ScavangerHuntTest, AFinishedLevelMarksItsSlotAndAddsTheScore) {
    auto hunt = Hunt();
    // A negative level is refused before anything changes. The list and the score below hold no
    // trace of it: 8 is 5 + 3, without the refused 5.
    EXPECT_FALSE(hunt->RecordProgress(-1, 5));
    EXPECT_TRUE(hunt->RecordProgress(4, 5));
    // Level n is kept in slot n - 1, and the list grows just far enough to hold it. Level 4 gives
    // four slots, and level 2 then fills index 1 without changing the length.
    EXPECT_EQ(hunt->CurrentProgress, (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_TRUE(hunt->RecordProgress(2, 3));
    EXPECT_EQ(hunt->CurrentProgress, (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(hunt->Score, 8);
    ASSERT_FALSE(SentRecords("event_currency_change").empty());
}

TEST_F(ScavangerHuntTest, TheLeaderboardIsQueuedOnEveryUpdateWhileTheActiveTaskIsCompleted) {
    auto hunt = Hunt();
    ActiveTask({70}, false);
    hunt->UpdateState(false, -1, -1);
    EXPECT_TRUE(Pending(*hunt).empty()) << "the task is not completed";
    ActiveTask({70}, true);
    for (int i = 0; i < 2; ++i) {
        hunt->UpdateState(false, -1, -1);
        EXPECT_EQ(Pending(*hunt), std::vector<PopupType>{PopupType::PopupMGLeaderboard}) << i;
        // The queue is emptied so that the popup found in the second round must have been queued
        // by that round's update.
        hunt->popupsToShow.clear();
        // The place has not moved: the hunt shows it anyway.
        hunt->LastPlayerPosition = 0;
    }
}

TEST_F(ScavangerHuntTest, TheLevelWalkGoesDownFromTheNextLevelAndNeverOffersTheFirst) {
    auto hunt = Hunt();  // 80 levels won
    EXPECT_EQ(hunt->GetNextPlayablelevel(), 81) << "no task: nothing counts as completed";
    // The walk starts at 81, finds 81, 80 and 79 played, and stops at 78.
    ActiveTask({81, 80, 79}, false);
    EXPECT_EQ(hunt->GetNextPlayablelevel(), 78);
    std::vector<int32_t> all;
    // The list starts at 2, which leaves level 1 as the one level not completed. The walk could
    // end there, yet it returns to its start.
    for (int32_t level = 2; level <= 81; ++level) all.push_back(level);
    ActiveTask(all, false);
    EXPECT_EQ(hunt->GetNextPlayablelevel(), 81) << "all done: the walk's start, never level 1";
    EXPECT_TRUE(hunt->IsLevelCompleted(5));
    EXPECT_FALSE(hunt->IsLevelCompleted(1));
}

TEST_F(ScavangerHuntTest, ItStartsRankingAtOnceAndRewardsByRowAlone) {
    auto hunt = Hunt(State::Unavailable);
    // An old score is put in first, so the 0 expected after the start proves a reset.
    hunt->Score = 40;
    hunt->StartEvent();
    EXPECT_EQ(hunt->State, State::Rankings);
    EXPECT_EQ(Pending(*hunt), std::vector<PopupType>{PopupType::PopupMGStart});
    EXPECT_EQ(hunt->Score, 0);
    EXPECT_EQ(hunt->StartLevel, 81);
    // This has to be fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(SentRecords("event_started").empty());
    EXPECT_EQ(SentRecords("event_started").back().data.value("event_name", ""), "ScavengerHunt");

    // The first three places have a row each, places 3 to 9 share row 3, and row 4 begins at 10.
    // The neighbours 9 and 10 pin that edge.
    const struct {
        int32_t position;
        size_t row;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 3}, {10, 4}, {49, 4}};
    for (const auto& c : cases) {
        hunt->League = 4;  // no leagues: the league changes nothing
        hunt->RewardLeaderboardPosition = c.position;
        hunt->LoadReward(false);
        EXPECT_EQ(hunt->Rewards, ScavangerHunt::ReRewardsNoLeagues()[c.row]) << c.position;
    }
    // The loop leaves the rewards of row 4 loaded, so an empty list here shows that having no
    // place clears them.
    hunt->RewardLeaderboardPosition = -1;
    hunt->LoadReward(false);
    EXPECT_TRUE(hunt->Rewards.empty());
    // The checks above compare the rewards with the table itself. This one holds an entry of the
    // table to a literal value.
    EXPECT_EQ(ScavangerHunt::ReRewardsNoLeagues()[0].front(),
              (KDailyPrizeData::DPRewardItem{KDailyPrizeData::DPItemType::infinity_lives, 180}));
}

}  // namespace
