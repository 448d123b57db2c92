/*
 * Holds its own copy of the race's configuration, which supplies the end time, version and maximum
 * score, while streaks, placings and rewards come in with each call.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Reward.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/flowerdash/FlowerDashConfig.h"
#include "liveops/flowerdash/FlowerDashViews.h"

// Opens the flower race's popups through the popup manager.
class FlowerDashPopupManager {
public:
    explicit FlowerDashPopupManager(const FlowerDashConfig& config) : config_(config) {}

    void ShowIntroPopup() const;
    // The flower grows on screen only if animationCountFrom and animationCountTo are both zero or
    // more; a negative one shows it standing at currentScore.
    void ShowMainPopup(int32_t currentScore, int32_t bestScore, std::vector<int32_t> botProgress,
                       std::vector<PlacingRewardsConfig> placingRewards, std::vector<int32_t> previousPlacings,
                       bool silhouetteActive, int32_t animationCountFrom, int32_t animationCountTo,
                       std::function<void()> collectPlacingRewardsCallback,
                       FlowerDashMainPopup::PopupState popupState) const;
    void CloseMainPopup() const;
    void ShowRewardPopup(const std::vector<Reward>& rewards, const std::string& causeOfOpening,
                         const std::string& titleLocalizationKey) const;
    void ShowPlayPopup() const;

private:
    // A copy: later changes to the configuration passed in are not seen here.
    FlowerDashConfig config_;
};
