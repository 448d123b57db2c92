/*
 * Turns requests from the event into calls on the shared popup controller, adding the end time and
 * version from the configuration copy held here. The controller is fetched afresh on every call,
 * and when there is none the request is dropped silently. The intro and main popups are queued,
 * while the reward and play popups are asked for at once.
 */
#include "liveops/chakrachamp/ChakraChampPopupManager.h"

#include "gameplay/KMetaData.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

}  // namespace

void ChakraChampPopupManager::ShowIntroPopup() {
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::ChakraChampIntroPopup, {config_.End}, true);
}

void ChakraChampPopupManager::ShowMainPopup(int32_t currentScore, std::vector<int32_t> botProgress,
                                            std::vector<PlacingRewardsConfig> placingRewards,
                                            std::vector<ChakraChampConfig::BenchmarkReward> benchmarkRewards,
                                            std::function<void(bool)> giveBenchmarkRewards,
                                            int32_t animationCountFrom, int32_t animationCountTo,
                                            std::function<void()> collectPlacingRewardsCallback,
                                            ChakraChampMainPopup::PopupState popupState) {
    // The lists and callbacks arrive by value and are moved into the data, so none of these
    // parameters may be read after this statement. The constructor takes the placing rewards
    // before the bots' progress, the reverse of this method's own order.
    ChakraChampMainPopup::PopupData data(currentScore, config_.End, config_.Version, std::move(placingRewards),
                                         std::move(botProgress), std::move(benchmarkRewards), animationCountFrom,
                                         animationCountTo, std::move(collectPlacingRewardsCallback), popupState,
                                         std::move(giveBenchmarkRewards));
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::ChakraChampMainPopup, {std::move(data)}, true);
}

void ChakraChampPopupManager::CloseMainPopup() {
    if (auto* popups = Popups()) popups->ClosePopupByType(PopupType::ChakraChampMainPopup);
}

void ChakraChampPopupManager::ShowRewardPopup(const std::vector<Reward>& rewards, const std::string& causeOfOpening,
                                              const std::string& titleLocalizationKey) {
    if (auto* popups = Popups())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {rewards, true, causeOfOpening, titleLocalizationKey});
}

void ChakraChampPopupManager::ShowPlayPopup() {
    auto* popups = Popups();
    if (!popups) return;
    popups->HidePopup();
    // With 12 levels completed the popup is given level 13. Once all are cleared there is no next
    // number, so KMetaData supplies a master level.
    if (levelDataProvider_.AllLevelsAreCleared())
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {KMetaData::GetMasterLevel(), false, true}, true);
    else
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {levelDataProvider_.CompletedLevelsCount() + 1}, true);
}
