#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ContextualType.h"

// Sells a pack of three of one booster for gold. Opened with ["booster" + index] by an empty
// in-level booster button (1 to 3) or pre-level booster button (4 to 6).
class KPopupBuyBoosters : public KPopup {
public:
    using PopupType = KSingletonePopupController::PopupType;
    static constexpr int32_t kPackSize = 3;
    static constexpr const char* kPlace = "PopupBuyBooster";

    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup();
    void AnimationAction();
    // Takes the price through the backend, or opens the shop when the gold does not reach it.
    void BuyBooster(const std::string& name);
    void AfterPurchase(bool connect, bool sync);
    void SetSpriteAndInfoText(const std::string& name);
    // The shop's context for this booster: pre-level boosters have their own.
    ContextualType ShopContext(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;

    engine::Handle<engine::Button> okPopupButton, buyGoldButtonImage;
    engine::Handle<engine::Image> boosterImage;
    engine::Handle<engine::Text> boosterNameText, boosterNameShadow, infoText, buttonText, goldAmmount;
    engine::SpritePtr booster1Sprite, booster2Sprite, booster3Sprite;
    engine::SpritePtr preLevelBooster1Sprite, preLevelBooster2Sprite, preLevelBooster3Sprite;
    int32_t boostersPrice = 39;
    std::string boosterName;
    int32_t currentBoosterIndex = 0;
    engine::Handle<engine::Animator> animator;
    std::set<std::string> preLevelBoosters{"booster4", "booster5", "booster6"};

    // What a purchase grants once the backend took the gold; also when the popup is gone by then.
    static void GrantPurchase(int32_t index, int32_t price);
    // The closing animation, whose end calls AnimationAction.
    void PlayOut();

private:
    void ShowGold();
};
