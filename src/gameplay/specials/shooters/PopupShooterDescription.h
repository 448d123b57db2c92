#pragma once

#include "engine/Handle.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// A shooter's name, description and preview, with the card's main action: buy (with the gem
// price) or choose / try.
class PopupShooterDescription : public PopupBase {
public:
    static void RegisterTemplate();
    static constexpr float VideoFadeSeconds = 1;

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Button> chooseButton;
    engine::Handle<engine::Text> chooseButtonText;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::RawImage> image;

    PopupType popupType() const override { return PopupType::PopupShooterDescription; }
    // [0] title, [1] description, [2] gem price (0: choose mode; missing: buy mode), [3] the
    // main button's action, [4] try flag, [5] preview clip; a missing or mistyped entry is skipped.
    void OnShow(const Parameters& params) override;

private:
    void ShowClip(const std::shared_ptr<engine::VideoClip>& clip);
};
