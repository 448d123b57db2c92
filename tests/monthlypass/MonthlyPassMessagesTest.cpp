/*
 * Checks the pass's messages at two levels: at compile time that the marker types hold no data,
 * and at run time that the values given to the payload types reach their subscribers through the
 * shared Notifier. The test subscribes one lambda per payload type, posts one message of each and
 * then reads the captured locals. No frame runs between posting and checking, so delivery has to
 * be finished when Notify returns. The tutorial signals are only built and read back, not posted.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassMessages.h"

namespace {

using namespace CustomEventSystem;

// The pass's markers carry nothing; one include brings the whole catalogue, the six posted from
// outside the pass included.
template <class... M>
constexpr bool kAllEmpty = (std::is_empty_v<M> && ...);
// A data member added to one of these types stops the build here, so a marker that gains a payload
// has to leave this list and get a delivery check below.
static_assert(
    kAllEmpty<MonthlyPassEnableOfflineModeMessage, MonthlyPassForceCreateUI,
              MonthlyPassForceUpdateQuestsStateMessage, MonthlyPassForceUpdateXpBarStateMessage,
              MonthlyPassRefreshCreaturesMessage, MonthlyPassShowCreatureTutorialMessage,
              MonthlyPassPremiumActivatedMessage, MonthlyPassBlockClaimButtonsMessage,
              MonthlyPassUnblockClaimButtonsMessage, MonthlyPassCtaEnableMessage,
              MonthlyPassCtaDisableMessage, MonthlyPassCloseMainPopupMessage,
              MonthlyPassMainPopupFinishedOpeningMessage, MonthlyPassAnimateXpBarMessage,
              MonthlyPassIconSquishMessage, MonthlyPassOpenDrawerMessage, MonthlyPassCloseDrawerMessage,
              MonthlyPassFinishOnboardingFlowMessage, MonthlyOnboardingCompleteMessage,
              MonthlyPassActivateBannerTutorialMessage, MonthlyPassBannerClickedInTutorialMessage,
              MonthlyPassFirstRewardClaimedInTutorialMessage, MonthlyPassActivateQuestsTabTutorialMessage,
              MonthlyPassQuestsTabClickedInTutorialMessage>);

TEST(MonthlyPassMessagesTest, PayloadsArriveAsPosted) {
    // Each starting value differs from the one posted below, so a handler that did not run is
    // noticed: claimed would stay -1 instead of 4, and quests would stay true instead of false.
    int claimed = -1, shown = -1, milestone = -1;
    bool premium = false, keep = false, quests = true, xpBar = true;
    // The handles a to d are declared after the variables their lambdas capture by reference, so
    // they are destroyed before them.
    auto a = Notifier::Instance().Subscribe<MonthlyPassClaimCreatureMessage>(
        [&](const MonthlyPassClaimCreatureMessage& m) { claimed = m.CreatureIndex; });
    auto b = Notifier::Instance().Subscribe<MonthlyPassShowCreatureMessage>(
        [&](const MonthlyPassShowCreatureMessage& m) { shown = m.CreatureIndex; });
    auto c = Notifier::Instance().Subscribe<MonthlyPassMilestoneClaimedMessage>(
        [&](const MonthlyPassMilestoneClaimedMessage& m) {
            milestone = m.MilestoneNumber;
            premium = m.IsPremium;
        });
    auto d =
        Notifier::Instance().Subscribe<MonthlyPassRefreshMessage>([&](const MonthlyPassRefreshMessage& m) {
            keep = m.KeepPreviousProgress;
            quests = m.ForceUpdateQuestStates;
            xpBar = m.ForceUpdateXpBarStates;
        });
    Notifier::Instance().Notify(MonthlyPassClaimCreatureMessage(4));
    Notifier::Instance().Notify(MonthlyPassShowCreatureMessage(2));
    Notifier::Instance().Notify(MonthlyPassMilestoneClaimedMessage(7, true));
    Notifier::Instance().Notify(MonthlyPassRefreshMessage(true, false, false));
    EXPECT_EQ(claimed, 4);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(milestone, 7);
    EXPECT_TRUE(premium);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(quests);
    EXPECT_FALSE(xpBar);

    // The tutorial signals each carry one world position.
    MonthlyPassQuestsTabTutorialSignal tab{{1.5f, -2.f, 3.f}};
    MonthlyPassBannerTutorialSignal banner{{0, 0, 4.f}};
    MonthlyPassFirstRewardTutorialSignal reward{{9.f, 0}};
    EXPECT_FLOAT_EQ(tab.QuestsTabPosition.y, -2.f);
    EXPECT_FLOAT_EQ(banner.BannerPosition.z, 4.f);
    EXPECT_FLOAT_EQ(reward.FirstRewardPosition.x, 9.f);
}

}  // namespace
