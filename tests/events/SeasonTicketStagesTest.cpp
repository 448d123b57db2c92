// What a season gives: the ticket and its lives bonus, claims one by one and all at once, the
// completion, the gold exchange and the ticket as shop content.
#include <gtest/gtest.h>

#include "events/SeasonTicketSupport.h"

namespace {

using namespace seasonticket_test;

// Checks the season's rules mostly without its screens: calls go straight to the SeasonalTicket
// that Hold() returns, and the results are read from Data(), from KPlayer's lives and from the
// popups left on the stack. Rewards end in one reward popup, whose parameters RewardsShown()
// unpacks, so a test can compare what the player is shown with what was recorded as claimed. Tests
// that need a clear stack empty it themselves before the next step.
class SeasonTicketStagesTest : public SeasonTicketTest {
protected:
    // Searches the whole stack, not just its top, and returns null when the type is absent. The
    // pointer is good as long as the element stays on the stack.
    const std::vector<std::any>* ParamsOf(PopupType type) const {
        for (const auto& element : manager->popupStack.elements())
            if (element->type == type) return &element->param;
        return nullptr;
    }
    std::vector<Reward> RewardsShown() const {
        const auto* params = ParamsOf(PopupType::PopupDeepLinkReward);
        // Without the popup, or with an unexpected number of parameters, the list comes back
        // empty, so callers check its size before reading an entry. The checks below are EXPECT
        // because ASSERT needs a function that returns void.
        if (!params || params->size() != 4) return {};
        EXPECT_TRUE(std::any_cast<bool>((*params)[1]));
        EXPECT_EQ(std::any_cast<std::string>((*params)[2]), "seasonalTicket");
        EXPECT_EQ(std::any_cast<int>((*params)[3]), 1);
        return std::any_cast<std::vector<Reward>>((*params)[0]);
    }
    size_t Collection() const { return RazoRaviver::beastData->beastiary.collection.size(); }
};

TEST_F(SeasonTicketStagesTest, TheTicketAndItsLivesBonus) {
    SeasonalTicket& season = Hold();
    // Starting from 3 lives shows that the purchase also refills: the maximum and the current
    // count both become 8.
    KPlayer::SetPlayerLives(3);
    season.PurchaseSeasonalTicket();
    EXPECT_EQ(KPlayer::maxLives, 8);
    EXPECT_EQ(KPlayer::GetPlayerLives(), 8);
    EXPECT_TRUE(season.isLifeBonusRewardUnlocked);
    // The lives bonus is stage 0 of the ticket track, and the purchase claims it.
    EXPECT_EQ(Data().claimedTicketRewardIndexes, std::vector<int32_t>{0});
    EXPECT_EQ(Data().purchasedTickets, std::vector<int32_t>{3});
    EXPECT_TRUE(season.IsTicketActive());

    // The next start re-applies the stored ticket without refilling.
    KPlayer::SetPlayerLives(2);
    // Setting the data raises the maximum again, but the 2 lives must stay, or every start would
    // hand out a refill.
    SeasonalTicket::SetSeasonalTicketData(Data());
    EXPECT_EQ(KPlayer::maxLives, 8);
    EXPECT_EQ(KPlayer::GetPlayerLives(), 2);

    // The season's end takes the bonus away, from fewer than 5 lives too.
    season.activationEndTime = clock().UtcNow().AddHours(-1);
    // The call notices that the end has passed. The lives are set to 5, up from 2 here, not merely
    // cut down to the new maximum.
    season.UpdateAndCheckActiveStatus();
    EXPECT_TRUE(season.hasEnded);
    EXPECT_EQ(KPlayer::maxLives, 5);
    EXPECT_EQ(KPlayer::GetPlayerLives(), 5);
    EXPECT_TRUE(Data().isTicketActive) << "the ticket stays owned";
}

TEST_F(SeasonTicketStagesTest, ATicketRestoredWhileTheSeasonDoesNotRunLeavesFiveLives) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started ? "started, not active" : "not started");
        SeasonalTicket& season = Hold(false);
        season.isStarted = started;
        SeasonalTicketData restored(3);
        restored.isTicketActive = true;
        SeasonalTicket::SetSeasonalTicketData(restored);
        // Stage 0 counts as claimed even though the bonus is not given, since the maximum stays 5
        // while the season does not run.
        EXPECT_EQ(Data().claimedTicketRewardIndexes, std::vector<int32_t>{0});
        EXPECT_EQ(KPlayer::maxLives, 5);
        EXPECT_FALSE(season.isLifeBonusRewardUnlocked);
    }
}

