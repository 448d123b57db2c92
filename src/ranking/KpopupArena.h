#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The arena's information popup: on the map the announcement of a new arena (which starts its
// clock) or its result (which closes it); in the arena scene the rules and the time left.
class KpopupArena : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    // Rarev, the caged character, is free or not.
    void SetRarev(bool free);

    engine::Handle<engine::Text> popupTitle, popupMessage, popupTimer;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::GameObject> vodeCaged, gaisUncaged;
    engine::Handle<engine::Animator> animator;
    engine::DateTime _endTime;

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown_;
};
