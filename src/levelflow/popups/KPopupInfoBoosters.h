#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "shell/popups/PopupBase.h"

// Explains one booster. The level start popup opens it when it hands out the first pre-level
// booster of a kind; its closing tells the tutorials that the booster was introduced.
class KPopupInfoBoosters : public PopupBase {
public:
    static void RegisterTemplate();

    // [booster name, the pre-level booster button that opened it (may be empty)].
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupInfoBoosters; }
    // Plays the closing animation, whose end calls AnimationAction.
    void CloseMe();
    void AnimationAction();
    void Hide() override;
    // Posts PLBTutorialPopupClosedMessage with the booster's name, then takes the popup out.
    void ClosePopup();

    void Awake() override;

    engine::Handle<engine::Image> boosterImage;
    engine::Handle<engine::Text> boosterNameTitle, boosterNameText, infoText;
    engine::SpritePtr booster1Sprite, booster2Sprite, booster3Sprite;
    engine::SpritePtr preLevelBooster1Sprite, preLevelBooster2Sprite, preLevelBooster3Sprite;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> okButton;
    engine::Handle<PreLevelBoosterButton> onClose;
    std::string _boosterName;

private:
    bool closed_ = false;
};
