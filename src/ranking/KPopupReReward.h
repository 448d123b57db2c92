#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/KDailyPrizeData.h"
#include "shell/popups/PopupBase.h"

// The reward chest: the chest of the player's place and one cell per reward.
class KPopupReReward : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupRePrizeReward";
    static constexpr int32_t Places = 5;
    static constexpr float ClaimLockSeconds = 2.2f;

    std::string rewardCellTemplate = "KDPRewardItem";
    engine::Handle<engine::GameObject> firstRow;
    engine::Handle<engine::GameObject> secondRow;
    std::vector<engine::SpritePtr> closedChests;
    std::vector<engine::SpritePtr> openedChests;
    std::vector<engine::Color> glowColours;
    engine::Handle<engine::Image> chestImage;
    engine::Handle<engine::Image> glowImage;
    engine::Handle<engine::Button> claimButton;
    int32_t place = 0;
    std::vector<KDailyPrizeData::DPRewardItem> rewards;

    PopupType popupType() const override { return PopupType::PopupRePrizeReward; }
    void OnShow(const Parameters& params) override;
    void Claim();

    // The chest of a 0-based row: the row among the first 10, at most the fifth chest; the fifth
    // below them or without a row.
    static int32_t PlaceOf(int32_t row);

    static void RegisterTemplate();

private:
    engine::Routine UnlockClaim();
    bool claimed_ = false;
};
