#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

class StickerEvent;

// The offer of a completed sticker group, sold while its 12-hour chest window runs: the gifts,
// the price and the time left. A purchase closes the window.
class KPopupStickersOffer : public KPopup {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> firstOfferStickers, secondOfferStickers, rewardsGrid;
    std::vector<engine::Handle<engine::Image>> StickerPlacements, cardsSmall;
    engine::Handle<engine::Image> cardLarge;
    // A square reward cell for the grid: the icon over its amount.
    static constexpr const char* RewardCellTemplate = "StickerOfferRewardCell";
    std::string rewardItem = RewardCellTemplate;
    engine::Handle<engine::Text> goldAmmountText, timeText, priceText;
    engine::Handle<engine::Button> buyButton;
    const StickerEvent* stickers = nullptr;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void loadRewards();
    void buyPackage(int32_t n);
    void callBack();
    // The reward grid's cells shrink for the larger second-group offer; the opening calls it.
    void AnimSortItems();

    static void RegisterTemplate();

private:
    engine::Routine Countdown();
};
