#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The sticker event on the map's header: the group's progress ("n/4" and a bar) or, while a
// sticker chest waits, its countdown. A press opens the event's popup.
class KStickerHUD : public engine::Component {
public:
    static constexpr const char* TemplateName = "KStickerHUD";

    engine::Handle<engine::Text> Progress, Timer;
    engine::Handle<engine::GameObject> ProgressRoot, TimerRoot;
    engine::Handle<engine::Image> ProgressBar;

    // Reads the event once, when the HUD first runs.
    void Start() override;
    void OnEnable() override;
    void StickersButtonClick();

    static void RegisterTemplate();

private:
    engine::Routine ChestCountdown();
};
