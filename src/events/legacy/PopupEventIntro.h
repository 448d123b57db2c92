#pragma once

#include <functional>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"
#include "shell/ui/KSkinEvent.h"

// The intro and "event failed" screen of the live events, themed by their event skin: its
// background, title and description, the countdown to the event's end and a play button.
class PopupEventIntro : public PopupBase {
public:
    // Queues the intro (skin "title", "description", "intro_bkg") with the end countdown; its play
    // button runs `onPlay` with the popup.
    static void ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end, std::function<void(PopupBase&)> onPlay);
    // Queues the same popup with "description_failed" and "failed_bkg" and no countdown.
    static void ShowPopupEventFailed(KSkinEvent skinEvent);

    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupEventIntro; }
    void Update() override;

    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> title, description, timer;
    engine::Handle<engine::Button> playButton;

private:
    engine::DateTime end_ = engine::DateTime::MinValue;
};
