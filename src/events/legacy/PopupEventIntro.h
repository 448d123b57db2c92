#pragma once

#include <functional>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"
#include "shell/ui/KSkinEvent.h"

// The intro and "event failed" screen of the live events, themed by their event skin: its
// background, title and description, the countdown to the event's end and a play button.
class PopupEventIntro : public PopupBase {
public:
    static constexpr int32_t HurryMinutes = 60;

    // Queues the intro (skin "title", "description", "intro_bkg") with the end countdown; its play
    // button runs `onPlay` with the popup.
    static void ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end, std::function<void(PopupBase&)> onPlay);
    // Queues the same popup with "description_failed" and "failed_bkg", no countdown and no play
    // button.
    static void ShowPopupEventFailed(KSkinEvent skinEvent);

    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupEventIntro; }

    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> title, description;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<engine::Button> playButton;

private:
    std::function<void(PopupBase&)> onClick_;
};
