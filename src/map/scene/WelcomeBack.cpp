/*
 * Gives a returning player the stored welcome gift: a guard, a queued reward popup, then the
 * clearing of the condition and a save.
 */
#include "map/scene/WelcomeBack.h"

#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/Reward.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

void WelcomeBack::CheckWelcomeBack() {
    // A count of exactly 1 still returns here. The condition stays set on this path, so a later
    // call can still give the gift.
    if (KPlayer::GetLevelScoresCount() <= 1 || !KPlayerPrefs::GetWelcomeBackCondition()) return;
    std::vector<Reward> rewards = {Reward::AsStored(RewardType::infinity_lives, 60), Reward::AsStored(RewardType::InfiniteMineField, 30),
                                   Reward::AsStored(RewardType::InfiniteRainbowRush, 30),
                                   Reward::AsStored(RewardType::InfiniteChakraCharge, 30)};
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupDeepLinkReward,
                               {rewards, true, std::string("welcome")});
    // This is what makes the next call return at the guard.
    KPlayerPrefs::SetWelcomeBackCondition(false);
    if (auto* backend = KDBWebService::Instance()) backend->SavePlayerData({}, "");
}
