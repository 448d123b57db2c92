#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "foundation/messages/MonthlyOnboardingCompleteMessage.h"
#include "foundation/messages/MonthlyPassBannerClickedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassFinishOnboardingFlowMessage.h"
#include "foundation/messages/MonthlyPassFirstRewardClaimedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassQuestsTabClickedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"

// The monthly pass's messages on the bus. The six posted from outside the pass (the level
// popups, the home screen, the tutorial) live with the foundation catalogue and come in above,
// so this one include gives the pass its whole catalogue.
namespace CustomEventSystem {

// A request failed while the pass was offline: the pass falls back to its reduced form.
struct MonthlyPassEnableOfflineModeMessage {};

// The pass has (re)initialised: build its home-screen entry points.
struct MonthlyPassForceCreateUI {};

struct MonthlyPassForceUpdateQuestsStateMessage {};
struct MonthlyPassForceUpdateXpBarStateMessage {};
struct MonthlyPassRefreshCreaturesMessage {};

// A creature reward was granted by the shop; the index is 0 to 5.
struct MonthlyPassClaimCreatureMessage {
    explicit MonthlyPassClaimCreatureMessage(int32_t CreatureIndex) : CreatureIndex(CreatureIndex) {}
    const int32_t CreatureIndex;
};

// The purchase popup of a creature reward has hidden: reveal the creature.
struct MonthlyPassShowCreatureMessage {
    explicit MonthlyPassShowCreatureMessage(int32_t CreatureIndex) : CreatureIndex(CreatureIndex) {}
    const int32_t CreatureIndex;
};

struct MonthlyPassShowCreatureTutorialMessage {};

// A milestone's claim was saved.
struct MonthlyPassMilestoneClaimedMessage {
    MonthlyPassMilestoneClaimedMessage(int32_t MilestoneNumber, bool IsPremium)
        : MilestoneNumber(MilestoneNumber), IsPremium(IsPremium) {}
    const int32_t MilestoneNumber;
    const bool IsPremium;
};

struct MonthlyPassPremiumActivatedMessage {};
struct MonthlyPassBlockClaimButtonsMessage {};
struct MonthlyPassUnblockClaimButtonsMessage {};
struct MonthlyPassCtaEnableMessage {};
struct MonthlyPassCtaDisableMessage {};
struct MonthlyPassCloseMainPopupMessage {};
struct MonthlyPassMainPopupFinishedOpeningMessage {};
struct MonthlyPassAnimateXpBarMessage {};
struct MonthlyPassIconSquishMessage {};
struct MonthlyPassOpenDrawerMessage {};
struct MonthlyPassCloseDrawerMessage {};
struct MonthlyPassActivateBannerTutorialMessage {};
struct MonthlyPassActivateQuestsTabTutorialMessage {};

}  // namespace CustomEventSystem

// Tutorial popup parameters of the pass's onboarding (handed to the popup, never posted), each
// with the world position of what its step points at.
struct MonthlyPassBannerTutorialSignal {
    engine::Vector3 BannerPosition;
};
struct MonthlyPassFirstRewardTutorialSignal {
    engine::Vector3 FirstRewardPosition;
};
struct MonthlyPassQuestsTabTutorialSignal {
    engine::Vector3 QuestsTabPosition;
};
