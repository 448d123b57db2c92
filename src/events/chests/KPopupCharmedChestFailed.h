#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "events/chests/KChestFailedBase.h"
#include "shell/popups/KPopup.h"

// Tells the player a charmed chest ran out of time, with the goal it had.
class KPopupCharmedChestFailed : public KChestFailedBase<KPopup> {
public:
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void OnBuilt(engine::GameObject& root);

    static void RegisterTemplate();

private:
    void Leave();
};
