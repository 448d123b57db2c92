/*
 * Turns the race's state into requests to the popup controller. Parameters travel as a positional
 * list, so their order has to match what the receiving popup reads. When there is no controller, a
 * request is dropped without an error.
 */
#include "liveops/flowerdash/FlowerDashPopupManager.h"

#include <algorithm>
#include <utility>

#include "foundation/LevelDataProvider.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

}  // namespace

void FlowerDashPopupManager::ShowIntroPopup() const {
    // The intro popup reads its end time from index 0 of this list.
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::FlowerDashIntroPopup, {config_.End}, true);
}

void FlowerDashPopupManager::ShowMainPopup(int32_t currentScore, int32_t bestScore, std::vector<int32_t> botProgress,
                                           std::vector<PlacingRewardsConfig> placingRewards,
                                           std::vector<int32_t> previousPlacings, bool silhouetteActive,
                                           int32_t animationCountFrom, int32_t animationCountTo,
                                           std::function<void()> collectPlacingRewardsCallback,
                                           FlowerDashMainPopup::PopupState popupState) const {
    auto* popups = Popups();
    if (!popups) return;
    (void)silhouetteActive;  // the popup reads and clears the stored flag itself
    // The whole state goes in as a single PopupData at index 0, where the main popup's OnShow
    // looks for it.
    FlowerDashMainPopup::PopupData data;
    data.currentScore = currentScore;
    data.bestScore = bestScore;
    data.maxScore = config_.MaxScore;
    data.endDate = config_.End;
    data.version = config_.Version;
    data.placingRewards = std::move(placingRewards);
    data.previousPlacings = std::move(previousPlacings);
    // A preference object goes in rather than its value, because the popup also writes the flag:
    // it sets it while the silhouette is shown and clears it once the streak has caught up.
    data.silhouetteActive =
        std::make_shared<PlayerPrefVariables::PlayerPrefBool>(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE);
    data.botProgress = std::move(botProgress);
    data.animationCountFrom = animationCountFrom;
    data.animationCountTo = animationCountTo;
    // Runs only when the popup is closed in its EndPopup state.
    data.collectPlacingRewardsCallback = std::move(collectPlacingRewardsCallback);
    data.popupState = popupState;
    popups->ShowPopupLater(PopupType::FlowerDashMainPopup, {std::move(data)}, true);
}

// Closes by type, so no pointer to the popup has to be kept here.
void FlowerDashPopupManager::CloseMainPopup() const {
    if (auto* popups = Popups()) popups->ClosePopupByType(PopupType::FlowerDashMainPopup);
}

void FlowerDashPopupManager::ShowRewardPopup(const std::vector<Reward>& rewards, const std::string& causeOfOpening,
                                             const std::string& titleLocalizationKey) const {
    if (auto* popups = Popups())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {rewards, true, causeOfOpening, titleLocalizationKey});
}

void FlowerDashPopupManager::ShowPlayPopup() const {
    auto* popups = Popups();
    if (!popups) return;
    popups->HidePopup();
    const LevelDataProvider levels;
    // With every level cleared the list holds the master level and two flags; otherwise it holds
    // just the next level's number, so 41 completed levels give 42.
    KSingletonePopupController::Parameters params;
    if (levels.AllLevelsAreCleared())
        params = {KMetaData::GetMasterLevel(), false, true};
    else
        params = {levels.CompletedLevelsCount() + 1};
    popups->ShowPopupNow(PopupType::PopupLevelPlay, std::move(params), true);
}