TEST_F(SeasonTicketStagesTest, TheNextStageQueuesTheMainPopup) {
    SeasonalTicket& season = Hold();
    Data().levelData.SetAvailableLevels(1, 100);
    // A level won on the first try brings 2 items, so four make 8 and the fifth reaches 10. Being
    // equal to the threshold is enough.
    for (int32_t level = 1; level <= 4; ++level) Data().levelData.LevelPlayed(level, true);
    season.CheckLevelProgress();
    EXPECT_FALSE(IsQueued(PopupType::PopupSeasonalTicketMain)) << "8 items, 10 needed";
    Data().levelData.LevelPlayed(5, true);
    season.CheckLevelProgress();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketMain));

    manager->popupStack.Clear();
    manager->ShowPopupNow(PopupType::PopupBlocker);
    Data().currentRewardLevel = 3;
    // Written straight into the progress, this lifts the total far above the stages' needs, so
    // nothing but the last-stage rule can hold the popup back.
    Data().levelData.levelProgress[90] = 100;
    season.CheckLevelProgress();
    EXPECT_FALSE(IsQueued(PopupType::PopupSeasonalTicketMain)) << "the last stage has no next one";
}

TEST_F(SeasonTicketStagesTest, ASingleClaimShowsTheRewardAtOnce) {
    SeasonalTicket& season = Hold();
    Data().currentRewardLevel = 1;
    season.ClaimReward(true, Gold(100), 1);
    season.ClaimReward(true, Gold(100), 1);
    EXPECT_EQ(Data().claimedFreeRewardIndexes, std::vector<int32_t>{1}) << "a claimed stage is listed once";
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupDeepLinkReward);
    EXPECT_EQ(RewardsShown().size(), 1u);
    EXPECT_EQ(RewardsShown()[0].amount, 100);
    // The claim is saved right away, so it survives even if the reward popup is never closed.
    auto stored = engine::JsonRecord::Parse<SeasonalTicketData>(KPlayerPrefs::GetSeasonalTicketData());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->claimedFreeRewardIndexes, std::vector<int32_t>{1});

    // Data() must not be used after this reset, as there is no ticket data left to refer to.
    SeasonalTicket::seasonalTicketData.reset();
    manager->popupStack.Clear();
    season.ClaimReward(true, Gold(100), 2);
    EXPECT_FALSE(IsQueued(PopupType::PopupDeepLinkReward)) << "nothing without ticket data";
}

TEST_F(SeasonTicketStagesTest, ClaimAll) {
    SeasonalTicket& season = Hold();
    EXPECT_FALSE(season.CanClaimAnyRewards()) << "stage 0's free reward alone";
    season.ClaimAllRewards();
    EXPECT_FALSE(IsQueued(PopupType::PopupDeepLinkReward));

    // Free 10 (stage 0), 100 and 50 merge into one gold reward; the creature steps 0, 1 and 3
    // leave the creature at Adult and add it once.
    Data().currentRewardLevel = 3;
    // Stage 3 of the free track is already claimed, so its reward must be missing from the sum.
    Data().claimedFreeRewardIndexes = {3};
    season.ActivateSeasonalTicket(false);
    ASSERT_TRUE(season.CanClaimAnyRewards());
    season.ClaimAllRewards();
    const std::vector<Reward> shown = RewardsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, RewardType::gold);
    // 10 + 100 + 50. The sum is built apart from the track, so the reward of stage 1 still says
    // 100 afterwards.
    EXPECT_EQ(shown[0].amount, 160);
    EXPECT_EQ(season.freeRewards[1].amount, 100) << "the track is not changed";
    EXPECT_EQ(Data().beastEvolutionStage, 3);
    EXPECT_EQ(Collection(), 1u);
    EXPECT_FALSE(season.CanClaimAnyRewards());
}

