#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The general message popup: a title, a text and a picture by kind, closed with OK; or, for
// ARE_YOU_SURE, a yes/no question. Parameters: title, message, kind, yes action, no action.
class KPopupInfo : public KPopup {
public:
    enum class InfoType : int32_t {
        INFO = 0,
        PURCHASE = 1,
        GOOD = 2,
        BAD = 3,
        PURCHASE_CANCELED = 4,
        ARE_YOU_SURE = 5,
        NETWORK = 6,
    };

    static void RegisterTemplate();

    engine::Handle<engine::Button> okPopupButton, yesButton, noButton;
    engine::Handle<engine::Text> title, info;
    engine::Handle<engine::Image> infoImage;
    engine::SpritePtr happyLiora, sadLiora, purchaseFailed, noNetwork;
    engine::Handle<engine::Animator> animator;
    std::function<void()> yesAction, noAction;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() { Hide(); }
    void Awake() override;

private:
    void Closing();
};
