#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/LevelDataProvider.h"
#include "foundation/Reward.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/chakrachamp/ChakraChampConfig.h"
#include "liveops/chakrachamp/ChakraChampMainPopup.h"

// Opens the chakra race's popups through the popup manager.
class ChakraChampPopupManager {
public:
    explicit ChakraChampPopupManager(ChakraChampConfig config) : config_(std::move(config)) {}

    // Queued, with the end time.
    void ShowIntroPopup();
    // Queued, with the end time and the configuration's version added.
    void ShowMainPopup(int32_t currentScore, std::vector<int32_t> botProgress,
                       std::vector<PlacingRewardsConfig> placingRewards,
                       std::vector<ChakraChampConfig::BenchmarkReward> benchmarkRewards,
                       std::function<void(bool)> giveBenchmarkRewards, int32_t animationCountFrom,
                       int32_t animationCountTo, std::function<void()> collectPlacingRewardsCallback,
                       ChakraChampMainPopup::PopupState popupState);
    void CloseMainPopup();
    // At once; with `grant` the popup pays the rewards as it shows them.
    void ShowRewardPopup(const std::vector<Reward>& rewards, const std::string& causeOfOpening,
                         const std::string& titleLocalizationKey);
    // The next level's play popup, or a master level's once every level is cleared.
    void ShowPlayPopup();

private:
    ChakraChampConfig config_;
    LevelDataProvider levelDataProvider_;
};