TEST_F(SeasonTicketStagesTest, ClaimAllMergesGoldOfOneHundredAndFifty) {
    SeasonalTicket& season = Hold();
    Data().currentRewardLevel = 2;
    // With stage 0 taken, 100 + 50 remain. The ticket is not active, so the creature steps are
    // left alone.
    Data().claimedFreeRewardIndexes = {0};
    season.ClaimAllRewards();
    const std::vector<Reward> shown = RewardsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].amount, 150);
    EXPECT_EQ(Collection(), 0u) << "no creature without the ticket";
}

TEST_F(SeasonTicketStagesTest, TheCompletionPopup) {
    // Without the ticket the ticket track stays unclaimed: never complete.
    SeasonalTicket& season = Hold();
    Data().currentRewardLevel = 3;
    Data().claimedFreeRewardIndexes = {0, 1, 2, 3};
    season.CheckIsEventComplete();
    EXPECT_FALSE(IsQueued(PopupType::PopupSeasonalTicketCongrats));
    EXPECT_TRUE(season.HasUnclaimedRewards());

    // With the ticket and both tracks claimed.
    Data().isTicketActive = true;
    Data().claimedTicketRewardIndexes = {0, 1, 2, 3};
    int completed = 0;
    // The event is static and the listener holds a reference to a local variable, so it has to be
    // removed before the test ends.
    const uint64_t token = LiveEvent::OnEventComplete.AddListener([&](const LiveEvent&) { ++completed; });
    season.CheckIsEventComplete();
    // The second call must find isCompleted set and not raise the event again.
    season.CheckIsEventComplete();
    LiveEvent::OnEventComplete.RemoveListener(token);
    EXPECT_TRUE(season.isCompleted);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketCongrats));
}

TEST_F(SeasonTicketStagesTest, TheGoldExchangeMovesToTheLastStage) {
    SeasonalTicket& season = Hold();
    Data().currentRewardLevel = 1;
    EXPECT_FALSE(season.CanExchangeGoldForProgress()) << "not while the season runs";
    season.activationEndTime = clock().UtcNow().AddHours(-1);
    EXPECT_TRUE(season.CanExchangeGoldForProgress());
    // Goes from stage 1 straight to 3. With no stage left to reach, another exchange is then
    // refused.
    season.ExchangeGoldForProgress(200);
    EXPECT_EQ(Data().currentRewardLevel, 3);
    EXPECT_TRUE(season.IsEventProgressCompleted());
    EXPECT_FALSE(season.CanExchangeGoldForProgress());
    ASSERT_EQ(CallsOf("EvSeasonalTicketGoldExchanged").size(), 1u);
}

TEST_F(SeasonTicketStagesTest, TheTicketAsShopContent) {
    Hold().SaveEventToPlayerPrefs();
    liveOps->ReloadSeasonalTicket();
    // The flags are set on the object the service holds after the reload, not on the one Hold()
    // returned.
    liveOps->seasonalTicket->isStarted = liveOps->seasonalTicket->isActive = true;
    auto listed = ShopManager::FindSpecialContent<SeasonalTicket>();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->ID(), "seasonal_ticket");
    EXPECT_EQ(ShopManager::AvailableSpecialContents().size(), 1u);
    Data().isTicketActive = true;
    EXPECT_TRUE(ShopManager::AvailableSpecialContents().empty()) << "the ticket is owned";
    Data().isTicketActive = false;
    listed->isActive = false;
    EXPECT_FALSE(listed->IsAvailable()) << "the event does not run";
    // The event is still switched off here, and the thanks are queued all the same: what follows a
    // purchase does not depend on IsAvailable().
    listed->ContentAfterPurchase();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketEnjoy));
}

}  // namespace
