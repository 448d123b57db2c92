#pragma once

#include <functional>

#include "engine/DateTime.h"
#include "shell/popups/PopupBase.h"
#include "shell/ui/KSkinEvent.h"

// The intro and "event failed" screens of the live events, themed by their event skin. Until the
// popup has art of its own the popup manager shows its plain stand-in panel.
class PopupEventIntro {
public:
    // Queues the intro (skin "title", "description", "intro_bkg") with the end countdown; its play
    // button runs `onPlay` with the popup.
    static void ShowPopupIntro(KSkinEvent skinEvent, engine::DateTime end,
                               std::function<void(PopupBase&)> onPlay);
    // Queues the same popup with "description_failed" and "failed_bkg" and no countdown.
    static void ShowPopupEventFailed(KSkinEvent skinEvent);
};
