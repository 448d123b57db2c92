#include "map/scene/WelcomeBack.h"

#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/Reward.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

void WelcomeBack::CheckWelcomeBack() {
    if (KPlayer::GetLevelScoresCount() <= 1 || !KPlayerPrefs::GetWelcomeBackCondition()) return;
    std::vector<Reward> rewards = {Reward(RewardType::infinity_lives, 60), Reward(RewardType::InfiniteMineField, 30),
                                   Reward(RewardType::InfiniteRainbowRush, 30),
                                   Reward(RewardType::InfiniteChakraCharge, 30)};
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupDeepLinkReward,
                               {rewards, true, std::string("welcome")});
    KPlayerPrefs::SetWelcomeBackCondition(false);
    if (auto* backend = KDBWebService::Instance()) backend->SavePlayerData({}, "");
}
