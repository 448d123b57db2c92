#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventInterfaces.h"
#include "shell/popups/KSingletonePopupController.h"

// One of the scavenger hunt's collectables on the map (a pumpkin, or a mask under some skins).
// A completed one is lit, except in the first phase of the Halloween hunt; an open one is tapped
// to open it.
class QuestPlacement : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* TemplateName = "Map/QuestPlacement";

    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;
    int32_t pumpkinType = 0;
    bool isCompleted = false;
    // The look of a collectable not yet passed.
    engine::SpritePtr unPassedPumpkin;
    engine::Handle<engine::SpriteRenderer> offSpriteRenderer;
    bool shouldLit = false;

    void Init(bool isCompleted, int32_t activePhase);
    // The tap: while the event ranks, an open collectable opens its popup over everything.
    void OnMouseDown();
    void OnPointerClick(engine::PointerEventData&) override { OnMouseDown(); }

    // PopupSHPumpkinOpening under the Halloween skin, PopupMGMaskOpening otherwise.
    static KSingletonePopupController::PopupType OpeningPopup();

    // A collectable drawn in code: a lit and an unlit look and a tap area.
    static void RegisterTemplate();
};
