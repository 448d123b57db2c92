#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Fault.h"
#include "PassFixture.h"
#include "shop/KShopController.h"
#include "shop/PopupShopPurchase.h"

namespace {

using namespace passtest;
using standin::Fault;
namespace ces = CustomEventSystem;
using Progress = MonthlyPassMilestoneService::ProgressInfo;

class MilestoneTest : public PassTest {
protected:
    // The numbers are the cost of each step, not running totals: the milestones are reached at
    // 100, 250 and 450 XP.
    void SetUp() override { Initialised(testsupport::PassConfig({100, 150, 200})); }
    // Changes only the record in memory; nothing is saved or announced, unlike with AddXp.
    void WithXp(int32_t xp) { Data().CumulativeXp = xp; }
    // Milestone numbers start at 1 and the list at 0, so number has to lie between 1 and the
    // length of the track.
    const MonthlyPassMilestone& Milestone(int32_t number) { return Milestones().Milestones()[number - 1]; }
};

TEST_F(MilestoneTest, TheTrackTurnsXpIntoTheMilestoneInProgressAndTheUnlockedRewards) {
    struct Case {
        int32_t xp;
        int32_t current;
        Progress progress;
        int32_t lastUnlocked;
        std::vector<bool> regularLocked;
    };
    // Progress holds the number after the current milestone, the XP gained within the step and the
    // cost of the step. At 250 XP the first two steps are paid (100 + 150), which leaves 0 of 200
    // in milestone 3. Past the end nothing is clamped: 600 - 250 gives 350 of 200, and the current
    // milestone stays 3.
    const std::vector<Case> cases{
        {0, 1, {2, 0, 100}, 0, {true, true, true}},
        {99, 1, {2, 99, 100}, 0, {true, true, true}},
        {100, 2, {3, 0, 150}, 1, {false, true, true}},
        {250, 3, {4, 0, 200}, 2, {false, false, true}},
        {450, 3, {4, 200, 200}, 3, {false, false, false}},
        {600, 3, {4, 350, 200}, 3, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        WithXp(c.xp);
        EXPECT_EQ(Milestones().CurrentMilestoneNumber(), c.current);
        EXPECT_EQ(Milestones().GetProgressInfo(c.xp), c.progress);
        EXPECT_EQ(Milestones().LastUnlockedMilestoneNumber(), c.lastUnlocked);
        for (int32_t n = 1; n <= 3; ++n)
            EXPECT_EQ(Milestones().IsRegularMilestoneRewardLocked(Milestone(n)), c.regularLocked[n - 1]) << n;
    }
}

TEST_F(MilestoneTest, WithoutPremiumEveryPremiumRewardIsLockedAndOnlyRegularRewardsLightTheCallToAction) {
    // 450 XP reaches all three milestones, so whatever is still locked is locked for want of
    // premium.
    WithXp(450);
    for (int32_t n = 1; n <= 3; ++n) EXPECT_TRUE(Milestones().IsPremiumMilestoneRewardLocked(Milestone(n)));
    for (auto& entry : Data().MilestoneTrackPlayerData.Milestones) entry.RegularRewardClaimed = true;
    // The service's milestones carry claimed flags of their own beside the record's, so a direct
    // edit of the record is followed by a new initialisation.
    Milestones().InitializeMilestones();
    EXPECT_FALSE(Milestones().ShouldEnableCta());

    // Every regular reward is claimed by now, so only the premium ones can turn the call to action
    // on. The flag takes effect without another initialisation.
    Data().PremiumActivated = true;
    EXPECT_FALSE(Milestones().IsPremiumMilestoneRewardLocked(Milestone(3)));
    EXPECT_TRUE(Milestones().ShouldEnableCta());
}

TEST_F(MilestoneTest, AClaimAheadOfTheMilestoneInProgressIsRefusedAndNothingIsSaved) {
    Milestones().ClaimRegularMilestoneReward(Milestone(3));
    Settle();
    // Settling first gives any save time to reach the store, so an empty list means that none was
    // started.
    EXPECT_TRUE(store.PassRequests().empty());
    EXPECT_FALSE(Data().MilestoneTrackPlayerData.Milestones[2].RegularRewardClaimed);
    EXPECT_EQ(LastInfoMessage(), "Not yet");
}

TEST_F(MilestoneTest, ASavedClaimIsAnnouncedGrantedAndShownInThatOrder) {
    WithXp(100);
    std::vector<std::string> order;
    auto claimed = ces::Notifier::Instance().Subscribe<ces::MonthlyPassMilestoneClaimedMessage>(
        [&](const auto& m) { order.push_back("claimed " + std::to_string(m.MilestoneNumber) + (m.IsPremium ? "p" : "r")); });
    auto unblock = ces::Notifier::Instance().Subscribe<ces::MonthlyPassUnblockClaimButtonsMessage>(
        [&](const auto&) { order.push_back("unblock"); });
    // Starting from zero makes the granted reward readable as exactly one life.
    KPlayer::lives = 0;
    Milestones().ClaimRegularMilestoneReward(Milestone(1));
    Settle();

    EXPECT_EQ(order, (std::vector<std::string>{"claimed 1r", "unblock"}));
    EXPECT_EQ(KPlayer::lives, 1);
    // The claim has to show in the record and in the service's own milestone alike.
    EXPECT_TRUE(Data().MilestoneTrackPlayerData.Milestones[0].RegularRewardClaimed);
    EXPECT_TRUE(Milestone(1).RegularRewardClaimed);
    ASSERT_EQ(Shown(), (std::vector<PopupType>{PopupType::PopupShopPurchase}));
    EXPECT_EQ(store.PassRequests().size(), 1u);
}

TEST_F(MilestoneTest, AFailedClaimSaveLeavesTheFlagDownAndGrantsNothing) {
    WithXp(100);
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    KPlayer::lives = 0;
    Milestones().ClaimPremiumMilestoneReward(Milestone(1));
    Settle();
    EXPECT_FALSE(Data().MilestoneTrackPlayerData.Milestones[0].PremiumRewardClaimed);
    EXPECT_EQ(KPlayer::lives, 0);
    EXPECT_EQ(LastInfoMessage(), "Claim failed");
}

TEST_F(MilestoneTest, AFailedXpSaveCallsBackFirstThenTakesTheAmountBack) {
    WithXp(40);
    // Set up once for both AddXp calls below, as each of them is expected to fail.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::Garbled, 2);
    std::vector<int32_t> seenInCallback;
    // The callback notes the total at the moment of failure: 40 + 25 = 65, so the amount is still
    // in the record and is taken out only afterwards. A -1 would mean that the save succeeded.
    Milestones().AddXp(25, [&](bool ok) { seenInCallback.push_back(ok ? -1 : Data().CumulativeXp); }, false);
    Settle();
    EXPECT_EQ(seenInCallback, (std::vector<int32_t>{65}));
    EXPECT_EQ(Data().CumulativeXp, 40);
    EXPECT_TRUE(Shown().empty());

    // An empty callback is accepted. The last argument decides whether the player is told of the
    // failure: false above opened no popup, true here shows the text.
    Milestones().AddXp(25, {}, true);
    Settle();
    EXPECT_EQ(Data().CumulativeXp, 40);
    EXPECT_EQ(LastInfoMessage(), "XP failed");
}

TEST_F(MilestoneTest, PremiumRaisesTheLivesCapToTenAndSetsTheLives) {
    // A cap of 15 is kept because it is already higher, while 5 is raised to 10; the lives become
    // 10 in both rounds.
    for (int32_t cap : {15, 5}) {
        SCOPED_TRACE(cap);
        Data().PremiumActivated = false;
        KPlayer::maxLives = cap;
        int activated = 0;
        auto sub = ces::Notifier::Instance().Subscribe<ces::MonthlyPassPremiumActivatedMessage>(
            [&](const auto&) { ++activated; });
        Milestones().ActivatePremium();
        Settle();
        EXPECT_EQ(KPlayer::maxLives, std::max(cap, 10));
        EXPECT_EQ(KPlayer::GetPlayerLives(), 10);
        EXPECT_EQ(activated, 1);
        EXPECT_TRUE(Data().PremiumActivated);
        EXPECT_EQ(Shown().back(), PopupType::MonthlyPassPremiumActivatedPopup);
    }
    // The static cap would otherwise carry its raised value into later tests.
    KPlayer::maxLives = 5;
}

TEST_F(MilestoneTest, AFailedPremiumSaveTurnsPremiumOffAgain) {
    store.server.InjectFault("MonthlyPassPlayerData", Fault::RequestFalse);
    Milestones().ActivatePremium();
    Settle();
    EXPECT_FALSE(Data().PremiumActivated);
    EXPECT_EQ(LastInfoMessage(), "Premium failed");
}

TEST_F(MilestoneTest, ACreatureIsRevealedWhenTheRewardPopupHidesAndAFailedSaveTakesBackOneUnlock) {
    std::vector<int32_t> revealed;
    auto reveal = ces::Notifier::Instance().Subscribe<ces::MonthlyPassShowCreatureMessage>(
        [&](const auto& m) { revealed.push_back(m.CreatureIndex); });
    WithXp(100);
    // The reward grant of a creature posts the claim; the shop grants nothing else.
    KShopController::ClaimRewards({Reward(RewardType::MonthlyPassCreature3, 1)}, "p", "l");
    Settle();
    EXPECT_EQ(Data().UnlockedCreatures, (std::vector<int32_t>{2}));
    // Called directly in place of a popup that closes, since the reveal waits for these actions.
    MonthlyPassUIController::RunRewardPopupHideActions();
    EXPECT_EQ(revealed, (std::vector<int32_t>{2}));

    Data().UnlockedCreatures = {2};
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    // Index 2 is already unlocked, so the claim adds a second 2 at once, before the save has
    // ended. The failed save must remove one entry only; removing by value would also take the
    // creature the player already had.
    ces::Notifier::Instance().Notify(ces::MonthlyPassClaimCreatureMessage(2));
    EXPECT_EQ(Data().UnlockedCreatures, (std::vector<int32_t>{2, 2}));
    Settle();
    EXPECT_EQ(Data().UnlockedCreatures, (std::vector<int32_t>{2}));
    MonthlyPassUIController::RunRewardPopupHideActions();
    EXPECT_EQ(revealed, (std::vector<int32_t>{2}));
}

TEST_F(MilestoneTest, TheCreatureOfAClaimedMilestoneWaitsForItsRewardPopupToClose) {
    // The real reward popup, whose one-shot hide actions release the creature.
    PopupShopPurchase::RegisterTemplate();
    auto config = testsupport::PassConfig({100, 150});
    config->MilestoneTrackConfig.Milestones[0].RegularRewardConfig.Rewards = {{RewardType::MonthlyPassCreature1, 1}};
    // Initialises a second time, replacing the track from SetUp with the changed config.
    Initialised(config);
    WithXp(100);
    std::vector<int32_t> revealed;
    auto reveal = ces::Notifier::Instance().Subscribe<ces::MonthlyPassShowCreatureMessage>(
        [&](const auto& m) { revealed.push_back(m.CreatureIndex); });
    Milestones().ClaimRegularMilestoneReward(Milestone(1));
    Settle();
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::PopupShopPurchase));
    EXPECT_TRUE(revealed.empty());
    popups->ClosePopupByType(PopupType::PopupShopPurchase);
    Frames(3);
    EXPECT_EQ(revealed, (std::vector<int32_t>{0}));
    EXPECT_EQ(Data().UnlockedCreatures, (std::vector<int32_t>{0}));
}

}  // namespace
